// The diesel locomotive's atlas "Loco101a", region by region as its model
// maps it: hoods, cab and raised section in the body colour with grey
// roofs, louvres and doors, see-through cab windows over the cab's interior
// box, the hidden lower cab front carrying the roof-fan picture, the deck,
// underframe, bogie frames, striped end beams, handrails, lamps, and the
// flat-colour column at its right edge.  The wheels and the ground-shadow
// texel are drawn over this by the vehicle textures' own code.
#include <algorithm>
#include <cmath>

#include "tools/datagen/datagen.h"

namespace {

const Rgba kBody = Rgb8(132, 32, 28);
const Rgba kRoof = Rgb8(92, 94, 96);
const Rgba kFrame = Rgb8(30, 30, 32);
const Rgba kDeck = Rgb8(70, 72, 74);
const Rgba kYellow = Rgb8(226, 184, 40);
const Rgba kSteel = Rgb8(160, 162, 164);
const Rgba kInterior = Rgb8(150, 160, 146);
const Rgba kLamp = Rgb8(255, 246, 200);
const Rgba kBrass = Rgb8(200, 170, 90);

int X(const Image& img, float u) { return int(std::floor(u * img.width)); }
int Y(const Image& img, float v) { return int(std::floor(v * img.height)); }

// A region in texture units, mottled a little so that large faces are not flat.
void Paint(Image& img, float u0, float v0, float u1, float v1, const Rgba& colour, int seed)
{
    for (int y = std::max(Y(img, v0), 0); y < std::min(int(std::ceil(v1 * img.height)), img.height); ++y)
        for (int x = std::max(X(img, u0), 0); x < std::min(int(std::ceil(u1 * img.width)), img.width); ++x)
            img.At(x, y) = Shade(colour, 0.92f + 0.16f * Fbm(x * 0.06f, y * 0.06f, seed, 3));
}

// A window: a dark frame, inside it an opening the alpha test drops, so
// that the cab's interior box shows behind.
void Window(Image& img, float u0, float v0, float u1, float v1)
{
    FillRectUv(img, u0, v0, u1, v1, kFrame);
    Pane(img, u0, v0, u1, v1, 0, 1);
}

// Lines across a region at even steps: louvres (along u) or panel seams (along v).
void Lines(Image& img, float u0, float v0, float u1, float v1, int count, bool alongU, const Rgba& colour)
{
    for (int k = 1; k < count; ++k) {
        const float t = float(k) / count;
        if (alongU)
            FillRectUv(img, u0, v0 + (v1 - v0) * t, u1, v0 + (v1 - v0) * t + 1.5f / img.height, colour);
        else
            FillRectUv(img, u0 + (u1 - u0) * t, v0, u0 + (u1 - u0) * t + 1.5f / img.width, v1, colour);
    }
}

// Yellow and black stripes leaning across a region.
void Stripes(Image& img, float u0, float v0, float u1, float v1)
{
    for (int y = std::max(Y(img, v0), 0); y < std::min(Y(img, v1) + 1, img.height); ++y)
        for (int x = std::max(X(img, u0), 0); x < std::min(X(img, u1) + 1, img.width); ++x)
            img.At(x, y) = ((x + y) / 6) % 2 ? kYellow : kFrame;
}

// The 2 x 2 texels a single texture coordinate samples (bilinear).
void Flat(Image& img, float u, float v, const Rgba& colour)
{
    const float cx = u * img.width, cy = v * img.height;
    for (int y = int(cy - 0.5f); y <= int(cy + 0.5f); ++y)
        for (int x = int(cx - 0.5f); x <= int(cx + 0.5f); ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.At(x, y) = colour;
}

// The roof-fan picture: blades in a dark ring, a disc of radius 0.0342 in u
// and 0.0684 in v about (0.2015, 0.4263).
void Fan(Image& img)
{
    const float cx = 0.2015f * img.width, cy = 0.4263f * img.height;
    const float rx = 0.0342f * img.width, ry = 0.0684f * img.height;
    for (int y = int(cy - ry); y <= int(cy + ry); ++y)
        for (int x = int(cx - rx); x <= int(cx + rx); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > 1) continue;
            const float blade = std::fmod(std::atan2(dy, dx) + 6.2831853f, 1.2566371f);  // five blades
            Rgba c = kFrame;
            if (r < 0.18f) c = kSteel;
            else if (r < 0.9f && blade < 0.5f) c = Shade(kSteel, 0.7f);
            img.At(x, y) = c;
        }
}

}  // namespace

