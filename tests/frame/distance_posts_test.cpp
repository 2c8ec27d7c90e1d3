/*
 * These tests check how the distance-post labels are built. LabelDistancePost turns a section into
 * a kilometre number and a half-kilometre flag. NumberBandEntry picks the band entry from the
 * digit count. WriteNumberBand writes the u coordinates of the digit cells on every face, and
 * WriteBoardBand writes only the v of each face's last two vertices. The atlas row is read as 16
 * cells wide.
 */
#include "app/distance_posts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// The digits a number buffer shows on its first face, read back from u.
std::vector<int32_t> ShownDigits(const std::vector<SceneVertex>& band, int32_t digits)
{
    std::vector<int32_t> shown;
    for (int32_t d = 0; d < digits; ++d) {
        const SceneVertex* run = &band[d * POST_DIGIT_VERTICES];
        // Vertex 1 takes the cell's left edge, so u * 16 gives the digit; for example, 7/16 reads
        // as 7.
        shown.push_back(static_cast<int32_t>(run[1].u * 16.0f));
    }
    return shown;
}
}  // namespace

TEST(LabelDistancePost, NumbersAndBands)
{
    struct Case {
        int32_t section, number, digits;
        bool half;
        std::vector<int32_t> shown;
    } cases[] = {
        {165, 0, 1, false, {0}},      {220, 0, 1, true, {0}},        {275, 1, 1, false, {1}},
        {1265, 10, 2, false, {1, 0}}, {11165, 100, 3, false, {1, 0, 0}}, {17985, 162, 3, false, {1, 6, 2}},
        {110, 0, 1, true, {0}},
    };
    for (const Case& c : cases) {
        const DistancePostLabel label = LabelDistancePost(c.section);
        EXPECT_EQ(label.number, c.number) << c.section;
        EXPECT_EQ(label.halfKilometre, c.half) << c.section;
        // Entries for longer numbers follow POST_NUMBER_ONE, with one entry per extra digit.
        EXPECT_EQ(NumberBandEntry(label.number), POST_NUMBER_ONE + c.digits - 1) << c.section;
        std::vector<SceneVertex> band(POST_FACES * c.digits * POST_DIGIT_VERTICES);
        WriteNumberBand(band.data(), label.number);
        EXPECT_EQ(ShownDigits(band, c.digits), c.shown) << c.section;
        // The other two faces repeat the first.
        for (size_t i = 0; i < band.size(); ++i) EXPECT_EQ(band[i].u, band[i % (band.size() / 3)].u);
    }
}

TEST(LabelDistancePost, BeforeKilometreZero)
{
    // n = -3 and -2: the number -1, one cell left of digit 0.
    for (int32_t section : {0, 55}) {
        const DistancePostLabel label = LabelDistancePost(section);
        EXPECT_EQ(label.number, -1);
        EXPECT_EQ(label.halfKilometre, section == 0);
        std::vector<SceneVertex> band(12);
        WriteNumberBand(band.data(), label.number);
        // Vertex 0 takes the right edge of the cell left of digit 0, which is 0, and vertex 1
        // takes its left edge, -1/16.
        EXPECT_EQ(band[0].u, 0.0f);
        EXPECT_EQ(band[1].u, -1.0f / 16.0f);
    }
}

TEST(WriteNumberBand, LowerVerticesTakeTheCellsRightEdge)
{
    std::vector<SceneVertex> band(12);
    WriteNumberBand(band.data(), 7);
    for (int32_t face = 0; face < POST_FACES; ++face) {
        const SceneVertex* run = &band[face * 4];
        // For digit 7, vertices 0 and 2 take the right edge at 8/16, and vertices 1 and 3 take the
        // left edge at 7/16.
        EXPECT_EQ(run[0].u, 8.0f / 16.0f);
        EXPECT_EQ(run[1].u, 7.0f / 16.0f);
        EXPECT_EQ(run[2].u, 8.0f / 16.0f);
        EXPECT_EQ(run[3].u, 7.0f / 16.0f);
    }
}

TEST(WriteBoardBand, SecondEdgesOnly)
{
    for (bool half : {false, true}) {
        std::vector<SceneVertex> band(12);
        // The -5 fill shows that vertices 0 and 1 of each face are never written.
        for (SceneVertex& v : band) v.v = -5.0f;
        WriteBoardBand(band.data(), half);
        for (int32_t i = 0; i < 12; ++i) {
            const int32_t inFace = i % 4;
            if (inFace == 2) EXPECT_EQ(band[i].v, half ? 0.5f : 0.6914f) << i;
            else if (inFace == 3) EXPECT_EQ(band[i].v, half ? 0.5039f : 0.6875f) << i;
            else EXPECT_EQ(band[i].v, -5.0f) << i;
        }
    }
}
