// The steam cab's module state: its four textures, the five vertex-buffer
// slot arrays of its model, and the fire and glow timers of the renderer.
// The builder and the release write the device objects; only the renderer
// writes the fire and glow state, which survives device resets.  Zero at
// program start.
//
// Model space of the cab (every group): x across, positive to the right
// facing forward; y up from the rail top; z along the locomotive, positive
// toward the boiler; sections.  The origin is the locomotive's track point 9
// raised 0.0225.  The cab floor is at y 0.185, the backhead plate at
// z -0.2602, the rear wall at z -0.5463; the driver looks toward +z.
#pragma once

#include <span>

#include "core/angles.h"
#include "platform/d3d8.h"
#include "core/scene_vertex.h"
#include "vehicles/steam/loco001_mesh_kit.h"

constexpr int CAB001_TEXTURES = 4;  // "cab001a".."cab001d"
constexpr int CAB001_SLOTS = 75;    // vertex-buffer slots per group

// The cab texture files, in the builder's load order: "<name>.tex", else
// "<name>.dds".
extern const char* const CAB001_TEXTURE_NAMES[CAB001_TEXTURES];

// The five model groups in build order, and the cab texture each is drawn
// with (the instruments use the shared cabgen1 and cabgen2 instead).
enum Cab001Group : int {
    CAB_SHELL = 0,       // cab001a
    CAB_BACKHEAD = 1,    // cab001b
    CAB_FITTINGS = 2,    // cab001c
    CAB_FURNITURE = 3,   // cab001d
    CAB_INSTRUMENTS = 4, // cabgen1 and cabgen2
    CAB001_GROUPS = 5,
};

struct Cab001Statics {
    IDirect3DTexture8* textures[CAB001_TEXTURES];                  // 0 = "cab001a" .. 3 = "cab001d"
    IDirect3DVertexBuffer8* buffers[CAB001_GROUPS][CAB001_SLOTS];  // [group][slot]
    // Renderer state, untouched by build and release.
    float fireTimer;  // seconds since the fire frame last changed
    int fireFrame;    // 0..3: column of the fire picture in cabgen2
    float glowPhase;  // radians, [0, 6.283185]
};

extern Cab001Statics cab001Statics;

// One filled slot of a group: its buffer size and the builder of its
// vertices.  `allocated` exceeds `written` only for the two seat pedestals,
// whose buffers keep room they never use.
struct Cab001MeshSlot {
    int slot;                        // 0..74
    int allocated;                   // buffer size is allocated x 32 bytes
    int written;                     // vertices the builder writes and the renderer draws
    void (*build)(MeshWriter& out);  // writes exactly `written` vertices
};

// The filled slots of each group in ascending slot order.
std::span<const Cab001MeshSlot> Cab001MeshTable(int group);
std::span<const Cab001MeshSlot> Cab001ShellTable();
std::span<const Cab001MeshSlot> Cab001BackheadTable();
std::span<const Cab001MeshSlot> Cab001FittingsTable();
std::span<const Cab001MeshSlot> Cab001FurnitureTable();
std::span<const Cab001MeshSlot> Cab001InstrumentTable();  // slots 0..42, then the controls' 43..70
std::span<const Cab001MeshSlot> Cab001ControlTable();     // slots 43..70

// ---------------------------------------------------------------------------
// Shared shapes of the cab's builders.

// A vertex with every field: position, normal, texture.
struct CabVertex {
    V3 p;
    V3 n;
    float u, v;
};

inline CabVertex Vx(float x, float y, float z, float u, float v, V3 n = ZERO_NORMAL) { return CabVertex{{x, y, z}, n, u, v}; }

// Writes a strip made of vertex pairs so that its faces show toward
// `facing`: when the first triangle with area shows the other way, both
// vertices of every pair are swapped.  The pairs' order is kept.
void FacingPairs(MeshWriter& out, std::span<const CabVertex> pairs, V3 facing);

// Writes vertices as given, in order.
void PutAll(MeshWriter& out, std::span<const CabVertex> vertices);

// The mirror image across x = 0 of a pair strip (x and the normal's x
// negated, texture kept), facing as its twin does toward `facing` (given
// for the twin; mirrored here).
void MirrorPairs(MeshWriter& out, std::span<const CabVertex> pairs, V3 facing);

// A four-vertex quad in the order (a, b, c, d) with one normal.
void Quad4(MeshWriter& out, V3 a, V3 b, V3 c, V3 d, V3 normal, float ua, float va, float ub, float vb, float uc,
           float vc, float ud, float vd);

// Locks a slot's buffer whole and hands its vertices to `edit(vertices,
// count)`; an empty slot or a failed lock leaves it as it was.
template <typename Edit>
void RewriteCab001Slot(int group, int slot, Edit edit)
{
    IDirect3DVertexBuffer8* buffer = cab001Statics.buffers[group][slot];
    if (!buffer) return;
    BYTE* data = nullptr;
    if (FAILED(buffer->Lock(0, 0, &data, 0)) || !data) return;
    edit(reinterpret_cast<SceneVertex*>(data), static_cast<int>(buffer->GetLength() / SCENE_VERTEX_STRIDE));
    buffer->Unlock();
}

// ---------------------------------------------------------------------------
// Fire and glow in the firehole (instrument slots 27 and 28).
constexpr int CAB001_FIRE_SLOT = 27, CAB001_GLOW_SLOT = 28;
constexpr int CAB001_LEFT_GLASS_SLOT = 29, CAB001_RIGHT_GLASS_SLOT = 36;
constexpr int CAB001_FIRE_FRAMES = 4;             // pictures side by side in cabgen2
constexpr float CAB001_FIRE_FRAME_WIDTH = 0.125f; // texture u per picture
constexpr float CAB001_FIRE_PERIOD = 0.1f;        // seconds; the picture changes only after more than this
constexpr float CAB001_GLOW_PERIOD = FULL_TURN;   // seconds of frame time per pulse: one turn of the glow's cosine

// Advance the fire timer by the frame time and, past the period, show
// another of the four pictures (one draw of the shared generator); advance
// the glow's phase and set the glow quad's colour from the ramp.
void AdvanceCab001Fire(float frameTime);
void AdvanceCab001Glow(float frameTime);
