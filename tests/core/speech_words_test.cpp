/*
 * Checks the spoken-word queue: integers and decimals become digit word codes with minus and point
 * markers, SayWord appends codes to a bounded queue, TakeQueuedWords drains it, and the name table
 * is indexed by the same codes. Each test drains the queue first so words left by earlier tests do
 * not leak into its checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/speech.h"

using Words = std::vector<int32_t>;

TEST(SpeakInteger, DigitByDigitUpToFour)
{
    struct Case {
        int32_t value;
        Words words;
    };
    // Only the last four digits are spoken, so 12345 gives 2 3 4 5, and INT32_MIN, whose magnitude
    // has no int32 value, gives no words at all.
    const Case cases[] = {
        {0, {0}},
        {-7, {WORD_MINUS, 7}},
        {105, {1, 0, 5}},
        {1000, {1, 0, 0, 0}},
        {12345, {2, 3, 4, 5}}, // digits above the thousands are never spoken
        {-37, {WORD_MINUS, 3, 7}},
        {std::numeric_limits<int32_t>::min(), {}},
    };
    TakeQueuedWords();
    for (const Case& c : cases) {
        SpeakInteger(c.value);
        EXPECT_EQ(TakeQueuedWords(), c.words) << c.value;
    }
}

TEST(SpeakDecimal, TwoDecimalsNotRounded)
{
    struct Case {
        float value;
        Words words;
    };
    // Two decimals are always spoken, cut off rather than rounded, so -1.5 ends with 5 then 0, and
    // values that are not finite give nothing; 3.0e8 times 100 is 3e10, above 2147483647.
    const Case cases[] = {
        {0.7f, {0, WORD_POINT, 6, 9}}, // 0.699999988
        {3.14f, {3, WORD_POINT, 1, 4}},
        {0.05f, {0, WORD_POINT, 0, 5}},
        {-1.5f, {WORD_MINUS, 1, WORD_POINT, 5, 0}},
        {163.5f, {1, 6, 3, WORD_POINT, 5, 0}},
        {1234.5f, {1, 2, 3, 4, WORD_POINT, 5, 0}},
        {std::nanf(""), {}},
        {std::numeric_limits<float>::infinity(), {}},
        {3.0e8f, {}}, // its hundredfold leaves the 32-bit range
    };
    TakeQueuedWords();
    for (const Case& c : cases) {
        SpeakDecimal(c.value);
        EXPECT_EQ(TakeQueuedWords(), c.words) << c.value;
    }
}

TEST(SayWord, FullRingDropsOnlyTheWordsThatDoNotFit)
{
    TakeQueuedWords();
    // Words below 12: "speechoff" would cut the queue.
    for (int i = 0; i < 300; ++i) {
        SayWord(i % WORD_SPEECHOFF);
    }
    const Words queued = TakeQueuedWords();
    // Of 300 words only the first 255 are kept; the later 45 are dropped rather than overwriting
    // earlier ones, and once drained the queue takes words again.
    ASSERT_EQ(queued.size(), 255u);
    for (int i = 0; i < 255; ++i) {
        EXPECT_EQ(queued[i], i % WORD_SPEECHOFF);
    }
    SayWord(WORD_SPEECHOFF);
    EXPECT_EQ(TakeQueuedWords(), (Words{WORD_SPEECHOFF}));
}

TEST(SpokenWordNames, NumberedAsTheWordList)
{
    EXPECT_STREQ(spokenWordNames[WORD_ZERO], "zero");
    EXPECT_STREQ(spokenWordNames[WORD_POINT], "point");
    EXPECT_STREQ(spokenWordNames[WORD_MINUS], "minus");
    EXPECT_STREQ(spokenWordNames[WORD_FDPOSITION], "fdposition");
    EXPECT_STREQ(spokenWordNames[WORD_NOTCH], "notch");
    EXPECT_STREQ(spokenWordNames[WORD_OFF], "off");
    EXPECT_EQ(WORD_OFF, 68);
}
