// The steam locomotive's four atlases, region by region as its model maps
// them: pictured parts (boiler, cab walls with windows, smokebox door,
// tanks, coal, frames, rods, lamps, buffer beam, cylinders) and the small
// swatches that flat-coloured parts pick by a single texture coordinate.
// Wheels and the ground-shadow texels are drawn over this by the vehicle
// textures' own code.
#include <algorithm>
#include <cmath>

#include "tools/datagen/datagen.h"

namespace {

const Rgba kGreen = Rgb8(38, 74, 48);
const Rgba kBlack = Rgb8(26, 26, 28);
const Rgba kSmokebox = Rgb8(34, 34, 36);
const Rgba kSteel = Rgb8(168, 170, 172);
const Rgba kBrass = Rgb8(196, 160, 72);
const Rgba kRed = Rgb8(132, 36, 30);
const Rgba kLining = Rgb8(214, 182, 92);
const Rgba kGlass = Rgb8(40, 52, 62);
const Rgba kInterior = Rgb8(104, 78, 52);
const Rgba kCoal = Rgb8(20, 20, 22);

float Px(const Image& img, float u) { return u * img.width; }
float Py(const Image& img, float v) { return v * img.height; }

// Clears a rectangle in texture units to fully transparent, for the alpha test.
void CutOutUv(Image& img, float u0, float v0, float u1, float v1)
{
    for (int y = int(Py(img, v0)); y < int(std::ceil(Py(img, v1))); ++y)
        for (int x = int(Px(img, u0)); x < int(std::ceil(Px(img, u1))); ++x) img.At(x, y).a = 0;
}

// A region in texture units filled with a mottled colour.
void Region(Image& img, float u0, float v0, float u1, float v1, const Rgba& colour, int seed)
{
    const int x0 = int(std::floor(Px(img, u0))), x1 = int(std::ceil(Px(img, u1)));
    const int y0 = int(std::floor(Py(img, v0))), y1 = int(std::ceil(Py(img, v1)));
    for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x)
            img.At(x, y) = Shade(colour, 0.9f + 0.2f * Fbm(x * 0.05f, y * 0.05f, seed, 3));
}

// A thin lined border just inside a region.
void Lining(Image& img, float u0, float v0, float u1, float v1, const Rgba& colour)
{
    const float x0 = Px(img, u0) + 2, x1 = Px(img, u1) - 2, y0 = Py(img, v0) + 2, y1 = Py(img, v1) - 2;
    DrawLine(img, x0, y0, x1, y0, 1.2f, colour);
    DrawLine(img, x0, y1, x1, y1, 1.2f, colour);
    DrawLine(img, x0, y0, x0, y1, 1.2f, colour);
    DrawLine(img, x1, y0, x1, y1, 1.2f, colour);
}

// A row of rivet heads along v = v, from u0 to u1.
void Rivets(Image& img, float u0, float u1, float v, int count, const Rgba& colour)
{
    for (int i = 0; i < count; ++i) {
        const float u = u0 + (u1 - u0) * (i + 0.5f) / count;
        FillDisc(img, Px(img, u), Py(img, v), 1.1f, colour);
    }
}

