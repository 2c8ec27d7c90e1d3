// The steam locomotive module's state: the shared device objects and a
// pool of five instances indexed by VehicleState.instance.  Written only by
// the module's own files (builder, lay-out, sound, emitters, drawing);
// zero at program start.  Everything but the device objects survives
// device resets.
#pragma once

#include <cstdint>

#include "core/scene_vertex.h"
#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "route/track_pose.h"
#include "vehicles/particles.h"

constexpr int LOCO001_INSTANCES = 5;
constexpr int LOCO001_POINTS = 19;       // track points per instance
constexpr int LOCO001_MESH_ARRAYS = 4;   // A..D, drawn with textures "loco001a".."loco001d"
constexpr int LOCO001_MESH_SLOTS = 75;   // vertex-buffer slots per array
constexpr int LOCO001_CHUG_COPIES = 4;
constexpr int LOCO001_CHUG_SOUNDS = 12;  // "chug0".."chug11"
constexpr int LOCO001_AXLE_POINTS = 14;

// The texture file of each mesh array, in the builder's load order:
// "<name>.tex", else "<name>.dds".
extern const char* const LOCO001_TEXTURE_NAMES[LOCO001_MESH_ARRAYS];

enum Loco001MeshArray : int32_t { MESH_A = 0, MESH_B = 1, MESH_C = 2, MESH_D = 3 };

// Particle buffers per instance: four vertices per particle of a ring.
constexpr int SMOKE_RING_PARTICLES = 500;   // the largest smoke setting
constexpr int VAPOUR_RING_PARTICLES = 125;
constexpr int VERTICES_PER_PARTICLE = 4;

enum Loco001ParticleBuffer : int32_t {
    PARTICLES_SMOKE = 0,
    PARTICLES_RELEASE_VAPOUR = 1,
    PARTICLES_FRONT_VAPOUR_A = 2,
    PARTICLES_FRONT_VAPOUR_B = 3,
    PARTICLES_REAR_VAPOUR_A = 4,
    PARTICLES_REAR_VAPOUR_B = 5,
    PARTICLE_BUFFER_COUNT = 6,
};
constexpr int VAPOUR_RING_COUNT = PARTICLE_BUFFER_COUNT - 1;  // vapour ring v feeds buffer v + 1

struct Loco001Instance {
    // Sound buffers, made by the builder.
    IDirectSoundBuffer8* trackSound1;    // "tracksound1", silent
    IDirectSoundBuffer8* trackSound2;    // "tracksound2", silent
    IDirectSoundBuffer8* whistleBuffer;  // "whistle", looping from the build, silent until blown
    IDirectSoundBuffer8* chugBuffers[LOCO001_CHUG_COPIES][LOCO001_CHUG_SOUNDS];  // [copy][n] = "chug<n>"
    // Particle vertex buffers, made by the builder, filled by the emitters.
    IDirect3DVertexBuffer8* particleBuffers[PARTICLE_BUFFER_COUNT];

    // Track lay-out (LayLoco001OnTrack).
    VehiclePlacement placements[LOCO001_POINTS];  // points 1, 5, 8, 9, 10, 13, 17 posed
    int32_t locoOrientation;      // +1 or -1, the vehicle's
    float locoTravel;             // sections moved by the last lay-out, signed
    float locoBlower;             // TrainState.blower
    float exhaustStrength;        // |reverser| x regulator / ((|slip velocity| + |speed|) x 0.0085 + 0.06)
    float locoReleaseVapour;      // TrainState.releaseVapour
    float locoCylinderCockFlow;   // TrainState.cylinderCockFlow

    // Sound state.
    int32_t brake1Volume;         // hundredths of a decibel
    int32_t brake2Volume;
    int32_t whistleVolume;
    int32_t whistlePitchDrop;     // Hz
    int32_t chugCopyIndex;        // 0..3
    int32_t jointCounters[LOCO001_AXLE_POINTS];  // frames since the axle entered a section 4k
    uint8_t steamReleaseFlag;     // the train's steamRelease, for the release-vapour emitter

    // Running gear, advanced by the drawing.
    float frontCrankAngle;        // radians, [0, 2 pi) after the first draw
    float rearCrankAngle;         // radians
    int32_t lastExhaustBeat;      // quarter turn of frontCrankAngle, 0..3 (4 possible at build)
    uint8_t puffTrigger;          // set at a beat, cleared by the smoke emitter
    float truckWheelAngle;        // radians, bogie and truck wheels
    uint8_t strobeToggle;         // flips after every draw

    // Particle rings, advanced by the emitters; they survive device resets.
    ParticleRing<SMOKE_RING_PARTICLES> smokeRing;                  // feeds PARTICLES_SMOKE
    ParticleRing<VAPOUR_RING_PARTICLES> vapourRings[VAPOUR_RING_COUNT];  // release, front A, front B, rear A, rear B
};

struct Loco001Statics {
    IDirect3DTexture8* textures[LOCO001_MESH_ARRAYS];
    IDirect3DVertexBuffer8* meshes[LOCO001_MESH_ARRAYS][LOCO001_MESH_SLOTS];
    Loco001Instance instances[LOCO001_INSTANCES];
    float frontShadowHeight;      // y of the front unit's shadow at its +z end
    float rearShadowHeight;       // the same for the rear unit
    // Per emitter, the ring length in force at the end of its last complete
    // pass; a different setting clears the rings of all five instances.
    int32_t particleLastCount[PARTICLE_BUFFER_COUNT];
};

extern Loco001Statics loco001Statics;

inline bool IsLoco001Instance(int32_t instance) { return instance >= 0 && instance < LOCO001_INSTANCES; }
