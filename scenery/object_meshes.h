// Storage of the lineside objects: their textures and the two arrays of 75
// vertex-buffer slots, filled by BuildObjectMeshes and emptied by
// ReleaseObjectMeshes.  The drawers borrow them by slot: A n is
// objectMeshesA[n], B n is objectMeshesB[n].
#pragma once

#include <span>

#include "platform/d3d8.h"
#include "scenery/scenery_kit.h"

namespace scenery {

constexpr int OBJECT_MESH_SLOTS = 75;
constexpr int TREE_TEXTURE_SLOTS = 13;   // 1..12 filled; slot 0 stays empty
constexpr int FLORA_TEXTURE_SLOTS = 3;   // 1 and 2 filled

struct ObjectStorage {
    IDirect3DTexture8* objects1Texture;                      // "objects1": tower, strips, fittings, huts
    IDirect3DTexture8* objects2Texture;                      // "objects2": wind pump, pond
    IDirect3DTexture8* treeShadowTexture;                    // "treeshadow"
    IDirect3DTexture8* treeTextures[TREE_TEXTURE_SLOTS];     // "tree1".."tree12", 2 mip levels
    IDirect3DTexture8* floraTextures[FLORA_TEXTURE_SLOTS];   // "flora1", "flora2"
    IDirect3DVertexBuffer8* objectMeshesA[OBJECT_MESH_SLOTS];
    IDirect3DVertexBuffer8* objectMeshesB[OBJECT_MESH_SLOTS];
};
// Empty at program start and after every release.
extern ObjectStorage objectStorage;

// The texture files BuildObjectMeshes loads, in its order ("<name>.tex",
// else "<name>.dds"): objects1Texture, objects2Texture, treeShadowTexture,
// then the trees of slots 1..12 and the flora of slots 1 and 2.
constexpr int OBJECT_TEXTURES = 3;
extern const char* const OBJECT_TEXTURE_NAMES[OBJECT_TEXTURES];
extern const char* const TREE_TEXTURE_NAMES[TREE_TEXTURE_SLOTS - 1];
extern const char* const FLORA_TEXTURE_NAMES[FLORA_TEXTURE_SLOTS - 1];

// The filled slots of each array, ascending.
std::span<const MeshSlot> ObjectMeshTableA();
std::span<const MeshSlot> ObjectMeshTableB();

// Slots of array A.
enum ObjectSlotA : int {
    A_TOWER_WALL_SHADOW = 0,
    A_TOWER_ROOF_SHADOW = 1,
    A_TOWER_SHAFT_SHADOW = 2,
    A_TOWER_FLOOR = 3,
    A_TOWER_BOX_SIDES = 4,
    A_TOWER_ROOF = 5,
    A_TOWER_SHAFT = 6,
    A_TOWER_LADDER = 7,
    A_TOWER_PIPE = 8,
    A_MARKER_FRONT = 9,
    A_MARKER_BACK = 10,
    A_MARKER_DISC_FRONT = 11,
    A_MARKER_DISC_BACK = 12,
    A_STRIP_FIRST = 13,
    A_STRIP_MIDDLE = 14,
    A_STRIP_LAST = 15,
    A_CORNER_SHADOW = 16,
    A_CORNER_WALL_1 = 17,
    A_CORNER_WALL_2 = 18,
    A_TREE_SHADOW = 20,
    A_TREE = 21,
    A_TREE_MIRRORED = 22,
    A_FLORA_SMALL = 40,
    A_FLORA_LARGE = 41,
    A_STOP_RAIL_FIRST = 50,   // 50..53, one per rail
    A_STOP_STRUT_UPPER_1 = 54,
    A_STOP_STRUT_UPPER_2 = 55,
    A_STOP_STRUT_LOWER = 56,
    A_STOP_BEAM_FRONT = 57,
    A_STOP_BEAM_BACK = 58,
    A_STOP_BEAM_LOW = 59,
    A_STOP_BEAM_HIGH = 60,
};

// Slots of array B.
enum ObjectSlotB : int {
    B_PUMP_PAD = 0,
    B_PUMP_ROD = 16,
    B_VANE_BOOM = 17,
    B_VANE_FIN = 18,
    B_HEAD_FRONT = 19,
    B_HEAD_BACK = 20,
    B_HEAD_SIDES = 21,
    B_BLADE_FIRST = 22,       // blade b in 22 + b
    B_RING_FIRST = 40,        // 40..43
    B_STAY_FIRST = 44,        // 44..49
    B_AXLE = 50,
    B_PUMP_LADDER = 51,
    B_OUTLET_CAP = 52,
    B_POND_OUTER_BANK = 54,
    B_POND_CREST = 55,
    B_POND_INNER_BANK = 56,
    B_POND_WATER = 57,
    B_HUT_WALLS = 58,
    B_HUT_ROOF_FIRST = 59,    // 59..61 by hut type
};
constexpr int WIND_PUMP_BLADES = 18;
constexpr int BLADE_VERTICES = 8;

// Vertex counts the drawers rewrite.
constexpr int STRIP_PIECE_VERTICES = 24;
constexpr int STRIP_PROFILE_POINTS = 12;
constexpr int TREE_SHADOW_VERTICES = 12;
constexpr int TREE_VERTICES = 4;

// The tower of type 103, model units: a square shaft carrying a square box.
constexpr float TOWER_SHAFT_HALF = 0.1953f;   // shaft 0.3906 wide
constexpr float TOWER_SHAFT_TOP = 1.3333f;
constexpr float TOWER_BOX_HALF = 0.3255f;     // box 0.651 wide
constexpr float TOWER_BOX_TOP = 1.5937f;
constexpr float SHADOW_LIFT = 0.003f;         // ground shadows just above the terrain
constexpr float CORNER_HEIGHT = 0.1667f;      // wall height of the corner piece of type 102
constexpr float PLAIN_BLADE_V = 0.0371f;      // v of a wind-pump blade without a band

// The corner ring (+,+), (-,+), (-,-), (+,-), (+,+) by the signs of x and z.
constexpr float RING_SIGN_X[5] = {+1, -1, -1, +1, +1};
constexpr float RING_SIGN_Z[5] = {+1, +1, -1, -1, +1};
inline Vec3 RingCorner(int j, float half, float y) { return Vec3{RING_SIGN_X[j] * half, y, RING_SIGN_Z[j] * half}; }

}  // namespace scenery
