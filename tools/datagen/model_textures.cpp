// Textures of the models: locomotives, rolling stock, cabs, lineside objects,
// trees, flora and landmarks.
//
// Trees, flora, the tree shadow, the landmark grounds and the steam cab's
// dial atlas are drawn in full.  The atlases whose regions the vehicle, cab
// and object models fix part by part start as clean painted placeholders in
// each model's colours, to be laid out region by region with those models.
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>
#include <string>

#include "core/angles.h"
#include "tools/datagen/datagen.h"

namespace {


float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// A painted surface: base colour, gentle mottling and faint panel seams.
Image Painted(int w, int h, const Rgba& base, int seed, int panels)
{
    Image img(w, h);
    FillByUv(img, [&](float u, float v) {
        float n = Fbm(u * 8, v * 8, seed, 4, 8, 8);
        Rgba c = Shade(base, 0.85f + 0.3f * n);
        float su = std::fabs(std::fmod(u * panels, 1.0f) - 0.5f), sv = std::fabs(std::fmod(v * panels, 1.0f) - 0.5f);
        if (std::max(su, sv) > 0.485f) c = Shade(c, 0.75f);
        return c;
    });
    return img;
}

// Ground shadows take one texel of their model's atlas: dark and
// translucent there (a few texels, so filtering keeps to it).
const Rgba kShadow = Rgba{0.02f, 0.03f, 0.02f, 0.45f};

void ShadowTexel(Image& img, float u, float v)
{
    int cx = int(u * img.width), cy = int(v * img.height);
    for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.At(x, y) = kShadow;
}

// --- trees -------------------------------------------------------------------
// Billboards use the whole picture; the alpha test keeps texels above 144 or
// 176, so crowns are cut out with full alpha and the rest is transparent.
// Pictures 1 to 6 go on quads twice as wide as high (broad trees, groups,
// scrub); pictures 7 to 12 on quads twice as high as wide (single trees).

// One crown: a blob of foliage with a ragged edge, lit from the upper left.
// (cx, cy) centre and (rx, ry) radii in pixels; `cone` > 0 narrows it upward
// into a conifer with tiers of branches.
struct Crown {
    float cx, cy, rx, ry;
    float cone;
};

void DrawCrown(Image& img, const Crown& c, const Rgba& leaf, int seed)
{
    for (int y = int(c.cy - c.ry - 2); y <= int(c.cy + c.ry + 2); ++y)
        for (int x = int(c.cx - c.rx - 2); x <= int(c.cx + c.rx + 2); ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            float dx = (x + 0.5f - c.cx) / c.rx, dy = (y + 0.5f - c.cy) / c.ry; // -1..1
            float rough = Fbm(x / 7.0f, y / 7.0f, seed, 4);
            float reach;
            if (c.cone > 0) {
                float t = Clamp01((dy + 1) / 2);                          // 0 top, 1 bottom
                float tiers = 0.82f + 0.18f * std::fabs(std::sin(t * 5.5f * HALF_TURN_NEAREST));
                reach = t * tiers - std::fabs(dx);
            } else {
                reach = 1 - std::sqrt(dx * dx + dy * dy);
            }
            float edge = reach + 0.28f * (rough - 0.5f);
            if (edge <= 0) continue;
            float light = 0.7f + 0.5f * Clamp01(0.4f - 0.5f * dx - 0.6f * dy) + 0.3f * (rough - 0.5f);
            float speckle = Hash01(x / 2, y / 2, seed + 1);
            Rgba p = Shade(leaf, light * (0.82f + 0.3f * speckle));
            BlendPixel(img, x, y, Rgba{p.r, p.g, p.b, 1}, Clamp01(edge * std::min(c.rx, c.ry) * 0.5f));
        }
}

void DrawTrunk(Image& img, float x, float top, float bottom, float width, const Rgba& bark)
{
    FillRect(img, x - width / 2, top, x + width / 2, bottom, bark);
}

// Pictures made of one trunk and one crown: the trunk's top and width, the
// crown, its colour.
struct SingleTree {
    int picture;
    float trunkTop, trunkWidth;
    Crown crown;
    Rgba leaf;
};

const SingleTree kSingleTrees[] = {
    {1, 60, 10, {128, 56, 118, 52, 0}, Rgb8(64, 96, 40)},   // broad oak
    {6, 70, 9, {128, 60, 96, 58, 0}, Rgb8(88, 110, 46)},    // broad round tree
    {7, 150, 9, {64, 100, 60, 96, 0}, Rgb8(62, 96, 40)},    // tall broadleaf
    {8, 200, 7, {64, 116, 60, 112, 1}, Rgb8(38, 70, 44)},   // conifer
    {9, 210, 6, {64, 120, 40, 116, 1}, Rgb8(30, 58, 38)},   // narrow dark conifer
    {10, 160, 8, {64, 110, 62, 86, 0}, Rgb8(104, 122, 52)}, // light broadleaf
    {11, 200, 6, {64, 112, 26, 108, 0}, Rgb8(74, 106, 46)}, // poplar
};

// Pictures of several crowns, drawn in order (back to front).
struct GroupCrown {
    int picture;
    float trunkWidth; // 0: no trunk shows
    Crown crown;
    Rgba leaf;
    int seedOffset;
};

const GroupCrown kGroupCrowns[] = {
    {2, 6, {70, 62, 56, 56, 0}, Rgb8(72, 104, 44), 0},  {2, 7, {184, 58, 62, 56, 0}, Rgb8(60, 92, 40), 7},
    {2, 0, {128, 78, 48, 44, 0}, Rgb8(80, 110, 48), 9}, {4, 0, {128, 90, 124, 36, 0}, Rgb8(58, 88, 42), 0},
    {4, 0, {70, 80, 60, 40, 0}, Rgb8(66, 96, 44), 3},   {4, 0, {190, 82, 62, 40, 0}, Rgb8(62, 92, 42), 5},
};

Image TreePicture(int n)
{
    const Rgba bark = Rgb8(70, 54, 40), birch = Rgb8(214, 210, 198);
    int seed = 500 + n;
    bool wide = n <= 6;
    Image img(wide ? 256 : 128, wide ? 128 : 256, Rgba{0.3f, 0.4f, 0.2f, 0});
    for (const SingleTree& t : kSingleTrees)
        if (t.picture == n) {
            DrawTrunk(img, t.crown.cx, t.trunkTop, float(img.height), t.trunkWidth, bark);
            DrawCrown(img, t.crown, t.leaf, seed);
            return img;
        }
    switch (n) {
    case 2: // group of three
    case 4: // hedge
        for (const GroupCrown& g : kGroupCrowns) {
            if (g.picture != n) continue;
            if (g.trunkWidth > 0) DrawTrunk(img, g.crown.cx, g.crown.cy + 6, float(img.height), g.trunkWidth, bark);
            DrawCrown(img, g.crown, g.leaf, seed + g.seedOffset);
        }
        break;
    case 3: // low scrub
        for (int k = 0; k < 5; ++k)
            DrawCrown(img, {28.0f + 50 * k, 100.0f - 8 * (k % 2), 34, 28, 0}, Rgb8(96, 104, 56), seed + k);
        break;
    case 5: // dry shrubs
        for (int k = 0; k < 4; ++k)
            DrawCrown(img, {36.0f + 62 * k, 96.0f, 36, 32, 0}, Rgb8(132, 126, 66), seed + k);
        break;
    case 12: // birch
        DrawTrunk(img, 64, 90, 256, 6, birch);
        for (int k = 0; k < 8; ++k) FillRect(img, 61, 120.0f + 16 * k, 67, 123.0f + 16 * k, Rgb8(40, 36, 32));
        DrawCrown(img, {64, 86, 52, 80, 0}, Rgb8(112, 138, 62), seed);
        break;
    default: throw std::logic_error("no tree picture " + std::to_string(n));
    }
    return img;
}

// Flora bands.  The small band stands about 109 m wide and 14 m high, the
// large one twice that; both pictures are 8 : 1 like their quads, so a texel
// is as wide as it is high and the crowns keep their shape.  The small band
// is a hedgerow: a dense hedge about 5 m high with a few hedgerow trees
// above it; the large one is a wood's edge: tall broadleaf and conifer
// crowns behind lower trees and scrub.  The alpha test keeps texels above
// 176, so crowns are cut out; around them the texels hold a dark leaf
// colour, not black, so filtering does not rim the cut edge with black.
struct FloraCrown {
    float x;      // centre across the band, 0..1
    float top;    // top of the crown, 0 (top of the band) .. 1 (ground)
    float width;  // crown width, as a share of the band's height
    bool conifer;
    float shade;  // leaf colour factor: the back row stands darker
};

void DrawFloraCrown(Image& img, const FloraCrown& f, const Rgba& leaf, int seed)
{
    const float h = float(img.height);
    const float rx = f.width * h / 2, ry = f.conifer ? (1 - f.top) * h * 0.6f : rx * 0.9f;
    const float cy = f.top * h + ry, cx = f.x * img.width;
    const float trunkTop = f.conifer ? cy + ry * 0.6f : cy + ry * 0.5f;
    if (trunkTop < h) DrawTrunk(img, cx, trunkTop, h, std::max(2.0f, rx * 0.14f), Rgb8(62, 50, 40));
    DrawCrown(img, {cx, cy, rx, ry, f.conifer ? 1.0f : 0.0f}, Shade(leaf, f.shade), seed);
}

// Scrub along the foot: overlapping low crowns over a solid dark base, so
// the band meets the ground without gaps.  `height` is its top, as a share
// of the band's height from the ground.
void DrawUndergrowth(Image& img, float height, const Rgba& leaf, int seed)
{
    const float h = float(img.height), w = float(img.width);
    FillRect(img, 0, h * (1 - height * 0.45f), w, h, Shade(leaf, 0.55f));
    const float step = height * h * 0.45f;
    for (int k = 0; float(k) * step < w + step; ++k) {
        const float r = step * (0.9f + 0.5f * Hash01(k, 1, seed));
        const float top = h * (1 - height * (0.75f + 0.35f * Hash01(k, 2, seed)));
        const Rgba c = Shade(leaf, 0.75f + 0.3f * Hash01(k, 3, seed));
        DrawCrown(img, {float(k) * step, top + r, r * 1.1f, r, 0}, c, seed + k);
    }
}

Image Hedgerow(int seed)
{
    const Rgba leaf = Rgb8(70, 98, 42);
    Image img(512, 64, Rgba{0.16f, 0.22f, 0.1f, 0});
    // Hedgerow trees, one every 20 m or so, some gaps.
    for (int k = 0; k < 6; ++k) {
        if (Hash01(k, 4, seed) < 0.2f) continue;
        const float x = (k + 0.25f + 0.5f * Hash01(k, 5, seed)) / 6;
        const FloraCrown crown{x, 0.02f + 0.2f * Hash01(k, 6, seed), 0.6f + 0.3f * Hash01(k, 7, seed),
                               Hash01(k, 8, seed) < 0.15f, 0.85f + 0.2f * Hash01(k, 9, seed)};
        DrawFloraCrown(img, crown, leaf, seed + 10 * k);
    }
    DrawUndergrowth(img, 0.4f, Rgb8(84, 104, 48), seed + 100);
    return img;
}

Image TreeLine(int seed)
{
    const Rgba leaf = Rgb8(62, 92, 42), conifer = Rgb8(36, 66, 42);
    Image img(1024, 128, Rgba{0.14f, 0.2f, 0.1f, 0});
    // Back row: the tallest crowns, in shade.
    for (int k = 0; k < 16; ++k) {
        const bool pine = Hash01(k, 1, seed) < 0.35f;
        const FloraCrown crown{(k + Hash01(k, 2, seed)) / 16, 0.02f + 0.25f * Hash01(k, 3, seed),
                               pine ? 0.38f : 0.55f + 0.25f * Hash01(k, 4, seed), pine,
                               0.7f + 0.15f * Hash01(k, 5, seed)};
        DrawFloraCrown(img, crown, pine ? conifer : leaf, seed + 10 * k);
    }
    // Front row: younger trees, lit.
    for (int k = 0; k < 12; ++k) {
        if (Hash01(k, 6, seed) < 0.25f) continue;
        const FloraCrown crown{(k + Hash01(k, 7, seed)) / 12, 0.3f + 0.2f * Hash01(k, 8, seed),
                               0.35f + 0.2f * Hash01(k, 9, seed), false, 0.95f + 0.2f * Hash01(k, 10, seed)};
        DrawFloraCrown(img, crown, Rgb8(78, 108, 48), seed + 500 + 10 * k);
    }
    DrawUndergrowth(img, 0.3f, Rgb8(88, 106, 52), seed + 1000);
    return img;
}

// The tree shadow patch: a soft dark blot, transparent at the border (the
// patch is drawn with border addressing).
Image TreeShadow()
{
    Image img(128, 128, Rgba{0, 0, 0, 0});
    FillByUv(img, [](float u, float v) {
        float dx = u - 0.5f, dy = v - 0.5f;
        float r = std::sqrt(dx * dx + dy * dy) * 2;
        float n = Fbm(u * 6, v * 6, 101, 4);
        float a = Clamp01((0.85f + 0.3f * (n - 0.5f) - r) * 4) * 0.55f;
        return Rgba{0.03f, 0.05f, 0.02f, a};
    });
    return img;
}

// Landmark grounds: grass and scrub seen from afar, and a rock face.
Image HillGround(int seed, const Rgba& grass, const Rgba& scrub)
{
    Image img(512, 512);
    FillByUv(img, [&](float u, float v) {
        float n = Fbm(u * 8, v * 8, seed, 5, 8, 8);
        float patches = Fbm(u * 4, v * 4, seed + 9, 3, 4, 4);
        Rgba c = Mix(Shade(grass, 0.85f + 0.3f * n), scrub, Clamp01((patches - 0.55f) * 5));
        return Shade(c, 0.92f + 0.16f * Hash01(int(u * 512), int(v * 512), seed));
    });
    return img;
}

Image RockFace()
{
    Image img(512, 256);
    FillByUv(img, [](float u, float v) {
        float strata = std::sin(v * 40 + 6 * Fbm(u * 4, v * 2, 111, 4, 4, 2));
        float n = Fbm(u * 10, v * 5, 113, 5, 10, 5);
        Rgba c = Mix(Rgb8(118, 108, 96), Rgb8(168, 158, 142), n);
        return Shade(c, 0.85f + 0.12f * strata);
    });
    return img;
}

} // namespace

