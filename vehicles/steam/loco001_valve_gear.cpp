// The motion work of one side of an engine unit, rewritten from the crank
// angle and the reverser each time the unit is drawn: coupling rod,
// eccentric rod, connecting rod, piston rod and crosshead, radius rod,
// combination lever and union link.  Positions are in the engine unit's
// frame (y up from the rail, z toward the unit's outer end); only positions
// are written, normals and texture coordinates stay as built.
#include <cmath>

#include "core/angles.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_state.h"

namespace {


// The moving points of the gear for one crank angle and reverser term.
struct GearPoints {
    float yc, zc;  // crank pin on the driven axle (axle y 0.075, z -0.0833; throw 0.0352)
    float yr, zr;  // return-crank pin, a quarter turn behind (throw 0.0177)
    float zt;      // tail of the expansion link, at y 0.0825
    float zx;      // crosshead, at y 0.075
    float zu;      // foot of the combination lever
    float zv;      // valve end, at y 0.15
    float yd, zd;  // die block in the expansion link (pivot at y 0.1426)
    float yl;      // height of the lever foot
};

GearPoints ComputeGear(float theta, float r)
{
    const float phi = theta - QUARTER_TURN;
    GearPoints g;
    g.yc = 0.075f + 0.0352f * std::cos(theta);
    g.zc = -0.0833f + 0.0352f * std::sin(theta);
    g.yr = 0.075f + 0.0177f * std::cos(phi);
    g.zr = -0.0833f + 0.0177f * std::sin(phi);
    g.zt = 0.1245f + 0.0177f * std::sin(phi);
    g.zx = 0.3441f + 0.0352f * std::sin(theta);
    g.zu = g.zx + 0.035f;
    g.zv = 0.3825f + 0.01f * r * std::sin(phi);
    g.yd = 0.1426f - 0.025f * r;
    g.zd = 0.1f + 0.006f * r * std::sin(phi);
    g.yl = 0.0675f + 0.35f * std::fabs(g.zu - g.zv);
    return g;
}

constexpr float LINK_TAIL_Y = 0.0825f;
constexpr float CROSSHEAD_Y = 0.075f;
constexpr float VALVE_END_Y = 0.15f;

struct P3 {
    float x, y, z;
};

// Writes whole positions of a rod's eight vertices; side B takes side A's
// vertex k ^ 1 (the two ends of each pair exchanged) with x mirrored.
void WriteRod(SceneVertex* v, const P3 (&sideA)[8], bool sideB)
{
    for (int k = 0; k < 8; ++k) {
        const P3& p = sideA[sideB ? (k ^ 1) : k];
        v[k].x = sideB ? -p.x : p.x;
        v[k].y = p.y;
        v[k].z = p.z;
    }
}

// An eight-vertex rod from end 1 to end 2: a bar of half depth `half`
// (vertices 0 to 3) and a flange standing `flange` out along x (4 to 7).
void RodPositions(P3 (&out)[8], float x, float flange, float y1, float z1, float y2, float z2, float half1, float half2,
                  float dz1)
{
    out[0] = {x, y1 - half1, z1 + dz1};
    out[1] = {x, y2 - half2, z2};
    out[2] = {x, y1 + half1, z1 + dz1};
    out[3] = {x, y2 + half2, z2};
    out[4] = {x, y1, z1 + dz1};
    out[5] = {x, y2, z2};
    out[6] = {x + flange, y1, z1 + dz1};
    out[7] = {x + flange, y2, z2};
}

// Locks one slot of array B whole; null when the lock fails.
SceneVertex* LockSlot(int slot, HRESULT* hr)
{
    IDirect3DVertexBuffer8* buffer = loco001Statics.meshes[MESH_B][slot];
    BYTE* data = nullptr;
    if (!buffer) {
        *hr = E_FAIL;
        return nullptr;
    }
    *hr = buffer->Lock(0, 0, &data, 0);
    return FAILED(*hr) ? nullptr : reinterpret_cast<SceneVertex*>(data);
}
void UnlockSlot(int slot) { loco001Statics.meshes[MESH_B][slot]->Unlock(); }

struct SideSlots {
    int couplingRod, eccentricRod, connectingRod, pistonRod, radiusRod, combinationLever, unionLink;
};
constexpr SideSlots SIDE_A = {43, 47, 49, 51, 57, 59, 61};
constexpr SideSlots SIDE_B = {44, 48, 50, 52, 58, 60, 62};

HRESULT UpdateValveGear(float theta, float r, const SideSlots& slots, bool sideB)
{
    const GearPoints g = ComputeGear(theta, r);
    HRESULT hr = S_OK;
    SceneVertex* v;
    P3 rod[8];

    // Coupling rod: moves with the crank pin without turning, 0.1766 behind
    // it and 0.3433 ahead.
    if (!(v = LockSlot(slots.couplingRod, &hr))) return hr;
    RodPositions(rod, -0.0893f, 0.0111f, g.yc, g.zc - 0.1766f, g.yc, g.zc + 0.3433f, 0.0091f, 0.0091f, 0);
    WriteRod(v, rod, sideB);
    UnlockSlot(slots.couplingRod);

    // Eccentric rod: return-crank pin to the link tail.
    if (!(v = LockSlot(slots.eccentricRod, &hr))) return hr;
    RodPositions(rod, -0.1282f, 0.0055f, g.yr, g.zr, LINK_TAIL_Y, g.zt, 0.0032f, 0.0032f, 0);
    WriteRod(v, rod, sideB);
    UnlockSlot(slots.eccentricRod);

    // Connecting rod: big end 0.0136 behind the pin, 0.0272 deep, to the
    // crosshead, 0.0182 deep.
    if (!(v = LockSlot(slots.connectingRod, &hr))) return hr;
    RodPositions(rod, -0.106f, 0.0111f, g.yc, g.zc, CROSSHEAD_Y, g.zx, 0.0136f, 0.0091f, -0.0136f);
    WriteRod(v, rod, sideB);
    UnlockSlot(slots.connectingRod);

    // Piston rod and crosshead: only the z of the four crosshead-end
    // vertices moves (side B lists them first).
    if (!(v = LockSlot(slots.pistonRod, &hr))) return hr;
    const float rodEnd = g.zx + 0.0154f, crossheadBack = g.zx - 0.0299f;
    if (sideB) {
        v[0].z = v[1].z = crossheadBack;
        v[2].z = v[3].z = rodEnd;
    } else {
        v[2].z = v[3].z = rodEnd;
        v[4].z = v[5].z = crossheadBack;
    }
    UnlockSlot(slots.pistonRod);

    // The three links: only y and z, in each side's own vertex order.
    struct YZ {
        float y, z;
    };
    auto writeLink = [&](int slot, const YZ (&a)[4], const int (&orderB)[4]) -> bool {
        SceneVertex* w = LockSlot(slot, &hr);
        if (!w) return false;
        for (int k = 0; k < 4; ++k) {
            const YZ& p = a[sideB ? orderB[k] : k];
            w[k].y = p.y;
            w[k].z = p.z;
        }
        UnlockSlot(slot);
        return true;
    };
    // Side B's vertex k takes side A's vertex order[k].
    const YZ radius[4] = {{g.yd - 0.0055f, g.zd}, {VALVE_END_Y - 0.0055f, g.zv}, {g.yd, g.zd}, {VALVE_END_Y, g.zv}};
    if (!writeLink(slots.radiusRod, radius, {1, 0, 3, 2})) return hr;
    const YZ lever[4] = {{g.yl, g.zu}, {VALVE_END_Y, g.zv}, {g.yl, g.zu - 0.0065f}, {VALVE_END_Y, g.zv - 0.0065f}};
    if (!writeLink(slots.combinationLever, lever, {2, 3, 0, 1})) return hr;
    const YZ unionLink[4] = {{g.yl - 0.0028f, g.zu},
                             {g.yl + 0.0028f, g.zu},
                             {CROSSHEAD_Y - 0.0028f, g.zx - 0.011f},
                             {CROSSHEAD_Y + 0.0028f, g.zx - 0.011f}};
    if (!writeLink(slots.unionLink, unionLink, {2, 3, 0, 1})) return hr;
    return S_OK;
}

}  // namespace

HRESULT UpdateLoco001ValveGearA(float crankAngle, float reverser)
{
    return UpdateValveGear(crankAngle, reverser, SIDE_A, false);
}

HRESULT UpdateLoco001ValveGearB(float crankAngle, float reverser)
{
    return UpdateValveGear(crankAngle, reverser, SIDE_B, true);
}