void PaintLoco101Atlas(Image& img)
{
    Paint(img, 0, 0, 1, 1, kFrame, 501);

    // Short hood sides and nose (u by height, v along the outline), its roof.
    Paint(img, 0, 0, 0.0635f, 0.3457f, kBody, 502);
    FillRectUv(img, 0, 0.1484f, 0.0635f, 0.1504f, Shade(kBody, 0.7f));  // the nose corner
    Paint(img, 0, 0.3499f, 0.048f, 0.5448f, kRoof, 503);
    // Corner box and the box on the long hood.
    Paint(img, 0.0674f, 0.248f, 0.1013f, 0.334f, kBody, 504);
    Paint(img, 0.12f, 0.2461f, 0.13f, 0.416f, kBody, 505);

    // Cab sides and roof: walls below v 0.0742, roof above; two side windows.
    Paint(img, 0.0654f, 0, 0.1611f, 0.0742f, kRoof, 506);
    Paint(img, 0.0654f, 0.0742f, 0.1611f, 0.2422f, kBody, 507);
    Window(img, 0.0735f, 0.084f, 0.108f, 0.139f);
    Window(img, 0.118f, 0.084f, 0.153f, 0.139f);
    // Cab front (u across it, v from the roof line down to the deck): two
    // windows; below them the part hidden by the short hood.
    Paint(img, 0.1289f, 0.2452f, 0.2789f, 0.4785f, kBody, 508);
    Window(img, 0.139f, 0.272f, 0.195f, 0.355f);
    Window(img, 0.213f, 0.272f, 0.269f, 0.355f);
    Fan(img);
    FillRectUv(img, 0.16f, 0.3672f, 0.167f, 0.416f, kFrame);  // stack top
    Paint(img, 0.235f, 0.3652f, 0.245f, 0.4258f, kBrass, 509);  // horns and mounts
    // Cab rear wall pieces.
    Paint(img, 0.2803f, 0.2544f, 0.3426f, 0.4785f, kBody, 510);
    // Cab interior box.
    Paint(img, 0.0362f, 0.5159f, 0.2803f, 0.5957f, kInterior, 511);

    // Raised hood section: body with louvres, its roof grey.
    Paint(img, 0.1611f, 0, 0.3428f, 0.2422f, kBody, 512);
    Lines(img, 0.17f, 0.03f, 0.33f, 0.12f, 8, true, Shade(kBody, 0.6f));
    Paint(img, 0.8438f, 0.3594f, 0.959f, 0.5586f, kRoof, 513);
    // Long hood: v across the section (right side, roof, left side), u along
    // it; doors on both sides and louvres near the rear.
    Paint(img, 0.3438f, 0, 0.8418f, 0.2149f, kBody, 514);
    Paint(img, 0.3438f, 0.2149f, 0.8418f, 0.4277f, kRoof, 515);
    Paint(img, 0.3438f, 0.4277f, 0.8418f, 0.6406f, kBody, 516);
    Lines(img, 0.3438f, 0.02f, 0.8418f, 0.2f, 8, false, Shade(kBody, 0.65f));
    Lines(img, 0.3438f, 0.44f, 0.8418f, 0.62f, 8, false, Shade(kBody, 0.65f));
    Lines(img, 0.74f, 0.03f, 0.83f, 0.1f, 6, true, Shade(kBody, 0.55f));
    Lines(img, 0.74f, 0.55f, 0.83f, 0.62f, 6, true, Shade(kBody, 0.55f));
    // Long hood end wall, and the end beams' chevrons and ploughs.
    Paint(img, 0.8459f, 0.1589f, 0.958f, 0.3539f, kBody, 517);
    Stripes(img, 0.8418f, 0, 0.9912f, 0.1152f);
    Paint(img, 0.8428f, 0.1172f, 0.9912f, 0.1543f, kFrame, 518);
    Stripes(img, 0.1045f, 0.2441f, 0.1172f, 0.3125f);  // ends of the platform blocks

    // Lamp faces.
    FillRectUv(img, 0, 0.5576f, 0.0322f, 0.5928f, kLamp);
    // Deck and its end platforms, corner steps with yellow edges, couplers.
    Paint(img, 0, 0.5957f, 0.6709f, 0.7109f, kDeck, 519);
    Paint(img, 0.8388f, 0.5625f, 0.9667f, 0.6504f, kDeck, 520);
    FillRectUv(img, 0.8388f, 0.5625f, 0.8564f, 0.6504f, kYellow);
    Paint(img, 0.9697f, 0.5778f, 1, 0.6363f, kSteel, 521);
    // Bogie side frames, underbody panels, fuel tank: dark, with a few seams.
    Paint(img, 0, 0.7148f, 0.7334f, 0.8047f, kFrame, 522);
    Lines(img, 0, 0.7148f, 0.7334f, 0.8047f, 6, false, Shade(kSteel, 0.4f));
    Paint(img, 0, 0.8086f, 0.8525f, 0.9551f, Shade(kFrame, 1.2f), 523);
    Lines(img, 0, 0.85f, 0.8525f, 0.92f, 3, true, Shade(kSteel, 0.35f));
    // Handrails and grab rails, yellow.
    FillRectUv(img, 0, 0.9922f, 0.71f, 1, kYellow);

    // The flat colours of the right-most column.
    const struct {
        float v;
        Rgba colour;
    } flats[] = {{0.006f, kFrame},  {0.0078f, Shade(kRoof, 0.8f)}, {0.0371f, kFrame}, {0.0391f, kFrame},
                 {0.0527f, kBody},  {0.0547f, kBody},  {0.0684f, kFrame},  {0.0703f, kFrame},
                 {0.084f, kFrame},  {0.0859f, kFrame}, {0.1016f, kSteel},  {0.1172f, kFrame},
                 {0.1328f, kYellow}, {0.1465f, kFrame}};
    for (const auto& f : flats) Flat(img, 0.9961f, f.v, f.colour);
}
