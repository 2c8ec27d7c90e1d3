// The seven rolling-stock types as one scheme: a table of constants per
// type (pool, spacing of the seven track points, texture, slot counts,
// wheel and shadow values, its model) and one storage record per type at
// module level.  Type index t is the type code - 1001 (0 for type 1001).
//
// Storage is written only by this module: the builder and release
// (stock_builder.cpp), the lay-out (stock_layout.cpp), the sound
// (stock_sound.cpp) and the drawing (stock_render.cpp).  It is zero at
// program start; placements, joint counters and squeal levels survive
// device resets.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "core/frame_records.h"
#include "route/track_pose.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"
#include "vehicles/stock/stock_model.h"

namespace rolling_stock {

constexpr int STOCK_TYPE_COUNT = 7;
constexpr int STOCK_MAX_POOL = 50;
constexpr int STOCK_MAX_SLOTS = 100;
constexpr int STOCK_POINTS = 7;       // track points per vehicle
constexpr int STOCK_AXLE_POINTS = 4;  // points 0, 2, 4 and 6

// Track points of every type, counted from the head end of an unreversed
// vehicle: outer axle, bogie pivot, inner axle, body centre, inner axle,
// bogie pivot, outer axle.
enum StockPoint : int {
    STOCK_HEAD_AXLE = 0,
    STOCK_HEAD_BOGIE = 1,
    STOCK_BODY = 3,
    STOCK_TAIL_BOGIE = 5,
    STOCK_TAIL_AXLE = 6,
};

// Texture coordinates of the common wheel and bogie slots 0 to 7 and of
// the ground-shadow pair.  A quad slot maps (ua, vb), (ua, vt), (uc, vb),
// (uc, vt): vb on its two lower vertices, vt on the upper two.
struct QuadUv {
    float ua, uc, vb, vt;
};
struct PointUv {
    float u, v;
};
struct StockCommonUv {
    QuadUv outerFace, innerFace, plainWheel;  // slots 0, 1, 2
    PointUv tread, flange, bogieFrame;        // slots 3, 4, 5
    QuadUv bogieSide;                         // slots 6 and 7
    PointUv shadow;                           // the shadow pair
};

// Bogie sides (slots 6 and 7): lower and upper edge, half length.
struct BogieSide {
    float y0, y1, zs;
};

// A ground shadow's outline: half width (x) by half length (z).
struct ShadowOutline {
    float w, l;
};

struct StockType {
    int32_t code;                 // VehicleState.type
    const char* textureName;      // "<name>.tex", else "<name>.dds"
    int pool;                     // instances
    int slots;                    // entries of stockVertexBuffers
    float spacing[8];             // sections: head end, points 0..6, tail end
    bool cullBeforeTexture;       // the render sets CULLMODE CCW before its texture
    float wheelZ;                 // sections from the bogie pivot to each axle
    bool alwaysDetailed;          // tread and flange wheels on every vehicle, not only the train's ends
    int shadowQuadSlot, shadowStripSlot;
    float shadowLowHeight, shadowHighHeight;  // hLow and hHigh, sections above the rail
    ShadowOutline highOutline, lowOutline;
    int shadowYawPoint;           // the point whose yaw turns the shadow
    BogieSide bogieSide;
    const StockCommonUv* commonUv;
    StockBody (*body)();
};

extern const StockType STOCK_TYPES[STOCK_TYPE_COUNT];

// Storage of one type.  Arrays are sized for the largest pool and slot
// count; a type uses its first `pool` instances and `slots` slots.
struct StockStatics {
    VehiclePlacement placements[STOCK_MAX_POOL][STOCK_POINTS];  // per instance, points 0..6
    int32_t jointCounters[STOCK_MAX_POOL][STOCK_AXLE_POINTS];   // updates on a joint section, points 0, 2, 4, 6
    int32_t brake1Volume[STOCK_MAX_POOL];                       // hundredths of a decibel
    int32_t brake2Volume[STOCK_MAX_POOL];
    IDirectSoundBuffer8* trackSound1[STOCK_MAX_POOL];  // clicks of points 0 and 4
    IDirectSoundBuffer8* trackSound2[STOCK_MAX_POOL];  // clicks of points 2 and 6
    float shadowHeights[2];                            // y at the +z and the -z end of the shadow pair
    IDirect3DVertexBuffer8* stockVertexBuffers[STOCK_MAX_SLOTS];
    IDirect3DTexture8* stockTexture;
};
extern StockStatics stockStatics[STOCK_TYPE_COUNT];

inline bool IsStockInstance(int t, int32_t instance) { return instance >= 0 && instance < STOCK_TYPES[t].pool; }

// The scheme's operations on type index t; the named entry points in
// stock.cpp are thin wrappers of these.
// Every slot the type builds, in ascending slot order: the common wheel and
// bogie slots, the ground-shadow pair and the body.
std::vector<StockSlot> StockModelSlots(int t);
HRESULT BuildStockType(int t, IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStockType(int t);
VehicleState LayStockOnTrack(int t, TrainState train, VehicleState vehicle, float frameTime);
int32_t CheckStockBufferStop(int t, int32_t instance);
void UpdateStockSound(int t, int32_t trainIndex, TrainState train, VehicleState vehicle, SoundListener listener);
void RenderStock(int t, IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                 int32_t drawDistance, float sunShadowFactor);
void DrawStockWheel(int t, IDirect3DDevice8* device, uint8_t detailed);
HRESULT UpdateStockShadow(int t, float yaw, float sunShadowFactor);

}  // namespace rolling_stock
