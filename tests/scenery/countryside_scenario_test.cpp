// The countryside as a person sees it: the whole program run by the
// scenario tool in a copy of the run folder whose lineside-object and
// landmark files hold a few records in front of the outside camera, against
// the same view without them.  Needs an X server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/angles.h"
#include "platform/image.h"
#include "route/route_model.h"
#include "tests/common/scenario_run.h"
#include "tests/scenery/scenery_run.h"

namespace {


// The outside view of train 0 at its start (section 315, looking back down
// the line toward lower sections, the camera come in close after a second),
// with the given object and landmark files.
DecodedImage OutsideView(const std::vector<ObjectRecord>& objects, const std::vector<LandmarkRecord>& landmarks)
{
    const SceneryRunFolder run(objects, landmarks);
    if (!run.Run("frames 27\nframe_ms 40\nkey 1 60\nshot 25 view\n")) return {};
    return run.Shot("view");
}

int Brightness(uint32_t t) { return Red(t) + Green(t) + Blue(t); }

// The board's yellow ground, and the roof and brick reds of hut and tower.
bool Yellow(uint32_t t) { return Red(t) > 150 && Green(t) > 110 && Blue(t) < 90 && Red(t) - Blue(t) > 100; }
bool BrickRed(uint32_t t) { return Red(t) > Green(t) + 40 && Red(t) > Blue(t) + 50; }

template <typename Test>
int CountTexels(const DecodedImage& image, Test test)
{
    int n = 0;
    for (uint32_t t : image.texels) n += test(t);
    return n;
}

class Countryside : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X server";
    }
    // The horizon just below the ground, as the demo route keeps it.
    const LandmarkRecord horizon = SceneryLandmark(1, 0, -2.0f, 0, 0);
};

TEST_F(Countryside, ObjectsAndABoardStandInFrontOfTheCamera)
{
    const DecodedImage bare = OutsideView({}, {horizon});
    ObjectRecord hut = SceneryObject(109, 1, 296, 13, 0);  // the red roof
    hut.Orientation = 1.2f;
    const std::vector<ObjectRecord> objects = {SceneryObject(103, 1, 300, 6, 0), hut};
    const DecodedImage scenery = OutsideView(objects, {horizon, SceneryLandmark(124, 0, 3.5f, 280, HALF_TURN)});
    ASSERT_GT(bare.width, 0);
    ASSERT_EQ(bare.texels.size(), scenery.texels.size());
    EXPECT_LT(CountTexels(bare, Yellow), 50);
    EXPECT_GT(CountTexels(scenery, Yellow), 1000);  // the "FRESH MILK" board, facing the camera
    EXPECT_GT(CountTexels(scenery, BrickRed) - CountTexels(bare, BrickRed), 300);
}

// A tree shadow darkens the ground and nothing else: outside its image the
// border addressing and the alpha test leave the terrain as it was.
TEST_F(Countryside, TreeShadowOnlyDarkens)
{
    ObjectRecord tree = SceneryObject(204, 1, 306, 6, 60);
    tree.Billboard = 1;
    ObjectRecord shadow = SceneryObject(201, 0, 306, 6, 96);
    shadow.Y = 1.5f;
    const DecodedImage without = OutsideView({tree}, {horizon});
    const DecodedImage with = OutsideView({tree, shadow}, {horizon});
    ASSERT_GT(without.width, 0);
    ASSERT_EQ(without.texels.size(), with.texels.size());
    int changed = 0, darker = 0;
    for (size_t i = 0; i < with.texels.size(); ++i) {
        const int d = Brightness(with.texels[i]) - Brightness(without.texels[i]);
        if (std::abs(d) > 12) ++changed, darker += d < 0;
    }
    EXPECT_GT(changed, 200);
    EXPECT_GE(darker, changed * 95 / 100);
}

}  // namespace
