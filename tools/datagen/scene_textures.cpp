// Scene textures and bitmaps: blank, earth, the trackside atlas, the smoke
// and vapour atlases, the sky panorama, the terrain zones, the horizon and
// the logo.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/angles.h"
#include "tools/datagen/datagen.h"

namespace {


float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// Fog colour of the scene (red 121, green 146, blue 179): the sky's haze at
// the horizon and the horizon disc's far rim match it.
const Rgba kFog = Rgb8(121, 146, 179);

// --- trackside atlas ---------------------------------------------------------
// Regions (u; v), as the scene geometry samples them:
//   0..1; 0..0.25        face of the raised trackside strips, top at v = 0
//   0..1; 0.25..0.5      their shadow, v = 0.5 at the strip's foot
//   d/16..(d+1)/16; 0.5039..0.6875   digit d of the distance posts, turned:
//                        the digit's top toward u = d/16, its left toward
//                        v = 0.6875; every cell cut of the number bands keeps
//                        v 0.578..0.613, so the glyph stays inside that
//   0.625..0.6621; 0.5..0.6914  board band: black at v >= 0.6 (whole
//                        kilometre), white below (half kilometre stretches
//                        over both)
//   (0.6563, 0.5078), (0.6719, 0.5078)  post and cap: white
//   0.873..1; 0.5..0.625 ground mound
Image TracksideAtlas()
{
    const int size = 512;
    Image img(size, size, Rgb8(128, 128, 124));
    // Strip face: weathered concrete kerb, lighter coping at the top.
    FillByUv(img, [](float u, float v) {
        if (v < 0.25f) {
            float n = Fbm(u * 16, v * 16, 3, 4, 16, 16);
            Rgba c = Mix(Rgb8(118, 114, 106), Rgb8(156, 152, 142), n);
            if (v < 0.03f) c = Shade(Rgb8(176, 172, 162), 0.9f + 0.2f * n);
            if (v > 0.22f) c = Mix(c, Rgb8(90, 82, 70), (v - 0.22f) / 0.03f); // earthy foot
            float joint = std::fabs(std::fmod(u * 4 + 1.0f, 1.0f) - 0.5f);
            if (joint > 0.49f) c = Shade(c, 0.7f);
            return c;
        }
        if (v < 0.5f) { // shadow: dark, denser at the foot
            float a = 0.34f + 0.22f * Clamp01((v - 0.25f) / 0.25f);
            return Rgba{0.02f, 0.03f, 0.04f, a};
        }
        return Rgb8(128, 128, 124);
    });
    const Rgba white = Rgb8(236, 236, 230), black = Rgb8(20, 20, 22);
    FillRectUv(img, 0, 0.5f, 0.625f, 0.6914f, white);
    FillRectUv(img, 0.625f, 0.5f, 0.6621f, 0.6f, white);
    FillRectUv(img, 0.625f, 0.6f, 0.6621f, 0.6914f, black);
    FillRectUv(img, 0.6621f, 0.5f, 0.69f, 0.52f, white);
    // Digits 0 to 9, turned as the board samples them.
    const float capPixels = size / 16.0f * 0.8f;
    const float centreV = 0.5957f;
    for (int d = 0; d < 10; ++d) {
        float glyphWidth = capPixels * 4 / 6;
        float ox = (d + 1) / 16.0f * size - size / 16.0f * 0.1f;
        float oy = centreV * size + glyphWidth / 2;
        DrawGlyphMapped(img, char('0' + d), ox, oy, 0, -capPixels, -capPixels, 0, 4.0f, black);
    }
    // Ground mound: gravel.
    for (int y = int(0.5f * size); y < int(0.625f * size); ++y)
        for (int x = int(0.873f * size); x < size; ++x)
            img.At(x, y) = Shade(Rgb8(112, 100, 84), 0.8f + 0.4f * Hash01(x, y, 5));
    return img;
}

// --- particle atlases --------------------------------------------------------
// Cells in reading order age the puff: denser and smaller first, then wider,
// fainter and lighter.  Texel (0, 0) stays fully transparent for the empty
// slots of a ring.
Image PuffAtlas(int rows, const Rgba& young, const Rgba& old, float densityYoung, float densityOld, int seed)
{
    const int cell = 64;
    Image img(4 * cell, rows * cell, Rgba{young.r, young.g, young.b, 0});
    int cells = 4 * rows;
    for (int c = 0; c < cells; ++c) {
        float age = cells > 1 ? float(c) / (cells - 1) : 0;
        Rgba colour = Mix(young, old, age);
        float density = densityYoung + (densityOld - densityYoung) * age;
        float radius = 0.34f + 0.1f * age; // of the cell
        int cx = (c % 4) * cell, cy = (c / 4) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                float dx = (x + 0.5f) / cell - 0.5f, dy = (y + 0.5f) / cell - 0.5f;
                float r = std::sqrt(dx * dx + dy * dy);
                float billow = Fbm((x + cx) / 18.0f, (y + cy) / 18.0f, seed, 4);
                float edge = radius * (0.85f + 0.4f * billow);
                float a = Clamp01((edge - r) / (0.18f + 0.1f * age));
                a = a * a * (3 - 2 * a) * density * (0.8f + 0.4f * billow);
                Rgba p = Shade(colour, 0.85f + 0.3f * billow);
                p.a = Clamp01(a);
                img.At(cx + x, cy + y) = p;
            }
    }
    img.At(0, 0).a = 0;
    return img;
}

