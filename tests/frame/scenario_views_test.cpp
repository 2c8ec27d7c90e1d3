// Whole-program runs through the scenario tool, seen from the outside view:
// the track at the first station and the steam locomotive driven away by
// its own cab keys.  Frames of 250 ms (the longest the clock takes whole)
// keep the runs short; the keypad's camera keys and the cab's step keys act
// once per key press, so the scripts press them in consecutive frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/image.h"
#include "tests/common/scenario_run.h"

namespace {

constexpr int KEY_COMMA = 51;   // steps the chosen control: raises 0..1 controls, brake toward release
constexpr int KEY_C = 46;       // reverser
constexpr int KEY_V = 47;       // train brake
constexpr int KEY_X = 45;       // regulator
constexpr int KEY_F2 = 60, KEY_F6 = 64;
constexpr int KEY_PAD3 = 81, KEY_PAD5 = 76, KEY_PAD8 = 72;

// Script lines pressing `code` once in each of `count` frames from `first`:
// the keypad's camera keys act in the frame of the key press only.
std::string PressEachFrame(int first, int count, int code)
{
    std::string lines;
    for (int f = first; f < first + count; ++f) lines += "key " + std::to_string(f) + " " + std::to_string(code) + "\n";
    return lines;
}

uint32_t At(const DecodedImage& image, int x, int y) { return image.texels[static_cast<size_t>(y) * image.width + x]; }

// The locomotive's paint: its dark green and its red frames and buffer
// beams, colours of neither grass, ballast, sky nor smoke.
bool LooksLikeLocomotive(uint32_t t)
{
    const int r = Red(t), g = Green(t), b = Blue(t);
    const bool darkGreen = g > r + 15 && g > b + 10 && r + g + b < 220;
    const bool red = r > 80 && r > 2 * g && r > 2 * b;
    return darkGreen || red;
}

// The cylinder cocks' vapour drifting past the wheels.
bool LooksLikeVapour(uint32_t t) { return Red(t) > 215 && Green(t) > 215 && Blue(t) > 215; }

bool Differs(uint32_t a, uint32_t b)
{
    return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b)) > 60;
}

// Within the locomotive's outline in `image`: its paint, or a gap in a
// column with paint less than 9 texels above and below (wheel spokes, rods,
// the silver of the motion).  The ground under it is outside.
bool InsideLocomotive(const DecodedImage& image, int x, int y)
{
    const auto paintAt = [&](int row) { return row >= 0 && row < image.height && LooksLikeLocomotive(At(image, x, row)); };
    if (paintAt(y)) return true;
    bool above = false, below = false;
    for (int k = 1; k <= 8; ++k) {
        above = above || paintAt(y - k);
        below = below || paintAt(y + k);
    }
    return above && below;
}

// The buffer stop's red, brighter than any red of the trains in the
// distance, which the haze dims.
bool LooksLikeBufferStopRed(uint32_t t) { return Red(t) > 150 && Green(t) < 70 && Blue(t) < 70; }

bool LooksLikeGrass(uint32_t t) { return Green(t) > Red(t) + 8 && Green(t) > Blue(t) + 8; }

// Share of grass in a box of texels, clipped to the picture.
double GrassShare(const DecodedImage& image, int left, int top, int right, int bottom)
{
    int grass = 0, count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, image.width); ++x, ++count)
            grass += LooksLikeGrass(At(image, x, y));
    }
    return count > 0 ? static_cast<double>(grass) / count : 0.0;
}

// The olive weeds of the strip between two lines' ballast beds.
bool LooksLikeWeeds(uint32_t t) { return Green(t) > Red(t) + 2 && Green(t) > Blue(t) + 15; }
// The rails' silver and the sleepers' brown.
bool LooksLikeRail(uint32_t t) { return Red(t) > 130 && Green(t) > 130 && Blue(t) > 130 && Blue(t) >= Red(t) - 4; }
bool LooksLikeSleeper(uint32_t t) { return Red(t) > Blue(t) + 35 && Red(t) > Green(t) + 8 && Red(t) < 150; }

