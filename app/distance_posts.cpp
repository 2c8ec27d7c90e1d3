#include "app/distance_posts.h"

namespace {
constexpr float DIGIT_CELL = 1.0f / 16.0f;  // width of one digit in the texture, u

// v of the second edge's lower and upper vertex of each face.
constexpr float HALF_BAND_LOWER_V = 0.5f;
constexpr float HALF_BAND_UPPER_V = 0.5039f;
constexpr float WHOLE_BAND_LOWER_V = 0.6914f;
constexpr float WHOLE_BAND_UPPER_V = 0.6875f;
constexpr int32_t BAND_FACE_VERTICES = 4;
constexpr int32_t SECOND_EDGE_LOWER = 2;   // within a face; the upper one follows

void WriteDigit(SceneVertex* run, int32_t digit)
{
    const float lowerU = static_cast<float>(digit + 1) * DIGIT_CELL;
    const float upperU = static_cast<float>(digit) * DIGIT_CELL;
    run[0].u = lowerU;
    run[1].u = upperU;
    run[2].u = lowerU;
    run[3].u = upperU;
}

int32_t DigitCount(int32_t number)
{
    if (number < 10) return 1;
    if (number < 100) return 2;
    return 3;
}
}  // namespace

DistancePostLabel LabelDistancePost(int32_t section)
{
    const int32_t n = section / POST_SPACING - 3;  // section 165 starts kilometre 0
    return {n / 2, (n & 1) != 0};
}

void WriteBoardBand(SceneVertex vertices[12], bool halfKilometre)
{
    for (int32_t face = 0; face < POST_FACES; ++face) {
        SceneVertex* edge = vertices + face * BAND_FACE_VERTICES + SECOND_EDGE_LOWER;
        edge[0].v = halfKilometre ? HALF_BAND_LOWER_V : WHOLE_BAND_LOWER_V;
        edge[1].v = halfKilometre ? HALF_BAND_UPPER_V : WHOLE_BAND_UPPER_V;
    }
}

int32_t NumberBandEntry(int32_t number)
{
    return POST_NUMBER_ONE + DigitCount(number) - 1;
}

void WriteNumberBand(SceneVertex* vertices, int32_t number)
{
    const int32_t digits = DigitCount(number);
    // Most significant digit first; a negative number is one "digit" of
    // its own value, as the post's count gives it before kilometre 0.
    int32_t digit[3] = {number, 0, 0};
    if (digits == 2) {
        digit[0] = number / 10;
        digit[1] = number % 10;
    } else if (digits == 3) {
        digit[0] = number / 100;
        digit[1] = number % 100 / 10;
        digit[2] = number % 10;
    }
    for (int32_t face = 0; face < POST_FACES; ++face) {
        SceneVertex* faceRun = vertices + face * digits * POST_DIGIT_VERTICES;
        for (int32_t d = 0; d < digits; ++d) WriteDigit(faceRun + d * POST_DIGIT_VERTICES, digit[d]);
    }
}
