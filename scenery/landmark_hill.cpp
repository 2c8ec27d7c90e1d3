// Landmark meshes 0 to 6: the large stepped hill, built on five closed
// contours (foot outline, first step, shoulder, rim, ridge).  Bands join
// neighbouring contours point for point; the ridged top closes with a fan,
// the level top raises the rim's two saddles to y 20 with steep walls.
#include "scenery/landmark_meshes.h"

namespace scenery {

namespace {

// Plan x, z of every contour point, whole units, by increasing bearing
// about the axis (from +x toward +z).  The ridge repeats one point over
// points 2 to 5, 13 to 16, 25 to 28 and 47 to 48, where several rim points
// join one ridge point.
constexpr int CONTOUR_PLAN[HILL_CONTOURS][HILL_CONTOUR_POINTS][2] = {
    {   // foot outline, y -20
        {359, -79}, {390, -25}, {419, 35}, {452, 72}, {475, 112}, {476, 149}, {442, 215}, {392, 269},
        {329, 308}, {262, 334}, {195, 349}, {132, 356}, {72, 359}, {14, 360}, {-14, 360}, {-43, 359},
        {-73, 358}, {-134, 353}, {-197, 342}, {-263, 322}, {-326, 290}, {-382, 243}, {-423, 183}, {-447, 113},
        {-452, 40}, {-443, -31}, {-430, -65}, {-417, -98}, {-402, -129}, {-392, -174}, {-376, -217}, {-354, -257},
        {-324, -292}, {-285, -317}, {-243, -334}, {-200, -346}, {-158, -355}, {-117, -360}, {-76, -357}, {-36, -341},
        {0, -320}, {33, -303}, {62, -292}, {94, -301}, {129, -316}, {171, -333}, {215, -343}, {256, -340},
        {275, -334}, {313, -320}, {349, -302}, {384, -279}, {406, -245}, {406, -201}, {392, -155}, {377, -114},
        {359, -79},
    },
    {   // first step, y 0
        {227, 1}, {257, 33}, {262, 68}, {270, 88}, {272, 108}, {264, 125}, {233, 151}, {197, 169},
        {160, 181}, {124, 189}, {89, 193}, {57, 195}, {25, 196}, {-4, 196}, {-18, 196}, {-33, 196},
        {-47, 195}, {-77, 193}, {-109, 189}, {-142, 182}, {-177, 170}, {-210, 152}, {-239, 126}, {-261, 94},
        {-271, 57}, {-272, 19}, {-268, 0}, {-265, -20}, {-258, -37}, {-259, -65}, {-252, -91}, {-242, -116},
        {-227, -139}, {-206, -156}, {-183, -170}, {-159, -180}, {-135, -187}, {-112, -192}, {-87, -190}, {-62, -179},
        {-39, -164}, {-21, -151}, {-6, -140}, {12, -151}, {35, -164}, {63, -179}, {95, -190}, {128, -191},
        {143, -188}, {175, -180}, {207, -167}, {237, -149}, {260, -124}, {268, -92}, {265, -59}, {257, -28},
        {227, 1},
    },
    {   // shoulder, y 10
        {195, 21}, {213, 47}, {209, 74}, {209, 89}, {205, 103}, {195, 114}, {168, 129}, {139, 140},
        {111, 147}, {85, 151}, {60, 153}, {36, 154}, {13, 155}, {-9, 155}, {-19, 155}, {-30, 155},
        {-40, 154}, {-63, 153}, {-86, 150}, {-112, 146}, {-138, 138}, {-165, 126}, {-190, 109}, {-210, 87},
        {-222, 60}, {-227, 30}, {-226, 15}, {-225, 1}, {-222, -14}, {-223, -35}, {-219, -56}, {-213, -76},
        {-202, -94}, {-187, -109}, {-170, -122}, {-152, -131}, {-133, -139}, {-115, -144}, {-94, -143}, {-72, -134},
        {-51, -120}, {-35, -109}, {-23, -102}, {-9, -110}, {8, -122}, {30, -137}, {56, -148}, {84, -150},
        {98, -148}, {126, -142}, {156, -133}, {186, -118}, {209, -96}, {221, -67}, {222, -37}, {218, -7},
        {195, 21},
    },
    {   // rim, heights by point
        {183, 29}, {190, 50}, {182, 71}, {179, 82}, {174, 91}, {166, 99}, {144, 111}, {121, 117},
        {98, 121}, {78, 123}, {56, 124}, {36, 127}, {13, 129}, {-9, 132}, {-20, 134}, {-29, 134},
        {-37, 134}, {-56, 133}, {-75, 131}, {-97, 127}, {-119, 121}, {-142, 113}, {-164, 100}, {-183, 82},
        {-197, 60}, {-204, 35}, {-205, 22}, {-206, 9}, {-206, -4}, {-204, -14}, {-203, -23}, {-200, -42},
        {-194, -60}, {-184, -76}, {-172, -90}, {-157, -102}, {-141, -111}, {-124, -118}, {-104, -118}, {-81, -111},
        {-59, -99}, {-43, -89}, {-32, -84}, {-19, -90}, {-5, -102}, {12, -116}, {35, -127}, {59, -130},
        {71, -129}, {97, -124}, {125, -117}, {153, -105}, {178, -85}, {193, -59}, {198, -29}, {196, 0},
        {183, 29},
    },
    {   // ridge, heights by point
        {174, 36}, {157, 60}, {135, 78}, {135, 78}, {135, 78}, {135, 78}, {110, 89}, {86, 96},
        {65, 100}, {45, 102}, {28, 103}, {11, 104}, {-5, 104}, {-22, 104}, {-22, 104}, {-22, 104},
        {-22, 104}, {-38, 103}, {-56, 102}, {-76, 100}, {-97, 96}, {-121, 88}, {-145, 76}, {-166, 58},
        {-180, 35}, {-186, 8}, {-186, 8}, {-186, 8}, {-186, 8}, {-186, -7}, {-186, -22}, {-184, -38},
        {-180, -52}, {-173, -66}, {-164, -79}, {-153, -90}, {-141, -98}, {-127, -105}, {-110, -106}, {-87, -99},
        {-65, -87}, {-48, -77}, {-38, -72}, {-25, -79}, {-12, -91}, {4, -107}, {25, -119}, {48, -122},
        {48, -122}, {72, -119}, {99, -113}, {126, -102}, {152, -83}, {170, -57}, {177, -26}, {178, 5},
        {174, 36},
    },
};

constexpr float FOOT_Y = -20.0f, STEP_Y = 0.0f, SHOULDER_Y = 10.0f;
constexpr float RIM_Y[HILL_CONTOUR_POINTS] = {
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20,                     // 0..10
    19, 18, 17, 16.5f, 16, 16, 16.5f, 17, 18, 18.5f,                 // 11..20: the +z saddle
    19, 18, 17, 16, 16, 16.5f, 17, 18, 19,                           // 21..29
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20,              // 30..42
    18, 17.5f, 17, 16.5f, 16, 16, 16.5f, 17, 17.5f, 18.5f, 19,       // 43..53: the -z saddle
    20, 20, 20,                                                      // 54..56
};
constexpr float RIDGE_Y[HILL_CONTOUR_POINTS] = {
    26, 30, 33, 33, 33, 33, 33, 32, 27, 26, 27, 30, 30, 30, 30, 30, 30, 31, 32,
    34, 34.5f, 36, 36, 35, 34, 33.5f, 33.5f, 33.5f, 33.5f, 33, 32.5f, 28.5f, 27, 27, 27.5f, 28, 28.5f, 28.5f,
    28, 27, 28, 28.5f, 28, 27, 25, 24, 22, 21.5f, 21.5f, 23, 24, 24.5f, 24.5f, 23, 23.5f, 25, 26,
};

constexpr float LEVEL_TOP_Y = 20.0f;

// u of band pairs: 0 at point 0, 0.5 at odd points, each even point inside
// the run twice (1 ending one repeat of the texture, 0 starting the next),
// 1 at the last point.  Calls back (point, u) for every pair.
template <typename Pair>
void BandPairs(int first, int last, Pair pair)
{
    for (int j = first; j <= last; ++j) {
        const int k = j - first;
        if (k == 0) {
            pair(j, 0.0f);
        } else if (k % 2 == 1) {
            pair(j, 0.5f);
        } else if (j == last) {
            pair(j, 1.0f);
        } else {
            pair(j, 1.0f);
            pair(j, 0.0f);
        }
    }
}

void Band(VertexSink& out, int lower, float vLower, float vUpper)
{
    BandPairs(0, HILL_CONTOUR_POINTS - 1, [&](int j, float u) {
        out.Put(HillContourPoint(lower, j), UP, u, vLower);
        out.Put(HillContourPoint(lower + 1, j), UP, u, vUpper);
    });
}
void FootBand(VertexSink& out) { Band(out, 0, 0.0f, 1.0f); }     // the flank picture upside down
void LowerFlank(VertexSink& out) { Band(out, 1, 1.0f, 0.5f); }   // its lower half
void UpperFlank(VertexSink& out) { Band(out, 2, 0.5f, 0.0f); }   // its upper half
void SummitRidge(VertexSink& out) { Band(out, 3, 1.0f, 0.0f); }  // the rock picture upright

// A shallow bowl: the centre below every ridge point, then the ridge in
// reverse order.
void SummitBowl(VertexSink& out)
{
    out.Put(Vec3{0, LEVEL_TOP_Y, 0}, UP, 0.125f, 1.0f);
    for (int j = HILL_CONTOUR_POINTS - 1; j >= 0; --j) out.Put(HillContourPoint(4, j), UP, (j % 2 == 0) ? 0.0f : 0.25f, 0.0f);
}

// A wall step: the top point's move (dx, dz) from its rim point, and the
// normal of both vertices of the pair.
struct WallStep {
    int firstPoint, lastPoint;
    float dx, dz;
    Vec3 normal;
};
constexpr WallStep PLUS_Z_WALL[] = {
    {10, 10, 0, 0, {1, 0, 1}},         {11, 11, -0.5f, -0.5f, {1, 0, 1}}, {12, 12, -1, -1, {1, 0, 1}},
    {13, 13, 1, -1, {0.5f, 0, 1}},     {14, 14, 0, -1, {0, 0, 1}},        {15, 15, 1, -1, {-0.5f, 0, 1}},
    {16, 25, 1, -1, {-1, 0, 1}},       {26, 26, 1, -1, {-1, 0, 0.5f}},    {27, 27, 1, 0, {-1, 0, 0}},
    {28, 28, 1, 1, {-1, 0, -0.5f}},    {29, 29, 0.5f, 0.5f, {-1, 0, -1}}, {30, 30, 0, 0, {-1, 0, -1}},
};
constexpr WallStep MINUS_Z_WALL[] = {
    {42, 42, 0, 0, UP},  {43, 44, 0, 1, UP},  {45, 46, 1, 1, UP},  {47, 48, 0, 1, UP},
    {49, 52, -1, 1, UP}, {53, 53, -1, 0, UP}, {54, 54, 0, 0, UP},
};

template <size_t N>
const WallStep& StepFor(const WallStep (&steps)[N], int point)
{
    for (const WallStep& s : steps)
        if (point >= s.firstPoint && point <= s.lastPoint) return s;
    return steps[0];
}

// Rim point (v 0.123) then its top point at y 20 (v 0): the top band of
// the rock picture, upright.
template <size_t N>
void SaddleWall(VertexSink& out, const WallStep (&steps)[N])
{
    constexpr float V_RIM = 0.123f, V_TOP = 0.0f;
    BandPairs(steps[0].firstPoint, steps[N - 1].lastPoint, [&](int j, float u) {
        const WallStep& s = StepFor(steps, j);
        const Vec3 rim = HillContourPoint(3, j);
        out.Put(rim, s.normal, u, V_RIM);
        out.Put(Vec3{rim.x + s.dx, LEVEL_TOP_Y, rim.z + s.dz}, s.normal, u, V_TOP);
    });
}
void SaddleWallPlusZ(VertexSink& out) { SaddleWall(out, PLUS_Z_WALL); }
void SaddleWallMinusZ(VertexSink& out) { SaddleWall(out, MINUS_Z_WALL); }

constexpr D3DPRIMITIVETYPE STRIP = D3DPT_TRIANGLESTRIP;

constexpr MeshSlot HILL_TABLE[] = {
    {HILL_FOOT_BAND, 168, STRIP, FootBand},
    {HILL_LOWER_FLANK, 168, STRIP, LowerFlank},
    {HILL_UPPER_FLANK, 168, STRIP, UpperFlank},
    {HILL_SUMMIT_RIDGE, 168, STRIP, SummitRidge},
    {HILL_SUMMIT_BOWL, 58, D3DPT_TRIANGLEFAN, SummitBowl},
    {HILL_SADDLE_WALL_PLUS_Z, 60, STRIP, SaddleWallPlusZ},
    {HILL_SADDLE_WALL_MINUS_Z, 36, STRIP, SaddleWallMinusZ},
};

}  // namespace

Vec3 HillContourPoint(int contour, int point)
{
    const int* p = CONTOUR_PLAN[contour][point];
    const float x = static_cast<float>(p[0]), z = static_cast<float>(p[1]);
    switch (contour) {
    case 0: return Vec3{x, FOOT_Y, z};
    case 1: return Vec3{x, STEP_Y, z};
    case 2: return Vec3{x, SHOULDER_Y, z};
    case 3: return Vec3{x, RIM_Y[point], z};
    default: return Vec3{x, RIDGE_Y[point], z};
    }
}

std::span<const MeshSlot> LandmarkHillTable() { return HILL_TABLE; }

}  // namespace scenery
