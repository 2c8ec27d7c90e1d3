// Body of stock type 4, the closed van: a box body with an arched roof, a
// deep skirt along each side outside the bogies, two long footboards a
// side, two handrails a side in the -z half, a coupling, one buffer and an
// L-shaped plate at each end (the buffers diagonally opposite), two plates
// under the floor, and three boxes inside whose faces look inward, seen
// only where the walls in front of them are not drawn.
#include "vehicles/stock/stock_parts.h"

namespace rolling_stock {

namespace {

constexpr float FLAT = 0.9922f;  // the plain texel (0.9922, 0.9922)
constexpr float WALL_X = 0.1372f, END_Z = 0.6667f, TIP_Z = 0.7167f;
constexpr float FOOT_Y = 0.091f, EAVE_Y = 0.3527f;

// Slot 9: a trapezoid plate under the floor between the bogies.
void UnderPlate(VertexSink& out)
{
    const float yz[4][2] = {{0.086f, 0.4f}, {0.086f, -0.4f}, {0.0645f, 0.1494f}, {0.0645f, -0.1494f}};
    for (const auto& p : yz) out.Put(-0.0525f, p[0], p[1], ZERO_N, FLAT, FLAT);
}

// Slot 11: the -x skirt, its outer face then its inner face, which looks
// toward the centre line so that the skirt shows from both sides.
constexpr float SKIRT_X = 0.1205f, SKIRT_Z = 0.6224f, SKIRT_FOOT_Y = 0.0148f;
void Skirt(VertexSink& out)
{
    const BandRow rows[4] = {{FOOT_Y, NX_NEG, 0.416f}, {SKIRT_FOOT_Y, NX_NEG, 0.4746f}, {SKIRT_FOOT_Y, ZERO_N, 0.4746f},
                             {FOOT_Y, ZERO_N, 0.5352f}};
    LengthwiseBand(out, -SKIRT_X, SKIRT_Z, 0.0352f, 0.9648f, rows);
}

// Slots 13 and 14: the -x footboards: a top face from the skirt out to the
// edge, a downward strip back 0.0045 inside the edge, a face sloping down
// 0.003 to the edge.
void Footboard(VertexSink& out, float y)
{
    const float profile[4][3] = {
        {-SKIRT_X, y, 0.9297f}, {-WALL_X, y, 0.9297f}, {-0.1327f, y, 0.9453f}, {-WALL_X, y - 0.003f, 0.9453f}};
    for (const auto& p : profile) {
        out.Put(p[0], p[1], SKIRT_Z, NX_NEG, p[2], FLAT);
        out.Put(p[0], p[1], -SKIRT_Z, NX_NEG, p[2], FLAT);
    }
}
void LowerFootboard(VertexSink& out) { Footboard(out, 0.028f); }
void UpperFootboard(VertexSink& out) { Footboard(out, 0.028f + 0.046f); }

// Slot 17: the walls as one band round the body; each face two corners,
// each corner at the foot, then at the eaves.
void Walls(VertexSink& out)
{
    const WallFace faces[4] = {
        {-WALL_X, +END_Z, -WALL_X, -END_Z, FOOT_Y, NX_NEG, 0.0f, 1.0f, 0.2148f, 0.0137f},
        {-WALL_X, -END_Z, +WALL_X, -END_Z, FOOT_Y, NZ_NEG, 0.4112f, 0.6504f, 1.0f, 0.799f},
        {+WALL_X, -END_Z, +WALL_X, +END_Z, FOOT_Y, NX_POS, 0.0f, 1.0f, 0.416f, 0.2148f},
        {+WALL_X, +END_Z, -WALL_X, +END_Z, FOOT_Y, NZ_POS, 0.4112f, 0.6504f, 1.0f, 0.799f},
    };
    BoxWalls(out, faces, EAVE_Y);
}

void Roof(VertexSink& out) { ArchedRoof(out, END_Z, 0.0137f); }
void Gable(VertexSink& out) { ArchedRoofEnd(out, END_Z, 0.9453f, FLAT); }

void CouplingTopFront(VertexSink& out) { CouplingTop(out, TIP_Z, SHORT_COUPLING); }
void CouplingSidesFront(VertexSink& out) { CouplingSides(out, TIP_Z, SHORT_COUPLING); }

// Slots 25 to 28: one buffer at each end, diagonally opposite; the -z one
// is the +z one moved across and reflected in z, so its rim runs the other
// way.
constexpr float BUFFER_X = 0.1f, BUFFER_Y = 0.09f;
constexpr float BUFFER_CENTRE_Z = 0.6717f, BUFFER_RIM_Z = 0.6767f, BUFFER_BACK_Z = 0.6722f;
void BufferFront(VertexSink& out)
{
    BufferFace(out, BUFFER_X, BUFFER_Y, BUFFER_CENTRE_Z, BUFFER_RIM_Z, NZ_POS, 0.9336f, 0.916f);
}
void BufferBandFront(VertexSink& out) { BufferBand(out, BUFFER_X, BUFFER_Y, BUFFER_RIM_Z, BUFFER_BACK_Z, 0.959f, FLAT); }
void BufferRear(VertexSink& out)
{
    BufferFace(out, -BUFFER_X, BUFFER_Y, -BUFFER_CENTRE_Z, -BUFFER_RIM_Z, NZ_NEG, 0.9336f, 0.916f);
}
void BufferBandRear(VertexSink& out) { BufferBand(out, -BUFFER_X, BUFFER_Y, -BUFFER_RIM_Z, -BUFFER_BACK_Z, 0.959f, FLAT); }

void PlateFront(VertexSink& out) { EndPlate(out, 0.67f, {0.7754f, 0.9355f, 1.0f}); }

// Slots 32 to 37: three boxes inside the body whose long faces lie in the
// side walls' planes, every face looking into its box.  Each box is two
// strips: ceiling, end face and floor, then the +x side, the other end
// face and the -x side.  Box B's and C's far end is slanted: it lies at
// farPlus on the +x side and farMinus on the -x side.
struct InnerBox {
    float lowY, highY;
    float nearZ, farPlus, farMinus;
    float uNear, uFarPlus, uFarMinus;  // the side strip's u at each z
    float vTop, vFoot;
};
// A: z -0.0729 to 0.6433; its "near" end is toward -z.
void BoxATop(VertexSink& out)
{
    static constexpr VertexRow rows[8] = {
        {-WALL_X, 0.2816f, -0.0729f, ZERO_N, FLAT, FLAT}, {WALL_X, 0.2816f, -0.0729f, ZERO_N, FLAT, FLAT},
        {-WALL_X, 0.2816f, 0.6433f, ZERO_N, FLAT, FLAT},  {WALL_X, 0.2816f, 0.6433f, ZERO_N, FLAT, FLAT},
        {-WALL_X, 0.2003f, 0.6433f, ZERO_N, FLAT, FLAT},  {WALL_X, 0.2003f, 0.6433f, ZERO_N, FLAT, FLAT},
        {-WALL_X, 0.2003f, -0.0729f, ZERO_N, FLAT, FLAT}, {WALL_X, 0.2003f, -0.0729f, ZERO_N, FLAT, FLAT},
    };
    PutRows(out, rows);
}
void BoxASides(VertexSink& out)
{
    constexpr float UP = 0.0176f, UM = 0.5547f, VT = 0.5859f, VF = 0.6484f;  // u at z 0.6433 and -0.0729
    static constexpr VertexRow rows[8] = {
        {WALL_X, 0.2003f, 0.6433f, ZERO_N, UP, VF},   {WALL_X, 0.2816f, 0.6433f, ZERO_N, UP, VT},
        {WALL_X, 0.2003f, -0.0729f, ZERO_N, UM, VF},  {WALL_X, 0.2816f, -0.0729f, ZERO_N, UM, VT},
        {-WALL_X, 0.2003f, -0.0729f, ZERO_N, UM, VF}, {-WALL_X, 0.2816f, -0.0729f, ZERO_N, UM, VT},
        {-WALL_X, 0.2003f, 0.6433f, ZERO_N, UP, VF},  {-WALL_X, 0.2816f, 0.6433f, ZERO_N, UP, VT},
    };
    PutRows(out, rows);
}
void SlantedBoxTop(VertexSink& out, const InnerBox& b)
{
    const float rows[8][3] = {
        {+WALL_X, b.highY, b.nearZ},  {-WALL_X, b.highY, b.nearZ},  {+WALL_X, b.highY, b.farPlus},
        {-WALL_X, b.highY, b.farMinus}, {+WALL_X, b.lowY, b.farPlus}, {-WALL_X, b.lowY, b.farMinus},
        {+WALL_X, b.lowY, b.nearZ},   {-WALL_X, b.lowY, b.nearZ},
    };
    for (const auto& r : rows) out.Put(r[0], r[1], r[2], ZERO_N, FLAT, FLAT);
}
void SlantedBoxSides(VertexSink& out, const InnerBox& b)
{
    const float rows[8][4] = {
        {+WALL_X, b.highY, b.farPlus, b.uFarPlus},   {+WALL_X, b.lowY, b.farPlus, b.uFarPlus},
        {+WALL_X, b.highY, b.nearZ, b.uNear},        {+WALL_X, b.lowY, b.nearZ, b.uNear},
        {-WALL_X, b.highY, b.nearZ, b.uNear},        {-WALL_X, b.lowY, b.nearZ, b.uNear},
        {-WALL_X, b.highY, b.farMinus, b.uFarMinus}, {-WALL_X, b.lowY, b.farMinus, b.uFarMinus},
    };
    for (const auto& r : rows) out.Put(r[0], r[1], r[2], ZERO_N, r[3], r[1] == b.highY ? b.vTop : b.vFoot);
}
constexpr InnerBox BOX_B = {0.2231f, 0.34f, -0.2083f, -0.4063f, -0.2604f, 0.6563f, 0.8047f, 0.6953f, 0.541f, 0.6309f};
constexpr InnerBox BOX_C = {0.312f, 0.34f, -0.612f, -0.6514f, -0.6514f, 0.959f, 0.9883f, 0.9883f, 0.541f, 0.5625f};
void BoxBTop(VertexSink& out) { SlantedBoxTop(out, BOX_B); }
void BoxBSides(VertexSink& out) { SlantedBoxSides(out, BOX_B); }
void BoxCTop(VertexSink& out) { SlantedBoxTop(out, BOX_C); }
void BoxCSides(VertexSink& out) { SlantedBoxSides(out, BOX_C); }

// Slots 38 to 41: two handrails a side in the -z half, 0.0785 apart.
constexpr float RAIL_U[4] = {0.9648f, 0.9843f, 0.9843f, 1.0f};
constexpr float RAIL_Z = -0.196f, RAIL_GAP = -0.0785f;
void Rail(VertexSink& out) { HandrailPost(out, -WALL_X, RAIL_Z, -1, 0, NX_NEG, RAIL_U, 0.8516f, 0.6582f); }
void RailBehind(VertexSink& out) { out.ShiftZ(Rail, RAIL_GAP); }
void RailRight(VertexSink& out) { out.MirrorX(Rail); }
void RailBehindRight(VertexSink& out) { out.MirrorX(RailBehind); }

constexpr StockSlot SLOTS[] = {
    {9, 4, UnderPlate},                        {10, 4, HalfTurned<UnderPlate>},
    {11, 8, Skirt},                            {12, 8, HalfTurned<Skirt>},
    {13, 8, LowerFootboard},                   {14, 8, UpperFootboard},
    {15, 8, HalfTurned<LowerFootboard>},       {16, 8, HalfTurned<UpperFootboard>},
    {17, 16, Walls},                           {18, 18, Roof},
    {19, 10, Gable},                           {20, 10, HalfTurned<Gable>},
    {21, 10, CouplingTopFront},                {22, 10, HalfTurned<CouplingTopFront>},
    {23, 20, CouplingSidesFront},              {24, 20, HalfTurned<CouplingSidesFront>},
    {25, 22, BufferFront},                     {26, 22, BufferBandFront},
    {27, 22, BufferRear},                      {28, 22, BufferBandRear},
    {30, 6, PlateFront},                       {31, 6, HalfTurned<PlateFront>},
    {32, 8, BoxATop},                          {33, 8, BoxASides},
    {34, 8, BoxBTop},                          {35, 8, BoxBSides},
    {36, 8, BoxCTop},                          {37, 8, BoxCSides},
    {38, 8, Rail},                             {39, 8, RailBehind},
    {40, 8, RailRight},                        {41, 8, RailBehindRight},
};

constexpr StockDrawStep DRAW_LIST[] = {
    CULL_NONE,
    Strip(9, 2),   Strip(10, 2),
    CULL_CCW,
    Strip(11, 6),  Strip(12, 6),  Strip(13, 6),  Strip(14, 6),  Strip(15, 6),  Strip(16, 6),
    Strip(32, 6),  Strip(33, 6),  Strip(34, 6),  Strip(35, 6),  Strip(36, 6),  Strip(37, 6),
    Strip(17, 14),
    Strip(18, 16),
    Strip(19, 8),  Strip(20, 8),  Strip(21, 8),  Strip(22, 8),
    Strip(23, 18), Strip(24, 18),
    CULL_NONE,
    Strip(25, 20), Strip(26, 20), Strip(27, 20), Strip(28, 20),
    Strip(30, 4),  Strip(31, 4),
    Strip(38, 6),  Strip(39, 6),  Strip(40, 6),  Strip(41, 6),
    CULL_CCW,
};

}  // namespace

StockBody Stock004Body() { return {SLOTS, DRAW_LIST}; }

}  // namespace rolling_stock