// Window areas of the cab pictures.  A pane keeps a frame of `frame` texels
// in the surrounding colour; inside it is glass of the given alpha (0: an
// opening that the alpha test drops; a little more: a tint that the cabs'
// glass passes draw blended).
void Pane(Image& img, float u0, float v0, float u1, float v1, float alpha, int frame)
{
    int x0 = int(u0 * img.width) + frame, x1 = int(u1 * img.width) - frame;
    int y0 = int(v0 * img.height) + frame, y1 = int(v1 * img.height) - frame;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            float sheen = 0.08f * Clamp01(1 - std::fabs(float(x - x0) / std::max(1, x1 - x0) - float(y - y0) / std::max(1, y1 - y0)) * 4);
            img.At(x, y) = Rgba{0.62f + sheen, 0.7f + sheen, 0.74f + sheen, alpha};
        }
}

void MakeCabTextures(DataSet& set)
{
    AddBitmap(set, "cabgen1", MakeCab001DialAtlas());
    // Steam cab fittings: the side glass panes (0..1; 0.5..0.7129) tinted,
    // the rest as the steam cab maps it.
    Image fittings = Painted(512, 512, Rgb8(120, 96, 60), 201, 4);
    Pane(fittings, 0, 0.5f, 1, 0.7129f, 0.3f, 0);
    PaintCab001Fittings(fittings);
    AddTexture(set, "cabgen2", fittings, TextureFile::PngWithAlpha);
    AddBitmap(set, "cabgen3", MakeCab101Instruments());
    AddTexture(set, "cabgen4", MakeCab101Stand(), TextureFile::PngWithAlpha);
    AddBitmap(set, "cabgen5", MakeCab101Furniture());

    // The steam cab's four atlases; the shell and the two front plates
    // (cab001c, cab001d) are cut out for the alpha test.
    const char* steamCab[4] = {"cab001a", "cab001b", "cab001c", "cab001d"};
    for (int i = 0; i < 4; ++i) {
        Image img = Painted(512, 512, Rgb8(112, 82, 56), 210 + i, 4);
        PaintCab001Atlas(img, i);
        AddTexture(set, steamCab[i], img, i == 1 ? TextureFile::Png : TextureFile::PngWithAlpha);
    }

    Image dieselShell = Painted(512, 512, Rgb8(118, 124, 120), 215, 4);
    PaintCab101Shell(dieselShell);
    AddTexture(set, "cab101a", dieselShell, TextureFile::PngWithAlpha);
}

