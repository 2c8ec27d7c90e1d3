// Body of stock type 1, the open bogie wagon: side walls and end walls
// round an open box, the rim on their tops, a raised middle on each end
// wall with its cap, a coupling, one buffer and an L-shaped plate at each
// end, and a diagonal bar on each side wall.  The shape is symmetric under
// a half turn about y.
#include "vehicles/stock/stock_parts.h"

namespace rolling_stock {

namespace {

constexpr float WALL_X = 0.1301f;   // side walls
constexpr float RIM_X = 0.1412f;    // outer edge of the rim
constexpr float END_Z = 0.6167f;    // end walls
constexpr float TIP_Z = 0.6667f;    // coupling tips
constexpr float RIM_Y = 0.2667f;    // top of the walls
constexpr float FLOOR_Y = 0.12f;
constexpr float RAISED_X = 0.0583f, RAISED_Y = 0.2894f;  // the end walls' raised middle
constexpr float CAP_INNER_Z = 0.6056f;

constexpr float RIM_U = 0.9453f, FLAT_V = 0.9922f;  // single texels

// Slot 11: the -x side wall's outer face (y 0.0464 to the rim), then back
// up to the floor as the inner face of the wall below it.
void SideWall(VertexSink& out)
{
    const BandRow rows[4] = {{RIM_Y, NX_NEG, 0.0f}, {0.0464f, NX_NEG, 0.1914f}, {0.091f, ZERO_N, 0.2324f},
                             {FLOOR_Y, ZERO_N, 0.2324f}};
    LengthwiseBand(out, -WALL_X, END_Z, 0.0f, 1.0f, rows);
}

// Slot 13: outer lip, rim top, inner wall, floor, inner wall, rim top,
// outer lip, as (z +end / z -end) pairs across the wagon.
void Inside(VertexSink& out)
{
    const struct {
        float x, y;
        Vec3 n;
        float u0, u1, v;
    } pairs[14] = {
        {+RIM_X, 0.2556f, NX_POS, 0, 0, 0},         {+RIM_X, RIM_Y, NX_POS, 0, 0, 0},
        {+RIM_X, RIM_Y, NY_POS, RIM_U, RIM_U, FLAT_V}, {+WALL_X, RIM_Y, NY_POS, RIM_U, RIM_U, FLAT_V},
        {+WALL_X, RIM_Y, NX_NEG, 0, 1, 0.2383f},    {+WALL_X, FLOOR_Y, NX_NEG, 0, 1, 0.3633f},
        {+WALL_X, FLOOR_Y, NY_POS, 0, 1, 0.3633f},  {-WALL_X, FLOOR_Y, NY_POS, 0, 1, 0.5781f},
        {-WALL_X, FLOOR_Y, NX_POS, 0, 1, 0.3633f},  {-WALL_X, RIM_Y, NX_POS, 0, 1, 0.2383f},
        {-WALL_X, RIM_Y, NY_POS, RIM_U, RIM_U, FLAT_V}, {-RIM_X, RIM_Y, NY_POS, RIM_U, RIM_U, FLAT_V},
        {-RIM_X, RIM_Y, NX_NEG, 0, 0, 0},           {-RIM_X, 0.2556f, NX_NEG, 0, 0, 0},
    };
    for (const auto& p : pairs) {
        out.Put(p.x, p.y, END_Z, p.n, p.u0, p.v);
        out.Put(p.x, p.y, -END_Z, p.n, p.u1, p.v);
    }
}

// Slot 14: the +z end wall's outer face up to the raised middle, two
// triangles without area, and the inner face back down to the floor.
void EndWall(VertexSink& out)
{
    static constexpr VertexRow rows[12] = {
        {-WALL_X, 0.091f, END_Z, NZ_POS, 0.625f, 1.0f},       {+WALL_X, 0.091f, END_Z, NZ_POS, 0.4102f, 1.0f},
        {-WALL_X, RIM_Y, END_Z, NZ_POS, 0.625f, 0.8438f},     {+WALL_X, RIM_Y, END_Z, NZ_POS, 0.4102f, 0.8438f},
        {-RAISED_X, RAISED_Y, END_Z, NZ_POS, 0.5547f, 0.83f}, {+RAISED_X, RAISED_Y, END_Z, NZ_POS, 0.4825f, 0.83f},
        {-RAISED_X, RAISED_Y, END_Z, NZ_NEG, 0.5547f, 0.6797f}, {+RAISED_X, RAISED_Y, END_Z, NZ_NEG, 0.4825f, 0.6797f},
        {-WALL_X, RIM_Y, END_Z, NZ_NEG, 0.625f, 0.6933f},     {+WALL_X, RIM_Y, END_Z, NZ_NEG, 0.4102f, 0.6933f},
        {-WALL_X, FLOOR_Y, END_Z, NZ_NEG, 0.625f, 0.8242f},   {+WALL_X, FLOOR_Y, END_Z, NZ_NEG, 0.4102f, 0.8242f},
    };
    PutRows(out, rows);
}

// Slots 16 and 17: the cap over an end wall's top edge, seen from above
// over the three edges, then from below on the way back.
void Cap(VertexSink& out, float z0, float z1)
{
    const Vec3 left{-0.25f, 1, 0}, right{0.25f, 1, 0};
    const struct {
        float x, y;
        Vec3 n;
    } pairs[10] = {
        {-WALL_X, RIM_Y, left},      {-RAISED_X, RAISED_Y, left},  {-RAISED_X, RAISED_Y, NY_POS},
        {+RAISED_X, RAISED_Y, NY_POS}, {+RAISED_X, RAISED_Y, right}, {+WALL_X, RIM_Y, right},
        {+WALL_X, RIM_Y, ZERO_N},    {+RAISED_X, RAISED_Y, ZERO_N}, {-RAISED_X, RAISED_Y, ZERO_N},
        {-WALL_X, RIM_Y, ZERO_N},
    };
    for (const auto& p : pairs) {
        out.Put(p.x, p.y, z0, p.n, RIM_U, FLAT_V);
        out.Put(p.x, p.y, z1, p.n, RIM_U, FLAT_V);
    }
}
void CapFront(VertexSink& out) { Cap(out, CAP_INNER_Z, END_Z); }
void CapRear(VertexSink& out) { Cap(out, -END_Z, -CAP_INNER_Z); }

void CouplingTopFront(VertexSink& out) { CouplingTop(out, TIP_Z, SHORT_COUPLING); }
void CouplingSidesFront(VertexSink& out) { CouplingSides(out, TIP_Z, SHORT_COUPLING); }

// Slots 22 to 25: one buffer at each end, diagonally opposite; the -z one
// is the +z one moved across and reflected in z, not turned.
constexpr float BUFFER_X = 0.1f, BUFFER_Y = 0.09f;
constexpr float BUFFER_CENTRE_Z = 0.6217f, BUFFER_RIM_Z = 0.6267f, BUFFER_BACK_Z = 0.6222f;
constexpr float BUFFER_U = 0.9336f, BUFFER_V = 0.916f, BAND_U = 0.959f;
void BufferFront(VertexSink& out)
{
    BufferFace(out, BUFFER_X, BUFFER_Y, BUFFER_CENTRE_Z, BUFFER_RIM_Z, NZ_POS, BUFFER_U, BUFFER_V);
}
void BufferBandFront(VertexSink& out) { BufferBand(out, BUFFER_X, BUFFER_Y, BUFFER_RIM_Z, BUFFER_BACK_Z, BAND_U, FLAT_V); }
void BufferRear(VertexSink& out)
{
    BufferFace(out, -BUFFER_X, BUFFER_Y, -BUFFER_CENTRE_Z, -BUFFER_RIM_Z, NZ_NEG, BUFFER_U, BUFFER_V);
}
void BufferBandRear(VertexSink& out)
{
    BufferBand(out, -BUFFER_X, BUFFER_Y, -BUFFER_RIM_Z, -BUFFER_BACK_Z, BAND_U, FLAT_V);
}

void PlateFront(VertexSink& out) { EndPlate(out, 0.62f, {0.7754f, 0.9355f, 1.0f}); }

// Slot 28: a flat bar leaving the +x wall, running 0.0075 proud of it
// diagonally down toward the +z end, and returning to the wall.
void Bar(VertexSink& out)
{
    const float yz[4][2] = {{0.1815f, 0.5565f}, {0.1855f, 0.5585f}, {0.1315f, 0.6065f}, {0.1355f, 0.6085f}};
    ProudBar(out, WALL_X, 0.1376f, yz, 0.9609f, FLAT_V);
}

constexpr StockSlot SLOTS[] = {
    {11, 8, SideWall},                         {12, 8, HalfTurned<SideWall>},
    {13, 28, Inside},                          {14, 12, EndWall},
    {15, 12, HalfTurned<EndWall>},             {16, 20, CapFront},
    {17, 20, CapRear},                         {18, 10, CouplingTopFront},
    {19, 10, HalfTurned<CouplingTopFront>},    {20, 20, CouplingSidesFront},
    {21, 20, HalfTurned<CouplingSidesFront>},  {22, 22, BufferFront},
    {23, 22, BufferBandFront},                 {24, 22, BufferRear},
    {25, 22, BufferBandRear},                  {26, 6, PlateFront},
    {27, 6, HalfTurned<PlateFront>},           {28, 8, Bar},
    {29, 8, HalfTurned<Bar>},
};

constexpr StockDrawStep DRAW_LIST[] = {
    Strip(11, 6),  Strip(12, 6),  Strip(13, 26), Strip(14, 10), Strip(15, 10), Strip(16, 18), Strip(17, 18),
    Strip(18, 8),  Strip(19, 8),  Strip(20, 18), Strip(21, 18),
    CULL_NONE,
    Strip(22, 20), Strip(23, 20), Strip(24, 20), Strip(25, 20), Strip(26, 4), Strip(27, 4), Strip(28, 6),
    Strip(29, 6),
    CULL_CCW,
};

}  // namespace

StockBody Stock001Body() { return {SLOTS, DRAW_LIST}; }

}  // namespace rolling_stock