// The column between `left` and `right` with the most weeds in the eleven
// rows around `y`: where the strip between two lines crosses that row.
int WeedStripAt(const DecodedImage& image, int y, int left, int right)
{
    int best = left, mostWeeds = -1;
    for (int x = left; x < right; ++x) {
        int weeds = 0;
        for (int row = y - 5; row <= y + 5; ++row) weeds += LooksLikeWeeds(At(image, x, row));
        if (weeds > mostWeeds) {
            mostWeeds = weeds;
            best = x;
        }
    }
    return best;
}

}  // namespace

TEST(ScenarioOutsideView, FirstStationShowsTheSidingsTrackEndAndACrossover)
{
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X server";
    // Train 3, the lone brake van on the siding (lane 4, section 354), the
    // orbit stopped looking back along the route, the camera drawn back
    // and raised over train 2's wagons: the siding runs on beside the two
    // running lines to its track end at section 326 (code 48), where the
    // buffer stop stands, while the lines go on to trains 0 and 1.
    ScenarioRun run("frame_ms 250\nframes 30\n" + PressEachFrame(0, 1, KEY_F2) + PressEachFrame(1, 1, KEY_PAD5) +
                    PressEachFrame(2, 3, KEY_F6) + PressEachFrame(5, 8, KEY_PAD3) + PressEachFrame(13, 14, KEY_PAD8) +
                    "shot 28 siding\n");
    ASSERT_TRUE(run.ok);
    const DecodedImage shot = run.Shot("siding");
    ASSERT_GT(shot.width, 0);
    // The buffer stop, far off in the middle of the picture (a sign by the
    // crossover below it carries red too).
    int left = shot.width, right = -1, top = shot.height, bottom = -1, red = 0;
    for (int y = static_cast<int>(0.15 * shot.height); y < static_cast<int>(0.3 * shot.height); ++y) {
        for (int x = static_cast<int>(0.4 * shot.width); x < static_cast<int>(0.6 * shot.width); ++x) {
            if (!LooksLikeBufferStopRed(At(shot, x, y))) continue;
            ++red;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(red, 10);
    EXPECT_LT(right - left, shot.width / 40);  // one small object
    // Track under it, grass beyond it: the siding ends there.  Beside it,
    // beyond its rows, the ballast of the running lines goes on.
    EXPECT_LT(GrassShare(shot, left, bottom + 2, right + 1, bottom + 9), 0.3);
    EXPECT_GT(GrassShare(shot, left, top - 9, right + 1, top - 2), 0.7);
    EXPECT_LT(GrassShare(shot, right + 8, top - 9, right + 30, top - 2), 0.7);

    // Nearer, at sections 348 to 352, a crossover joins the two running
    // lines.  The strip of weeds between them runs straight toward the
    // vanishing point; found in two rows near the camera, it is followed
    // away from it.  Rails and long timbers lie across it in one stretch,
    // the crossover, and nowhere else in the nearer half of the ground.
    const int nearRow = static_cast<int>(0.97 * shot.height), farRow = static_cast<int>(0.6 * shot.height);
    const int endRow = static_cast<int>(0.3 * shot.height);
    const int stripLeft = static_cast<int>(0.62 * shot.width), stripRight = static_cast<int>(0.85 * shot.width);
    const int nearX = WeedStripAt(shot, nearRow, stripLeft, stripRight);
    const int farX = WeedStripAt(shot, farRow, stripLeft, stripRight);
    int weedRows = 0;
    std::vector<int> crossedRows;
    for (int y = farRow; y > endRow; --y) {
        const int x = nearX + (farX - nearX) * (y - nearRow) / (farRow - nearRow);
        bool weeds = false, crossed = false;
        for (int dx = -3; dx <= 3; ++dx) {
            const uint32_t t = At(shot, x + dx, y);
            weeds = weeds || LooksLikeWeeds(t);
            crossed = crossed || LooksLikeRail(t) || LooksLikeSleeper(t);
        }
        weedRows += weeds;
        if (crossed) crossedRows.push_back(y);
    }
    EXPECT_GT(weedRows, (farRow - endRow) / 4) << "the strip between the running lines was not found";
    // Crossed rows, farthest first: the most of them within a twelfth of
    // the picture's height.
    std::reverse(crossedRows.begin(), crossedRows.end());
    size_t stretch = 0;
    for (size_t first = 0, last = 0; last < crossedRows.size(); ++last) {
        while (crossedRows[last] - crossedRows[first] > shot.height / 12) ++first;
        stretch = std::max(stretch, last - first + 1);
    }
    EXPECT_GE(stretch, 15u);
    EXPECT_LE(crossedRows.size() - stretch, 5u) << "track across the strip away from the crossover";
}

TEST(ScenarioOutsideView, SteamLocomotiveDrivenAwayTurnsItsWheels)
{
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X server";
    // In the cab of train 0: the brake to release, the reverser notched back
    // to 0.904 (with full forward gear the wheels slip at once from a
    // stand), the regulator opened to 0.1.  Then the outside view, its
    // orbit stopped at about 0.95 rad, a three-quarter view of the left
    // side: one shot as the train starts, one 15 s later, about one
    // section on.  The camera follows the locomotive, so its body stays in
    // place while the wheels, the motion and the ground under it change.
    // Three later shots, since a whole turn of the cranks between two shots
    // would leave the running gear looking as it was.
    const std::string drive = PressEachFrame(1, 1, KEY_V) + PressEachFrame(2, 1, KEY_COMMA) +
                              PressEachFrame(3, 1, KEY_C) + PressEachFrame(4, 24, KEY_COMMA) +
                              PressEachFrame(28, 1, KEY_X) + PressEachFrame(29, 10, KEY_COMMA);
    ScenarioRun run("frame_ms 250\nframes 97\n" + drive + PressEachFrame(39, 1, KEY_F2) +
                    PressEachFrame(40, 1, KEY_PAD5) + "shot 41 starting\nshot 88 driven1\nshot 92 driven2\nshot 96 driven3\n");
    ASSERT_TRUE(run.ok);
    const DecodedImage starting = run.Shot("starting");
    ASSERT_GT(starting.width, 0);
    const int top = static_cast<int>(0.35 * starting.height), bottom = static_cast<int>(0.75 * starting.height);
    const int band = (bottom - top) * starting.width;
    int mostGearChanged = 0;
    for (const char* name : {"driven1", "driven2", "driven3"}) {
        const DecodedImage driven = run.Shot(name);
        ASSERT_EQ(starting.texels.size(), driven.texels.size()) << name;
        // The locomotive's paint across the middle band of both shots, in
        // one place: the outside camera rides with it.
        int paintStarting = 0, paintBoth = 0, bodyChanged = 0, gearChanged = 0, groundChanged = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < starting.width; ++x) {
                const uint32_t a = At(starting, x, y), b = At(driven, x, y);
                const bool paintA = LooksLikeLocomotive(a), paintB = LooksLikeLocomotive(b);
                paintStarting += paintA;
                paintBoth += paintA && paintB;
                bodyChanged += paintA && paintB && Differs(a, b);
                const bool changed = Differs(a, b) && !LooksLikeVapour(a) && !LooksLikeVapour(b);
                if (InsideLocomotive(starting, x, y)) gearChanged += changed;
                else groundChanged += changed;
            }
        }
        EXPECT_GT(paintStarting, band / 20) << name;
        EXPECT_GT(paintBoth, paintStarting * 6 / 10) << name;  // vapour drifts over some
        EXPECT_LT(bodyChanged, paintBoth / 20) << name;
        // The ground has moved under it: sleepers, platform joints, patches.
        EXPECT_GT(groundChanged, band / 100) << name;
        mostGearChanged = std::max(mostGearChanged, gearChanged);
    }
    // Wheels, rods and crossheads turned: within the locomotive's outline
    // thousands of texels changed (9,000 to 12,000 here; three frames after
    // the start, with the smoke and vapour already moving, about 1,000).
    EXPECT_GT(mostGearChanged, 4000);
}
