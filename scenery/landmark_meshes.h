// Storage of the landmarks: five textures and 75 vertex-buffer slots, of
// which 0 to 20 are filled by BuildLandmarkMeshes and emptied by
// ReleaseLandmarkMeshes.  Model units are sections, y up, origin at the
// point a landmark record places.
#pragma once

#include <span>

#include "platform/d3d8.h"
#include "scenery/scenery_kit.h"

namespace scenery {

constexpr int LANDMARK_MESH_SLOTS = 75;

enum LandmarkTexture : int {
    LANDMARK_GROUND_A = 0,  // "landmarka": grass and scrub
    LANDMARK_GROUND_B = 1,  // "landmarkb"
    LANDMARK_GROUND_C = 2,  // "landmarkc"
    LANDMARK_ROCK = 3,      // "landmarkd": rock face
    LANDMARK_ATLAS = 4,     // "landmarke": enclosure, mast, panel, boards
    LANDMARK_TEXTURES = 5,
};

struct LandmarkStorage {
    IDirect3DTexture8* landmarkTextures[LANDMARK_TEXTURES];
    IDirect3DVertexBuffer8* landmarkMeshes[LANDMARK_MESH_SLOTS];
};
extern LandmarkStorage landmarkStorage;

// What BuildLandmarkMeshes loads, in its order: textures 0..3 from the
// program's bitmap resources, then the atlas from "<name>.tex", else
// "<name>.dds".
extern const char* const LANDMARK_GROUND_RESOURCES[LANDMARK_ATLAS];
extern const char* const LANDMARK_ATLAS_NAME;

enum LandmarkSlot : int {
    HILL_FOOT_BAND = 0,
    HILL_LOWER_FLANK = 1,
    HILL_UPPER_FLANK = 2,
    HILL_SUMMIT_RIDGE = 3,
    HILL_SUMMIT_BOWL = 4,
    HILL_SADDLE_WALL_PLUS_Z = 5,
    HILL_SADDLE_WALL_MINUS_Z = 6,
    SMALL_HILL_LOWER = 7,
    SMALL_HILL_MIDDLE = 8,
    SMALL_HILL_UPPER = 9,
    SMALL_HILL_ROCK = 10,
    FLAT_PROFILE = 11,
    MAST = 12,
    ENCLOSURE_INNER_WALLS = 13,
    ENCLOSURE_WALL = 14,
    ENCLOSURE_APRON = 15,
    TALL_PANEL = 16,
    BOARD_FIRST = 17,  // 17..20, atlas cells 1..4
    LANDMARK_FILLED_SLOTS = 21,
};

// Every filled slot in ascending order: the large hill (0..6), then the
// small hill, its rock band, the flat profile, mast, enclosure, panel and
// boards (7..20).
std::span<const MeshSlot> LandmarkHillTable();
std::span<const MeshSlot> LandmarkStructureTable();

// The large hill's five contours: 57 points each (point 56 repeats point
// 0), in bearing order about the hill's axis.
constexpr int HILL_CONTOURS = 5;
constexpr int HILL_CONTOUR_POINTS = 57;
Vec3 HillContourPoint(int contour, int point);

}  // namespace scenery