// Coal smoke, 4 x 8 cells.  The smoke quads carry no normal, so the sun
// adds nothing and the scene's ambient light (0xA0 of 0xFF) darkens the
// picture to about five eighths: the colours here are that much lighter
// than the grey seen.  Early cells, where the beat puffs of a hard-working
// engine start, are a dense mid grey; later ones turn pale and thin out
// steeply, since a ring holds up to 500 puffs that keep growing and overlap
// more the older they are.  The last cells keep a thin veil: an idling
// diesel's exhaust shows nothing else.
Image SmokeAtlas()
{
    const int cell = 64, rows = 8, cells = 4 * rows;
    const Rgba young = Rgb8(168, 164, 160), old = Rgb8(232, 232, 234);
    Image img(4 * cell, rows * cell, Rgba{old.r, old.g, old.b, 0});
    for (int c = 0; c < cells; ++c) {
        const float age = float(c) / (cells - 1);
        const Rgba colour = Mix(young, old, std::pow(age, 0.7f));
        const float density = 0.12f + 0.48f * std::exp(-3.8f * age);
        const float radius = 0.26f + 0.1f * age;     // of the cell, before the billows
        const float softness = 0.16f + 0.14f * age;  // width of the fading rim
        const float contrast = 0.5f - 0.3f * age;    // billows blur as the smoke spreads
        const int cx = (c % 4) * cell, cy = (c / 4) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const float dx = (x + 0.5f) / cell - 0.5f, dy = (y + 0.5f) / cell - 0.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float billow = Fbm((x + cx) / 14.0f, (y + cy) / 14.0f, 95, 4);
                const float edge = radius * (0.85f + 0.45f * billow);
                float a = Clamp01((edge - r) / softness + 0.5f);
                a = a * a * (3 - 2 * a) * density * (1 - contrast + 2 * contrast * billow);
                a *= Clamp01((0.48f - r) / 0.04f);  // nothing reaches the cell's border
                Rgba p = Shade(colour, 0.9f + 0.2f * billow);
                p.a = Clamp01(a);
                img.At(cx + x, cy + y) = p;
            }
    }
    img.At(0, 0).a = 0;
    return img;
}

// --- earth -----------------------------------------------------------------
// One repeat per grid cell (a unit square) of the patch under the camera:
// short grass over soil, tiling.
Image Earth()
{
    Image img(128, 128);
    FillByUv(img, [](float u, float v) {
        float soil = Fbm(u * 8, v * 8, 41, 4, 8, 8);
        float grass = Fbm(u * 32, v * 32, 43, 2, 32, 32);
        Rgba ground = Mix(Rgb8(96, 84, 62), Rgb8(120, 106, 80), soil);
        Rgba blades = Mix(Rgb8(74, 98, 46), Rgb8(112, 132, 64), grass);
        return Mix(ground, blades, Clamp01(0.35f + 1.2f * (grass - 0.45f) + 0.4f * (soil - 0.5f)));
    });
    return img;
}

