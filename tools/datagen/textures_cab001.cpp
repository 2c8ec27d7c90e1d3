// The steam cab's pictures, region by region as its model maps them: the
// shell (cab001a), backhead (cab001b), fittings (cab001c) and furniture
// (cab001d) atlases, the dial atlas cabgen1 and the fittings atlas cabgen2.
// The two front plates are one cut-out picture split between cab001c and
// cab001d: open over the backhead and the front windows behind them.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/angles.h"
#include "tools/datagen/datagen.h"

namespace {


const Rgba kCabPaint = Rgb8(86, 62, 44);    // the cab's inside
const Rgba kRoofPaint = Rgb8(196, 186, 160);
const Rgba kBoiler = Rgb8(34, 34, 36);      // backhead plate
const Rgba kSteel = Rgb8(150, 152, 154);
const Rgba kDarkSteel = Rgb8(54, 56, 58);
const Rgba kBrass = Rgb8(200, 164, 78);
const Rgba kCopper = Rgb8(176, 98, 62);
const Rgba kWood = Rgb8(116, 78, 46);
const Rgba kLeather = Rgb8(64, 44, 34);
const Rgba kDialFace = Rgb8(240, 236, 222);
const Rgba kInk = Rgb8(20, 20, 20);
const Rgba kRed = Rgb8(176, 30, 26);
const Rgba kFrontSheet = Rgb8(40, 58, 46);  // the front plates, in the loco's green

// A rectangle of texture space.
struct Box {
    float u0, v0, u1, v1;
};

int Px(const Image& img, float u) { return int(std::floor(u * img.width)); }
int Py(const Image& img, float v) { return int(std::floor(v * img.height)); }

// Fills a box with a colour, mottled a little.
void Paint(Image& img, const Box& b, const Rgba& colour, int seed, float mottle = 0.15f)
{
    const int x0 = std::max(0, Px(img, b.u0)), x1 = std::min(img.width, Px(img, b.u1) + 1);
    const int y0 = std::max(0, Py(img, b.v0)), y1 = std::min(img.height, Py(img, b.v1) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            img.At(x, y) = Shade(colour, 1 - mottle / 2 + mottle * Fbm(x * 0.06f, y * 0.06f, seed, 3));
}

// The texels round one texture coordinate, for the flat-coloured parts.
void Texel(Image& img, float u, float v, const Rgba& colour)
{
    const int cx = Px(img, u), cy = Py(img, v);
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.At(x, y) = colour;
}

// Sets every texel of a box whose centre passes `open` transparent.
template <typename Open>
void CutOut(Image& img, const Box& b, Open open)
{
    const int x0 = std::max(0, Px(img, b.u0)), x1 = std::min(img.width, Px(img, b.u1) + 1);
    const int y0 = std::max(0, Py(img, b.v0)), y1 = std::min(img.height, Py(img, b.v1) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (open((x + 0.5f) / img.width, (y + 0.5f) / img.height)) img.At(x, y).a = 0;
}

void Outline(Image& img, const Box& b, const Rgba& colour, float width)
{
    const float x0 = b.u0 * img.width + width, x1 = b.u1 * img.width - width;
    const float y0 = b.v0 * img.height + width, y1 = b.v1 * img.height - width;
    DrawLine(img, x0, y0, x1, y0, width, colour);
    DrawLine(img, x0, y1, x1, y1, width, colour);
    DrawLine(img, x0, y0, x0, y1, width, colour);
    DrawLine(img, x1, y0, x1, y1, width, colour);
}

// Text centred on (u, v), cap height in texture v.
void Label(Image& img, const std::string& text, float u, float v, float height, const Rgba& colour)
{
    const float h = height * img.height;
    DrawText(img, text, u * img.width - TextWidth(text, h) / 2, v * img.height + h / 2, h, std::max(1.0f, h / 8),
             colour);
}

// --- the front plates -------------------------------------------------------
// Cab point (x, y) of the front: open inside the backhead's outline (its
// sides to y 0.2855, its crown of radius 0.1252 above) and in the two front
// windows, each a little inset so a rim of sheet frames them.
bool FrontOpen(float x, float y)
{
    constexpr float AXIS_Y = 0.2855f, RADIUS = 0.1252f, RIM = 0.004f;
    const float ax = std::fabs(x);
    const bool backhead = y < AXIS_Y ? ax < RADIUS - RIM : std::hypot(ax, y - AXIS_Y) < RADIUS - RIM;
    const bool window = ax > 0.1035f + RIM && ax < 0.1526f && y > 0.3019f + RIM && y < 0.3999f - RIM;
    return backhead || window;
}
// The plate's texture: cab001c maps x -0.1525..0 to u 0.3444..1, cab001d
// x 0..0.1525 to u 0..0.6536; both y 0.185..0.4177 to v 1..0.
constexpr float FRONT_FLOOR_Y = 0.185f, FRONT_TOP_Y = 0.4177f, FRONT_HALF_X = 0.1525f;
float FrontY(float v) { return FRONT_TOP_Y - v * (FRONT_TOP_Y - FRONT_FLOOR_Y); }
void FrontPlate(Image& img, const Box& b, float xAtU0, float xAtU1, int seed)
{
    Paint(img, b, kFrontSheet, seed, 0.1f);
    auto x = [&](float u) { return xAtU0 + (u - b.u0) / (b.u1 - b.u0) * (xAtU1 - xAtU0); };
    // A brass lining round the openings.
    const int x0 = Px(img, b.u0), x1 = std::min(img.width, Px(img, b.u1) + 1);
    for (int py = 0; py < img.height; ++py)
        for (int px = std::max(0, x0); px < x1; ++px) {
            const float u = (px + 0.5f) / img.width, v = (py + 0.5f) / img.height;
            const float cx = x(u), cy = FrontY(v);
            bool nearOpening = false;
            for (float dx : {-0.003f, 0.003f})
                for (float dy : {-0.003f, 0.003f}) nearOpening |= FrontOpen(cx + dx, cy + dy);
            if (nearOpening) img.At(px, py) = kBrass;
        }
    CutOut(img, b, [&](float u, float v) { return FrontOpen(x(u), FrontY(v)); });
}

// --- cab001a, the shell -------------------------------------------------------
void ShellAtlas(Image& img)
{
    Paint(img, {0, 0, 1, 0.5f}, kCabPaint, 601);                    // walls: u along, v down from the top
    for (float v : {0.02f, 0.48f}) FillRectUv(img, 0, v, 1, v + 0.01f, Shade(kCabPaint, 0.7f));
    Paint(img, {0, 0.503f, 0.6738f, 0.8409f}, kRoofPaint, 602);     // roof, mirrored about the ridge at v 0.8409
    for (float u = 0.05f; u < 0.67f; u += 0.1f) FillRectUv(img, u, 0.503f, u + 0.006f, 0.8409f, Shade(kRoofPaint, 0.8f));
    Paint(img, {0.6787f, 0.502f, 0.7451f, 1}, kWood, 603);           // front jamb
    Paint(img, {0.7471f, 0.504f, 0.8105f, 0.998f}, kCabPaint, 604);  // inner panel
    Paint(img, {0.814f, 0.502f, 0.9043f, 1}, kWood, 605);            // rear jamb
    Paint(img, {0.411f, 0.8885f, 0.6751f, 1}, kWood, 606);           // sill and lintel, grooves along u
    for (float v : {0.9706f, 0.9276f}) FillRectUv(img, 0.411f, v - 0.01f, 0.6751f, v, Shade(kWood, 0.6f));
    Paint(img, {0.9073f, 0.502f, 0.9355f, 1}, kBrass, 607);          // shelf rim
    Paint(img, {0.9375f, 0.501f, 1, 0.6992f}, kDarkSteel, 608);      // rear-wall bars
    Paint(img, {0.9551f, 0.6992f, 0.9727f, 0.9863f}, kDarkSteel, 609);
    Paint(img, {0.9737f, 0.6992f, 1, 1}, kDarkSteel, 610);           // posts
    Paint(img, {0, 0.8438f, 0.0928f, 0.9453f}, kBrass, 611);         // plate above the centre post
    Label(img, "001", 0.0464f, 0.8945f, 0.04f, kInk);
    FillRectUv(img, 0, 0.9473f, 0.0391f, 0.9551f, kBrass);           // handrail bar and bracket row
    Paint(img, {0.043f, 0.9493f, 0.0938f, 1}, kBrass, 612);          // handrail caps
    FillRectUv(img, 0, 0.955f, 0.0391f, 0.963f, kDarkSteel);         // front window frames
    Texel(img, 0.0078f, 0.9922f, kDarkSteel);                        // rain strips, reverser stand
    Texel(img, 0.0078f, 0.9765f, Shade(kDarkSteel, 1.3f));           // the stand's top
    // The front window panes, tinted glass; the front wall's colour at their corner.
    Pane(img, 0.0977f, 0.8458f, 0.4063f, 1, 0.28f, 4);
    Texel(img, 0.0977f, 0.8457f, kCabPaint);
    // The side-window opening of the wall strip (z -0.3125..-0.4086,
    // y 0.2768..0.3672), open to the alpha test.
    Pane(img, 0.186f, 0.110f, 0.386f, 0.304f, 0, 0);
}

// --- cab001b, the backhead ------------------------------------------------------
// Cab point of the plate picture (u, v): u 0 on the centre line, v 0.567 at
// the crown's axis height.
bool OnPlate(float u, float v)
{
    if (v >= 0.567f) return u <= 0.5664f;
    const float s = 1 - v / 0.567f, c = u / 0.5545f;
    return s * s + c * c <= 1.0f;
}
void BackheadAtlas(Image& img)
{
    // The plate, one quarter picture; the right half shows it mirrored.
    const int w = img.width, h = img.height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < Px(img, 0.5664f) + 1; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            if (!OnPlate(u, v)) continue;
            img.At(x, y) = Shade(kBoiler, 0.85f + 0.3f * Fbm(x * 0.05f, y * 0.05f, 621, 3));
        }
    // Rivets round the crown and down the edge, a firehole ring low on the centre line.
    for (int i = 0; i <= 16; ++i) {
        const float a = HALF_TURN_NEAREST / 2 * i / 16, r = 0.53f;
        FillDisc(img, r * std::cos(a) * w, (0.567f * (1 - std::sin(a) * r / 0.5545f)) * h, 1.6f, kSteel);
    }
    for (float v = 0.6f; v < 0.99f; v += 0.05f) FillDisc(img, 0.53f * w, v * h, 1.6f, kSteel);
    FillRing(img, 0, 0.82f * h, 0.11f * w, 0.13f * w, kDarkSteel);

    Paint(img, {0.5704f, 0.5723f, 1, 1}, kWood, 622);               // left gauge panel
    Outline(img, {0.5704f, 0.5723f, 1, 1}, kBrass, 2);
    Paint(img, {0.5605f, 0, 1, 0.3809f}, kWood, 623);               // right gauge panel, turned a quarter
    Outline(img, {0.5605f, 0, 1, 0.3809f}, kBrass, 2);
    Paint(img, {0.5684f, 0.3828f, 1, 0.5684f}, kBrass, 624);        // centre plate
    Label(img, "VARNHOLD", 0.7842f, 0.4756f, 0.05f, kInk);
    for (const Box& b : {Box{0.9295f, 0.3092f, 1, 0.3796f}, Box{0.8591f, 0.3092f, 0.9295f, 0.3796f}}) {
        Paint(img, b, kBrass, 625);                                   // plaques
        Outline(img, b, kInk, 1);
    }
    // Regulator housing and quadrant edge, in the right panel's free corner.
    for (int y = Py(img, 0.2153f); y <= Py(img, 0.3796f); ++y)
        for (int x = Px(img, 0.5577f); x <= Px(img, 0.6555f); ++x) {
            const float t = ((x + 0.5f) / w - 0.5577f) / (0.6555f - 0.5577f);
            img.At(x, y) = Shade(kSteel, 0.6f + 0.6f * std::sin(t * HALF_TURN_NEAREST));  // lit round the front
        }
    Paint(img, {0.5616f, 0.1586f, 0.6497f, 0.2114f}, kSteel, 626);
    // Brake stand, in the plate picture's free corner.
    Paint(img, {0.4834f, 0, 0.5538f, 0.1742f}, kDarkSteel, 627);
    FillRectUv(img, 0.49f, 0.09f, 0.547f, 0.1f, kBrass);
    Paint(img, {0.3053f, 0, 0.4834f, 0.0861f}, Shade(kDarkSteel, 0.8f), 628);
    for (float u : {0.9922f, 0.9609f, 0.9295f}) Texel(img, u, 0.0078f, u > 0.95f ? kBrass : kSteel);
}

// --- cab001c, the fittings ---------------------------------------------------------
void FittingsAtlas(Image& img)
{
    FrontPlate(img, {0.3444f, 0, 1, 1}, -FRONT_HALF_X, 0, 631);     // left front plate, u 1 on the centre line
    Paint(img, {0, 0.0313f, 0.1781f, 0.1155f}, kBrass, 632);         // small plates on the backhead
    Label(img, "INJ", 0.089f, 0.0734f, 0.03f, kInk);
    Paint(img, {0.18f, 0.0333f, 0.2896f, 0.1135f}, kBrass, 633);
    Label(img, "BLOW", 0.2348f, 0.0734f, 0.025f, kInk);
    Paint(img, {0, 0, 0.3425f, 0.0294f}, kSteel, 634);              // thin bar
    Paint(img, {0, 0.1174f, 0.1037f, 0.1761f}, kBrass, 635);         // centre fin
    Paint(img, {0.1076f, 0.1174f, 0.1892f, 0.1761f}, kInk, 636);     // regulator grip
    FillRectUv(img, 0.29f, 0.03f, 0.3f, 0.12f, kSteel);              // arm, crank, block and rod column
    Texel(img, 0.2975f, 0.0352f, kSteel);
    // Firehole doors: black plates with a brass rim and a peep slot.
    Paint(img, {0, 0.18f, 0.1491f, 0.3718f}, kInk, 637);
    Outline(img, {0, 0.2f, 0.1491f, 0.3718f}, kBrass, 2);
    FillRectUv(img, 0.03f, 0.29f, 0.1f, 0.3f, Rgb8(230, 120, 30));
    Paint(img, {0, 0.18f, 0.0724f, 0.2114f}, kBrass, 638);           // handle crank plate
    Texel(img, 0.3072f, 0.0352f, kDarkSteel);                        // rims, handle bar
    Texel(img, 0.3072f, 0.0431f, kInk);                              // handle grip
    Paint(img, {0.1526f, 0.18f, 0.3151f, 0.2622f}, kDarkSteel, 639); // carrier bar and its panel
    Paint(img, {0.1526f, 0.2661f, 0.3151f, 0.3483f}, kInk, 640);
    Paint(img, {0.1937f, 0.1174f, 0.3425f, 0.1761f}, kSteel, 641);   // shelf top
    // Floor boards along the cab (v), the hump and the sloping plate in steel.
    Paint(img, {0, 0.3738f, 0.1644f, 1}, kWood, 642);
    for (float u = 0.02f; u < 0.1644f; u += 0.0274f) FillRectUv(img, u, 0.3738f, u + 0.003f, 1, Shade(kWood, 0.55f));
    Paint(img, {0.1703f, 0.3523f, 0.3405f, 0.7417f}, kDarkSteel, 643);
    Paint(img, {0.1703f, 0.7441f, 0.3405f, 0.8496f}, kSteel, 644);
}

// --- cab001d, the furniture --------------------------------------------------------
void FurnitureAtlas(Image& img)
{
    FrontPlate(img, {0, 0, 0.6536f, 1}, 0, FRONT_HALF_X, 651);       // right front plate
    Paint(img, {0.6575f, 0, 0.8063f, 0.1252f}, kBrass, 652);         // small tilted plate
    Label(img, "BRAKE", 0.7319f, 0.0626f, 0.035f, kInk);
    // Cushions and backrests: buttoned leather.
    Paint(img, {0.8121f, 0.0176f, 1, 0.2055f}, kLeather, 653, 0.3f);
    for (float u = 0.84f; u < 1; u += 0.045f)
        for (float v = 0.04f; v < 0.2f; v += 0.045f) FillDisc(img, u * img.width, v * img.height, 1.5f, Shade(kLeather, 0.5f));
    FillRectUv(img, 0.9472f, 0.0039f, 0.9628f, 0.0117f, Shade(kLeather, 0.7f));  // cushion and backrest edges
    Texel(img, 0.9765f, 0.0078f, kDarkSteel);                       // pedestals
    Texel(img, 0.9941f, 0.0078f, kSteel);                           // seat frames
    // The capped cylinder: copper mantle, brass collar, tab and top.
    Paint(img, {0.6582f, 0.2109f, 1, 0.4512f}, kCopper, 654);
    FillRectUv(img, 0.6582f, 0.127f, 0.8047f, 0.135f, kBrass);
    Paint(img, {0.6542f, 0.1348f, 0.7695f, 0.1953f}, kBrass, 655);
}

// --- cabgen1, the dial atlas -------------------------------------------------------------
// A scale on a dial at (cx, cy) pixels: from needle angle `from` to `to`
// (radians from straight up, counter-clockwise), `majors` divisions with
// labels, `minors` ticks between them, at radius r.
struct Scale {
    float from, to;
    int majors, minors;
    float labelStep;  // label of major i is i x labelStep
    float r;          // outer tick radius, pixels
    bool labelsInside;
};
void DrawScale(Image& img, float cx, float cy, const Scale& s, const Rgba& ink)
{
    const int ticks = s.majors * s.minors;
    for (int i = 0; i <= ticks; ++i) {
        const float a = s.from + (s.to - s.from) * i / ticks;
        const float dx = -std::sin(a), dy = -std::cos(a);  // image y runs down
        const bool major = i % s.minors == 0;
        const float r0 = s.r - (major ? 0.16f : 0.09f) * s.r;
        DrawLine(img, cx + r0 * dx, cy + r0 * dy, cx + s.r * dx, cy + s.r * dy, major ? 2.5f : 1.2f, ink);
        if (major) {
            const int value = int(std::lround(i / s.minors * s.labelStep));
            const std::string text = std::to_string(value);
            const float th = s.r * 0.16f, tr = s.labelsInside ? s.r * 0.68f : s.r * 1.18f;
            DrawText(img, text, cx + tr * dx - TextWidth(text, th) / 2, cy + tr * dy + th / 2, th, 1.6f, ink);
        }
    }
}
void DialBlank(Image& img, float cx, float cy)
{
    FillDisc(img, cx, cy, 127, Rgb8(150, 120, 60));
    FillDisc(img, cx, cy, 120, kDialFace);
}

// Needle angles of the cab's gauges at their scale ends (radians from up).
constexpr float SCALE_START = 2.3562f;                  // lower left, reading 0
constexpr float FULL_SWEEP = 4.7124f;                   // three quarters of a turn
constexpr float PIPE_LOW = 2.9322f, PIPE_HIGH = 1.0472f;        // train pipe, bottom up the left
constexpr float CHAMBER_LOW = -2.9022f, CHAMBER_HIGH = -0.4289f;  // chamber, bottom up the right

Image Cabgen1()
{
    Image img(512, 512, Rgb8(20, 20, 20));
    // Fourth gauge (upper left): 0..2000 kPa with a red mark at 1400.
    float cx = 128, cy = 128;
    DialBlank(img, cx, cy);
    DrawScale(img, cx, cy, {SCALE_START, SCALE_START - FULL_SWEEP, 10, 5, 200, 110, true}, kInk);
    const float red = SCALE_START - FULL_SWEEP * 1400 / 2000;
    DrawLine(img, cx - 80 * std::sin(red), cy - 80 * std::cos(red), cx - 112 * std::sin(red), cy - 112 * std::cos(red), 5,
             kRed);
    Label(img, "KPA", 0.25f, 0.36f, 0.025f, kInk);
    FillDisc(img, cx, cy, 7, kInk);
    // Load gauge (upper right): outer 0..20 x 100 kPa, inner 0..300 psi.
    cx = 384;
    DialBlank(img, cx, cy);
    DrawScale(img, cx, cy, {SCALE_START, SCALE_START - FULL_SWEEP, 10, 4, 2, 112, true}, kInk);
    DrawScale(img, cx, cy, {SCALE_START, SCALE_START - FULL_SWEEP, 6, 5, 50, 62, true}, kRed);
    FillDisc(img, cx, cy, 7, kInk);
    // Duplex vacuum gauge (lower left): 0..30 inches up each side from the
    // bottom; train pipe on the left, chamber on the right, two hubs.
    cx = 128;
    cy = 384;
    DialBlank(img, cx, cy);
    DrawScale(img, cx, cy, {PIPE_LOW, PIPE_HIGH, 6, 5, 5, 112, true}, kInk);
    DrawScale(img, cx, cy, {CHAMBER_LOW, CHAMBER_HIGH, 6, 5, 5, 112, true}, kRed);
    Label(img, "VACUUM", 0.25f, 0.83f, 0.022f, kInk);
    FillDisc(img, cx - 3.5f, cy, 6, kInk);
    FillDisc(img, cx + 3.5f, cy, 6, kRed);
    // Stoker gauge (lower right): outer 0..1000 kPa, inner 0..150 psi.
    cx = 384;
    DialBlank(img, cx, cy);
    DrawScale(img, cx, cy, {SCALE_START, SCALE_START - FULL_SWEEP, 10, 5, 100, 112, true}, kInk);
    DrawScale(img, cx, cy, {SCALE_START, SCALE_START - FULL_SWEEP, 3, 5, 50, 62, true}, kRed);
    FillDisc(img, cx, cy, 7, kInk);
    return img;
}

// --- cabgen2, the fittings atlas ------------------------------------------------------------
void FireFrame(Image& img, int frame)
{
    const Box b{0.125f * frame, 0.7363f, 0.125f * frame + 0.125f, 0.8594f};
    for (int y = Py(img, b.v0); y <= Py(img, b.v1) && y < img.height; ++y)
        for (int x = Px(img, b.u0); x < Px(img, b.u1); ++x) {
            const float t = ((y + 0.5f) / img.height - b.v0) / (b.v1 - b.v0);  // 0 top, 1 bottom
            const float flame = Fbm(x * 0.09f, y * 0.05f - frame * 3.0f, 671 + frame, 4);
            const float heat = std::clamp(t * 1.2f + (flame - 0.5f) * 0.9f, 0.0f, 1.0f);
            img.At(x, y) = Mix(Rgb8(90, 16, 6), Rgb8(255, 214, 90), heat);
        }
}
// A valve handle picture: a spoked wheel in the box, open outside it.
void HandleWheel(Image& img, const Box& b, const Rgba& colour, int spokes)
{
    const float cx = (b.u0 + b.u1) / 2 * img.width, cy = (b.v0 + b.v1) / 2 * img.height;
    const float r = std::min(b.u1 - b.u0, b.v1 - b.v0) / 2 * std::min(img.width, img.height) - 1;
    CutOut(img, b, [](float, float) { return true; });
    FillRing(img, cx, cy, r * 0.72f, r, colour);
    for (int k = 0; k < spokes; ++k) {
        const float a = 2 * HALF_TURN_NEAREST * k / spokes;
        DrawLine(img, cx, cy, cx + r * 0.8f * std::cos(a), cy + r * 0.8f * std::sin(a), std::max(1.5f, r * 0.2f), colour);
    }
    FillDisc(img, cx, cy, r * 0.25f, Shade(colour, 0.7f));
}

void Cabgen2(Image& img)
{
    // Speed gauge case front: brass octagon round a see-through window.
    Paint(img, {0, 0, 0.5f, 0.5f}, kBrass, 661);
    CutOut(img, {0, 0, 0.5f, 0.5f}, [](float u, float v) { return std::hypot(u - 0.25f, v - 0.25f) < 0.205f; });
    Texel(img, 0.0078f, 0.0078f, Shade(kBrass, 0.7f));                  // case side
    Texel(img, 0.0f, 0.0f, kDarkSteel);                                  // reverser parts
    // Speed dial: 0..75 mph over three quarters of a turn.
    Paint(img, {0.5f, 0, 1, 0.5f}, kDialFace, 662, 0.04f);
    DrawScale(img, 0.75f * img.width, 0.25f * img.height,
              {SCALE_START, SCALE_START - 0.0628318f * 70, 7, 5, 10, 0.2f * img.width, true}, kInk);
    Label(img, "MPH", 0.75f, 0.36f, 0.025f, kInk);
    FillDisc(img, 0.75f * img.width, 0.25f * img.height, 0.012f * img.width, kInk);
    Texel(img, 0.5059f, 0.0059f, kInk);                                  // needles
    // Bezel strips, the glow ramp and the fire.
    Paint(img, {0.1f, 0.7168f, 0.73f, 0.7246f}, kBrass, 663);
    for (int x = 0; x < img.width; ++x) {
        const float t = (x + 0.5f) / img.width;
        Rgba glow = Mix(Rgb8(120, 20, 0), Rgb8(255, 190, 60), t);
        glow.a = 0.25f + 0.45f * t;
        for (int y = Py(img, 0.7285f); y <= Py(img, 0.7325f); ++y) img.At(x, y) = glow;
    }
    for (int k = 0; k < 4; ++k) FireFrame(img, k);
    // Water gauge: the level strip (water below u 0.8282), mountings, guard.
    for (int y = Py(img, 0.8955f); y <= Py(img, 0.9092f); ++y)
        for (int x = Px(img, 0.6563f); x < img.width; ++x) {
            const bool water = (x + 0.5f) / img.width > 0.8282f;
            img.At(x, y) = water ? Rgba{0.3f, 0.45f, 0.5f, 0.85f} : Rgba{0.85f, 0.9f, 0.92f, 0.35f};
        }
    Paint(img, {0.7674f, 0.7363f, 1, 0.8887f}, kBrass, 664);
    Paint(img, {0.6563f, 0.7383f, 0.7657f, 0.8867f}, kBrass, 665);
    CutOut(img, {0.6663f, 0.7483f, 0.7557f, 0.8767f}, [](float u, float) {
        return std::fmod(u * 100, 1.2f) > 0.5f;  // slots between the guard's bars
    });
    // Reverser quadrant rim with its notches; hand wheel ramp; spindles.
    Paint(img, {0.4316f, 0.9151f, 0.9998f, 1}, kSteel, 666);
    for (int i = 0; i <= 24; ++i) {
        const float u = 0.4316f + (0.9998f - 0.4316f) * i / 24;
        FillRectUv(img, u, 0.9151f, u + 0.004f, 0.95f, kDarkSteel);
    }
    for (int x = Px(img, 0.502f); x <= Px(img, 0.6523f); ++x) {
        const float t = ((x + 0.5f) / img.width - 0.502f) / (0.6523f - 0.502f);
        for (int y = Py(img, 0.7363f); y <= Py(img, 0.7403f); ++y) img.At(x, y) = Mix(kDarkSteel, kRed, t);
    }
    FillRectUv(img, 0.4197f, 0.9842f, 0.4297f, 1, kBrass);
    // Valve handles, back and front of kinds A to E, and F; the loco brake.
    const float kinds[5][2] = {{0.001f, 0.0773f}, {0.0773f, 0.1458f}, {0.1478f, 0.2124f}, {0.2163f, 0.3004f},
                               {0.3014f, 0.3699f}};
    const Rgba handle[5] = {kRed, kBrass, kRed, kBrass, kDarkSteel};
    for (int k = 0; k < 5; ++k) {
        HandleWheel(img, {kinds[k][0], 0.862f, kinds[k][1], 0.9305f}, handle[k], 4 + k % 2);
        HandleWheel(img, {kinds[k][0], 0.9305f, kinds[k][1], 0.999f}, Shade(handle[k], 0.6f), 4 + k % 2);
    }
    HandleWheel(img, {0.501f, 0.7426f, 0.6125f, 0.8268f}, kRed, 6);
    HandleWheel(img, {0.501f, 0.8268f, 0.6125f, 0.9109f}, Shade(kRed, 0.6f), 6);
    Paint(img, {0.3718f, 0.865f, 0.499f, 0.91f}, kDarkSteel, 667);
    FillDisc(img, 0.48f * img.width, 0.8875f * img.height, 0.01f * img.width, kBrass);
    Texel(img, 0.4266f, 0.9804f, kRed);                                  // train-brake handle
    Texel(img, 0.4266f, 0.9726f, Shade(kRed, 0.6f));
}

}  // namespace

void PaintCab001Atlas(Image& img, int atlas)
{
    switch (atlas) {
    case 0: ShellAtlas(img); break;
    case 1: BackheadAtlas(img); break;
    case 2: FittingsAtlas(img); break;
    case 3: FurnitureAtlas(img); break;
    default: break;
    }
}

Image MakeCab001DialAtlas() { return Cabgen1(); }

void PaintCab001Fittings(Image& img) { Cabgen2(img); }
