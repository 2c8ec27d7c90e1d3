// For the tests of a cab view: what a cab module is to its tests (its
// textures, builder, release and vertex buffers), a fixture holding the
// device fixture for one cab, and readers that tell its draws apart by the
// buffer they drew from.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/angles.h"
#include "core/scene_vertex.h"
#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "platform/test_hooks.h"
#include "route/camera_window.h"
#include "route/track_pose.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"
#include "tests/common/device_fixture.h"
#include "core/matrix_shorthands.h"

// A slot the builder fills, with its buffer size in vertices.
struct CabSlotSize {
    int array, slot;
    int vertices;
};

struct CabModule {
    const char* name;                   // the working folder's and the test cases' name
    std::vector<std::string> textures;  // demo textures the builder loads
    int textureCount;                   // texture pointers the module holds
    int arrays, slots;                  // its buffers: [array][slot]
    HRESULT (*build)(IDirect3DDevice8* device, IDirectSound8* sound);
    void (*release)();
    IDirect3DVertexBuffer8* (*buffer)(int array, int slot);
    int (*texturesHeld)();                     // texture pointers not null
    std::vector<CabSlotSize> (*builtSlots)();  // in creation order
};

inline void PrintTo(const CabModule* cab, std::ostream* os) { *os << cab->name; }

// One draw as (array, slot, fan, primitives).
using CabDraw = std::tuple<int, int, bool, int>;

// An expected frame, written pass by pass: runs of strips (slot,
// primitives) of one array, and single fans.
struct CabDrawList {
    std::vector<CabDraw> draws;
    void Strips(int array, std::initializer_list<std::pair<int, int>> slots)
    {
        for (auto [slot, n] : slots) draws.emplace_back(array, slot, false, n);
    }
    void Fan(int array, int slot, int n) { draws.emplace_back(array, slot, true, n); }
};

class CabDeviceTest : public DeviceFolderTest {
protected:
    explicit CabDeviceTest(const CabModule& module)
        : DeviceFolderTest(module.name, module.textures, false), cab(module)
    {
    }
    void TearDown() override
    {
        cab.release();
        DeviceFolderTest::TearDown();
    }

    // The vertices a slot's buffer holds now; none without a buffer.
    std::vector<SceneVertex> Vertices(int array, int slot) const
    {
        IDirect3DVertexBuffer8* b = cab.buffer(array, slot);
        if (!b) return {};
        return RecordingDevice::Vertices(b);
    }
    // (array, slot) of the buffer a draw used, or (-1, -1).
    std::pair<int, int> SlotOf(const RecordedCall& call) const
    {
        for (int a = 0; a < cab.arrays; ++a)
            for (int s = 0; s < cab.slots; ++s)
                if (cab.buffer(a, s) && cab.buffer(a, s) == call.stream) return {a, s};
        return {-1, -1};
    }
    // The slots holding a buffer, array by array.
    std::vector<std::pair<int, int>> HeldSlots() const
    {
        std::vector<std::pair<int, int>> held;
        for (int a = 0; a < cab.arrays; ++a)
            for (int s = 0; s < cab.slots; ++s)
                if (cab.buffer(a, s)) held.emplace_back(a, s);
        return held;
    }
    bool NothingHeld() const { return cab.texturesHeld() == 0 && HeldSlots().empty(); }

    // One row of a table of stated slots: the builder wrote `written`
    // vertices there (-1: it knows no such slot), as many as stated, and
    // those lie within the stated extents, which are rounded to four places.
    // `where` names the slot in a failure.
    void ExpectStatedSlot(int array, int slot, int written, int stated, const float (&range)[10],
                          const std::string& where) const;

