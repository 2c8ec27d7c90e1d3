// Small records that the frame update and render hand to the vehicle
// modules by value.
#pragma once

#include <cstdint>

// The listener of the sound pass, filled by the camera code each frame.
struct SoundListener {
    float speed;     // mph of the selected train; 0 for the trackside camera
    float height;    // height term of the listener
    float lateral;   // sideways distance from the track
    int32_t section; // listener section
    float fraction;  // [0, 1)
};

// The listen mode of every train but the selected one (whose listen mode is
// the view mode).
constexpr int32_t LISTEN_OTHER_TRAIN = 4;

// The settings the locomotives' particle update and drawing read, from the
// program's settings each frame.
struct ParticleSettings {
    int32_t drawDistance;     // sections drawn on each side of the camera
    int32_t smokeParticles;   // particles per smoke or exhaust emitter
    int32_t vapourParticles;  // particles per vapour emitter
};

// Where a locomotive stands, returned by the locomotive renderers for the
// particle pass's draw order; up to 25 per frame.
struct ParticleDrawEntry {
    int32_t instance; // within its type
    int32_t type;     // 1 steam, 101 diesel
    int32_t lane;     // of the reference point, 0..5
    int32_t section;  // of the reference point
};