// The 2 x 2 texels a single texture coordinate samples (bilinear).
void Swatch(Image& img, float u, float v, const Rgba& colour)
{
    const float cx = Px(img, u), cy = Py(img, v);
    for (int y = int(cy - 0.5f); y <= int(cy + 0.5f); ++y)
        for (int x = int(cx - 0.5f); x <= int(cx + 0.5f); ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.At(x, y) = colour;
}

// Boiler, firebox, frames and running-plate fittings.
void AtlasA(Image& img)
{
    Region(img, 0, 0.021f, 0.5469f, 0.5991f, kGreen, 401);  // barrel: u along it, v round it
    for (float u : {0.03f, 0.2f, 0.37f, 0.52f}) FillRectUv(img, u, 0.021f, u + 0.008f, 0.5991f, kBlack);
    Region(img, 0.5469f, 0, 0.7402f, 0.6192f, Shade(kGreen, 0.9f), 402);  // firebox
    Region(img, 0, 0.6221f, 0.7402f, 1, kGreen, 403);                     // cladding
    for (float u : {0.1f, 0.3f, 0.5f, 0.7f}) FillRectUv(img, u, 0.6221f, u + 0.008f, 1, kLining);
    Region(img, 0.7461f, 0, 0.8945f, 1, kBlack, 404);  // frame side plates, along v
    for (float v = 0.02f; v < 1; v += 0.04f) Rivets(img, 0.76f, 0.88f, v, 3, kSteel);
    FillRectUv(img, 0.8975f, 0, 0.9043f, 1, kLining);         // band along the right side
    FillRectUv(img, 0.9082f, 0, 0.9297f, 0.8438f, kRed);      // bands below the running plates
    FillRectUv(img, 0.9316f, 0, 0.9492f, 0.5215f, kRed);
    Region(img, 0.9336f, 0.5254f, 0.9824f, 0.7285f, kBlack, 405);  // bevelled edges
    FillRectUv(img, 0.9336f, 0.5254f, 0.94f, 0.7285f, kLining);
    FillRectUv(img, 0.4141f, 0, 0.541f, 0.0156f, kSteel);     // fin on the firebox
    const struct {
        float u;
        Rgba c;
    } flats[] = {{0.0078f, kSmokebox}, {0.0156f, kBlack}, {0.0234f, Rgb8(62, 60, 58)}, {0.0391f, Rgb8(48, 48, 50)},
                 {0.0547f, Rgb8(22, 22, 24)}, {0.0703f, kRed}, {0.1018f, Rgb8(18, 18, 18)}};
    for (const auto& f : flats) Swatch(img, f.u, 0.0078f, f.c);
}

// Cab, smokebox door, front tank, lamps and the motion.
void AtlasB(Image& img)
{
    Region(img, 0, 0.1787f, 1, 0.3535f, kGreen, 411);         // cab walls, outside (top at v 0.1787)
    // The side windows are open: the cab view's eye leans out beside them
    // and looks through them into the cab.  Their edges are those of the
    // cab's side-window openings (z -0.4086..-0.3125, y 0.2768..0.3672)
    // as the outer wall strip maps them: left side u 0.0698..0.1459,
    // right side u 0.6100..0.6861.
    for (float u : {0.0698f, 0.6100f}) CutOutUv(img, u, 0.2081f, u + 0.0761f, 0.2802f);
    for (float u : {0.3f, 0.41f}) FillRectUv(img, u, 0.2f, u + 0.05f, 0.25f, kGlass);                 // rear windows
    for (float u : {0.79f, 0.91f}) FillDisc(img, Px(img, u + 0.025f), Py(img, 0.225f), 0.028f * img.width, kGlass);
    Region(img, 0, 0, 1, 0.1758f, kInterior, 412);            // cab walls, inside
    for (float u : {0.06f, 0.55f}) FillRectUv(img, u, 0.02f, u + 0.07f, 0.08f, kGlass);

    // Smokebox front and door, one round picture about (0.1279, 0.5674).
    const float cx = Px(img, 0.1279f), cy = Py(img, 0.5674f), r = 0.127f * img.width;
    FillDisc(img, cx, cy, r, kSmokebox);
    FillRing(img, cx, cy, r * 0.42f, r * 0.46f, kSteel);
    FillDisc(img, cx, cy, r * 0.41f, Rgb8(30, 30, 32));
    DrawLine(img, cx - r * 0.35f, cy, cx + r * 0.35f, cy, 2, kSteel);  // dart handle
    FillRectUv(img, 0.1f, 0.6f, 0.155f, 0.625f, kBrass);                // number plate

    Region(img, 0.2578f, 0.6465f, 0.9434f, 0.9512f, kGreen, 413);  // tank sides and top
    Lining(img, 0.27f, 0.66f, 0.93f, 0.94f, kLining);
    Region(img, 0.3027f, 0.3574f, 0.8984f, 0.6503f, kGreen, 414);  // tank nose and its lower band
    FillRectUv(img, 0.3027f, 0.3574f, 0.8984f, 0.4023f, Shade(kGreen, 0.7f));
    FillRectUv(img, 0.2813f, 0.3634f, 0.9102f, 0.3789f, kSteel);    // eccentric rods
    FillRectUv(img, 0.5371f, 0.7715f, 0.6641f, 0.8984f, Rgb8(70, 72, 70));  // filler lid
    Region(img, 0, 0.6973f, 0.2539f, 0.8359f, kBlack, 415);         // lamp face
    FillDisc(img, Px(img, 0.127f), Py(img, 0.7666f), 0.05f * img.width, Rgb8(236, 232, 210));
    FillRectUv(img, 0.9454f, 0.3555f, 0.959f, 0.9492f, kBrass);     // handrails
    FillRectUv(img, 0.959f, 0.3575f, 0.9737f, 0.5566f, kBrass);
    FillRectUv(img, 0.9766f, 0.3555f, 1, 1, kSteel);                // coupling rods
    FillRectUv(img, 0.2559f, 0.9629f, 0.7344f, 1, kSteel);          // connecting rods
    FillRectUv(img, 0, 0.8398f, 0.0684f, 0.8984f, kSteel);          // piston rod and crosshead
    FillRectUv(img, 0.7363f, 0.9531f, 0.9726f, 0.9961f, kSteel);    // expansion links
    FillRectUv(img, 0, 0.9434f, 0.2148f, 0.9981f, Rgb8(60, 60, 62));  // doorway fittings
    FillRectUv(img, 0.2305f, 0.873f, 0.2559f, 1, kBlack);             // window frames
    const struct {
        float u, v;
        Rgba c;
    } flats[] = {{0.2656f, 0.3789f, kBlack}, {0.2656f, 0.3633f, Shade(kGreen, 0.8f)}, {0.2793f, 0.3633f, kBlack},
                 {0.91f, 0.3816f, kBlack},   {0.2813f, 0.3789f, kSteel},             {0.9238f, 0.3633f, kBlack}};
    for (const auto& f : flats) Swatch(img, f.u, f.v, f.c);
}

// Rear tank, coal, buffer beams, pilots and couplers.
void AtlasC(Image& img)
{
    Region(img, 0.0957f, 0, 0.7324f, 0.3379f, kGreen, 421);   // rounded end and its lower band
    Lining(img, 0.1f, 0.005f, 0.728f, 0.09f, kLining);
    Region(img, 0, 0.3398f, 0.3008f, 1, kGreen, 422);         // tank sides
    Region(img, 0.5254f, 0.3398f, 0.8262f, 1, kGreen, 423);
    Lining(img, 0.01f, 0.35f, 0.29f, 0.99f, kLining);
    Lining(img, 0.535f, 0.35f, 0.816f, 0.99f, kLining);
    for (int y = int(Py(img, 0.3398f)); y < int(Py(img, 0.986f)); ++y)  // coal
        for (int x = int(Px(img, 0.3027f)); x < int(Px(img, 0.5232f)); ++x)
            img.At(x, y) = Shade(kCoal, 0.6f + 1.4f * Hash01(x / 3, y / 3, 424));
    FillRectUv(img, 0.832f, 0.0645f, 0.8594f, 0.709f, kBrass);  // handrails
    Region(img, 0.8965f, 0, 1, 0.5332f, kRed, 425);            // pilot slats
    for (float v = 0.03f; v < 0.53f; v += 0.06f) FillRectUv(img, 0.8965f, v, 1, v + 0.012f, Shade(kRed, 0.6f));
    Region(img, 0.8633f, 0.9297f, 1, 1, kRed, 426);            // buffer beam
    FillRectUv(img, 0.834f, 0.002f, 0.8926f, 0.2207f, kSteel);  // coupler
    Region(img, 0.6563f, 0.8809f, 0.7852f, 1, Rgb8(92, 70, 44), 427);  // deck box
    Region(img, 0.7872f, 0.9297f, 0.8633f, 1, Rgb8(92, 70, 44), 428);
    Swatch(img, 0.0078f, 0.0078f, Rgb8(58, 56, 54));
    Swatch(img, 0.0234f, 0.0078f, Shade(kGreen, 0.8f));
    Swatch(img, 0.0391f, 0.0078f, kBlack);
}

// Frames, cylinders, motion fittings and the boiler unit's lower plates;
// the wheels are drawn over the top rows afterwards.
void AtlasD(Image& img)
{
    Region(img, 0.25f, 0.25f, 0.3848f, 0.3848f, kBlack, 431);  // return-crank boss
    FillDisc(img, Px(img, 0.3174f), Py(img, 0.3174f), 0.045f * img.width, kSteel);
    Region(img, 0.3906f, 0.25f, 0.627f, 0.3848f, kBlack, 432);  // cylinder casing
    for (float u : {0.42f, 0.5f, 0.58f}) FillRectUv(img, u, 0.25f, u + 0.006f, 0.3848f, kSteel);
    FillRectUv(img, 0.6287f, 0.25f, 0.637f, 0.3398f, kSteel);   // covers
    FillRectUv(img, 0.6387f, 0.25f, 0.8535f, 0.3242f, kSteel);  // slide bars
    FillRectUv(img, 0.6387f, 0.28f, 0.8535f, 0.295f, kBlack);
    Region(img, 0.6367f, 0.3242f, 0.8535f, 0.4121f, kBlack, 433);  // truck axle boxes
    Region(img, 0, 0.4141f, 1, 0.5977f, kBlack, 434);              // outside plates
    Lining(img, 0.005f, 0.42f, 0.995f, 0.59f, kRed);
    Region(img, 0, 0.6191f, 0.7344f, 1, kBlack, 435);              // lower girders
    for (float v : {0.64f, 0.79f, 0.83f, 0.98f}) Rivets(img, 0.01f, 0.72f, v, 40, kSteel);
    Region(img, 0.8555f, 0.2676f, 1, 0.3574f, kBlack, 436);        // plates on the rear running plate
    Region(img, 0.8613f, 0.6172f, 1, 0.7109f, kBlack, 437);
    const struct {
        float u;
        Rgba c;
    } flats[] = {{0.8633f, kBlack}, {0.8789f, Rgb8(50, 48, 46)}, {0.9258f, kSteel}, {0.9414f, kSteel}, {0.957f, kSteel}};
    for (const auto& f : flats) Swatch(img, f.u, 0.2578f, f.c);
}

}  // namespace

void PaintLoco001Atlas(Image& img, int atlas)
{
    switch (atlas) {
    case 0: AtlasA(img); break;
    case 1: AtlasB(img); break;
    case 2: AtlasC(img); break;
    case 3: AtlasD(img); break;
    default: break;
    }
}