    // Every draw recorded, in order.
    std::vector<CabDraw> Draws() const
    {
        std::vector<CabDraw> draws;
        for (const RecordedCall* c : CallsNamed(device, "DrawPrimitive")) {
            const auto slot = SlotOf(*c);
            draws.emplace_back(slot.first, slot.second, c->args[0] == D3DPT_TRIANGLEFAN, static_cast<int>(c->args[2]));
        }
        return draws;
    }
    // The draws of one slot, in order.
    std::vector<const RecordedCall*> DrawsOf(int array, int slot) const
    {
        std::vector<const RecordedCall*> found;
        for (const RecordedCall* c : CallsNamed(device, "DrawPrimitive"))
            if (SlotOf(*c) == std::make_pair(array, slot)) found.push_back(c);
        return found;
    }

    // Where a frame's draws stood in culling and alpha reference, from the
    // device defaults (counter-clockwise culling, reference 64) and the
    // SetRenderState calls recorded; setting any other state fails the test.
    struct RenderStateScan {
        std::set<std::pair<int, int>> unculled, culled;  // slots drawn without culling, with it
        std::set<std::pair<int, int>> unreferenced;      // slots drawn with reference 0
        std::set<DWORD> cullModes;                       // in force at the culled draws
        std::set<DWORD> references;                      // in force at the other draws
        DWORD cull = D3DCULL_CCW, ref = 64;              // as the frame left them
    };
    void ScanRenderStates(RenderStateScan* scan) const
    {
        for (const RecordedCall& c : RecordedCalls(device)) {
            if (c.name == "SetRenderState") {
                ASSERT_TRUE(c.args[0] == D3DRS_CULLMODE || c.args[0] == D3DRS_ALPHAREF) << c.args[0];
                (c.args[0] == D3DRS_CULLMODE ? scan->cull : scan->ref) = static_cast<DWORD>(c.args[1]);
            }
            if (c.name != "DrawPrimitive") continue;
            if (scan->cull == D3DCULL_NONE) {
                scan->unculled.insert(SlotOf(c));
            } else {
                scan->culled.insert(SlotOf(c));
                scan->cullModes.insert(scan->cull);
            }
            if (scan->ref == 0) scan->unreferenced.insert(SlotOf(c));
            else scan->references.insert(scan->ref);
        }
    }

    const CabModule& cab;
};

// The cab matrix for a cab standing at `point` (taken round when reversed),
// as the renderer must form it in the window of a camera at
// `cameraSection` with `drawDistance`.
inline D3DXMATRIX CabMatrixAt(const VehiclePlacement& point, int cameraSection, int drawDistance, bool reversed)
{
    ViewState q{};
    q.lane = point.lane;
    q.section = point.section - (cameraSection - drawDistance);
    q.fraction = point.fraction;
    const D3DXVECTOR3 lane = ComputeLanePoint(q);
    const float yaw = reversed ? point.yaw + HALF_TURN : point.yaw;
    const float pitch = reversed ? -point.pitch : point.pitch;
    return RotationX(pitch) * RotationY(yaw) *
           Translation(lane.x + point.bulgeX, lane.y + 0.0225f, lane.z + point.bulgeZ);
}

inline void ExpectMatrixNear(const D3DMATRIX& got, const D3DXMATRIX& want, float tolerance, const char* what)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(got.m[r][c], want.m[r][c], tolerance) << what << " " << r << c;
}

// A cab built on the recording device, standing at its locomotive's track
// point `stand` on `lane` in the middle of the camera's section, with 1 x 1
// stand-ins for the shared atlases (only their identity matters) and an
// identity world; the recorded calls start after all that.  The track
// point is cleared at the end.
class CabDrawingTest : public CabDeviceTest {
protected:
    static constexpr int CAMERA_SECTION = 1000;
    static constexpr int DRAW_DISTANCE = 77;

