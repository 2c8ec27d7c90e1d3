// Body of stock type 7, the closed bogie vehicle at the end of the steam
// train: flat side and end walls, a door recessed into each end wall, the
// coach's arched roof with its raised centre, couplers, brackets and
// underframe; a step of three treads on each side at mid-length, an
// underfloor panel a side, and between the side walls at mid-length a box
// whose faces all look inward, seen only through the walls.
#include "vehicles/stock/stock_coach_parts.h"
#include "vehicles/stock/stock_parts.h"

namespace rolling_stock {

namespace {

constexpr float FLAT_U = 0.996f;
constexpr float WALL_X = 0.1583f;

// Slot 9: an underfloor panel seen from both sides: its -x face, two
// triangles without area, its +x face; only the -x face's foot is lit.
void Panel(VertexSink& out)
{
    constexpr float X = -0.145f;
    const float corners[4][2] = {{0.11f, 0.5138f}, {0.11f, 0.2633f}, {0.0306f, 0.5138f}, {0.0306f, 0.2633f}};
    const int order[8] = {0, 1, 2, 3, 2, 3, 0, 1};
    for (int k = 0; k < 8; ++k) {
        const Vec3 n = k == 2 || k == 3 ? NX_NEG : ZERO_N;
        out.Put(X, corners[order[k]][0], corners[order[k]][1], n, FLAT_U, 0.9922f);
    }
}

// Slots 21 to 26: the step treads at mid-length, a top face from the
// underframe side out to the edge and a nosing sloping down.
template <int Step>
void Tread(VertexSink& out)
{
    const float h = Step == 0 ? 0.028f : Step == 1 ? 0.069f : 0.11f;
    const float profile[4][3] = {
        {-0.1315f, h, 0.8984f}, {-0.1482f, h, 0.8984f}, {-0.1487f, h, 0.8672f}, {-0.1482f, h - 0.003f, 0.8672f}};
    for (const auto& p : profile) {
        out.Put(p[0], p[1], 0.0935f, NX_NEG, FLAT_U, p[2]);
        out.Put(p[0], p[1], -0.0935f, NX_NEG, FLAT_U, p[2]);
    }
}

// Slots 42 to 44: the box between the side walls, every face looking in;
// its side faces lie in the walls' planes and take the texture unturned.
constexpr float BOX_LOW_Y = 0.2336f, BOX_HIGH_Y = 0.3092f, BOX_Z = 0.0562f;
void BoxLeft(VertexSink& out)
{
    static constexpr VertexRow rows[4] = {
        {-WALL_X, BOX_LOW_Y, -BOX_Z, ZERO_N, 0.8535f, 0.0586f}, {-WALL_X, BOX_HIGH_Y, -BOX_Z, ZERO_N, 0.8535f, 0.0f},
        {-WALL_X, BOX_LOW_Y, +BOX_Z, ZERO_N, 0.8105f, 0.0586f}, {-WALL_X, BOX_HIGH_Y, +BOX_Z, ZERO_N, 0.8105f, 0.0f},
    };
    PutRows(out, rows);
}
void BoxRight(VertexSink& out)
{
    static constexpr VertexRow rows[4] = {
        {WALL_X, BOX_LOW_Y, +BOX_Z, ZERO_N, 0.8105f, 0.0586f}, {WALL_X, BOX_HIGH_Y, +BOX_Z, ZERO_N, 0.8105f, 0.0f},
        {WALL_X, BOX_LOW_Y, -BOX_Z, ZERO_N, 0.8535f, 0.0586f}, {WALL_X, BOX_HIGH_Y, -BOX_Z, ZERO_N, 0.8535f, 0.0f},
    };
    PutRows(out, rows);
}
void BoxRing(VertexSink& out)
{
    const float yz[5][2] = {{BOX_LOW_Y, BOX_Z}, {BOX_LOW_Y, -BOX_Z}, {BOX_HIGH_Y, -BOX_Z}, {BOX_HIGH_Y, BOX_Z}, {BOX_LOW_Y, BOX_Z}};
    for (const auto& p : yz) {
        out.Put(-WALL_X, p[0], p[1], ZERO_N, 0.9971f, 0.9922f);
        out.Put(WALL_X, p[0], p[1], ZERO_N, 0.9971f, 0.9922f);
    }
}

// Slots 45 and 46: the side walls.  The -x wall maps one band, u from 0 at
// +z; the +x wall two bands running opposite ways, with two triangles
// without area between them.
void SideWallLeft(VertexSink& out)
{
    static constexpr VertexRow rows[4] = {
        {-WALL_X, 0.347f, COACH_END_Z, NX_NEG, 0.0f, 0.2676f}, {-WALL_X, 0.347f, -COACH_END_Z, NX_NEG, 0.8086f, 0.2676f},
        {-WALL_X, 0.1f, COACH_END_Z, NX_NEG, 0.0f, 0.459f},    {-WALL_X, 0.1f, -COACH_END_Z, NX_NEG, 0.8086f, 0.459f},
    };
    PutRows(out, rows);
}
void SideWallRight(VertexSink& out)
{
    static constexpr VertexRow rows[8] = {
        {WALL_X, 0.347f, -COACH_END_Z, NX_POS, 0.0f, 0.2402f},     {WALL_X, 0.347f, COACH_END_Z, NX_POS, 0.8096f, 0.2402f},
        {WALL_X, 0.3168f, -COACH_END_Z, NX_POS, 0.0f, 0.2637f},    {WALL_X, 0.3168f, COACH_END_Z, NX_POS, 0.8096f, 0.2637f},
        {WALL_X, 0.3168f, -COACH_END_Z, NX_POS, 0.8096f, 0.291f},  {WALL_X, 0.3168f, COACH_END_Z, NX_POS, 0.0f, 0.291f},
        {WALL_X, 0.1f, -COACH_END_Z, NX_POS, 0.8096f, 0.459f},     {WALL_X, 0.1f, COACH_END_Z, NX_POS, 0.0f, 0.459f},
    };
    PutRows(out, rows);
}

// Slots 47 to 52: at each end the door 0.0083 behind the end wall, its
// reveal looking into the recess, and the end wall.
constexpr float DOOR_X = 0.0362f, DOOR_LOW_Y = 0.1196f, DOOR_HIGH_Y = 0.3299f, DOOR_Z = 1.05f;
void Door(VertexSink& out)
{
    static constexpr VertexRow rows[4] = {
        {+DOOR_X, DOOR_LOW_Y, DOOR_Z, NZ_POS, 0.9336f, 0.4415f}, {+DOOR_X, DOOR_HIGH_Y, DOOR_Z, NZ_POS, 0.9336f, 0.2813f},
        {-DOOR_X, DOOR_LOW_Y, DOOR_Z, NZ_POS, 0.961f, 0.4415f},  {-DOOR_X, DOOR_HIGH_Y, DOOR_Z, NZ_POS, 0.961f, 0.2813f},
    };
    PutRows(out, rows);
}
void Reveal(VertexSink& out)
{
    const float corners[5][2] = {
        {DOOR_X, DOOR_LOW_Y}, {DOOR_X, DOOR_HIGH_Y}, {-DOOR_X, DOOR_HIGH_Y}, {-DOOR_X, DOOR_LOW_Y}, {DOOR_X, DOOR_LOW_Y}};
    for (const auto& c : corners) {
        out.Put(c[0], c[1], DOOR_Z, ZERO_N, FLAT_U, 0.9434f);
        out.Put(c[0], c[1], COACH_END_Z, ZERO_N, FLAT_U, 0.9434f);
    }
}
void EndWall(VertexSink& out)
{
    static constexpr VertexRow rows[4] = {
        {+WALL_X, 0.11f, COACH_END_Z, NZ_POS, 0.8115f, 0.4492f}, {+WALL_X, 0.347f, COACH_END_Z, NZ_POS, 0.8115f, 0.2686f},
        {-WALL_X, 0.11f, COACH_END_Z, NZ_POS, 0.9307f, 0.4492f}, {-WALL_X, 0.347f, COACH_END_Z, NZ_POS, 0.9307f, 0.2686f},
    };
    PutRows(out, rows);
}

// Slots 54 and 55: the gable, a fan from the eave's foot over the arch.
void Gable(VertexSink& out)
{
    constexpr float EAVE_FOOT_Y = 0.347f;
    out.Put(COACH_ARCH[0][0], EAVE_FOOT_Y, COACH_END_Z, NZ_POS, FLAT_U, 0.9434f);
    for (const auto& a : COACH_ARCH) out.Put(a[0], a[1], COACH_END_Z, NZ_POS, FLAT_U, 0.9434f);
    out.Put(COACH_ARCH[COACH_ARCH_POINTS - 1][0], EAVE_FOOT_Y, COACH_END_Z, NZ_POS, FLAT_U, 0.9434f);
}

const StockSlot OWN_SLOTS[] = {
    {9, 8, Panel},                  {10, 8, HalfTurned<Panel>},     {21, 8, Tread<0>},
    {22, 8, Tread<1>},              {23, 8, Tread<2>},              {24, 8, HalfTurned<Tread<0>>},
    {25, 8, HalfTurned<Tread<1>>},  {26, 8, HalfTurned<Tread<2>>},  {42, 4, BoxLeft},
    {43, 4, BoxRight},              {44, 10, BoxRing},              {45, 4, SideWallLeft},
    {46, 8, SideWallRight},         {47, 4, Door},                  {48, 10, Reveal},
    {49, 4, EndWall},               {50, 4, HalfTurned<Door>},      {51, 10, HalfTurned<Reveal>},
    {52, 4, HalfTurned<EndWall>},   {54, 11, Gable},                {55, 11, HalfTurned<Gable>},
};

constexpr StockDrawStep DRAW_LIST[] = {
    Strip(9, 6),   Strip(10, 6),
    Fan(11, 8),    Strip(12, 16), Fan(13, 8),
    Fan(14, 8),    Strip(15, 16), Fan(16, 8),
    Strip(17, 6),  Strip(18, 6),
    Strip(19, 2),  Strip(20, 2),
    Strip(21, 6),  Strip(22, 6),  Strip(23, 6),  Strip(24, 6),  Strip(25, 6),  Strip(26, 6),
    Strip(37, 8),  Strip(38, 8),  Strip(39, 18), Strip(40, 18),
    Strip(42, 2),  Strip(43, 2),  Strip(44, 8),
    Strip(45, 2),  Strip(46, 6),
    Strip(47, 2),  Strip(48, 8),  Strip(49, 2),  Strip(50, 2),  Strip(51, 8),  Strip(52, 2),
    Fan(54, 9),    Fan(55, 9),
    Strip(56, 16), Strip(57, 16), Strip(58, 6),
    Strip(59, 18), Strip(60, 18), Strip(61, 18), Strip(62, 18), Strip(63, 18), Strip(64, 18),
    Strip(65, 6),  Strip(66, 8),  Strip(67, 8),
    CULL_NONE,
    Strip(72, 4),  Strip(73, 4),  Strip(74, 4),  Strip(75, 4),
    CULL_CCW,
};

}  // namespace

StockBody Stock007Body()
{
    static const std::vector<StockSlot> slots = WithCoachSlots(OWN_SLOTS);
    return {slots, DRAW_LIST};
}

}  // namespace rolling_stock
