// Textures of the models: locomotives, rolling stock, cabs, lineside objects,
// trees, flora and landmarks.
//
// Trees, flora, the tree shadow, the landmark grounds and the steam cab's
// dial atlas are drawn in full.  The atlases whose regions the vehicle, cab
// and object models fix part by part start as clean painted placeholders in
// each model's colours, to be laid out region by region with those models.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/datagen/datagen.h"

namespace {

const float kPi = 3.14159265f;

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

// --- trees -------------------------------------------------------------------
// Billboards use the whole picture; the alpha test keeps texels above 144 or
// 176, so the crown is cut out with full alpha and the rest is transparent.
// Kinds 1 to 12: broadleaf trees, conifers, birches and bushes, each in its
// own shape and shade.
struct TreeKind {
    int shape;          // 0 round crown, 1 conifer, 2 tall narrow, 3 bush
    Rgba leaf;
    float crownWidth;   // share of the picture width
    float trunkHeight;  // share of the picture height below the crown
};

const TreeKind kTrees[12] = {
    {0, Rgb8(62, 96, 40), 0.90f, 0.28f},  {0, Rgb8(78, 108, 44), 0.80f, 0.32f},
    {1, Rgb8(38, 70, 44), 0.70f, 0.10f},  {1, Rgb8(46, 82, 50), 0.55f, 0.08f},
    {2, Rgb8(90, 118, 52), 0.45f, 0.25f}, {0, Rgb8(96, 112, 46), 0.95f, 0.22f},
    {3, Rgb8(70, 100, 48), 0.95f, 0.04f}, {3, Rgb8(88, 106, 56), 0.90f, 0.03f},
    {1, Rgb8(34, 62, 40), 0.62f, 0.12f},  {0, Rgb8(110, 118, 50), 0.85f, 0.30f},
    {2, Rgb8(72, 104, 46), 0.40f, 0.30f}, {3, Rgb8(60, 90, 42), 1.00f, 0.02f},
};

Image Tree(const TreeKind& k, int seed)
{
    const int w = 128, h = 256;
    Image img(w, h, Rgba{k.leaf.r, k.leaf.g, k.leaf.b, 0});
    // Trunk.
    if (k.shape != 3) {
        float trunkW = k.shape == 2 ? 5 : 8;
        FillRect(img, w / 2 - trunkW / 2, h * 0.45f, w / 2 + trunkW / 2, h - 1,
                 k.shape == 2 ? Rgb8(200, 196, 184) : Rgb8(72, 56, 42));
    }
    float crownTop = 4, crownBottom = h * (1 - k.trunkHeight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px = (x + 0.5f) / w - 0.5f, py = (y + 0.5f - crownTop) / (crownBottom - crownTop); // 0 top, 1 bottom
            float halfWidth;
            switch (k.shape) {
            case 1: halfWidth = k.crownWidth / 2 * py; break;                         // cone
            case 2: halfWidth = k.crownWidth / 2 * std::sin(kPi * Clamp01(py)); break; // narrow spindle
            case 3: { // low dome on the ground, in the lower half of the picture
                float d = (py - 0.75f) / 0.3f;
                halfWidth = k.crownWidth / 2 * std::sqrt(Clamp01(1 - d * d));
                break;
            }
            default: halfWidth = k.crownWidth / 2 * std::sqrt(Clamp01(1 - (2 * py - 1) * (2 * py - 1))); break;
            }
            if (py < 0 || py > 1) continue;
            float rough = Fbm(x / 10.0f, y / 10.0f, seed, 4);
            float edge = halfWidth * (0.75f + 0.5f * rough) - std::fabs(px);
            if (k.shape == 1) edge -= 0.03f * (0.5f + 0.5f * std::sin(py * 40)); // tiers of branches
            if (edge <= 0) continue;
            float light = 0.65f + 0.55f * Clamp01(0.5f - px * 1.2f - py * 0.3f) + 0.2f * (rough - 0.5f);
            float speckle = Hash01(x / 3, y / 3, seed + 1);
            Rgba c = Shade(k.leaf, light * (0.85f + 0.3f * speckle));
            c.a = Clamp01(edge * w / 2); // about two texels of edge
            BlendPixel(img, x, y, Rgba{c.r, c.g, c.b, 1}, c.a);
        }
    return img;
}

// Flora bands: a low wall of grasses and flowers, 8 : 1 like the bands.
Image Flora(int seed, const Rgba& grass, const Rgba& flower)
{
    const int w = 512, h = 64;
    Image img(w, h, Rgba{grass.r, grass.g, grass.b, 0});
    for (int i = 0; i < 420; ++i) {
        float x = Hash01(i, 1, seed) * w, height = (0.35f + 0.6f * Hash01(i, 2, seed)) * h;
        float lean = (Hash01(i, 3, seed) - 0.5f) * 10;
        Rgba c = Shade(grass, 0.7f + 0.5f * Hash01(i, 4, seed));
        DrawLine(img, x, h, x + lean, h - height, 1.6f, c);
        if (Hash01(i, 5, seed) > 0.82f) FillDisc(img, x + lean, h - height, 2.2f, flower);
    }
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

// Steam cab dial atlas (512 x 512): four round dials in a 2 x 2 grid, each
// filling its quadrant; the scale starts at the lower left and runs
// clockwise over the top to the lower right.
Image DialAtlas(const Rgba& face, const Rgba& ink, int ticks[4])
{
    const int size = 512;
    Image img(size, size, Rgb8(20, 20, 20));
    for (int q = 0; q < 4; ++q) {
        float cx = (q % 2) * 256 + 128.0f, cy = (q / 2) * 256 + 128.0f;
        FillDisc(img, cx, cy, 126, Rgb8(150, 120, 60));
        FillDisc(img, cx, cy, 116, face);
        int n = ticks[q];
        const float start = kPi * 1.25f, sweep = kPi * 1.5f; // from lower left, clockwise
        for (int i = 0; i <= n * 5; ++i) {
            float a = start - sweep * i / (n * 5);
            bool major = i % 5 == 0;
            float r0 = major ? 88 : 98, r1 = 110;
            DrawLine(img, cx + r0 * std::cos(a), cy - r0 * std::sin(a), cx + r1 * std::cos(a), cy - r1 * std::sin(a),
                     major ? 3.0f : 1.5f, ink);
            if (major) {
                std::string label = std::to_string(i / 5);
                float th = 14, tr = 70;
                DrawText(img, label, cx + tr * std::cos(a) - TextWidth(label, th) / 2, cy - tr * std::sin(a) + th / 2, th,
                         2.0f, ink);
            }
        }
        FillDisc(img, cx, cy, 8, ink);
    }
    return img;
}

} // namespace

void MakeCabTextures(DataSet& set)
{
    int steamTicks[4] = {10, 8, 6, 10};
    AddBitmap(set, "cabgen1", DialAtlas(Rgb8(240, 236, 222), Rgb8(20, 20, 20), steamTicks));
    AddTexture(set, "cabgen2", Painted(256, 256, Rgb8(120, 96, 60), 201, 4), TextureFile::Png);
    int dieselTicks[4] = {10, 12, 10, 12};
    AddBitmap(set, "cabgen3", DialAtlas(Rgb8(24, 24, 26), Rgb8(236, 236, 230), dieselTicks));
    AddTexture(set, "cabgen4", Painted(256, 256, Rgb8(96, 104, 100), 203, 4), TextureFile::PngWithAlpha);
    AddBitmap(set, "cabgen5", Painted(512, 512, Rgb8(84, 88, 86), 205, 4));
    const char* steamCab[4] = {"cab001a", "cab001b", "cab001c", "cab001d"};
    for (int i = 0; i < 4; ++i)
        AddTexture(set, steamCab[i], Painted(256, 256, Rgb8(112, 82, 56), 210 + i, 4), TextureFile::Png);
    AddTexture(set, "cab101a", Painted(256, 256, Rgb8(118, 124, 120), 215, 4), TextureFile::Png);
}

void MakeVehicleTextures(DataSet& set)
{
    const Rgba steamColours[4] = {Rgb8(34, 52, 40), Rgb8(30, 30, 32), Rgb8(48, 40, 36), Rgb8(40, 36, 34)};
    const char* steam[4] = {"loco001a", "loco001b", "loco001c", "loco001d"};
    for (int i = 0; i < 4; ++i) AddTexture(set, steam[i], Painted(256, 256, steamColours[i], 301 + i, 8), TextureFile::Png);
    AddTexture(set, "Loco101a", Painted(256, 256, Rgb8(120, 36, 30), 311, 8), TextureFile::Png);
    const Rgba stock[7] = {Rgb8(104, 78, 56), Rgb8(92, 96, 98),  Rgb8(112, 64, 44), Rgb8(86, 48, 40),
                           Rgb8(40, 40, 44),  Rgb8(92, 40, 36), Rgb8(96, 44, 40)};
    for (int i = 0; i < 7; ++i)
        AddTexture(set, "stoc00" + std::to_string(i + 1), Painted(256, 256, stock[i], 321 + i, 8), TextureFile::Png);
}

void MakeSceneryTextures(DataSet& set)
{
    AddTexture(set, "objects1", Painted(256, 256, Rgb8(128, 118, 100), 401, 8), TextureFile::Png);
    AddTexture(set, "objects2", Painted(256, 256, Rgb8(116, 96, 80), 402, 8), TextureFile::Png);
    AddTexture(set, "treeshadow", TreeShadow(), TextureFile::Dds);
    for (int n = 1; n <= 12; ++n)
        AddTexture(set, "tree" + std::to_string(n), Tree(kTrees[n - 1], 500 + n), TextureFile::PngWithAlpha);
    AddTexture(set, "flora1", Flora(601, Rgb8(96, 124, 58), Rgb8(236, 220, 90)), TextureFile::PngWithAlpha);
    AddTexture(set, "flora2", Flora(602, Rgb8(110, 120, 60), Rgb8(200, 120, 170)), TextureFile::Dds);
    AddBitmap(set, "landmarka", HillGround(701, Rgb8(92, 116, 58), Rgb8(76, 82, 48)));
    AddBitmap(set, "landmarkb", HillGround(702, Rgb8(118, 124, 66), Rgb8(90, 92, 56)));
    AddBitmap(set, "landmarkc", HillGround(703, Rgb8(104, 110, 70), Rgb8(118, 104, 78)));
    AddBitmap(set, "landmarkd", RockFace());
    AddTexture(set, "landmarke", Painted(256, 256, Rgb8(150, 150, 146), 704, 4), TextureFile::Png);
}
