// Hostile lineside-object and landmark files through the whole program: the
// scenario tool runs a copy of the run folder whose "4.dtb" and "5.dtb"
// hold records of every object and landmark type with fields that are not
// numbers, infinite, 1e30 either way, sizes huge, zero or negative, and X
// far outside the camera window, among records the load keeps.  The run
// must end cleanly (under the sanitizers too, where the test runs in the
// sanitizer build) and the sky must read as sky in every view, as it does
// without them.  Needs an X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/image.h"
#include "route/route_model.h"
#include "tests/common/scenario_run.h"
#include "tests/scenery/scenery_run.h"

namespace {

constexpr int32_t CAMERA_SECTION = 315;  // train 0's start
constexpr float HOSTILE_FLOATS[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f};

// The cab view forward (F1 hides the title logo), the outside view
// looking back, the trackside camera.
const char* const VIEWS[] = {"cab", "outside", "trackside"};
const char* const SCRIPT =
    "frames 60\nframe_ms 40\n"
    "key 1 59\nshot 8 cab\n"
    "key 10 60\nshot 35 outside\n"
    "key 40 61\nshot 58 trackside\n";

// A record the load keeps for each type and category: a band, a row or an
// offset where the type reads X, a size it can draw.
ObjectRecord SoundObject(int32_t type, int32_t category, int32_t z)
{
    int32_t x = category == 1 ? 5 : (category == 2 ? -20 : 2);
    if (type == 201) x = 5;
    const int32_t size = type == 101 ? 3 : 60;
    return SceneryObject(type, category, z, x, size);
}

std::vector<ObjectRecord> HostileObjects()
{
    const int32_t types[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 150,
                             201, 202, 213, 214, 225, 250, 251, 300};
    std::vector<ObjectRecord> out;
    int32_t z = CAMERA_SECTION - 20;
    for (int32_t type : types) {
        // Strips, corner pieces and tree shadows place themselves (Category
        // 0); every other type stands on a grid point or beside the track.
        // Placed by Category 0, another type would be drawn under whatever
        // transform the draw before left, as the drawer means it to.
        const bool placesItself = type == 101 || type == 102 || type == 201;
        for (int32_t category : placesItself ? std::vector<int32_t>{0} : std::vector<int32_t>{1, 2}) {
            z = z < CAMERA_SECTION + 20 ? z + 1 : CAMERA_SECTION - 20;
            std::vector<ObjectRecord> variants;
            for (int32_t x : {1000, -1000, INT_MIN, INT_MAX}) {
                ObjectRecord r = SoundObject(type, category, z);
                r.X = x;
                variants.push_back(r);
            }
            for (int32_t size : {INT_MAX, INT_MIN, 0, -1, 15001, 37501}) {
                ObjectRecord r = SoundObject(type, category, z);
                r.Size = size;
                variants.push_back(r);
            }
            for (float bad : HOSTILE_FLOATS) {
                ObjectRecord animated = SoundObject(type, category, z);
                animated.swingPhase = animated.swingAmplitude = animated.swingAngle = animated.rotorAngle = bad;
                variants.push_back(animated);
                ObjectRecord placed = SoundObject(type, category, z);
                placed.Y = placed.Orientation = placed.Gradient = bad;
                variants.push_back(placed);
            }
            ObjectRecord swung = SoundObject(type, category, z);
            swung.swingAmplitude = 5.0f;
            swung.swingPhase = 1.5f;
            variants.push_back(swung);
            for (size_t k = 0; k < variants.size(); ++k) variants[k].Billboard = k % 2;
            out.insert(out.end(), variants.begin(), variants.end());
        }
    }
    // The table is kept in ascending Z; a record out of order would be
    // dropped before its fields were looked at.
    std::stable_sort(out.begin(), out.end(), [](const ObjectRecord& a, const ObjectRecord& b) { return a.Z < b.Z; });
    return out;
}

// The horizon just below the ground, as the demo route keeps it, and first,
// so that any horizon record after it that the load kept would move it.
const LandmarkRecord HORIZON = SceneryLandmark(1, 0, -2.0f, 0, 0);

std::vector<LandmarkRecord> HostileLandmarks()
{
    std::vector<int32_t> types = {0, 1, 115, 120, 121, 122, 200};
    for (int32_t t = 101; t <= 110; ++t) types.push_back(t);
    for (int32_t t = 123; t <= 126; ++t) types.push_back(t);
    std::vector<LandmarkRecord> out = {HORIZON};
    for (int32_t type : types) {
        for (float bad : HOSTILE_FLOATS) {
            for (int field = 0; field < 4; ++field) {
                LandmarkRecord r = SceneryLandmark(type, 20.0f, 0.0f, 300.0f, 0.0f);
                float* fields[] = {&r.X, &r.Y, &r.Z, &r.Orientation};
                *fields[field] = bad;
                out.push_back(r);
            }
        }
    }
    return out;
}

// The sky panorama's blues and whites, and the fog's blue-grey.
bool LooksLikeSky(uint32_t t) { return Blue(t) > Red(t) + 30 && Blue(t) > Green(t); }

// Share of sky in the top tenth of the picture.
double SkyShareAtTop(const DecodedImage& image)
{
    const int rows = image.height / 10;
    int sky = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < image.width; ++x) sky += LooksLikeSky(image.texels[static_cast<size_t>(y) * image.width + x]);
    return static_cast<double>(sky) / (static_cast<double>(rows) * image.width);
}

}  // namespace

TEST(HostileScenery, RunsCleanlyAndTheSkyStaysSky)
{
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X server";
    const SceneryRunFolder bare({}, {HORIZON});
    ASSERT_TRUE(bare.Run(SCRIPT)) << bare.Output();
    const SceneryRunFolder hostile(HostileObjects(), HostileLandmarks());
    ASSERT_TRUE(hostile.Run(SCRIPT)) << hostile.Output();
    for (const char* view : VIEWS) {
        const DecodedImage without = bare.Shot(view), with = hostile.Shot(view);
        ASSERT_GT(without.width, 0) << view;
        ASSERT_EQ(with.texels.size(), without.texels.size()) << view;
        const double skyWithout = SkyShareAtTop(without), skyWith = SkyShareAtTop(with);
        EXPECT_GT(skyWithout, 0.1) << view;
        EXPECT_GT(skyWith, skyWithout - 0.02) << view;
    }
}