// --- terrain zones -----------------------------------------------------------
// Each repeats over 20 sections along (u) and the 20 units of the cross
// section (v).  Zone A is green meadow, B dry grassland, C heath and rock;
// the transitions blend from one to the next along u.
Rgba Meadow(float u, float v)
{
    float n = Fbm(u * 6, v * 6, 51, 5, 6, 6);
    float fine = Hash01(int(u * 256), int(v * 256), 52);
    Rgba c = Mix(Rgb8(70, 104, 46), Rgb8(116, 142, 68), n);
    return Shade(c, 0.9f + 0.15f * fine);
}
Rgba Grassland(float u, float v)
{
    float n = Fbm(u * 6, v * 6, 61, 5, 6, 6);
    float fine = Hash01(int(u * 256), int(v * 256), 62);
    Rgba c = Mix(Rgb8(128, 124, 70), Rgb8(168, 156, 96), n);
    return Shade(c, 0.9f + 0.15f * fine);
}
Rgba Heath(float u, float v)
{
    float n = Fbm(u * 6, v * 6, 71, 5, 6, 6);
    float rock = Fbm(u * 3, v * 3, 73, 3, 3, 3);
    float fine = Hash01(int(u * 256), int(v * 256), 72);
    Rgba c = Mix(Rgb8(104, 92, 70), Rgb8(132, 112, 84), n);
    if (rock > 0.62f) c = Mix(c, Rgb8(150, 146, 138), Clamp01((rock - 0.62f) * 8));
    return Shade(c, 0.88f + 0.18f * fine);
}

Image TerrainZone(Rgba (*from)(float, float), Rgba (*to)(float, float))
{
    Image img(256, 256);
    FillByUv(img, [&](float u, float v) {
        if (!to) return from(u, v);
        float t = u * u * (3 - 2 * u);
        return Mix(from(u, v), to(u, v), t);
    });
    return img;
}

// --- sky panorama ------------------------------------------------------------
// Image q spans one twelfth of the circle: its left edge (u = 0) at the
// larger angle a + 30 degrees, where a starts just below 90 degrees and
// grows by 30 degrees per image.  v = 0 is the top ring (about 32 degrees
// up), v = 1 the horizon.  Clouds are noise wrapping around the circle.
Image SkyPanel(int q)
{
    const int w = 256, h = 256;
    Image img(w, h);
    float a0 = HALF_TURN_NEAREST / 2 + q * HALF_TURN_NEAREST / 6; // radians, this quad's smaller angle
    FillByUv(img, [&](float u, float v) {
        float angle = a0 + (1 - u) * HALF_TURN_NEAREST / 6;         // larger angle at u = 0
        float around = angle / (2 * HALF_TURN_NEAREST) * 48;         // 48 noise cells round the circle
        float elevation = 1 - v;                       // 0 at the horizon, 1 at the top ring
        Rgba sky = Mix(kFog, Rgb8(72, 112, 176), Clamp01(std::pow(elevation, 0.7f)));
        // Clouds thin out toward the horizon, where they are seen edge-on.
        float cloud = Fbm(around, elevation * 6, 81, 5, 48, 0);
        float cover = Clamp01((cloud - 0.52f) * 4.0f) * Clamp01(elevation * 3.0f + 0.2f);
        Rgba cloudColour = Mix(Rgb8(206, 210, 218), Rgb8(250, 250, 252), Clamp01(elevation + (cloud - 0.5f)));
        Rgba c = Mix(sky, cloudColour, cover * 0.9f);
        // A low band of distant hills along the horizon, lost in haze.
        float ridge = 0.035f + 0.04f * Fbm(around * 0.5f, 3.5f, 83, 3, 24, 0);
        if (elevation < ridge) c = Mix(c, Rgb8(110, 134, 150), 0.6f);
        return c;
    });
    return img;
}

