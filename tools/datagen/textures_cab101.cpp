// The diesel cab's pictures, region by region as its model maps them: the
// shell atlas cab101a (roof, side walls, the front and rear wall pictures
// with their windows, desk panels and the colour swatches of the fittings),
// the instrument atlas cabgen3 (vacuum, speed and load dials, needle colours
// and the two notch-number bands), the control stand cabgen4 (open where the
// gauges and notch strips lie behind it) and the furniture atlas cabgen5
// (brake valve stand, upholstery, wall panel, floor plate).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/datagen.h"

namespace {

const Rgba kCabWall = Rgb8(150, 160, 152);     // the cab's inside, pale green-grey
const Rgba kCabRoof = Rgb8(214, 212, 200);
const Rgba kAluminium = Rgb8(168, 172, 176);   // window frames, runners, posts
const Rgba kRubber = Rgb8(24, 24, 26);         // wipers, lever knobs
const Rgba kMetal = Rgb8(74, 78, 82);          // wiper housings, handles
const Rgba kDesk = Rgb8(92, 100, 96);
const Rgba kStand = Rgb8(70, 86, 98);          // control stand, blue-grey
const Rgba kValve = Rgb8(104, 116, 100);       // brake valve stand, grey-green
const Rgba kSeat = Rgb8(46, 70, 130);          // upholstery
const Rgba kPanelBlue = Rgb8(90, 110, 150);
const Rgba kFloor = Rgb8(96, 96, 92);
const Rgba kDialFace = Rgb8(240, 238, 228);
const Rgba kInk = Rgb8(18, 18, 18);
const Rgba kRed = Rgb8(190, 30, 26);
const Rgba kGreen = Rgb8(40, 150, 60);
const Rgba kAmber = Rgb8(230, 160, 30);

// A rectangle of texture space, filled with a colour mottled a little.
void Fill(Image& img, float u0, float v0, float u1, float v1, const Rgba& colour, int seed, float mottle = 0.12f)
{
    const int x0 = std::max(0, int(u0 * img.width)), x1 = std::min(img.width, int(std::ceil(u1 * img.width)));
    const int y0 = std::max(0, int(v0 * img.height)), y1 = std::min(img.height, int(std::ceil(v1 * img.height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            img.At(x, y) = Shade(colour, 1 - mottle / 2 + mottle * Fbm(x * 0.05f, y * 0.05f, seed, 3));
}

// Sets alpha over a rectangle of texture space where `inside(u, v)` holds.
template <typename Inside>
void SetAlpha(Image& img, float u0, float v0, float u1, float v1, float alpha, Inside inside)
{
    const int x0 = std::max(0, int(u0 * img.width)), x1 = std::min(img.width, int(std::ceil(u1 * img.width)));
    const int y0 = std::max(0, int(v0 * img.height)), y1 = std::min(img.height, int(std::ceil(v1 * img.height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (inside((x + 0.5f) / img.width, (y + 0.5f) / img.height)) {
                Rgba& p = img.At(x, y);
                p = Mix(Rgba{0.6f, 0.68f, 0.72f, p.a}, p, 0.2f);
                p.a = alpha;
            }
}

// Text centred on (u, v), cap height in texture v.
void Caption(Image& img, const std::string& text, float u, float v, float height, const Rgba& colour)
{
    const float h = height * img.height;
    DrawText(img, text, u * img.width - TextWidth(text, h) / 2, v * img.height + h / 2, h, std::max(1.0f, h / 7),
             colour);
}

// --- cab101a ------------------------------------------------------------------
// A window of a wall picture: the rounded outline round four corner centres
// (x, y) of the cab, 0.0046 out (the frame's inner edge) plus a little under
// the frame.
struct Window {
    float x[4], y[4];
};
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}
bool InWindow(const Window& w, float x, float y)
{
    constexpr float REACH = 0.0058f;  // between the frame's inner (0.0046) and outer (0.0075) edges
    bool inside = true;
    float nearest = 1;
    for (int k = 0; k < 4; ++k) {
        const int j = (k + 1) % 4;
        const float cross = (w.x[j] - w.x[k]) * (y - w.y[k]) - (w.y[j] - w.y[k]) * (x - w.x[k]);
        inside &= cross >= 0;
        nearest = std::min(nearest, SegmentDistance(x, y, w.x[k], w.y[k], w.x[j], w.y[j]));
    }
    // The corners run anticlockwise seen from inside for the front wall's
    // x, so test both windings.
    bool insideOther = true;
    for (int k = 0; k < 4; ++k) {
        const int j = (k + 1) % 4;
        insideOther &= (w.x[j] - w.x[k]) * (y - w.y[k]) - (w.y[j] - w.y[k]) * (x - w.x[k]) <= 0;
    }
    return inside || insideOther || nearest < REACH;
}

// Piecewise-linear map of a wall picture's v across the wall from x.
float Interpolate(const float* xs, const float* vs, int n, float x)
{
    for (int k = 0; k + 1 < n; ++k)
        if ((x - xs[k]) * (x - xs[k + 1]) <= 0) return vs[k] + (x - xs[k]) / (xs[k + 1] - xs[k]) * (vs[k + 1] - vs[k]);
    return vs[n - 1];
}
// The inverse: x of a v (both tables run one way).
float XOfV(const float* xs, const float* vs, int n, float v) { return Interpolate(vs, xs, n, v); }

constexpr float WALL_FOOT_Y = 0.1667f, WALL_U_PER_Y = 1.5f;  // the walls' pictures: u up the wall
constexpr float FRONT_X[7] = {0.1451f, 0.095f, 0.08f, 0.0f, -0.08f, -0.095f, -0.1451f};
constexpr float FRONT_V[7] = {1.0f, 0.8516f, 0.8086f, 0.5655f, 0.3223f, 0.2793f, 0.1319f};
constexpr float REAR_X[5] = {0.1451f, 0.095f, 0.0f, -0.095f, -0.1451f};
constexpr float REAR_V[5] = {0.1319f, 0.2793f, 0.5655f, 0.8516f, 1.0f};

const Window FRONT_WINDOWS[4] = {
    {{0.0991f, 0.1358f, 0.1358f, 0.0991f}, {0.2726f, 0.2726f, 0.3229f, 0.3398f}},      // front wall, +x
    {{0.0135f, 0.0717f, 0.0717f, 0.0135f}, {0.3111f, 0.3059f, 0.3491f, 0.3543f}},      // nose, +x
    {{-0.0717f, -0.0135f, -0.0135f, -0.0717f}, {0.3059f, 0.3111f, 0.3543f, 0.3491f}},  // nose, -x
    {{-0.1264f, -0.1014f, -0.1014f, -0.1264f}, {0.2726f, 0.2726f, 0.3301f, 0.3186f}},  // front wall, -x
};
const Window REAR_WINDOWS[2] = {
    {{0.1014f, 0.1264f, 0.1264f, 0.1014f}, {0.2726f, 0.2726f, 0.3186f, 0.3301f}},
    {{-0.1357f, -0.1107f, -0.1107f, -0.1357f}, {0.2726f, 0.2726f, 0.3301f, 0.3186f}},
};
constexpr float WINDOW_GLASS_ALPHA = 0.16f;  // drawn blended with the alpha reference 0

// A wall picture: panel colour with seams, darker below the desks, and the
// windows as glass.
template <size_t N, size_t W>
void WallPicture(Image& img, float u0, float u1, const float (&xs)[N], const float (&vs)[N], const Window (&windows)[W],
                 int seed)
{
    Fill(img, u0, 0.1319f, u1, 1.0f, kCabWall, seed);
    for (float y : {0.2f, 0.26f}) {  // seams across the wall
        const float u = u0 + (y - WALL_FOOT_Y) * WALL_U_PER_Y;
        FillRectUv(img, u, 0.1319f, u + 0.003f, 1.0f, Shade(kCabWall, 0.75f));
    }
    Fill(img, u0, 0.1319f, u0 + (0.1925f - WALL_FOOT_Y) * WALL_U_PER_Y + 0.01f, 1.0f, Shade(kCabWall, 0.6f), seed + 1);
    SetAlpha(img, u0, 0.1319f, u1, 1.0f, WINDOW_GLASS_ALPHA, [&](float u, float v) {
        const float y = WALL_FOOT_Y + (u - u0) / WALL_U_PER_Y, x = XOfV(xs, vs, int(N), v);
        for (const Window& w : windows)
            if (InWindow(w, x, y)) return true;
        return false;
    });
}

// Text turned a quarter: its baseline runs toward -v and its up toward -u
// (the right front desk's picture lies across the desk).
void TurnedCaption(Image& img, const std::string& text, float u, float v, float height, const Rgba& colour)
{
    const float h = height * img.width, step = text.empty() ? 0 : TextWidth(text, h) / float(text.size());
    const float x = u * img.width + h / 2, y = v * img.height + TextWidth(text, h) / 2;
    for (size_t i = 0; i < text.size(); ++i)
        DrawGlyphMapped(img, text[i], x, y - float(i) * step, 0, -h, -h, 0, std::max(1.0f, h / 7), colour);
}

// Desk panels: a picture with lamps, switches and a caption.
void DeskPanel(Image& img, float u0, float v0, float u1, float v1, const std::string& caption, const Rgba& lamp, int seed,
               bool turned = false)
{
    Fill(img, u0, v0, u1, v1, Rgb8(44, 48, 50), seed, 0.06f);
    const float du = u1 - u0, dv = v1 - v0;
    for (int k = 0; k < 3; ++k) {
        const float cu = u0 + du * (0.25f + 0.25f * k), cv = v0 + dv * 0.3f;
        FillDisc(img, cu * img.width, cv * img.height, 0.08f * dv * img.height, k == 0 ? lamp : Rgb8(180, 180, 170));
    }
    for (int k = 0; k < 4; ++k)
        FillRectUv(img, u0 + du * (0.15f + 0.2f * k), v0 + dv * 0.55f, u0 + du * (0.23f + 0.2f * k), v0 + dv * 0.7f,
                   Rgb8(200, 200, 196));
    if (turned)
        TurnedCaption(img, caption, u0 + du * 0.85f, v0 + dv / 2, du * 0.12f, Rgb8(230, 230, 220));
    else
        Caption(img, caption, u0 + du / 2, v0 + dv * 0.85f, dv * 0.12f, Rgb8(230, 230, 220));
}

}  // namespace

void PaintCab101Shell(Image& img)
{
    // Roof band: u along the cab, v from the ridge (0.001) to the eaves.
    Fill(img, 0, 0, 0.3184f, 0.5098f, kCabRoof, 701);
    for (float u = 0.03f; u < 0.3f; u += 0.06f) FillRectUv(img, u, 0, u + 0.003f, 0.5098f, Shade(kCabRoof, 0.85f));
    FillDisc(img, 0.137f * img.width, 0.01f * img.height, 0.018f * img.width, Rgb8(250, 246, 220));  // lamp on the ridge
    // Side walls: u along the cab, v 0.5098 at the eaves to 1 at the foot.
    Fill(img, 0, 0.5098f, 0.2744f, 1.0f, kCabWall, 702);
    FillRectUv(img, 0, 0.9f, 0.2744f, 1.0f, Shade(kCabWall, 0.6f));  // kick band, mostly under the floor
    // Side glass: its own region, drawn blended.
    SetAlpha(img, 0.0068f, 0.5117f, 0.2666f, 0.7031f, 0.18f, [](float, float) { return true; });
    // The post's inner face takes the texel at (0.1, 1).
    FillRectUv(img, 0.09f, 0.985f, 0.11f, 1.0f, kAluminium);

    // Swatches between the side-wall and rear-wall pictures.
    Fill(img, 0.2744f, 0.5098f, 0.3154f, 1.0f, kAluminium, 703, 0.05f);   // frames, reveals, posts, runners, panes
    Fill(img, 0.2744f, 0.68f, 0.3154f, 0.76f, kRubber, 704, 0.05f);       // the flap on the desk
    Fill(img, 0.2744f, 0.76f, 0.2891f, 0.8633f + 0.004f, kDesk, 705, 0.05f);  // desk bodies and rims
    Fill(img, 0.2891f, 0.82f, 0.3154f, 0.968f, kMetal, 706, 0.05f);       // housing, ears, handle
    Fill(img, 0.2744f, 0.8633f + 0.004f, 0.2891f, 0.968f, kMetal, 707, 0.05f);
    FillRectUv(img, 0.2895f, 0.96875f, 0.3154f, 0.9765625f, kRubber);     // wipers and the housing's tab

    // Front and rear walls, their windows glass.
    WallPicture(img, 0.6582f, 1.0f, FRONT_X, FRONT_V, FRONT_WINDOWS, 708);
    WallPicture(img, 0.3154f, 0.6563f, REAR_X, REAR_V, REAR_WINDOWS, 709);

    // Desk tops along the top edge.
    DeskPanel(img, 0.6494f, 0.002f, 0.7314f, 0.125f, "AUTO", kGreen, 710, true);
    DeskPanel(img, 0.7334f, 0.002f, 0.8154f, 0.125f, "MAN", kAmber, 711, true);
    DeskPanel(img, 0.8184f, 0.0f, 0.8711f, 0.0625f, "", kRed, 712);
    DeskPanel(img, 0.874f, 0.0f, 1.0f, 0.127f, "RADIO", kGreen, 713);
}

// --- cabgen3, the instrument atlas ----------------------------------------------
namespace {

// Ticks and labels on a dial at (cx, cy) pixels, by needle angle (radians
// from straight up, counter-clockwise seen from the front).
struct DialScale {
    float zero, sweep;  // needle angle of the scale's 0, and its extent (clockwise)
    int majors, minors;
    int labelStep;
    float r;            // outer end of the ticks, pixels
    float labelR;       // 0: no labels
};
void Ticks(Image& img, float cx, float cy, const DialScale& s, const Rgba& ink)
{
    const int ticks = s.majors * s.minors;
    for (int i = 0; i <= ticks; ++i) {
        const float a = s.zero - s.sweep * float(i) / float(ticks);
        const float dx = -std::sin(a), dy = -std::cos(a);
        const bool major = i % s.minors == 0;
        const float r0 = s.r * (major ? 0.84f : 0.91f);
        DrawLine(img, cx + r0 * dx, cy + r0 * dy, cx + s.r * dx, cy + s.r * dy, major ? 2.6f : 1.2f, ink);
        if (major && s.labelR > 0) {
            const std::string text = std::to_string(i / s.minors * s.labelStep);
            const float th = 13;
            DrawText(img, text, cx + s.labelR * dx - TextWidth(text, th) / 2, cy + s.labelR * dy + th / 2, th, 1.7f, ink);
        }
    }
}

}  // namespace

Image MakeCab101Instruments()
{
    Image img(512, 512, Rgb8(16, 16, 16));
    // Vacuum dial (upper right): 0..100 kPa outside, 0..30 inHg inside,
    // clockwise over three quarters of a turn from the lower left.
    float cx = 384, cy = 128;
    FillDisc(img, cx, cy, 127, Rgb8(40, 40, 42));
    FillDisc(img, cx, cy, 121, kDialFace);
    Ticks(img, cx, cy, {2.3562f, 4.7124f, 10, 2, 10, 116, 90}, kInk);
    Ticks(img, cx, cy, {2.3562f, 4.7124f, 6, 5, 5, 66, 46}, kRed);
    Caption(img, "KPA", 0.75f, 0.34f, 0.022f, kInk);
    Caption(img, "INHG", 0.75f, 0.41f, 0.018f, kRed);
    FillDisc(img, cx, cy, 7, kInk);
    // Speed dial (lower right): 0..120 km/h over 250 degrees, 60 upright.
    cy = 384;
    FillDisc(img, cx, cy, 127, Rgb8(40, 40, 42));
    FillDisc(img, cx, cy, 121, kDialFace);
    Ticks(img, cx, cy, {2.1817f, 4.3633f, 12, 2, 10, 116, 88}, kInk);
    Caption(img, "KM/H", 0.75f, 0.84f, 0.024f, kInk);
    FillDisc(img, cx, cy, 7, kInk);
    // Load meter (lower left): a quarter-turn arc above the pivot at
    // (0.25, 0.875), green turning red toward the right.
    cx = 128;
    cy = 448;
    FillRect(img, 2, 258, 254, 510, Rgb8(40, 40, 42));
    FillRect(img, 8, 264, 248, 504, kDialFace);
    for (int i = 0; i < 60; ++i) {
        const float a = 0.7854f - 1.5708f * float(i) / 59.0f, t = float(i) / 59.0f;
        const Rgba c = t < 0.7f ? kGreen : Mix(kAmber, kRed, (t - 0.7f) / 0.3f);
        DrawLine(img, cx - 112 * std::sin(a), cy - 112 * std::cos(a), cx - 126 * std::sin(a), cy - 126 * std::cos(a), 4, c);
    }
    Ticks(img, cx, cy, {0.7854f, 1.5708f, 4, 5, 1, 110, 92}, kInk);
    Caption(img, "KA", 0.25f, 0.8f, 0.024f, kInk);
    FillDisc(img, cx, cy, 8, kInk);
    // Needle colours: grey at (0, 0), red round (0.0215, 0.0058).
    FillRect(img, 0, 0, 6, 3, Rgb8(70, 70, 74));
    FillRect(img, 8, 0, 16, 7, kRed);
    // Notch numbers: cells 0.0449 wide from u 0; dynamic brake 8..1, S, O
    // over v 0.376..0.4365, throttle N, 1..8 over v 0.4365..0.497.
    const char* brake[10] = {"8", "7", "6", "5", "4", "3", "2", "1", "S", "O"};
    const char* throttle[9] = {"N", "1", "2", "3", "4", "5", "6", "7", "8"};
    constexpr float CELL = 0.0449f;
    FillRectUv(img, 0, 0.376f, 10 * CELL, 0.497f, kInk);
    for (int k = 0; k < 10; ++k) Caption(img, brake[k], CELL * (k + 0.5f), 0.4063f, 0.036f, k >= 8 ? kAmber : kDialFace);
    for (int k = 0; k < 9; ++k) Caption(img, throttle[k], CELL * (k + 0.5f), 0.4668f, 0.036f, k == 0 ? kAmber : kDialFace);
    return img;
}

// --- cabgen4, the control stand ----------------------------------------------------
// The stand's driver-side face in three sections across u (rear upright,
// sloping gauge panel, front upright with the gates), v down from its top;
// its rear face and top share the first section.
Image MakeCab101Stand()
{
    Image img(512, 512);
    Fill(img, 0, 0, 1, 1, kStand, 720);
    for (float u : {0.3333f, 0.6667f}) FillRectUv(img, u - 0.004f, 0, u + 0.004f, 1, Shade(kStand, 0.6f));
    FillRectUv(img, 0, 0, 1, 0.012f, Shade(kStand, 1.25f));  // the top edge
    // Lever slots on the front section, dark behind each gate.
    for (float v : {0.23f, 0.42f, 0.62f}) FillRectUv(img, 0.69f, v, 0.97f, v + 0.03f, Shade(kStand, 0.35f));
    // Gate plates and bands, lever parts.
    FillRectUv(img, 0.68f, 0.207f, 0.89f, 0.252f, kAluminium);
    FillRectUv(img, 0.68f, 0.258f, 0.74f, 0.282f, kRubber);
    // Open where the gauges and the notch strips lie behind the face.  The
    // sloping section runs 0.0361 along (0.5, 0, 0.866) from the stand's
    // point P1 (u 0.3333 to 0.6667) and 0.0555 up its lean (v 1 to 0);
    // a gauge at pivot offset d lies at the projections of d - P1 on the two.
    struct Hole {
        float x, y, z;        // pivot offset from the stand's origin
        float left, right;    // face extent across, from the pivot
        float below, above;   // and up the panel
    };
    constexpr Hole GAUGES[5] = {{0.0003f, 0.0454f, 0.057f, 0.0044f, 0.0044f, 0.0044f, 0.0044f},
                                {-0.0012f, 0.033f, 0.0485f, 0.0044f, 0.0044f, 0.0044f, 0.0044f},
                                {0.0075f, 0.033f, 0.0634f, 0.0044f, 0.0044f, 0.0044f, 0.0044f},
                                {0.0017f, 0.0175f, 0.0468f, 0.005f, 0.005f, 0.0024f, 0.0078f},
                                {0.0098f, 0.0201f, 0.062f, 0.0044f, 0.0044f, 0.0044f, 0.0044f}};
    constexpr float P1_Z = 0.0361f, ALONG = 0.0361f, LEAN = 0.0555f, UP_Y = 0.9764f;
    for (const Hole& g : GAUGES) {
        const float across = 0.5f * g.x + 0.866f * (g.z - P1_Z), up = g.y / UP_Y;
        const float u = 0.3333f + 0.3333f * across / ALONG, v = 1 - up / LEAN;
        const float du0 = 0.3333f * g.left / ALONG, du1 = 0.3333f * g.right / ALONG;
        const float dv0 = g.above / LEAN, dv1 = g.below / LEAN;
        const bool round = g.left == g.below;
        SetAlpha(img, u - du0, v - dv0, u + du1, v + dv1, 0, [&](float pu, float pv) {
            if (!round) return true;
            const float a = (pu - u) / du0, b = (pv - v) / dv0;
            return a * a + b * b < 1;
        });
    }
    SetAlpha(img, 0.7373f, 0.1445f, 0.8359f, 0.2051f, 0, [](float, float) { return true; });
    SetAlpha(img, 0.8291f, 0.3301f, 0.9277f, 0.3906f, 0, [](float, float) { return true; });
    return img;
}

// --- cabgen5, the furniture atlas ----------------------------------------------------
Image MakeCab101Furniture()
{
    Image img(512, 512);
    // Brake valve stand (left column) with its dial plate about (0.0586, 0.4258).
    Fill(img, 0, 0, 0.2559f, 0.69f, kValve, 730);
    FillRectUv(img, 0, 0.0449f, 0.2559f, 0.05f, Shade(kValve, 0.7f));
    FillRectUv(img, 0, 0.1387f, 0.2559f, 0.1437f, Shade(kValve, 0.7f));
    // Handle grips, just outside the dial plate's circle.
    FillRect(img, 43, 186, 54, 197, kRubber);
    const float dx = 0.0586f * img.width, dy = 0.4258f * img.height;
    FillDisc(img, dx, dy, 0.0566f * img.width, Rgb8(30, 30, 30));
    FillDisc(img, dx, dy, 0.05f * img.width, kDialFace);
    Ticks(img, dx, dy, {2.3562f, 4.7124f, 6, 1, 1, 22, 0}, kInk);
    // Upholstery: armrests, the round cushion picture with the back rest's
    // board below it, and the narrow edge swatches.
    Fill(img, 0.2559f, 0.24f, 0.42f, 0.44f, kSeat, 731);
    FillDisc(img, 0.3207f * img.width, 0.5352f * img.height, 0.0957f * img.width + 2, kSeat);
    Fill(img, 0.225f, 0.5352f, 0.4164f, 0.69f, kSeat, 732);
    FillRing(img, 0.3207f * img.width, 0.5352f * img.height, 0.07f * img.width, 0.074f * img.width, Shade(kSeat, 0.7f));
    Fill(img, 0.205f, 0.63f, 0.225f, 0.69f, Shade(kSeat, 0.6f), 733);
    // Riveted wall panel (right), the stand's inner side.
    Fill(img, 0.42f, 0, 1, 0.625f, kPanelBlue, 734);
    for (float u = 0.45f; u < 1; u += 0.05f)
        for (float v = 0.03f; v < 0.625f; v += 0.1f) FillDisc(img, u * img.width, v * img.height, 2, Shade(kPanelBlue, 1.3f));
    // Floor plate (lower left): a raised chequer.
    Fill(img, 0, 0.69f, 0.49f, 1, kFloor, 735);
    for (int y = int(0.69f * img.height); y < img.height; y += 10)
        for (int x = 0; x < int(0.49f * img.width); x += 10)
            DrawLine(img, float(x + ((y / 10) % 2) * 5), float(y), float(x + ((y / 10) % 2) * 5 + 5), float(y + 4), 2,
                     Shade(kFloor, 1.25f));
    return img;
}
