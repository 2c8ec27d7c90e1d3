// The seven rolling-stock atlases ("stoc001".."stoc007"), region by region
// as their models map them: planked and panelled walls, the inside of the
// open wagon, roofs, end walls with their fittings, couplings, buffer and
// disc faces, bogie sides, the tank and its fittings, coach windows, and
// the single-texel swatches that flat-coloured parts pick.  Openings the
// models look through (the van's vents, the closed vehicle's window and
// door opening) are cut out with zero alpha.  Wheels and the shadow texel
// are drawn over this by the vehicle textures' own code.
#include <algorithm>
#include <cmath>

#include "tools/datagen/datagen.h"

namespace {

const Rgba kSteel = Rgb8(150, 152, 154);
const Rgba kBlack = Rgb8(28, 28, 30);
const Rgba kGlass = Rgb8(44, 58, 70);
const Rgba kCream = Rgb8(214, 200, 160);
const Rgba kRoofGrey = Rgb8(96, 98, 100);
const Rgba kUnderframe = Rgb8(34, 32, 30);
const Rgba kOpen = Rgb8(0, 0, 0, 0.0f);  // cut out by the alpha test

struct Rect {
    float u0, v0, u1, v1;
};

int Px(const Image& img, float u) { return static_cast<int>(std::lround(u * img.width)); }
int Py(const Image& img, float v) { return static_cast<int>(std::lround(v * img.height)); }

// A region filled with a gently mottled colour.
void Mottle(Image& img, const Rect& r, const Rgba& colour, int seed)
{
    for (int y = std::max(Py(img, r.v0), 0); y < std::min(Py(img, r.v1), img.height); ++y)
        for (int x = std::max(Px(img, r.u0), 0); x < std::min(Px(img, r.u1), img.width); ++x)
            img.At(x, y) = Shade(colour, 0.88f + 0.24f * Fbm(x * 0.08f, y * 0.08f, seed, 3));
}

// Cuts an opening: texels of zero alpha, which the alpha test drops.
void Cut(Image& img, const Rect& r)
{
    for (int y = std::max(Py(img, r.v0), 0); y < std::min(Py(img, r.v1), img.height); ++y)
        for (int x = std::max(Px(img, r.u0), 0); x < std::min(Px(img, r.u1), img.width); ++x) img.At(x, y) = kOpen;
}

// Planks along u: a darker seam every `pitch` of v.
void Planks(Image& img, const Rect& r, const Rgba& wood, int seed, float pitch)
{
    Mottle(img, r, wood, seed);
    for (float v = r.v0 + pitch; v < r.v1 - pitch * 0.25f; v += pitch)
        FillRectUv(img, r.u0, v, r.u1, v + 1.0f / img.height, Shade(wood, 0.6f));
}

// Upright stanchions or panel joints across a region at the given u.
void Uprights(Image& img, const Rect& r, std::initializer_list<float> us, float width, const Rgba& colour)
{
    for (float u : us) FillRectUv(img, u - width / 2, r.v0, u + width / 2, r.v1, colour);
}

// The 2 x 2 texels about a single texture coordinate.
void Swatch(Image& img, float u, float v, const Rgba& colour)
{
    const int cx = static_cast<int>(std::floor(u * img.width - 0.5f)), cy = static_cast<int>(std::floor(v * img.height - 0.5f));
    for (int y = cy; y <= cy + 1; ++y)
        for (int x = cx; x <= cx + 1; ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.At(x, y) = colour;
}

// A buffer or disc face: an ellipse of radii (ru, rv) in texture units.
void Disc(Image& img, float u, float v, float ru, float rv, const Rgba& face)
{
    for (int y = Py(img, v - rv); y <= Py(img, v + rv); ++y)
        for (int x = Px(img, u - ru); x <= Px(img, u + ru); ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const float du = ((x + 0.5f) / img.width - u) / ru, dv = ((y + 0.5f) / img.height - v) / rv;
            const float d = std::sqrt(du * du + dv * dv);
            if (d <= 1.0f) img.At(x, y) = Shade(face, d > 0.8f ? 0.7f : 1.1f - 0.3f * d);
        }
}

// The coupling: top, then sides, from the shank (dark) to the head.
void Coupling(Image& img, const Rect& top, const Rect& sides)
{
    Mottle(img, top, Rgb8(60, 58, 56), 901);
    Mottle(img, sides, Rgb8(48, 46, 44), 902);
}

// The bogie side: a dark frame with two axle boxes and a spring between.
void BogieSide(Image& img, const Rect& r)
{
    Mottle(img, r, kUnderframe, 903);
    const float w = r.u1 - r.u0, h = r.v1 - r.v0;
    for (float f : {0.2f, 0.8f}) FillRectUv(img, r.u0 + w * (f - 0.07f), r.v0 + h * 0.35f, r.u0 + w * (f + 0.07f), r.v1, Shade(kUnderframe, 1.6f));
    for (int k = 0; k < 4; ++k)
        FillRectUv(img, r.u0 + w * (0.42f + 0.04f * k), r.v0 + h * 0.3f, r.u0 + w * (0.44f + 0.04f * k), r.v1 - h * 0.2f, kSteel);
}

// The L-shaped end plate: a lamp bracket or a tail board.
void EndPlate(Image& img, const Rect& r, const Rgba& colour)
{
    Mottle(img, r, colour, 904);
    FillRectUv(img, r.u0, r.v0, r.u1, r.v0 + 0.15f * (r.v1 - r.v0), Shade(colour, 0.6f));
}

// A row of windows across a band: `count` openings with their frames.
void Windows(Image& img, const Rect& band, int count, float glassShare, const Rgba& glass, const Rgba& frame)
{
    const float step = (band.u1 - band.u0) / count;
    const float h = band.v1 - band.v0;
    for (int k = 0; k < count; ++k) {
        const float u0 = band.u0 + step * (k + (1 - glassShare) / 2), u1 = u0 + step * glassShare;
        FillRectUv(img, u0 - 1.0f / img.width, band.v0 + 0.15f * h, u1 + 1.0f / img.width, band.v0 + 0.85f * h, frame);
        FillRectUv(img, u0, band.v0 + 0.2f * h, u1, band.v0 + 0.8f * h, glass);
    }
}

// ---- the types --------------------------------------------------------------

void OpenWagon(Image& img)
{
    const Rgba wood = Rgb8(110, 80, 54);
    const Rect outer{0, 0, 1, 0.1914f};
    Planks(img, outer, wood, 911, 0.032f);
    Uprights(img, outer, {0.02f, 0.26f, 0.5f, 0.74f, 0.98f}, 0.012f, kBlack);
    FillRectUv(img, 0, 0.1914f, 1, 0.2383f, kUnderframe);                 // below the floor
    Planks(img, Rect{0, 0.2383f, 1, 0.3633f}, Shade(wood, 0.8f), 912, 0.025f);  // inner walls
    Planks(img, Rect{0, 0.3633f, 1, 0.5781f}, Shade(wood, 0.65f), 913, 0.03f);  // floor
    const Rect end{0.4102f, 0.6797f, 0.625f, 1};
    Planks(img, end, wood, 914, 0.03f);
    FillRectUv(img, 0.4102f, 0.83f, 0.625f, 0.845f, kBlack);
    Coupling(img, Rect{0.3477f, 0.7793f, 0.4063f, 0.8378f}, Rect{0.377f, 0.8438f, 0.4063f, 1});
    Disc(img, 0.9336f, 0.916f, 0.0625f, 0.0625f, kSteel);
    EndPlate(img, Rect{0.666f, 0.7754f, 0.8691f, 1}, kBlack);
    BogieSide(img, Rect{0, 0.7891f, 0.334f, 0.873f});
    Swatch(img, 0, 0, Shade(wood, 0.7f));
    Swatch(img, 0.9453f, 0.9922f, kBlack);
    Swatch(img, 0.959f, 0.9922f, kSteel);
    Swatch(img, 0.9609f, 0.9922f, kBlack);
    Swatch(img, 0.9141f, 0.9922f, kSteel);
    Swatch(img, 0.8984f, 0.9922f, kUnderframe);
    Swatch(img, 0.9922f, 0.9922f, kUnderframe);
}

void CoveredWagon(Image& img, const Rgba& paint, int seed)
{
    const Rect side{0, 0.0273f, 1, 0.5156f};
    Planks(img, side, paint, seed, 0.05f);
    Uprights(img, side, {0.01f, 0.25f, 0.75f, 0.99f}, 0.01f, Shade(paint, 0.55f));
    // The sliding door at mid-length, with its runner.
    FillRectUv(img, 0.4f, 0.06f, 0.6f, 0.5f, Shade(paint, 0.9f));
    FillRectUv(img, 0.4f, 0.06f, 0.6f, 0.075f, kBlack);
    FillRectUv(img, 0.49f, 0.1f, 0.51f, 0.47f, Shade(paint, 0.6f));
    FillRectUv(img, 0, 0.5f, 1, 0.5156f, kBlack);            // solebar
    Mottle(img, Rect{0, 0, 1, 0.0273f}, kRoofGrey, seed + 1);   // roof
    const Rect end{0.4112f, 0.5898f, 0.6152f, 1};
    Planks(img, end, paint, seed + 2, 0.05f);
    EndPlate(img, Rect{0.666f, 0.5508f, 0.8691f, 1}, kBlack);
    Coupling(img, Rect{0.3477f, 0.5586f, 0.4063f, 0.6758f}, Rect{0.377f, 0.6875f, 0.4063f, 1});
    Disc(img, 0.9336f, 0.832f, 0.0625f, 0.125f, kCream);
    BogieSide(img, Rect{0, 0.5781f, 0.334f, 0.7461f});
    for (float u : {0.9453f, 0.9609f, 0.9922f}) Swatch(img, u, 0.9844f, kBlack);
    Swatch(img, 0.959f, 0.9844f, kSteel);
    Swatch(img, 0.9141f, 0.9844f, kSteel);
    Swatch(img, 0.8984f, 0.9844f, kUnderframe);
}

void ClosedVan(Image& img)
{
    const Rgba paint = Rgb8(120, 44, 36);
    for (const Rect& side : {Rect{0, 0.0137f, 1, 0.2148f}, Rect{0, 0.2148f, 1, 0.416f}}) {
        Planks(img, side, paint, 931, 0.025f);
        Uprights(img, side, {0.01f, 0.33f, 0.67f, 0.99f}, 0.012f, kBlack);
        // Vents high at each end, open to the boxes inside.
        const float h = side.v1 - side.v0;
        for (float u : {0.12f, 0.8f}) Cut(img, Rect{u, side.v0 + 0.2f * h, u + 0.08f, side.v0 + 0.4f * h});
    }
    Mottle(img, Rect{0, 0, 1, 0.0137f}, kRoofGrey, 932);
    Mottle(img, Rect{0.0352f, 0.416f, 0.9648f, 0.5352f}, kUnderframe, 933);  // skirts, outside and in
    Mottle(img, Rect{0.0176f, 0.5859f, 0.5547f, 0.6484f}, Rgb8(70, 56, 40), 934);  // boxes inside
    Mottle(img, Rect{0.6563f, 0.541f, 0.8047f, 0.6309f}, Rgb8(70, 56, 40), 935);
    Mottle(img, Rect{0.959f, 0.541f, 0.9883f, 0.5625f}, Rgb8(70, 56, 40), 936);
    Mottle(img, Rect{0.9648f, 0.6582f, 1, 0.8516f}, kSteel, 937);           // handrails
    Planks(img, Rect{0.4112f, 0.799f, 0.6504f, 1}, paint, 938, 0.025f);     // ends
    Coupling(img, Rect{0.3477f, 0.7793f, 0.4063f, 0.8378f}, Rect{0.377f, 0.8438f, 0.4063f, 1});
    Disc(img, 0.9336f, 0.916f, 0.0625f, 0.0625f, kSteel);
    EndPlate(img, Rect{0.666f, 0.7754f, 0.8691f, 1}, kBlack);
    BogieSide(img, Rect{0, 0.6895f, 0.4004f, 0.7754f});
    Swatch(img, 0.0625f, 0.881f, kSteel);  // tread and flange
    for (float u : {0.9297f, 0.9453f}) Swatch(img, u, 0.9922f, kUnderframe);  // footboards
    Swatch(img, 0.959f, 0.9922f, kSteel);
    Swatch(img, 0.9922f, 0.9922f, kUnderframe);
}

void TankVehicle(Image& img)
{
    const Rgba tank = Rgb8(36, 36, 40);
    Mottle(img, Rect{0, 0.1426f, 0.8008f, 0.6406f}, tank, 951);            // chamfers and barrel
    for (float u : {0.0118f, 0.2f, 0.6f, 0.7890f}) FillRectUv(img, u, 0.1426f, u + 0.006f, 0.6406f, Shade(tank, 1.5f));
    // Lettered on the -x side (v 0.516 there runs downward, u toward -z).
    DrawText(img, "OIL", 0.36f * img.width, 0.545f * img.height, 0.05f * img.height, 1.5f, kCream);
    Mottle(img, Rect{0, 0, 1, 0.1387f}, kUnderframe, 952);                 // side sills
    Mottle(img, Rect{0.8027f, 0.1426f, 0.8633f, 0.1895f}, kUnderframe, 953);
    Mottle(img, Rect{0.8633f, 0.1426f, 0.9434f, 0.2109f}, Rgb8(70, 66, 60), 954);  // decks
    Mottle(img, Rect{0.002f, 0.77f, 0.1875f, 0.80f}, kSteel, 955);         // small cylinder
    Disc(img, 0.4902f, 0.918f, 0.0781f, 0.0781f, Shade(tank, 1.4f));      // dome lid
    Mottle(img, Rect{0.207f, 0.6426f, 0.4141f, 0.7247f}, Rgb8(70, 66, 60), 956);  // raised plate
    Mottle(img, Rect{0.416f, 0.6426f, 0.6856f, 0.7247f}, Rgb8(70, 66, 60), 957);  // platforms
    for (float u = 0.01f; u < 0.2031f; u += 0.025f) FillRectUv(img, u, 0.6446f, u + 0.006f, 0.6914f, kSteel);  // ladder rungs
    Mottle(img, Rect{0.8047f, 0.2109f, 1, 0.6425f}, kSteel, 958);          // guard rail
    Disc(img, 0.9336f, 0.916f, 0.0625f, 0.0625f, kCream);
    Coupling(img, Rect{0.3477f, 0.7793f, 0.4063f, 0.8378f}, Rect{0.377f, 0.8438f, 0.4063f, 1});
    EndPlate(img, Rect{0.666f, 0.7754f, 0.8691f, 1}, kBlack);
    BogieSide(img, Rect{0, 0.7891f, 0.334f, 0.873f});
    Swatch(img, 0.9453f, 0.9922f, Shade(tank, 1.3f));
    Swatch(img, 0.9297f, 0.9922f, Rgb8(70, 66, 60));
    Swatch(img, 0.959f, 0.9922f, kSteel);
    Swatch(img, 0.9922f, 0.9922f, kUnderframe);
    Swatch(img, 0.9141f, 0.9922f, kSteel);
    Swatch(img, 0.8984f, 0.9922f, kUnderframe);
}

// The roof regions of the two long types: raised top, its sides, the outer
// slopes and eave edges.
void LongRoof(Image& img)
{
    Mottle(img, Rect{0, 0, 0.8086f, 0.2373f}, kRoofGrey, 961);
    for (float u = 0.05f; u < 0.8f; u += 0.05f) FillRectUv(img, u, 0, u + 1.0f / img.width, 0.1563f, Shade(kRoofGrey, 0.8f));
    for (float u : {0.2f, 0.4f, 0.6f}) FillDisc(img, u * img.width, 0.078f * img.height, 2.5f, Shade(kRoofGrey, 0.5f));  // vents
}

void LongUnderneath(Image& img)
{
    Mottle(img, Rect{0, 0.8613f, 0.8096f, 1}, kUnderframe, 962);            // underframe sides
    for (float u = 0.02f; u < 0.8f; u += 0.1f) FillRectUv(img, u, 0.8613f, u + 0.004f, 0.9297f, Shade(kUnderframe, 1.8f));
    Mottle(img, Rect{0.951f - 0.004f, 0.8164f, 0.951f + 0.004f, 1}, kSteel, 963);  // cylinder barrels
    Mottle(img, Rect{0.8984f, 0.4551f, 1, 0.5742f}, kBlack, 964);           // end brackets
    Coupling(img, Rect{0.9697f, 0.5778f, 1, 0.6363f}, Rect{0.9844f, 0.6423f, 1, 0.7965f});
    BogieSide(img, Rect{0.7646f, 0.5801f, 0.9678f, 0.666f});
    const struct {
        float v;
        Rgba c;
    } texels[] = {{0.9922f, kUnderframe}, {0.8652f, kBlack},    {0.8984f, kSteel}, {0.8672f, kSteel},
                  {0.8828f, kUnderframe}, {0.9434f, Shade(kRoofGrey, 0.8f)}, {0.9141f, kRoofGrey},
                  {0.9297f, kUnderframe}, {0.9121f, kSteel}};
    for (const auto& t : texels) Swatch(img, 0.996f, t.v, t.c);
}

void Coach(Image& img)
{
    const Rgba paint = Rgb8(104, 36, 32);
    // -x wall: compartment windows above the waist; +x wall: corridor
    // windows in its upper band; both share the panelled lower band.
    Mottle(img, Rect{0, 0.5645f, 0.7227f, 0.8594f}, paint, 971);
    Windows(img, Rect{0.01f, 0.5645f, 0.712f, 0.6641f}, 12, 0.7f, kGlass, kCream);
    Windows(img, Rect{0.01f, 0.668f, 0.712f, 0.7676f}, 8, 0.55f, kGlass, kCream);
    FillRectUv(img, 0, 0.7676f, 0.7227f, 0.772f, kCream);  // waist line
    Uprights(img, Rect{0, 0.772f, 0.7227f, 0.8594f}, {0.09f, 0.18f, 0.27f, 0.36f, 0.45f, 0.54f, 0.63f}, 0.003f, Shade(paint, 0.6f));
    LongRoof(img);
    Mottle(img, Rect{0.8115f, 0.8174f, 0.9473f, 1}, paint, 972);             // end sections
    FillRectUv(img, 0.8545f, 0.84f, 0.9473f, 0.99f, Shade(paint, 0.8f));      // the end doors
    Mottle(img, Rect{0.7246f, 0.68f, 0.7725f, 0.8579f}, kBlack, 973);        // gangway plate
    Mottle(img, Rect{0.7744f, 0.666f, 0.791f, 0.8594f}, kSteel, 974);        // handrails
    Mottle(img, Rect{0.9561f, 0.8145f, 0.984f, 1}, paint, 975);              // fascias
    LongUnderneath(img);
}

void ClosedVehicle(Image& img)
{
    const Rgba paint = Rgb8(100, 44, 38);
    // -x wall in one band, +x wall in two; a window over the box at mid-length.
    for (const Rect& r : {Rect{0, 0.2676f, 0.8086f, 0.459f}, Rect{0, 0.2402f, 0.8096f, 0.2637f}, Rect{0, 0.291f, 0.8096f, 0.459f}}) {
        Planks(img, r, paint, 981, 0.02f);
        Uprights(img, r, {0.1f, 0.2f, 0.3f, 0.5f, 0.6f, 0.7f}, 0.003f, Shade(paint, 0.6f));
    }
    Cut(img, Rect{0.383f, 0.297f, 0.426f, 0.356f});
    Mottle(img, Rect{0.8105f, 0, 0.8535f, 0.0586f}, Rgb8(70, 56, 40), 982);  // the box inside
    LongRoof(img);
    // End wall with the door opening cut out; the door behind it.
    Planks(img, Rect{0.8115f, 0.2686f, 0.9307f, 0.4492f}, paint, 983, 0.02f);
    Cut(img, Rect{0.8575f, 0.2816f, 0.8847f, 0.4419f});
    Mottle(img, Rect{0.9336f, 0.2813f, 0.961f, 0.4415f}, Shade(paint, 0.8f), 984);
    FillRectUv(img, 0.938f, 0.3f, 0.956f, 0.33f, kGlass);
    LongUnderneath(img);
}

}  // namespace

void PaintStockAtlas(Image& img, int type)
{
    switch (type) {
    case 1: OpenWagon(img); break;
    case 2: CoveredWagon(img, Rgb8(96, 100, 104), 921); break;
    case 3: CoveredWagon(img, Rgb8(118, 66, 44), 941); break;
    case 4: ClosedVan(img); break;
    case 5: TankVehicle(img); break;
    case 6: Coach(img); break;
    case 7: ClosedVehicle(img); break;
    default: break;
    }
}