// --- horizon -----------------------------------------------------------------
// Sampled only along its top row, from the camera (u = 0) to the rim at
// 8999 units (u = 1): land under increasing haze, the fog colour by about
// 750 units (u 0.083), where the fogged terrain also ends in it.
Image Horizon()
{
    Image img(512, 8);
    FillByUv(img, [](float u, float) {
        float haze = Clamp01(std::pow(u / 0.083f, 0.6f));
        return Mix(Rgb8(96, 118, 70), kFog, haze);
    });
    return img;
}

// --- logo --------------------------------------------------------------------
// 512 x 128.  The title logo shows u 0..0.666, v 0..0.7949; the quit prompt
// u 0..0.5507, v 0.8203..0.9688.
Image Logo()
{
    Image img(512, 128, Rgb8(0, 0, 0));
    const float titleW = 0.666f * 512, titleH = 0.7949f * 128;
    FillByUv(img, [&](float u, float v) {
        if (u * 512 < titleW && v * 128 < titleH) return Mix(Rgb8(24, 38, 30), Rgb8(8, 14, 12), v / 0.7949f);
        return Rgb8(0, 0, 0);
    });
    FillRect(img, 4, 4, titleW - 4, 6, Rgb8(196, 160, 72));
    FillRect(img, 4, titleH - 6, titleW - 4, titleH - 4, Rgb8(196, 160, 72));
    const std::string title = "VARNHOLD";
    float th = 40;
    float tw = TextWidth(title, th);
    DrawText(img, title, (titleW - tw) / 2 + 2, 56 + 2, th, 6.5f, Rgb8(0, 0, 0, 0.6f));
    DrawText(img, title, (titleW - tw) / 2, 56, th, 6.5f, Rgb8(236, 206, 120));
    const std::string sub = "STEAM AND DIESEL ON THE LINE";
    float sh = 9;
    DrawText(img, sub, (titleW - TextWidth(sub, sh)) / 2, 80, sh, 1.6f, Rgb8(200, 210, 196));
    // Quit prompt band.
    const float q0 = 0.8203f * 128, q1 = 0.9688f * 128, qw = 0.5507f * 512;
    FillRect(img, 0, q0, qw, q1, Rgb8(60, 12, 10));
    const std::string quit = "PRESS ESCAPE AGAIN TO QUIT";
    float qh = 10;
    DrawText(img, quit, (qw - TextWidth(quit, qh)) / 2, (q0 + q1) / 2 + qh / 2, qh, 1.7f, Rgb8(255, 236, 200));
    return img;
}

} // namespace

void MakeSceneTextures(DataSet& set)
{
    AddTexture(set, "blank", Image(16, 16, Rgba{0, 0, 0, 0}), TextureFile::PngWithAlpha);
    AddTexture(set, "earth", Earth(), TextureFile::Png);
    AddTexture(set, "trackside1", TracksideAtlas(), TextureFile::PngWithAlpha);
    AddTexture(set, "smoke", SmokeAtlas(), TextureFile::PngWithAlpha);
    AddTexture(set, "vapour", PuffAtlas(4, Rgb8(246, 246, 250), Rgb8(226, 228, 234), 0.85f, 0.3f, 93),
               TextureFile::PngWithAlpha);
}

void MakeSceneBitmaps(DataSet& set)
{
    for (int q = 0; q < 12; ++q) AddBitmap(set, "background" + std::to_string(q), SkyPanel(q));
    AddBitmap(set, "terrainA", TerrainZone(Meadow, nullptr));
    AddBitmap(set, "terrainA2B", TerrainZone(Meadow, Grassland));
    AddBitmap(set, "terrainB", TerrainZone(Grassland, nullptr));
    AddBitmap(set, "terrainB2C", TerrainZone(Grassland, Heath));
    AddBitmap(set, "terrainC", TerrainZone(Heath, nullptr));
    AddBitmap(set, "horizon", Horizon());
    AddBitmap(set, "logo", Logo());
}
