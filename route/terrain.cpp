#include "route/terrain.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"

namespace {

// Phase steps per section, radians.  The phases are float accumulators,
// never recomputed as section * step: their rounding drift is part of the
// terrain (the 0.08 phase reaches 1439.8429, not 1440, after 18,000 sections).
constexpr float RIDGE_LEFT_STEP = 0.01f;     // waves about 628 sections long
constexpr float RIDGE_RIGHT_STEP = 0.0125f;  // about 503
constexpr float RIDGE_HEIGHT = 2.0f;         // world units
constexpr float RELIEF_LEFT_STEP = 0.08f;    // about 78.5 sections
constexpr float RELIEF_RIGHT_STEP = 0.075f;  // about 83.8
constexpr float RELIEF_DIGIT_DEPTH = 0.015f; // world units per drawn digit
constexpr int RELIEF_ROWS = 8;               // rows 0..7 on the left, 13..20 on the right

// Relief amplitude of row r (left) and of row 20 - r (right), world units:
// the outer rows rise most.
constexpr float RELIEF_SCALE[RELIEF_ROWS] = {
    // r: 0       1       2       3       4       5       6       7
    0.600f, 0.525f, 0.450f, 0.375f, 0.300f, 0.225f, 0.150f, 0.075f,
};

// Roughness near the track; row 10, the centre line, gets none.
struct RowNoise {
    int32_t row;
    float step;  // world units per drawn digit
};
constexpr RowNoise ROUGHNESS[] = {
    {8, 0.0100f},
    {9, 0.0075f},
    {11, 0.0075f},
    {12, 0.0100f},
};

int DrawDigit() { return NextRandom() % 10; }

// Adds `amount` to a height, rounding to float.  A sum that would not be
// finite (only from extreme edit values) leaves the height as it was.
void RaiseHeight(float& height, double amount)
{
    const float raised = static_cast<float>(static_cast<double>(height) + amount);
    if (std::isfinite(raised)) height = raised;
}

// max(0, cos phase), with the cosine rounded to float first.
float PositiveCosine(float phase)
{
    return std::max(0.0f, static_cast<float>(std::cos(static_cast<double>(phase))));
}

void CopyTrackbedRows(RouteModel& route)
{
    for (int k = 0; k < TRACKBED_ROWS; ++k) {
        std::copy_n(route.terrainHeights[TRACKBED_SOURCE_ROW + k], ROUTE_SECTIONS, route.terrainHeights[TRACKBED_ROW + k]);
    }
}

// The ridges take rows 0 and 20 before any relief is added.
void BuildRidgeRows(RouteModel& route)
{
    float u = 0.0f;
    float w = 0.0f;
    for (int i = 0; i < ROUTE_SECTIONS; ++i) {
        u += RIDGE_LEFT_STEP;
        w += RIDGE_RIGHT_STEP;
        route.terrainHeights[LEFT_RIDGE_ROW][i] = static_cast<float>(
            static_cast<double>(route.terrainHeights[0][i]) + RIDGE_HEIGHT * static_cast<double>(PositiveCosine(u)));
        route.terrainHeights[RIGHT_RIDGE_ROW][i] = static_cast<float>(
            static_cast<double>(route.terrainHeights[20][i]) + RIDGE_HEIGHT * static_cast<double>(PositiveCosine(w)));
    }
}

void AddReliefRow(RouteModel& route, int row, float scale, float wave, int section)
{
    const float crest = static_cast<float>(static_cast<double>(wave) * static_cast<double>(scale));
    const int digit = DrawDigit();
    float& height = route.terrainHeights[row][section];
    height = static_cast<float>(static_cast<double>(height) +
                                (static_cast<double>(crest) - digit * static_cast<double>(RELIEF_DIGIT_DEPTH)));
}

void BuildRelief(RouteModel& route)
{
    float p = 0.0f;
    float q = 0.0f;
    for (int i = 0; i < ROUTE_SECTIONS; ++i) {
        p += RELIEF_LEFT_STEP;
        q += RELIEF_RIGHT_STEP;
        const float left = PositiveCosine(p);
        for (int r = 0; r < RELIEF_ROWS; ++r) AddReliefRow(route, r, RELIEF_SCALE[r], left, i);
        const float right = PositiveCosine(q);
        for (int r = CROSS_SECTION_ROWS - RELIEF_ROWS; r < CROSS_SECTION_ROWS; ++r) {
            AddReliefRow(route, r, RELIEF_SCALE[CROSS_SECTION_ROWS - 1 - r], right, i);
        }
    }
}

// Fraction of the way from a to b at x; 0 across a zero-width span, where
// the plain formula would divide 0 by 0.
double SpanFraction(int32_t x, int32_t a, int32_t b)
{
    if (b == a) return 0.0;
    return static_cast<double>(x - a) / static_cast<double>(b - a);
}

bool IsSectionSpan(int32_t s0, int32_t s1) { return s0 >= 0 && s1 < ROUTE_SECTIONS; }

void AddRidgeRamp(RouteModel& route, int row, int32_t s0, int32_t s1, float e0, float e1)
{
    if (!IsSectionSpan(s0, s1) || !std::isfinite(e0) || !std::isfinite(e1)) return;
    const double rise = static_cast<double>(e1) - static_cast<double>(e0);
    for (int32_t i = s0; i <= s1; ++i) {
        const double fraction = s1 == s0 ? 0.0 : rise * (i - s0) / (s1 - s0);
        const float added = static_cast<float>(static_cast<double>(e0) + fraction);
        RaiseHeight(route.terrainHeights[row][i], static_cast<double>(added));
    }
}

}  // namespace

