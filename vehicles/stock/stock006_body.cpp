// Body of stock type 6, the long bogie coach: side walls under an arched
// roof with a raised centre; at each end a narrower end section with three
// steps and two handrail posts a side, a fascia over the steps, a gangway
// with an arched top, two end brackets and a coupler; underneath, the
// underframe sides, end beams, two cylinders and two panels.
#include <utility>

#include "vehicles/stock/stock_coach_parts.h"
#include "vehicles/stock/stock_parts.h"

namespace rolling_stock {

namespace {

constexpr float FLAT_U = 0.996f;
constexpr float BODY_X = 0.1583f, BODY_END_Z = 0.9333f;   // body side walls
constexpr float SECTION_X = 0.1315f;                      // end-section side walls
constexpr float SECTION_LOW_Y = 0.11f, SECTION_HIGH_Y = 0.357f;

// Slot 9: an underfloor panel, its outer face then its inner face.
void Panel(VertexSink& out)
{
    const struct {
        float y;
        Vec3 n;
    } pairs[4] = {{0.11f, ZERO_N}, {0.0306f, NX_NEG}, {0.0306f, ZERO_N}, {0.11f, ZERO_N}};
    for (const auto& p : pairs) {
        out.Put(-0.1143f, p.y, 0.5138f, p.n, FLAT_U, 0.9922f);
        out.Put(-0.1143f, p.y, 0.2633f, p.n, FLAT_U, 0.9922f);
    }
}

// Slots 21 to 32: the step treads at the ends, each a top face from the
// end section's wall out to the edge, a strip back under the edge and a
// nosing sloping down, between z0 and z1.
void Tread(VertexSink& out, float side, float z0, float z1, float h)
{
    const Vec3 n = side < 0 ? NX_NEG : NX_POS;
    const float profile[4][3] = {
        {SECTION_X, h, 0.8984f}, {0.1482f, h, 0.8984f}, {0.1487f, h, 0.8672f}, {0.1482f, h - 0.003f, 0.8672f}};
    for (const auto& p : profile) {
        out.Put(side * p[0], p[1], z0, n, FLAT_U, p[2]);
        out.Put(side * p[0], p[1], z1, n, FLAT_U, p[2]);
    }
}
constexpr float TREAD_Y[3] = {0.028f, 0.069f, 0.11f};
constexpr float STEP_OUTER_Z = 1.029f, STEP_INNER_Z = 0.946f;
template <int Step>
void TreadFrontLeft(VertexSink& out) { Tread(out, -1, STEP_OUTER_Z, STEP_INNER_Z, TREAD_Y[Step]); }
template <int Step>
void TreadFrontRight(VertexSink& out) { Tread(out, +1, STEP_INNER_Z, STEP_OUTER_Z, TREAD_Y[Step]); }
template <int Step>
void TreadRearLeft(VertexSink& out) { Tread(out, -1, -STEP_INNER_Z, -STEP_OUTER_Z, TREAD_Y[Step]); }
template <int Step>
void TreadRearRight(VertexSink& out) { Tread(out, +1, -STEP_OUTER_Z, -STEP_INNER_Z, TREAD_Y[Step]); }

// Slots 42 and 43: the body's side walls; the +x wall is mapped in two bands.
void SideWallLeft(VertexSink& out)
{
    for (const auto& [y, v] : {std::pair{0.347f, 0.668f}, std::pair{0.1f, 0.8594f}}) {
        out.Put(-BODY_X, y, BODY_END_Z, NX_NEG, 0.0f, v);
        out.Put(-BODY_X, y, -BODY_END_Z, NX_NEG, 0.7227f, v);
    }
}
void SideWallRight(VertexSink& out)
{
    const float pairs[4][2] = {{0.347f, 0.5645f}, {0.2185f, 0.6641f}, {0.2185f, 0.7676f}, {0.1f, 0.8594f}};
    for (const auto& p : pairs) {
        out.Put(BODY_X, p[0], -BODY_END_Z, NX_POS, 0.0f, p[1]);
        out.Put(BODY_X, p[0], BODY_END_Z, NX_POS, 0.7227f, p[1]);
    }
}

// Slot 44: the end section at the +z end, from the body's shoulder round
// the +x wall, the end wall and the -x wall back to the other shoulder.
// `upperV4` is v of the upper vertex of the fourth pair, which the two
// ends hold differently.
void EndSection(VertexSink& out, float upperV4)
{
    const struct {
        float x, z;
        Vec3 n;
        float u;
    } pairs[10] = {
        {+BODY_X, BODY_END_Z, NZ_POS, 0.8115f},     {+SECTION_X, BODY_END_Z, NZ_POS, 0.8115f},
        {+SECTION_X, BODY_END_Z, NX_POS, 0.8115f},  {+SECTION_X, COACH_END_Z, NX_POS, 0.8545f},
        {+SECTION_X, COACH_END_Z, NZ_POS, 0.8545f}, {-SECTION_X, COACH_END_Z, NZ_POS, 0.9473f},
        {-SECTION_X, COACH_END_Z, NX_NEG, 0.8545f}, {-SECTION_X, BODY_END_Z, NX_NEG, 0.8115f},
        {-SECTION_X, BODY_END_Z, NZ_POS, 0.8115f},  {-BODY_X, BODY_END_Z, NZ_POS, 0.8115f},
    };
    for (int k = 0; k < 10; ++k) {
        out.Put(pairs[k].x, SECTION_LOW_Y, pairs[k].z, pairs[k].n, pairs[k].u, 1.0f);
        out.Put(pairs[k].x, SECTION_HIGH_Y, pairs[k].z, pairs[k].n, pairs[k].u, k == 3 ? upperV4 : 0.8174f);
    }
}
void EndSectionFront(VertexSink& out) { EndSection(out, 0.8174f); }
void EndSectionRearSource(VertexSink& out) { EndSection(out, 0.8164f); }

// Slots 46 to 48: the gangway at the +z end, 0.04 deep: its outer cover
// (sides and arched top), its lining and floor, and its end plate.
constexpr float GANGWAY_FAR_Z = 1.0983f;
constexpr float GANGWAY_OUTLINE[6][2] = {
    {-0.07f, 0.12f}, {-0.07f, 0.357f}, {-0.03f, 0.3725f}, {0.03f, 0.3725f}, {0.07f, 0.357f}, {0.07f, 0.12f}};
void GangwayCover(VertexSink& out)
{
    const struct {
        int point;
        Vec3 n;
    } pairs[8] = {{0, NX_NEG}, {1, NX_NEG}, {1, NY_POS}, {2, NY_POS}, {3, NY_POS}, {4, NY_POS}, {4, NX_POS}, {5, NX_POS}};
    for (const auto& p : pairs) {
        const float* q = GANGWAY_OUTLINE[p.point];
        out.Put(q[0], q[1], COACH_END_Z, p.n, 0.9551f, 1.0f);
        out.Put(q[0], q[1], GANGWAY_FAR_Z, p.n, 0.9551f, 0.9531f);
    }
}
void GangwayLining(VertexSink& out)
{
    const struct {
        int point;
        Vec3 n;
    } pairs[8] = {{5, ZERO_N}, {4, ZERO_N}, {3, NY_POS}, {2, NY_POS}, {1, ZERO_N}, {0, ZERO_N}, {0, NY_POS}, {5, NY_POS}};
    for (const auto& p : pairs) {
        const float* q = GANGWAY_OUTLINE[p.point];
        out.Put(q[0], q[1], COACH_END_Z, p.n, FLAT_U, 0.8828f);
        out.Put(q[0], q[1], GANGWAY_FAR_Z, p.n, FLAT_U, 0.8828f);
    }
}
void GangwayPlate(VertexSink& out)
{
    constexpr float z = GANGWAY_FAR_Z;
    static constexpr VertexRow rows[6] = {
        {-0.07f, 0.12f, z, NZ_POS, 0.7725f, 0.8579f},  {0.07f, 0.12f, z, NZ_POS, 0.7246f, 0.8579f},
        {-0.07f, 0.357f, z, NZ_POS, 0.7725f, 0.6848f}, {0.07f, 0.357f, z, NZ_POS, 0.7246f, 0.6848f},
        {-0.03f, 0.3725f, z, NZ_POS, 0.7588f, 0.68f},  {0.03f, 0.3725f, z, NZ_POS, 0.7383f, 0.68f},
    };
    PutRows(out, rows);
}

// Slots 52 and 53: boxes across the end sections, open at their ends,
// every face looking into the box.
void EndBox(VertexSink& out, const float (&yz)[5][2])
{
    for (const auto& p : yz) {
        out.Put(-SECTION_X, p[0], p[1], ZERO_N, FLAT_U, 0.9922f);
        out.Put(SECTION_X, p[0], p[1], ZERO_N, FLAT_U, 0.9922f);
    }
}
void EndBoxFront(VertexSink& out)
{
    EndBox(out, {{0.2256f, 1.0083f}, {0.2256f, 0.9639f}, {0.322f, 0.9639f}, {0.322f, 1.0083f}, {0.2256f, 1.0083f}});
}
void EndBoxRear(VertexSink& out)
{
    EndBox(out, {{0.2256f, -0.9639f}, {0.2256f, -1.0083f}, {0.322f, -1.0083f}, {0.322f, -0.9639f}, {0.2256f, -0.9639f}});
}

// Slot 54: the gable above the end wall, a fan over the roof arch.
void Gable(VertexSink& out)
{
    for (const auto& a : COACH_ARCH) out.Put(a[0], a[1], COACH_END_Z, NZ_POS, FLAT_U, 0.9434f);
}

// Slots 68 to 71: the fascias over the steps, under the roof's eaves.
constexpr float FASCIA_END_Z = 1.0333f;
void FasciaLeft(VertexSink& out, float firstU)
{
    for (const auto& [y, u] : {std::pair{0.347f, firstU}, std::pair{0.317f, 0.9561f}}) {
        out.Put(-BODY_X, y, FASCIA_END_Z, NX_NEG, u, 0.8145f);
        out.Put(-BODY_X, y, BODY_END_Z, NX_NEG, u, 1.0f);
    }
}
void FasciaRight(VertexSink& out)
{
    for (const auto& [y, u] : {std::pair{0.347f, 0.9834f}, std::pair{0.317f, 0.9561f}}) {
        out.Put(BODY_X, y, BODY_END_Z, NX_POS, u, 1.0f);
        out.Put(BODY_X, y, FASCIA_END_Z, NX_POS, u, 0.8145f);
    }
}
void FasciaFrontLeft(VertexSink& out) { FasciaLeft(out, 0.984f); }
void FasciaRearRightSource(VertexSink& out) { FasciaLeft(out, 0.9834f); }

// Slots 76 to 83: handrail posts.
constexpr float POST_U[4] = {0.7744f, 0.7744f + 0.0098f, 0.7744f + 0.0098f, 0.7744f + 0.0166f};
constexpr float POST_TOP_V = 0.666f, POST_FOOT_V = 0.666f + 0.1934f;
void Post(VertexSink& out, float x0, float z0, float dx, float dz, Vec3 n)
{
    HandrailPost(out, x0, z0, dx, dz, n, POST_U, POST_FOOT_V, POST_TOP_V);
}
// Posts at the end-wall side of the steps stand out across the vehicle,
// those at the body side along it, away from the steps.
void PostFrontLeftOuter(VertexSink& out) { Post(out, -0.1275f, 1.0323f, -1, 0, NX_NEG); }
void PostFrontLeftInner(VertexSink& out) { Post(out, -0.139f, 0.9293f, 0, +1, NX_NEG); }
void PostFrontRightOuter(VertexSink& out) { Post(out, 0.1275f, 1.0323f, +1, 0, NX_POS); }
void PostFrontRightInner(VertexSink& out) { Post(out, 0.139f, 0.9293f, 0, +1, NX_POS); }
void PostRearLeftOuter(VertexSink& out) { Post(out, -0.1275f, -1.0323f, -1, 0, NX_NEG); }
void PostRearLeftInner(VertexSink& out) { Post(out, -0.139f, -0.9293f, 0, -1, NX_NEG); }
void PostRearRightOuter(VertexSink& out) { Post(out, 0.1275f, -1.0323f, +1, 0, NX_POS); }
void PostRearRightInner(VertexSink& out) { Post(out, 0.139f, -0.9293f, 0, -1, NX_POS); }

// Slots 84 and 85: the roof's underside over the end sections.
void Soffit(VertexSink& out)
{
    for (float z : {COACH_END_Z, BODY_END_Z}) {
        out.Put(BODY_X, SECTION_HIGH_Y, z, ZERO_N, FLAT_U, 0.9297f);
        out.Put(-BODY_X, SECTION_HIGH_Y, z, ZERO_N, FLAT_U, 0.9297f);
    }
}

const StockSlot OWN_SLOTS[] = {
    {9, 8, Panel},                               {10, 8, HalfTurned<Panel>},
    {21, 8, TreadFrontLeft<0>},                  {22, 8, TreadFrontLeft<1>},
    {23, 8, TreadFrontLeft<2>},                  {24, 8, TreadFrontRight<0>},
    {25, 8, TreadFrontRight<1>},                 {26, 8, TreadFrontRight<2>},
    {27, 8, TreadRearLeft<0>},                   {28, 8, TreadRearLeft<1>},
    {29, 8, TreadRearLeft<2>},                   {30, 8, TreadRearRight<0>},
    {31, 8, TreadRearRight<1>},                  {32, 8, TreadRearRight<2>},
    {42, 4, SideWallLeft},                       {43, 8, SideWallRight},
    {44, 20, EndSectionFront},                   {45, 20, HalfTurned<EndSectionRearSource>},
    {46, 16, GangwayCover},                      {47, 16, GangwayLining},
    {48, 6, GangwayPlate},                       {49, 16, HalfTurned<GangwayCover>},
    {50, 16, HalfTurned<GangwayLining>},         {51, 6, HalfTurned<GangwayPlate>},
    {52, 10, EndBoxFront},                       {53, 10, EndBoxRear},
    {54, 9, Gable},                              {55, 9, HalfTurned<Gable>},
    {68, 4, FasciaFrontLeft},                    {69, 4, FasciaRight},
    {70, 4, HalfTurned<FasciaRight>},            {71, 4, HalfTurned<FasciaRearRightSource>},
    {76, 8, PostFrontLeftOuter},                 {77, 8, PostFrontLeftInner},
    {78, 8, PostFrontRightOuter},                {79, 8, PostFrontRightInner},
    {80, 8, PostRearLeftOuter},                  {81, 8, PostRearLeftInner},
    {82, 8, PostRearRightOuter},                 {83, 8, PostRearRightInner},
    {84, 4, Soffit},                             {85, 4, HalfTurned<Soffit>},
};

constexpr StockDrawStep DRAW_LIST[] = {
    Strip(9, 6),   Strip(10, 6),
    Fan(11, 8),    Strip(12, 16), Fan(13, 8),    Fan(14, 8),    Strip(15, 16), Fan(16, 8),
    Strip(17, 6),  Strip(18, 6),  Strip(19, 2),  Strip(20, 2),
    Strip(21, 6),  Strip(22, 6),  Strip(23, 6),  Strip(24, 6),  Strip(25, 6),  Strip(26, 6),
    Strip(27, 6),  Strip(28, 6),  Strip(29, 6),  Strip(30, 6),  Strip(31, 6),  Strip(32, 6),
    Strip(52, 8),  Strip(53, 8),
    Strip(37, 8),  Strip(38, 8),  Strip(39, 18), Strip(40, 18),
    Strip(42, 2),  Strip(43, 6),  Strip(44, 18), Strip(45, 18), Strip(46, 14), Strip(47, 14), Strip(48, 4),
    Strip(49, 14), Strip(50, 14), Strip(51, 4),
    Fan(54, 7),    Fan(55, 7),    Strip(56, 16), Strip(57, 16), Strip(58, 6),
    Strip(59, 18), Strip(60, 18), Strip(61, 18), Strip(62, 18), Strip(63, 18), Strip(64, 18),
    Strip(65, 6),  Strip(66, 8),  Strip(67, 8),
    Strip(68, 2),  Strip(69, 2),  Strip(70, 2),  Strip(71, 2),
    CULL_NONE,
    Strip(72, 4),  Strip(73, 4),  Strip(74, 4),  Strip(75, 4),
    Strip(76, 6),  Strip(77, 6),  Strip(78, 6),  Strip(79, 6),  Strip(80, 6),  Strip(81, 6),  Strip(82, 6),
    Strip(83, 6),
    Strip(84, 2),  Strip(85, 2),
    CULL_CCW,
};

}  // namespace

StockBody Stock006Body()
{
    static const std::vector<StockSlot> slots = WithCoachSlots(OWN_SLOTS);
    return {slots, DRAW_LIST};
}

}  // namespace rolling_stock
