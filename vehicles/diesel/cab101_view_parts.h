// The diesel cab's model (type 101): its storage, its three slot arrays
// (shell, control stand, furniture) and the slot tables their builders fill
// them from.  Model frame of every part: the locomotive's body frame, x
// across (+x to the right looking toward +z), y up from the plane the
// wheels stand on, +z toward the cab's nose; sections.  The origin is the
// lane point of the locomotive's point 3 raised 0.0225.  Side walls at
// x = +-0.145, floor y 0.1925, rear wall z 0.4582, nose tip z 0.6696.
#pragma once

#include <span>

#include "platform/d3d8.h"
#include "vehicles/diesel/loco101_model_kit.h"

constexpr int CAB101_SLOTS = 75;  // vertex-buffer slots per array

// The three arrays in build order.
enum Cab101Array : int {
    CAB101_SHELL = 0,      // C0..C63, drawn with "cab101a"
    CAB101_CONTROLS = 1,   // A0..A59, "cabgen3", "cabgen4" and "cabgen5"
    CAB101_FURNITURE = 2,  // B0..B16, "cabgen5"
    CAB101_ARRAYS = 3,
};

// Zero at program start; the builder fills it, the release empties it.
struct Cab101Statics {
    IDirect3DVertexBuffer8* cab101ShellBuffers[CAB101_SLOTS];      // C slots
    IDirect3DVertexBuffer8* cab101ControlBuffers[CAB101_SLOTS];    // A slots
    IDirect3DVertexBuffer8* cab101FurnitureBuffers[CAB101_SLOTS];  // B slots
    IDirect3DTexture8* cab101Texture;                              // "cab101a"
};
extern Cab101Statics cab101Statics;
// The builder's texture file: "<name>.tex", else "<name>.dds".
extern const char* const CAB101_TEXTURE_NAME;

// The slot array of one group.
IDirect3DVertexBuffer8** Cab101Buffers(int array);

// One filled slot: its size, how it is drawn, and the builder of its
// vertices (exactly `vertices` of them).
struct Cab101Part {
    int slot;                        // 0..74
    int vertices;                    // buffer size is vertices x 32 bytes
    Loco101Primitive primitive;      // strip or fan of vertices - 2 triangles
    void (*build)(MeshWriter& out);
};

// The filled slots of each array in ascending slot order.
std::span<const Cab101Part> Cab101ShellParts();      // C0..C38
std::span<const Cab101Part> Cab101FittingParts();    // C39..C63
std::span<const Cab101Part> Cab101ControlParts();    // A0..A59
std::span<const Cab101Part> Cab101FurnitureParts();  // B0..B16
// The part of a slot, or null for a slot that is never built.
const Cab101Part* FindCab101Part(int array, int slot);

// The control stand's origin in the cab frame: the rear corner of its
// driver-side face at the height where its upper panel begins.  Every
// stand part and every gauge, lever and handle pivot is an offset from it.
constexpr V3 STAND_ORIGIN{0.05f, 0.25f, 0.5317f};
inline V3 AtStand(float dx, float dy, float dz)
{
    return V3{STAND_ORIGIN.x + dx, STAND_ORIGIN.y + dy, STAND_ORIGIN.z + dz};
}

// The notch-number strips (control slots 29 and 30), whose u the renderer
// writes every frame: vertices 0 and 1 on one edge, 2 and 3 on the other.
constexpr int CAB101_BRAKE_STRIP = 29, CAB101_THROTTLE_STRIP = 30;
