// The diesel locomotive module's state: the shared device objects and a
// pool of five instances indexed by VehicleState.instance.  Written only by
// the module's own files (builder, lay-out, sound, exhaust, drawing); zero
// at program start.  Everything but the device objects and the four sound
// levels survives device resets.
#pragma once

#include <cstdint>

#include "core/scene_vertex.h"
#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "route/track_pose.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/particles.h"

constexpr int LOCO101_INSTANCES = LOCO101_POOL;
constexpr int LOCO101_POINTS = 7;         // track points per instance
constexpr int LOCO101_AXLES = 6;          // points 0, 1, 2, 4, 5, 6
constexpr int LOCO101_PART_SLOTS = 150;   // vertex-buffer slots of the model
constexpr int LOCO101_PARTS = 125;        // slots 0..124 are built
constexpr int LOCO101_SMOKE_RING = 250;   // particles, the largest smoke setting / 2
constexpr int LOCO101_SMOKE_VERTICES = 4 * LOCO101_SMOKE_RING;

// Placement points: 0..2 one bogie's axles (1 its pivot), 3 the body
// reference, 4..6 the other bogie's axles (5 its pivot).
enum Loco101Point : int32_t { FRONT_BOGIE_POINT = 1, BODY_POINT = 3, REAR_BOGIE_POINT = 5 };

struct Loco101Instance {
    // Sound buffers, made by the builder.
    IDirectSoundBuffer8* trackSound1;  // "tracksound1": joints under points 0, 2, 5
    IDirectSoundBuffer8* trackSound2;  // "tracksound2": joints under points 1, 4, 6
    IDirectSoundBuffer8* horn1Sound;   // "horn1", looping from the build on
    IDirectSoundBuffer8* horn2Sound;   // "horn2", looping likewise
    // Exhaust quads, made by the builder, written by the exhaust emitter.
    IDirect3DVertexBuffer8* smokeBuffer;  // LOCO101_SMOKE_VERTICES vertices

    // Track lay-out (LayLoco101OnTrack).
    VehiclePlacement placements[LOCO101_POINTS];  // points 1, 3, 5 posed
    int32_t orientation;  // the vehicle's at its last lay-out: +1, or -1 reversed
    float travel;         // sections moved by the last lay-out, signed

    // Sound (UpdateLoco101Sound); levels in hundredths of a decibel.
    int32_t horn1Volume;
    int32_t horn2Volume;
    int32_t brake1Volume;
    int32_t brake2Volume;
    int32_t jointCounters[LOCO101_AXLES];  // frames in a row on a section that is a multiple of 4
    int32_t throttle;                      // the train's notch 0..8 at the last sound update
    float engineLevel;                     // the train's engine level at the last sound update

    // Exhaust ring (UpdateLoco101Smoke).
    Particle smoke[LOCO101_SMOKE_RING];
    int32_t smokeHead;   // newest particle; moves down one slot per emission
    float smokeTimer;    // seconds toward the next emission

    uint8_t fanToggle;   // flips after every draw: roof fan disc 70 or 71
};

struct Loco101Statics {
    IDirect3DTexture8* texture;                          // "Loco101a"
    IDirect3DVertexBuffer8* parts[LOCO101_PART_SLOTS];   // slots 125..149 stay empty
    Loco101Instance instances[LOCO101_INSTANCES];
    int32_t smokeCount;        // ring size of the previous exhaust update
    float shadowFrontHeight;   // y of the ground shadow at the body's +z end
    float shadowRearHeight;    // y at its -z end
};

extern Loco101Statics loco101Statics;
// The builder's texture file: "<name>.tex", else "<name>.dds".
extern const char* const LOCO101_TEXTURE_NAME;

inline bool IsLoco101Instance(int32_t instance) { return instance >= 0 && instance < LOCO101_INSTANCES; }
