// The program's angle constants, radians, float32.
//
// The program's pi is 3.1415925f (bits 0x40490FDA), one float step below the
// float nearest to pi; the turn fractions are that pi halved or doubled
// exactly, so they too sit one step below their nearest floats. Wraps,
// turns and ring angles compare against and sum these exact bits: never
// replace one by a nearer value or by an expression.
#pragma once

constexpr float HALF_TURN = 3.1415925f;     // 0x40490FDA
constexpr float FULL_TURN = 6.283185f;      // 0x40C90FDA, HALF_TURN * 2
constexpr float QUARTER_TURN = 1.5707963f;  // 0x3FC90FDA, HALF_TURN / 2
constexpr float EIGHTH_TURN = 0.7853981f;   // 0x3F490FDA, HALF_TURN / 4

// The floats nearest to pi and pi/4, one step above the two above; the few
// places that use them (the tank wagon's rings, the field of view) are
// built on them.
constexpr float HALF_TURN_NEAREST = 3.1415927f;    // 0x40490FDB
constexpr float EIGHTH_TURN_NEAREST = 0.7853982f;  // 0x3F490FDB