// A wheel picture filling the square region u0..u1, v0..v1 (either order):
// transparent outside the wheel, which reaches `reach` of the half side,
// with a tyre, a hub and `spokes` spokes (0: a plain disc) and, for a driven
// wheel, a crank boss and balance weight.  Between the spokes it is open,
// so the alpha test cuts the wheel out.
struct WheelPicture {
    float u0, v0, u1, v1;
    float reach;   // disc radius / half side
    int spokes;    // 0: plain disc
    bool driven;
};

void DrawWheel(Image& img, const WheelPicture& w, const Rgba& paint)
{
    float x0 = std::min(w.u0, w.u1) * img.width, x1 = std::max(w.u0, w.u1) * img.width;
    float y0 = std::min(w.v0, w.v1) * img.height, y1 = std::max(w.v0, w.v1) * img.height;
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, half = std::min(x1 - x0, y1 - y0) / 2;
    float r = half * w.reach;
    const Rgba steel = Rgb8(150, 150, 146), dark = Shade(paint, 0.6f);
    for (int y = int(y0); y < int(std::ceil(y1)); ++y)
        for (int x = int(x0); x < int(std::ceil(x1)); ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.At(x, y) = Rgba{paint.r, paint.g, paint.b, 0};
    FillRing(img, cx, cy, r * 0.86f, r, steel);                  // tyre
    FillRing(img, cx, cy, r * 0.78f, r * 0.87f, paint);          // rim
    if (w.spokes == 0) {
        FillDisc(img, cx, cy, r * 0.8f, paint);
        FillRing(img, cx, cy, r * 0.45f, r * 0.5f, dark);
    } else {
        for (int k = 0; k < w.spokes; ++k) {
            float a = 2 * HALF_TURN_NEAREST * k / w.spokes;
            DrawLine(img, cx + r * 0.2f * std::cos(a), cy + r * 0.2f * std::sin(a), cx + r * 0.8f * std::cos(a),
                     cy + r * 0.8f * std::sin(a), std::max(1.5f, r * 0.09f), paint);
        }
    }
    FillDisc(img, cx, cy, r * 0.24f, paint);                     // hub
    FillDisc(img, cx, cy, r * 0.1f, steel);                      // axle end
    if (w.driven) {
        // Balance weight opposite the crank, crank boss on the crank side.
        std::vector<float> weight;
        for (int k = 0; k <= 8; ++k) {
            float a = HALF_TURN_NEAREST * 0.25f + HALF_TURN_NEAREST * 0.5f * k / 8;
            weight.push_back(cx + r * 0.8f * std::cos(a));
            weight.push_back(cy + r * 0.8f * std::sin(a));
        }
        for (int k = 8; k >= 0; --k) {
            float a = HALF_TURN_NEAREST * 0.25f + HALF_TURN_NEAREST * 0.5f * k / 8;
            weight.push_back(cx + r * 0.45f * std::cos(a));
            weight.push_back(cy + r * 0.45f * std::sin(a));
        }
        FillPolygon(img, weight, paint);
        FillDisc(img, cx, cy - r * 0.5f, r * 0.16f, dark);
        FillDisc(img, cx, cy - r * 0.5f, r * 0.07f, steel);
    }
}

// The rolling-stock wheel regions of the common slots (outer face, inner
// face, plain wheel), by model group.
struct StockWheels {
    float outerU0, outerU1, innerU0, innerU1, plainU0, plainU1, vTop, vBottom;
    float shadowU, shadowV; // the ground shadow's texel
};
const StockWheels kShortStockWheels = {0, 0.125f, 0.25f, 0.375f, 0.125f, 0.25f, 0.875f, 1, 0.9766f, 0.9922f}; // 1, 4, 5
const StockWheels kTallStockWheels = {0, 0.125f, 0.25f, 0.375f, 0.125f, 0.25f, 0.75f, 1, 0.9766f, 0.9844f};   // 2, 3
const StockWheels kLongStockWheels = {0.7959f, 0.8574f, 0.9209f, 0.9824f, 0.8584f, 0.9199f,
                                      0.6738f, 0.7969f, 0.996f, 0.9766f};                          // 6, 7

void DrawStockWheels(Image& img, const StockWheels& w, const Rgba& paint)
{
    // Tread radius 0.0434 on a face of half side 0.0444; the inner face
    // takes in the flange (0.0489 of 0.0489).
    DrawWheel(img, {w.outerU0, w.vTop, w.outerU1, w.vBottom, 0.977f, 0, false}, paint);
    DrawWheel(img, {w.innerU0, w.vTop, w.innerU1, w.vBottom, 1.0f, 0, false}, paint);
    DrawWheel(img, {w.plainU0, w.vTop, w.plainU1, w.vBottom, 1.0f, 0, false}, paint);
    ShadowTexel(img, w.shadowU, w.shadowV);
}

void MakeVehicleTextures(DataSet& set)
{
    // The steam locomotive's atlases; loco001d carries its wheels: coupled
    // (outer 0..0.25, driven outer 0.25..0.5, inner faces 0.5..0.75 and
    // 0.75..1, all v 0..0.25) and bogie and truck wheels (outer 0..0.125,
    // inner 0.125..0.25, v 0.25..0.375).
    const Rgba steamColours[4] = {Rgb8(34, 52, 40), Rgb8(30, 30, 32), Rgb8(48, 40, 36), Rgb8(40, 36, 34)};
    const char* steam[4] = {"loco001a", "loco001b", "loco001c", "loco001d"};
    const Rgba wheelPaint = Rgb8(36, 56, 42);
    for (int i = 0; i < 4; ++i) {
        Image img = Painted(512, 512, steamColours[i], 301 + i, 8);
        PaintLoco001Atlas(img, i);
        bool wheels = i == 3;
        if (wheels) {
            DrawWheel(img, {0, 0, 0.25f, 0.25f, 0.987f, 16, false}, wheelPaint);
            DrawWheel(img, {0.25f, 0, 0.5f, 0.25f, 0.987f, 16, true}, wheelPaint);
            DrawWheel(img, {0.5f, 0, 0.75f, 0.25f, 1.0f, 16, false}, wheelPaint);
            DrawWheel(img, {0.75f, 0, 1, 0.25f, 1.0f, 16, true}, wheelPaint);
            DrawWheel(img, {0, 0.25f, 0.125f, 0.375f, 0.975f, 10, false}, wheelPaint);
            DrawWheel(img, {0.125f, 0.25f, 0.25f, 0.375f, 0.98f, 10, false}, wheelPaint);
        }
        if (i == 0) ShadowTexel(img, 0.0859f, 0.0078f); // boiler unit
        if (wheels) ShadowTexel(img, 0.9102f, 0.2578f); // engine units
        // Alpha for the boiler unit's shadow texel (a), the cab's open side
        // windows (b) and the wheels (d).
        const bool alpha = i != 2;
        AddTexture(set, steam[i], img, alpha ? TextureFile::PngWithAlpha : TextureFile::Png);
    }
    // The diesel: wheel outer face u 0.7959..0.8574 and inner face (with the
    // flange) 0.9209..0.9824, v 0.6738..0.7969, twice as high as wide in u,
    // so the picture is twice as wide as high; 512 rows keep the flat colours
    // of the right-most column (0.002 apart in v) on texels of their own.
    Image diesel(1024, 512);
    PaintLoco101Atlas(diesel);
    DrawWheel(diesel, {0.7959f, 0.6738f, 0.8574f, 0.7969f, 0.982f, 0, false}, Rgb8(40, 38, 36));
    DrawWheel(diesel, {0.9209f, 0.6738f, 0.9824f, 0.7969f, 1.0f, 0, false}, Rgb8(40, 38, 36));
    ShadowTexel(diesel, 0.9961f, 0.0215f);
    AddTexture(set, "Loco101a", diesel, TextureFile::PngWithAlpha);

    struct Stock {
        Rgba colour;
        const StockWheels* wheels;
        int width, height; // texels, so that the wheel regions are square
    };
    const Stock stock[7] = {
        {Rgb8(104, 78, 56), &kShortStockWheels, 256, 256}, {Rgb8(92, 96, 98), &kTallStockWheels, 512, 256},
        {Rgb8(112, 64, 44), &kTallStockWheels, 512, 256},  {Rgb8(86, 48, 40), &kShortStockWheels, 256, 256},
        {Rgb8(40, 40, 44), &kShortStockWheels, 256, 256},  {Rgb8(92, 40, 36), &kLongStockWheels, 512, 256},
        {Rgb8(96, 44, 40), &kLongStockWheels, 512, 256},
    };
    for (int i = 0; i < 7; ++i) {
        Image img = Painted(stock[i].width, stock[i].height, stock[i].colour, 321 + i, 8);
        PaintStockAtlas(img, i + 1);
        DrawStockWheels(img, *stock[i].wheels, Rgb8(44, 40, 38));
        AddTexture(set, "stoc00" + std::to_string(i + 1), img, TextureFile::PngWithAlpha);
    }
}

// --- lineside object atlases -------------------------------------------------

// Paints the rectangle u0..u1, v0..v1 from a shader of the position (s, t)
// inside it (0..1 each) and the texel.
void PaintRegion(Image& img, float u0, float v0, float u1, float v1,
                 const std::function<Rgba(float s, float t, int x, int y)>& shader)
{
    int x0 = int(u0 * img.width), x1 = int(std::ceil(u1 * img.width));
    int y0 = int(v0 * img.height), y1 = int(std::ceil(v1 * img.height));
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
            img.At(x, y) = shader((x + 0.5f - x0) / std::max(1, x1 - x0), (y + 0.5f - y0) / std::max(1, y1 - y0), x, y);
}

void FillRegion(Image& img, float u0, float v0, float u1, float v1, const Rgba& colour)
{
    PaintRegion(img, u0, v0, u1, v1, [&](float, float, int, int) { return colour; });
}

// A single-texel colour: the two texels on each side of the sample point in
// u and v, so bilinear filtering at the point sees only this colour.
void SingleTexel(Image& img, float u, float v, const Rgba& colour)
{
    int cx = int(std::floor(u * img.width - 0.5f)), cy = int(std::floor(v * img.height - 0.5f));
    for (int y = cy; y <= cy + 1; ++y)
        for (int x = cx; x <= cx + 1; ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.At(x, y) = colour;
}

Rgba Brick(int x, int y, const Rgba& brick, int seed)
{
    int row = y / 6, col = (x + (row % 2) * 6) / 12;
    bool mortar = y % 6 == 0 || (x + (row % 2) * 6) % 12 == 0;
    if (mortar) return Rgb8(150, 144, 132);
    return Shade(brick, 0.8f + 0.35f * Hash01(col, row, seed));
}

Rgba Planks(float across, int x, int y, const Rgba& wood, int seed, int planks)
{
    int k = int(across * planks);
    float grain = Fbm(x / 40.0f, y / 3.0f, seed + k, 3);
    Rgba c = Shade(wood, 0.8f + 0.3f * Hash01(k, 1, seed) + 0.15f * (grain - 0.5f));
    float edge = std::fabs(std::fmod(across * planks, 1.0f) - 0.5f);
    return edge > 0.46f ? Shade(c, 0.6f) : c;
}

Rgba RivetedPlate(float s, float t, int x, int y, const Rgba& paint, int seed)
{
    Rgba c = Shade(paint, 0.88f + 0.2f * Fbm(x / 16.0f, y / 16.0f, seed, 3));
    float ps = std::fmod(s * 6, 1.0f), pt = std::fmod(t * 3, 1.0f);
    if (ps < 0.03f || pt < 0.05f) c = Shade(c, 0.7f);
    if ((ps > 0.06f && ps < 0.1f) && int(t * 60) % 3 == 0) c = Shade(c, 1.35f); // rivets
    return c;
}

// A ladder across s: two stiles and rungs, open between them.
Rgba Ladder(float s, float t, int rungs, const Rgba& steel)
{
    bool stile = s < 0.18f || s > 0.82f;
    bool rung = std::fmod(t * rungs, 1.0f) < 0.12f;
    return stile || rung ? steel : Rgba{steel.r, steel.g, steel.b, 0};
}

// "objects1": water tower, raised strips and corner pieces, turnout marker
// plates, buffer stops, huts (regions as the object meshes map them).
Image Objects1()
{
    Image img(512, 512, Rgb8(120, 118, 112));
    const Rgba steel = Rgb8(70, 72, 74), timber = Rgb8(118, 92, 64);
    PaintRegion(img, 0, 0, 0.291f, 1, [](float, float, int x, int y) { return Brick(x, y, Rgb8(128, 64, 48), 401); });
    PaintRegion(img, 0.293f, 0, 0.3262f, 1, [&](float s, float t, int, int) { return Ladder(s, t, 40, steel); });
    FillRegion(img, 0.3281f, 0, 0.4726f, 0.5f, kShadow);                       // shaft shadow
    PaintRegion(img, 0.5098f, 0, 1, 0.1973f, [](float s, float t, int x, int y) {
        return RivetedPlate(s, t, x, y, Rgb8(92, 58, 46), 402);                 // tank sides
    });
    PaintRegion(img, 0.5098f, 0.1992f, 0.7559f, 0.4454f, [](float s, float t, int x, int y) {
        return RivetedPlate(s, t, x, y, Rgb8(64, 66, 68), 403);                 // tank roof
    });
    PaintRegion(img, 0.7578f, 0.1992f, 1, 0.4434f, [&](float s, float, int x, int y) { return Planks(s, x, y, timber, 404, 8); });
    // Raised strip (platform): paving with a light coping along its edge.
    PaintRegion(img, 0.5293f, 0.4493f, 1, 0.5547f, [](float s, float t, int x, int y) {
        if (t < 0.12f) return Rgb8(214, 208, 190);
        Rgba c = Shade(Rgb8(150, 146, 138), 0.85f + 0.25f * Hash01(int(s * 20), int(t * 4), 405));
        return (x % 32 == 0 || y % 18 == 0) ? Shade(c, 0.8f) : c;
    });
    FillRegion(img, 0.3262f, 0.5f, 0.4961f, 0.6387f, kShadow);                // corner-piece shadow
    PaintRegion(img, 0.7324f, 0.5586f, 1, 0.7734f, [](float, float, int x, int y) { return Brick(x, y, Rgb8(150, 120, 92), 406); });
    // Turnout marker plate: white with a black border and a black diagonal.
    PaintRegion(img, 0.3262f, 0.7383f, 0.5352f, 1, [](float s, float t, int, int) {
        bool border = s < 0.08f || s > 0.92f || t < 0.08f || t > 0.92f;
        bool stripe = std::fabs(s - t) < 0.12f;
        return border || stripe ? Rgb8(24, 24, 24) : Rgb8(236, 236, 230);
    });
    // Buffer stop: struts, post and beam, one texel row each.
    const Rgba stopRows[5] = {Rgb8(60, 60, 62), Rgb8(60, 60, 62), timber, Rgb8(176, 40, 32), Rgb8(236, 236, 230)};
    const float stopV[5] = {0.9473f, 0.9551f, 0.9629f, 0.9707f, 0.9785f};
    for (int k = 0; k < 5; ++k) FillRegion(img, 0.8164f, stopV[k] - 0.0035f, 1, stopV[k] + 0.0035f, stopRows[k]);
    // Huts: plank walls, roof colours in three columns.
    PaintRegion(img, 0.5527f, 0.5626f, 0.7129f, 1, [&](float s, float, int x, int y) { return Planks(s, x, y, Rgb8(130, 112, 84), 407, 10); });
    const Rgba roofs[3] = {Rgb8(70, 74, 82), Rgb8(150, 70, 52), Rgb8(96, 110, 100)};
    const float roofU[3] = {0.7168f, 0.7227f, 0.7286f};
    for (int k = 0; k < 3; ++k) FillRegion(img, roofU[k] - 0.002f, 0.5626f, roofU[k] + 0.002f, 1, roofs[k]);
    SingleTexel(img, 0.9297f, 0.9922f, Rgb8(136, 116, 86)); // hut gables
    SingleTexel(img, 0.9922f, 0.9922f, kShadow);            // tower shadows
    SingleTexel(img, 0.9766f, 0.9922f, Rgb8(50, 50, 52));   // pipe
    SingleTexel(img, 0.9806f, 0.9922f, Rgb8(240, 240, 236)); // disc centres
    SingleTexel(img, 0.9609f, 0.9922f, Rgb8(190, 40, 30));  // disc rims
    SingleTexel(img, 0.9649f, 0.9922f, Rgb8(190, 40, 30));
    SingleTexel(img, 0.9453f, 0.9922f, Rgb8(150, 150, 146)); // buffer-stop rails
    return img;
}

// "objects2": wind pump tower lattice (open in its gaps), blades, vane,
// tank and pond.
Image Objects2()
{
    Image img(512, 512, Rgb8(110, 110, 106));
    const Rgba galvanised = Rgb8(168, 170, 166), steel = Rgb8(80, 82, 84);
    // Lattice trapezoid: legs from (0, 1) to (0.1211, 0) and (0.25, 1) to
    // (0.1289, 0), girts and cross braces between them; open elsewhere.
    PaintRegion(img, 0, 0, 0.25f, 1, [&](float s, float t, int, int) {
        float left = 0.1211f * (1 - t) / 0.25f, right = (0.25f - 0.1211f * (1 - t) - 0.0078f * (1 - t)) / 0.25f;
        float width = right - left, across = (s - left) / std::max(width, 0.001f);
        float leg = 0.05f / std::max(width * 4, 0.3f);
        Rgba open = Rgba{galvanised.r, galvanised.g, galvanised.b, 0};
        if (across < -0.02f || across > 1.02f) return open;
        if (across < leg || across > 1 - leg) return galvanised;
        float panel = std::fmod(t * 8, 1.0f);
        if (panel < 0.03f) return galvanised;                                        // girt
        if (std::fabs(across - panel) < 0.04f || std::fabs(across - (1 - panel)) < 0.04f) return galvanised; // braces
        return open;
    });
    FillRegion(img, 0, 0.041f, 0.03125f, 0.5273f, steel);                              // pipe
    const Rgba bladeBands[6] = {Rgb8(200, 40, 30), Rgb8(236, 236, 230), Rgb8(200, 40, 30),
                                Rgb8(236, 236, 230), Rgb8(200, 40, 30), Rgb8(236, 236, 230)};
    for (int k = 0; k < 6; ++k) FillRegion(img, 0, 0.002f + k * 0.0059f - 0.002f, 0.0293f, 0.002f + k * 0.0059f + 0.002f, bladeBands[k]);
    FillRegion(img, 0, 0.0371f - 0.002f, 0.0293f, 0.0371f + 0.002f, galvanised);    // plain blades
    FillRegion(img, 0.1875f, 0, 0.2461f, 0.1973f, steel);                            // vane boom
    PaintRegion(img, 0.252f, 0, 0.5f, 0.4023f, [](float, float t, int, int) {         // vane fin, both halves
        float half = std::fmod(t * 2, 1.0f);
        return half > 0.4f && half < 0.6f ? Rgb8(190, 40, 30) : Rgb8(230, 230, 224);
    });
    PaintRegion(img, 0.2539f, 0.4121f, 0.4629f, 0.6211f, [](float, float, int x, int y) {
        return Shade(Rgb8(150, 148, 140), 0.85f + 0.25f * Hash01(x / 3, y / 3, 411));   // ground pad
    });
    PaintRegion(img, 0.4688f, 0.4648f, 0.626f, 0.623f, [](float s, float, int x, int y) {
        return Planks(s, x, y, Rgb8(120, 96, 70), 412, 6);                           // platform
    });
    PaintRegion(img, 0.5947f, 0, 0.624f, 0.4531f, [&](float s, float t, int, int) { return Ladder(s, t, 24, galvanised); });
    PaintRegion(img, 0.627f, 0, 0.75f, 1, [](float s, float t, int x, int y) {        // tank wall profile
        float shade = s < 0.2f ? 0.75f : (s < 0.35f ? 1.05f : (s < 0.65f ? 0.9f : (s < 0.8f ? 1.1f : 0.7f)));
        return Shade(Brick(x, y, Rgb8(150, 140, 126), 413), shade * (0.95f + 0.05f * std::sin(t * 50)));
    });
    PaintRegion(img, 0.2525f, 0.6275f, 0.6225f, 0.9975f, [](float s, float t, int x, int y) {
        float r = std::sqrt((s - 0.5f) * (s - 0.5f) + (t - 0.5f) * (t - 0.5f)) * 2;
        Rgba water = Shade(Rgb8(60, 92, 96), 0.9f + 0.2f * Fbm(x / 12.0f, y / 12.0f, 414, 3));
        return r > 1 ? Rgb8(150, 140, 126) : water;
    });
    PaintRegion(img, 0.7539f, 0, 1, 1, [](float s, float t, int x, int y) {           // pond bank, grass to mud
        Rgba grass = Rgb8(92, 118, 56), mud = Rgb8(96, 80, 60);
        Rgba c = Mix(grass, mud, Clamp01((s - 0.3f) * 1.6f));
        return Shade(c, 0.85f + 0.3f * Fbm(x / 8.0f, y / 8.0f + t, 415, 3));
    });
    SingleTexel(img, 0.0005f, 0.9995f, steel);                   // pump rod
    SingleTexel(img, 0.002f, 0.5313f, Rgb8(110, 86, 60));        // bearers and head box
    SingleTexel(img, 0.002f, 0.5391f, steel);                    // stays and axle
    SingleTexel(img, 0.002f, 0.5469f, galvanised);               // rings
    SingleTexel(img, 0.002f, 0.5547f, steel);                    // outlet cap
    SingleTexel(img, 0.0039f, 0.5625f, Rgb8(60, 92, 96));        // pond water
    return img;
}

// "landmarke": the enclosure's walls, four boards, the tall panel and the
// mast (one texel row at the bottom, u running up the mast).
Image LandmarkStructures()
{
    Image img(512, 512, Rgb8(120, 120, 116));
    PaintRegion(img, 0, 0, 1, 0.25f, [](float s, float t, int x, int y) {         // inner and even wall panels
        Rgba c = Shade(Rgb8(170, 166, 156), 0.88f + 0.2f * Fbm(x / 20.0f, y / 20.0f, 421, 3));
        return (std::fmod(s * 8, 1.0f) < 0.02f || t > 0.94f) ? Shade(c, 0.7f) : c;
    });
    PaintRegion(img, 0, 0.254f, 1, 0.5f, [](float s, float t, int x, int y) {     // odd wall panels
        Rgba c = Shade(Rgb8(150, 146, 138), 0.88f + 0.2f * Fbm(x / 20.0f, y / 20.0f, 422, 3));
        return (std::fmod(s * 8, 1.0f) < 0.02f || t > 0.94f) ? Shade(c, 0.7f) : c;
    });
    struct Board {
        float u0, v0, u1, v1;
        Rgba ground, ink;
        const char* text;
    };
    const Board boards[4] = {
        {0, 0.5097f, 0.4365f, 0.6953f, Rgb8(30, 70, 130), Rgb8(240, 236, 220), "VARNHOLD"},
        {0.4395f, 0.5097f, 0.876f, 0.6953f, Rgb8(190, 150, 40), Rgb8(30, 30, 30), "FRESH MILK"},
        {0, 0.7012f, 0.4365f, 0.8867f, Rgb8(150, 40, 34), Rgb8(245, 240, 230), "DRIVE SAFE"},
        {0.4395f, 0.7012f, 0.876f, 0.8867f, Rgb8(40, 100, 60), Rgb8(240, 240, 230), "STATION"},
    };
    for (const Board& b : boards) {
        FillRegion(img, b.u0, b.v0, b.u1, b.v1, Rgb8(230, 230, 226));
        FillRegion(img, b.u0 + 0.01f, b.v0 + 0.015f, b.u1 - 0.01f, b.v1 - 0.015f, b.ground);
        float w = (b.u1 - b.u0) * img.width, h = (b.v1 - b.v0) * img.height;
        float th = std::min(h * 0.35f, w * 0.85f / (std::string(b.text).size() * 1.0f));
        DrawText(img, b.text, b.u0 * img.width + (w - TextWidth(b.text, th)) / 2, b.v0 * img.height + (h + th) / 2, th,
                 th * 0.16f, b.ink);
    }
    PaintRegion(img, 0.9092f, 0.75f, 1, 1, [](float s, float t, int, int) {         // tall panel
        bool band = std::fmod(t * 6, 1.0f) < 0.5f;
        return s < 0.08f || s > 0.92f ? Rgb8(60, 60, 62) : (band ? Rgb8(220, 220, 214) : Rgb8(40, 80, 140));
    });
    PaintRegion(img, 0, 0.996f, 0.8779f, 1, [](float s, float, int, int) {          // mast: red and white bands
        return int(s * 7) % 2 ? Rgb8(236, 236, 230) : Rgb8(190, 40, 30);
    });
    return img;
}

void MakeSceneryTextures(DataSet& set)
{
    AddTexture(set, "objects1", Objects1(), TextureFile::PngWithAlpha);
    AddTexture(set, "objects2", Objects2(), TextureFile::PngWithAlpha);
    AddTexture(set, "treeshadow", TreeShadow(), TextureFile::Dds);
    for (int n = 1; n <= 12; ++n)
        AddTexture(set, "tree" + std::to_string(n), TreePicture(n), TextureFile::PngWithAlpha);
    AddTexture(set, "flora1", Hedgerow(601), TextureFile::PngWithAlpha);
    AddTexture(set, "flora2", TreeLine(602), TextureFile::Dds);
    AddBitmap(set, "landmarka", HillGround(701, Rgb8(92, 116, 58), Rgb8(76, 82, 48)));
    AddBitmap(set, "landmarkb", HillGround(702, Rgb8(118, 124, 66), Rgb8(90, 92, 56)));
    AddBitmap(set, "landmarkc", HillGround(703, Rgb8(104, 110, 70), Rgb8(118, 104, 78)));
    AddBitmap(set, "landmarkd", RockFace());
    AddTexture(set, "landmarke", LandmarkStructures(), TextureFile::Png);
}
