// The shared parts of the particle fill: slots, atlas cells, quads and the
// plume rule (vehicles/particles.h).
#include "vehicles/particles.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace {

constexpr int32_t ATLAS_COLUMNS = 4;
constexpr float HALF_CELL_U = 0.125f;  // half of a quarter of the atlas width

// Signs of the u and v offsets from the cell's centre at vertices 0..3 of a
// quad (0 and 1 upper, 0 and 2 on the + side).  Images 0..3 turn the cell by
// 0, 90, 180 and 270 degrees; 4..7 are their mirror images.
struct CornerSigns {
    int8_t u[4];
    int8_t v[4];
};
constexpr CornerSigns CORNERS[8] = {
    //   vertex:  0   1   2   3        0   1   2   3
    {/* 0 */ {-1, +1, -1, +1}, {-1, -1, +1, +1}},
    {/* 1 */ {+1, +1, -1, -1}, {-1, +1, -1, +1}},
    {/* 2 */ {+1, -1, +1, -1}, {+1, +1, -1, -1}},
    {/* 3 */ {-1, -1, +1, +1}, {+1, -1, +1, -1}},
    {/* 4 */ {+1, -1, +1, -1}, {-1, -1, +1, +1}},
    {/* 5 */ {+1, +1, -1, -1}, {+1, -1, +1, -1}},
    {/* 6 */ {-1, +1, -1, +1}, {+1, +1, -1, -1}},
    {/* 7 */ {-1, -1, +1, +1}, {-1, +1, -1, +1}},
};

constexpr int32_t TRAIL_RANKS = 20;  // the plume's direction: twenty emissions back

}  // namespace

int32_t ParticleSlot(int32_t head, int32_t q, int32_t n, bool newestFirst)
{
    const int32_t s = (newestFirst ? head + q : head - 1 - q) % n;
    return s < 0 ? s + n : s;
}

int32_t ParticleCell(int32_t q, int32_t n, int32_t cellBase, int32_t cells, bool newestFirst)
{
    const int32_t rank = newestFirst ? q : n - q;
    const int32_t cell = cells * rank / n + cellBase;
    if (cell < 0) return 0;
    if (cell > cells - 1) return cells - 1;
    return cell;
}

void WriteParticleQuad(SceneVertex* vertices, const ParticleQuad& quad)
{
    // Quad corners: + side then - side, upper edge then lower.
    const float side[4] = {+1, -1, +1, -1};
    const float edgeY[4] = {quad.top, quad.top, quad.bottom, quad.bottom};
    const float halfCellV = 0.5f / static_cast<float>(quad.rows);
    const float centreU = HALF_CELL_U + 2 * HALF_CELL_U * static_cast<float>(quad.cell % ATLAS_COLUMNS);
    const float centreV = halfCellV + 2 * halfCellV * static_cast<float>(quad.cell / ATLAS_COLUMNS);
    const CornerSigns& signs = CORNERS[quad.corner & 7];
    for (int k = 0; k < 4; ++k) {
        SceneVertex& v = vertices[k];
        v.x = side[k] > 0 ? quad.x + quad.hx : quad.x - quad.hx;
        v.y = edgeY[k];
        v.z = side[k] > 0 ? quad.z + quad.hz : quad.z - quad.hz;
        v.nx = 0;
        v.ny = quad.normalY;
        v.nz = 0;
        v.u = quad.active ? centreU + signs.u[k] * HALF_CELL_U : 0;
        v.v = quad.active ? centreV + signs.v[k] * halfCellV : 0;
    }
}

bool PlumeNewestFirst(const Particle* particles, int32_t head, int32_t n, int32_t orientation, float cameraYaw)
{
    const Particle& newest = particles[head];
    const Particle& older = particles[(head + TRAIL_RANKS) % n];
    const float dx = older.x - newest.x;
    const float dz = older.z - newest.z;
    if (dx == 0 && dz == 0) return true;

    // Trail direction as a yaw: 0 along +z, negative toward +x.  For offsets
    // below about 1e-19 the squares are subnormal or zero, the length rounds
    // below |dz| and the cosine leaves -1..1.
    float a = std::acos(std::clamp(dz / std::sqrt(dx * dx + dz * dz), -1.0f, 1.0f));
    if (!(dx < 0)) a = -a;
    if (orientation == -1) a -= HALF_TURN;
    float hi = a + QUARTER_TURN;
    if (hi > HALF_TURN) hi -= FULL_TURN;
    float lo = a - QUARTER_TURN;
    if (lo <= -HALF_TURN) lo += FULL_TURN;

    // Which end of the plume is written first depends on whether the camera
    // yaw lies within a quarter turn of the trail's direction.
    const float c = cameraYaw;
    if (-QUARTER_TURN <= a && a <= QUARTER_TURN) return lo < c && c < hi;
    return !(hi <= c && c <= lo);
}
