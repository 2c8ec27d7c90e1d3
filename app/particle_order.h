// The draw order of the locomotives' smoke, vapour and exhaust particles.
// The vehicle pass of the frame render collects one entry per locomotive it
// visits; the particle pass sorts them along the track and walks the list
// forward or backward by the quadrant the camera looks into, so that the
// alpha-blended quads of farther locomotives are drawn first.
#pragma once

#include <cstdint>

#include "core/frame_records.h"

constexpr int32_t PARTICLE_DRAW_CAPACITY = 25;  // locomotives per frame

// Written by the frame render's vehicle pass, read by its particle pass;
// lives for one frame.
struct ParticleDrawList {
    ParticleDrawEntry entries[PARTICLE_DRAW_CAPACITY];
    int32_t count;  // 0..PARTICLE_DRAW_CAPACITY
};

// Appends one locomotive's entry.  A list already full keeps its 25 entries
// and drops this one: the smoke of a 26th locomotive is not drawn.
void AppendParticleDraw(ParticleDrawList* list, ParticleDrawEntry entry);

// Exchange sort of adjacent pairs until a pass makes no exchange: ascending
// section; equal sections by ascending lane for quadrants 0 and 1 and by
// descending lane for 2 and 3; entries equal in both keep their order.
void SortParticleDraws(ParticleDrawList* list, int32_t viewQuadrant);

// The entry indices of a sorted list in draw order: first to last for
// quadrants 0 and 3, last to first for 1 and 2.  Returns the count.
int32_t ParticleDrawOrder(const ParticleDrawList& list, int32_t viewQuadrant,
                          int32_t order[PARTICLE_DRAW_CAPACITY]);

class SimApplication;

// Step 15 of the frame render: sorts the list the vehicle pass filled and
// draws each locomotive's particles in the quadrant's order.
void DrawParticles(SimApplication& app, ParticleDrawList* list);