void ClearCrossSectionRows(RouteModel& route)
{
    std::fill_n(&route.terrainHeights[0][0], CROSS_SECTION_ROWS * ROUTE_SECTIONS, 0.0f);
}

void BuildTerrainRelief(RouteModel& route)
{
    CopyTrackbedRows(route);
    BuildRidgeRows(route);
    SeedRandom(0);
    BuildRelief(route);
    for (const RowNoise& noise : ROUGHNESS) AddRowNoise(route, 0, ROUTE_SECTIONS - 1, noise.row, noise.step);
}

void AddRowNoise(RouteModel& route, int32_t first, int32_t last, int32_t row, float step)
{
    if (row < 0 || row >= TERRAIN_ROWS) return;
    for (int32_t i = std::max(first, 0); i <= std::min(last, ROUTE_SECTIONS - 1); ++i) {
        float& height = route.terrainHeights[row][i];
        height = static_cast<float>(static_cast<double>(height) - DrawDigit() * static_cast<double>(step));
    }
}

void AddTerrainPatch(RouteModel& route, int32_t s0, int32_t s1, int32_t r0, int32_t r1, float c00, float c01,
                     float c10, float c11)
{
    if (!IsSectionSpan(s0, s1) || r0 < 0 || r0 >= CROSS_SECTION_ROWS || r1 >= CROSS_SECTION_ROWS) return;
    if (!std::isfinite(c00) || !std::isfinite(c01) || !std::isfinite(c10) || !std::isfinite(c11)) return;
    for (int32_t j = s0; j <= s1; ++j) {
        const double t = SpanFraction(j, s0, s1);
        const float lo = static_cast<float>(c00 + (static_cast<double>(c10) - c00) * t);
        const float hi = static_cast<float>(c01 + (static_cast<double>(c11) - c01) * t);
        for (int32_t r = r0; r <= r1; ++r) {
            const double s = SpanFraction(r, r0, r1);
            RaiseHeight(route.terrainHeights[r][j], lo + (static_cast<double>(hi) - lo) * s);
        }
    }
}

void AddLeftRidgeRamp(RouteModel& route, int32_t s0, int32_t s1, float e0, float e1)
{
    AddRidgeRamp(route, LEFT_RIDGE_ROW, s0, s1, e0, e1);
}

void AddRightRidgeRamp(RouteModel& route, int32_t s0, int32_t s1, float e0, float e1)
{
    AddRidgeRamp(route, RIGHT_RIDGE_ROW, s0, s1, e0, e1);
}