    CabDrawingTest(const CabModule& module, int atlasCount, VehiclePlacement* stand, int lane, int32_t type,
                   int32_t instance)
        : CabDeviceTest(module), atlasCount_(atlasCount), stand_(stand), lane_(lane), type_(type), instance_(instance)
    {
    }
    void SetUp() override
    {
        CabDeviceTest::SetUp();
        ASSERT_EQ(cab.build(device, nullptr), S_OK);
        for (int i = 0; i < atlasCount_; ++i)
            ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &atlases[i]), S_OK);
        point = VehiclePlacement{lane_, 0.3f, 0.02f, 0, CAMERA_SECTION, 0.5f, 0.001f, -0.002f};
        *stand_ = point;
        camera.section = CAMERA_SECTION;
        vehicle.type = type_;
        vehicle.instance = instance_;
        vehicle.orientation = 1;
        D3DXMatrixIdentity(&identity);
        world = identity;
        ClearRecordedCalls(device);
    }
    void TearDown() override
    {
        *stand_ = VehiclePlacement{};
        for (IDirect3DTexture8* atlas : atlases)
            if (atlas) atlas->Release();
        CabDeviceTest::TearDown();
    }

    // The cab matrix for the fixture's point, as the renderer must form it.
    D3DXMATRIX CabMatrix(bool reversed = false) const { return CabMatrixAt(point, CAMERA_SECTION, DRAW_DISTANCE, reversed); }

    // Entries of the camera window at its edges, and whether a cab standing
    // there is drawn: only strictly inside.
    struct WindowEdge {
        int entry;
        bool drawn;
    };
    static constexpr WindowEdge WINDOW_EDGES[] = {
        {0, false}, {1, true}, {2 * DRAW_DISTANCE - 1, true}, {2 * DRAW_DISTANCE, false}};
    // Moves the fixture's point, and the cab, to window entry `entry`.
    void StandAtEntry(int entry)
    {
        point.section = CAMERA_SECTION - DRAW_DISTANCE + entry;
        *stand_ = point;
    }

    VehiclePlacement point{};
    ViewState camera{};
    TrainState train{};
    VehicleState vehicle{};
    D3DXMATRIX identity;
    D3DMATRIX world{};
    IDirect3DTexture8* atlases[3] = {};

private:
    int atlasCount_;
    VehiclePlacement* stand_;
    int lane_;
    int32_t type_, instance_;
};

// Lowest and highest x, y, z, u, v of the first `count` vertices.
struct CabExtents {
    float lo[5] = {1e9f, 1e9f, 1e9f, 1e9f, 1e9f};
    float hi[5] = {-1e9f, -1e9f, -1e9f, -1e9f, -1e9f};
};
inline CabExtents ExtentsOf(const std::vector<SceneVertex>& v, size_t count)
{
    CabExtents e;
    for (size_t i = 0; i < count; ++i) {
        const float f[5] = {v[i].x, v[i].y, v[i].z, v[i].u, v[i].v};
        for (int k = 0; k < 5; ++k) {
            e.lo[k] = std::fmin(e.lo[k], f[k]);
            e.hi[k] = std::fmax(e.hi[k], f[k]);
        }
    }
    return e;
}
// `range` holds min and max of x, y, z, u, v in turn; a NaN min leaves the
// axis unchecked.
inline void ExpectExtents(const CabExtents& got, const float (&range)[10], float tolerance, const std::string& where)
{
    for (int k = 0; k < 5; ++k) {
        if (std::isnan(range[2 * k])) continue;
        EXPECT_NEAR(got.lo[k], range[2 * k], tolerance) << where << " axis " << k;
        EXPECT_NEAR(got.hi[k], range[2 * k + 1], tolerance) << where << " axis " << k;
    }
}

inline void CabDeviceTest::ExpectStatedSlot(int array, int slot, int written, int stated, const float (&range)[10],
                                            const std::string& where) const
{
    ASSERT_GE(written, 0) << where;
    EXPECT_EQ(written, stated) << where;
    const std::vector<SceneVertex> held = Vertices(array, slot);
    ExpectExtents(ExtentsOf(held, std::min(held.size(), static_cast<size_t>(written))), range, 0.00006f, where);
}
