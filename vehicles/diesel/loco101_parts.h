// The diesel locomotive's model parts: slots 0..124 of the part buffers, in
// three groups (running gear and underframe 0..47, body, hoods and cab
// 48..88, handrails, horns and fittings 89..124).  Positions are in the
// body frame (x across to the right looking toward +z, y up from the plane
// the wheels stand on, +z toward the cab end), the bogie frame (origin at
// the bogie pivot) or the wheel frame (origin at the wheel centre), in
// sections.
#pragma once

#include <span>

#include "vehicles/steam/loco001_mesh_kit.h"

enum Loco101Primitive : int { PART_STRIP = 0, PART_FAN = 1 };

struct Loco101Part {
    int slot;                        // 0..124
    int vertices;                    // buffer size is vertices x 32 bytes
    Loco101Primitive primitive;      // how the renderer draws it
    void (*build)(MeshWriter& out);  // writes exactly `vertices` vertices
};

std::span<const Loco101Part> Loco101RunningGearParts();  // slots 0..47
std::span<const Loco101Part> Loco101BodyParts();         // slots 48..88
std::span<const Loco101Part> Loco101FittingParts();      // slots 89..124

// The part of a slot, or null for a slot that is never built.
const Loco101Part* FindLoco101Part(int slot);
