// The particle record shared by every smoke, vapour and exhaust emitter of
// the locomotives, and the parts of their buffer fill that all emitters
// share: camera-facing quads, cells of a texture atlas four cells wide, the
// eight mirror and quarter-turn images of a cell, and the order in which a
// drifting plume is written so that it blends from far to near.
//
// A ring of particles lives in its module's storage; its emitter moves the
// head down one slot per emission and writes quad q of the ring's vertex
// buffer (vertices 4q..4q + 3) from the particle at rank q.
#pragma once

#include <cstdint>

#include "core/scene_vertex.h"

// One particle, 72 bytes.  Positions and sizes in sections, in the ring's
// own frame: origin at the plume's anchor, axes of the route frame turned
// by pi for a reversed locomotive.  Each emitter uses its own subset of the
// fields; the others keep what they hold.
struct Particle {
    float x, y, z;       // 0 at birth
    float height;        // quad height
    float lift;          // raise of the quad's lower edge above y (negative: sink)
    float halfWidth;     // half the quad width
    float velocityX;     // smoke: drift speed added to the wind, sections per second
    float velocityY;     // smoke: rising speed, integrated into rise
    float velocityZ;     // smoke: drift speed added to the wind
    float driftX;        // vapour: displacement per frame, decaying
    float driftY;
    float driftZ;
    float rise;          // smoke: accumulated rise, on both edges of the quad
    float maxHeight;     // smoke: size target
    float age;           // 0..1, grows by the frame time and stays at 1
    int32_t corner;      // 0..7: which image of the atlas cell the quad shows
    int32_t active;      // 1 once emitted into, 0 after a reset
    int32_t cellBase;    // atlas cell offset fixed at birth
};
static_assert(sizeof(Particle) == 72);

// One emitter's ring for one locomotive; zero at program start.
template <int Capacity>
struct ParticleRing {
    Particle particles[Capacity];
    int32_t head;         // slot of the newest particle
    float emissionTimer;  // seconds gathered since the last emission
};

// Slot of the particle shown by quad q of a ring of length n: newest first
// (head + q), or oldest first (head - 1 - q), modulo n.
int32_t ParticleSlot(int32_t head, int32_t q, int32_t n, bool newestFirst);

// Cell of quad q in an atlas of `cells` cells (4 columns): the cell runs
// along the atlas as the quad's rank in the ring grows older, shifted by the
// particle's cellBase, clamped to 0..cells - 1.  Oldest first, quad 0 (the
// oldest particle) computes to `cells` or more and shows the last cell.
int32_t ParticleCell(int32_t q, int32_t n, int32_t cellBase, int32_t cells, bool newestFirst);

// Writes one upright quad: its horizontal edge runs from (x - hx, z - hz)
// to (x + hx, z + hz), upper vertices first, the + side first; every normal
// (0, normalY, 0).  The texture shows `cell` of an atlas `rows` cells high
// in the image `corner`; an inactive particle shows texel (0, 0), which the
// atlases keep transparent.
struct ParticleQuad {
    float x, z;          // centre of the horizontal edge
    float hx, hz;        // half the edge
    float bottom, top;   // y of the edges
    float normalY;
    int32_t cell;
    int32_t rows;        // atlas rows: 8 for the smoke, 4 for the vapour
    int32_t corner;      // 0..7
    bool active;
};
void WriteParticleQuad(SceneVertex* vertices, const ParticleQuad& quad);

// The plume rule: whether a drifting ring is written newest first, from the
// direction in which it trails (slot head + 20 against the newest), the
// orientation of the locomotive (-1 turns the ring frame by pi) and the
// camera yaw as the frame update passes it.  A ring with no trail yet (both
// slots at one place) is written newest first.
bool PlumeNewestFirst(const Particle* particles, int32_t head, int32_t n, int32_t orientation, float cameraYaw);
