/*
 * Tests the per-type model data without any device: each slot's builder writes into a VertexSink
 * over a plain vector, and the cases check draw lists, slot and vertex counts, body extents,
 * texture coordinates, face winding and many spot values. Write is the shared helper that runs one
 * slot builder. StockModelSlots(t) gives every slot of a type, common ones included, while
 * STOCK_TYPES[t].body() gives the body slots and the draw list. MODELS holds each type's expected
 * totals and bounding box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "vehicles/stock/stock_type.h"

using namespace rolling_stock;

namespace {

// The sink gets room for eight vertices more than the slot declares, so a slot that writes a few
// too many still lands in the vector and shows in the count; the vector is then only ever shrunk
// to the written count.
std::vector<SceneVertex> Write(const StockSlot& slot, int* written)
{
    std::vector<SceneVertex> v(static_cast<size_t>(slot.vertices) + 8);
    VertexSink sink(v.data(), slot.vertices + 8);
    slot.build(sink);
    *written = sink.Written();
    v.resize(std::min<size_t>(v.size(), static_cast<size_t>(*written)));
    return v;
}

// Expected figures for one type, compared by SlotCountsVertexTotalsAndBodyExtents.
struct ModelFacts {
    int type;            // 1..7
    int buffers;         // slots built, common ones included
    int vertices;        // in all
    float halfWidth;     // body extents: x from -halfWidth, y from yLow to yHigh, z over +-halfLength
    float yLow, yHigh, halfLength;
};
// clang-format off
const ModelFacts MODELS[] = {
    {1, 29, 428, 0.1412f, 0.0464f, 0.2894f, 0.6667f},
    {2, 34, 406, 0.1472f, 0.04f, 0.3865f, 0.7167f},
    {3, 34, 406, 0.1472f, 0.04f, 0.3865f, 0.7167f},
    {4, 42, 494, 0.1554f, 0.0148f, 0.3865f, 0.7167f},
    {5, 45, 778, 0.14f, 0.0333f, 0.3906f, 0.7333f},
    {6, 82, 886, 0.1583f, 0.0232f, 0.4348f, 1.1083f},
    {7, 61, 672, 0.1583f, 0.0232f, 0.4348f, 1.1083f},
};
// clang-format on

}  // namespace

// Each strip or fan step must draw a built body slot exactly once and cover all of its vertices,
// and each body slot must be drawn and written whole.
TEST(StockModel, EveryBodySlotIsWrittenWholeAndDrawnOnceOverAllItsVertices)
{
    for (int t = 0; t < STOCK_TYPE_COUNT; ++t) {
        SCOPED_TRACE(testing::Message() << "type " << t + 1);
        const StockBody body = STOCK_TYPES[t].body();
        std::set<int> drawn;
        for (const StockDrawStep& step : body.drawList) {
            // Steps that only set state, such as cull modes, draw nothing and are skipped.
            if (step.op != DRAW_STRIP && step.op != DRAW_FAN) continue;
            EXPECT_TRUE(drawn.insert(step.slot).second) << "slot " << step.slot << " drawn twice";
            const auto slot = std::find_if(body.slots.begin(), body.slots.end(),
                                           [&](const StockSlot& s) { return s.slot == step.slot; });
            ASSERT_NE(slot, body.slots.end()) << "slot " << step.slot << " is not built";
            // A strip or fan of n vertices holds n - 2 triangles, so a 10-vertex slot needs a
            // count of 8.
            EXPECT_EQ(step.count, slot->vertices - 2) << "slot " << step.slot;
        }
        for (const StockSlot& s : body.slots) {
            EXPECT_TRUE(drawn.count(s.slot)) << "slot " << s.slot << " never drawn";
            EXPECT_LT(s.slot, STOCK_TYPES[t].slots);
            EXPECT_NE(s.slot, STOCK_TYPES[t].shadowQuadSlot);
            EXPECT_NE(s.slot, STOCK_TYPES[t].shadowStripSlot);
            // Body slots are numbered above 7, below the type's slot count, and never reuse a
            // shadow slot.
            EXPECT_GT(s.slot, 7);
            int written = 0;
            Write(s, &written);
            EXPECT_EQ(written, s.vertices) << "slot " << s.slot;
        }
        if (!body.drawList.empty()) {
            // A non-empty draw list must end by setting CCW culling.
            EXPECT_EQ(body.drawList.back().op, SET_CULL_CCW);
        }
    }
}

TEST(StockModel, SlotCountsVertexTotalsAndBodyExtents)
{
    for (const ModelFacts& m : MODELS) {
        SCOPED_TRACE(testing::Message() << "type " << m.type);
        const int t = m.type - 1;
        // Counts and totals include the common slots, while the extents below come from the body
        // slots alone.
        const std::vector<StockSlot> slots = StockModelSlots(t);
        int total = 0;
        for (const StockSlot& s : slots) total += s.vertices;
        EXPECT_EQ(static_cast<int>(slots.size()), m.buffers);
        EXPECT_EQ(total, m.vertices);

        // Starting at ±1e9 lets the first vertex set both bounds on each axis.
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (const StockSlot& s : STOCK_TYPES[t].body().slots) {
            int written = 0;
            for (const SceneVertex& v : Write(s, &written)) {
                const float p[3] = {v.x, v.y, v.z};
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], p[a]);
                    hi[a] = std::max(hi[a], p[a]);
                }
                // Every texture coordinate must lie within [0, 1].
                EXPECT_TRUE(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1) << "slot " << s.slot;
            }
        }
        const float tolerance = 2e-4f;
        EXPECT_NEAR(lo[0], -m.halfWidth, tolerance);
        EXPECT_NEAR(hi[0], m.halfWidth, tolerance);
        EXPECT_NEAR(lo[1], m.yLow, tolerance);
        EXPECT_NEAR(hi[1], m.yHigh, tolerance);
        EXPECT_NEAR(lo[2], -m.halfLength, tolerance);
        EXPECT_NEAR(hi[2], m.halfLength, tolerance);
    }
}

// The slot list of a type can be written without a build, and each type's
// common slots carry that type's own texture map and bogie sides whatever
// type was written or built before.
TEST(StockModel, CommonSlotsAreWrittenForTheirOwnType)
{
    // Types 6, 1, 4 and 7 are written in a mixed order, so state left over from writing one type
    // would show up in the next.
    for (int t : {5, 0, 3, 6}) {
        SCOPED_TRACE(testing::Message() << "type " << t + 1);
        const StockType& type = STOCK_TYPES[t];
        for (const StockSlot& s : StockModelSlots(t)) {
            int written = 0;
            const std::vector<SceneVertex> v = Write(s, &written);
            ASSERT_EQ(written, s.vertices) << "slot " << s.slot;
            // Slot 0 is checked against the type's outer-face map, slot 3 against its tread, slot
            // 6 against its bogie side, and the shadow slots against its shadow v.
            if (s.slot == 0) {
                EXPECT_EQ(v[0].u, type.commonUv->outerFace.ua);
                EXPECT_EQ(v[3].v, type.commonUv->outerFace.vt);
            } else if (s.slot == 3) {
                EXPECT_EQ(v[0].u, type.commonUv->tread.u);
            } else if (s.slot == 6) {
                EXPECT_EQ(v[0].y, type.bogieSide.y0);
                EXPECT_EQ(v[0].z, type.bogieSide.zs);
                EXPECT_EQ(v[0].u, type.commonUv->bogieSide.ua);
            } else if (s.slot == type.shadowQuadSlot || s.slot == type.shadowStripSlot) {
                for (const SceneVertex& p : v) EXPECT_EQ(p.v, type.commonUv->shadow.v);
            }
        }
    }
}

TEST(StockModel, OpenWagonSpotValues)
{
    const StockBody body = STOCK_TYPES[0].body();
    // Writes body slot n of type 1, or returns an empty vector if the type has no such slot.
    auto slot = [&](int n) {
        for (const StockSlot& s : body.slots)
            if (s.slot == n) {
                int written = 0;
                return Write(s, &written);
            }
        return std::vector<SceneVertex>{};
    };
    // The -x wall: outer face from the rim down, inner band back up to the floor.
    const std::vector<SceneVertex> wall = slot(11);
    EXPECT_EQ(wall[0].x, -0.1301f);
    EXPECT_EQ(wall[2].y, 0.0464f);
    EXPECT_EQ(wall[7].y, 0.12f);
    EXPECT_EQ(wall[1].u, 1.0f);
    EXPECT_EQ(wall[4].nx, 0.0f);
    // Its half turn on the +x side.
    const std::vector<SceneVertex> right = slot(12);
    EXPECT_EQ(right[0].x, 0.1301f);
    EXPECT_EQ(right[0].z, -0.6167f);
    EXPECT_EQ(right[0].nx, 1.0f);
    // The -z buffer is the +z one moved across and reflected, not turned.
    const std::vector<SceneVertex> front = slot(22), rear = slot(24);
    // Rim vertex 3 lies at 0.018 * cos(π/5) from the buffer centre at x ±0.1; the -z buffer keeps
    // the same positive offset, so it is shifted and mirrored in z, since a half turn would negate
    // the offset.
    EXPECT_NEAR(front[3].x, 0.1f + 0.018f * std::cos(3.1415925f / 5), 1e-6f);
    EXPECT_NEAR(rear[3].x, -0.1f + 0.018f * std::cos(3.1415925f / 5), 1e-6f);
    EXPECT_EQ(rear[3].y, front[3].y);
    EXPECT_EQ(rear[0].z, -0.6217f);
    EXPECT_EQ(rear[0].nz, -1.0f);
    // The caps' upper normals are used as stored, not of unit length.
    EXPECT_EQ(slot(16)[0].nx, -0.25f);
    EXPECT_EQ(slot(16)[0].ny, 1.0f);
}

TEST(StockModel, FacesDrawnWithCullingShowTowardTheirNormals)
{
    // A triangle whose three vertices carry one and the same nonzero normal
    // is a flat face lit from that side: under CULLMODE CCW its front must
    // look that way too, (b - a) x (c - a) along the normal.  Faces lit
    // across (a step's top under a side normal) are passed over, and the
    // coach's gangway lining looks in under its roof's +y.
    auto litOtherwise = [](int t, int slot) { return t == 5 && (slot == 47 || slot == 50); };
    for (int t = 0; t < STOCK_TYPE_COUNT; ++t) {
        // Culling starts on, and each cull step switches it; only strips and fans drawn while CCW
        // culling is on are checked.
        const StockBody body = STOCK_TYPES[t].body();
        bool culled = true;
        for (const StockDrawStep& step : body.drawList) {
            if (step.op == SET_CULL_NONE || step.op == SET_CULL_CCW) culled = step.op == SET_CULL_CCW;
            if (!culled || (step.op != DRAW_STRIP && step.op != DRAW_FAN) || litOtherwise(t, step.slot)) continue;
            int written = 0;
            std::vector<SceneVertex> v;
            for (const StockSlot& s : body.slots)
                if (s.slot == step.slot) v = Write(s, &written);
            for (int k = 0; k < step.count; ++k) {
                // A fan shares vertex 0 across all its triangles; in a strip every odd triangle
                // has a and b swapped so that all triangles keep one winding, as strip drawing
                // does.
                SceneVertex a = step.op == DRAW_FAN ? v[0] : v[k], b = v[k + 1], c = v[k + 2];
                if (step.op == DRAW_STRIP && k % 2 == 1) std::swap(a, b);
                const bool sameNormal = a.nx == b.nx && a.nx == c.nx && a.ny == b.ny && a.ny == c.ny &&
                                        a.nz == b.nz && a.nz == c.nz;
                // Triangles whose vertices disagree on the normal, or whose normal is zero, are
                // not flat lit faces and are skipped.
                if (!sameNormal || (a.nx == 0 && a.ny == 0 && a.nz == 0)) continue;
                const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
                const float wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
                // The face normal is the cross product (b - a) × (c - a), and along is its dot
                // product with the stored normal.
                const float nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
                const float area = std::sqrt(nx * nx + ny * ny + nz * nz);
                const float along = nx * a.nx + ny * a.ny + nz * a.nz;
                const float length = std::sqrt(a.nx * a.nx + a.ny * a.ny + a.nz * a.nz);
                // Skips degenerate triangles and those whose normal is nearly square to the stored
                // one, below 0.1% of the product of the two lengths.
                if (area < 1e-7f || std::fabs(along) < 1e-3f * area * length) continue;
                EXPECT_GT(along, 0.0f)
                    << "type " << t + 1 << " slot " << step.slot << " triangle " << k;
            }
        }
    }
}

TEST(StockModel, SpotValuesOfTheBodies)
{
    // Writes the given slot of a one-based type, or returns an empty vector if the type has no
    // such slot.
    auto vertices = [](int type, int slot) {
        for (const StockSlot& s : STOCK_TYPES[type - 1].body().slots)
            if (s.slot == slot) {
                int written = 0;
                return Write(s, &written);
            }
        return std::vector<SceneVertex>{};
    };
    // The enum order matches the array in field, so each name reads the vertex member of the same
    // name.
    enum Field { X, Y, Z, NX, NY, NZ, U, V };
    auto field = [](const SceneVertex& v, Field f) {
        const float all[8] = {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v};
        return all[f];
    };
    struct Case {
        int type, slot, vertex;
        Field field;
        float expected;
        const char* what;
    };
    // Each case is one-based type, slot, vertex index, field, expected value and a note shown when
    // it fails.
    const Case cases[] = {
        {2, 18, 0, X, 0.137208f, "roof eave meets the wall"},
        {2, 18, 0, Y, 0.352714f, "roof eave height"},
        {2, 18, 0, V, 0.0273f, "eave takes the wall's top v"},
        {2, 18, 8, Y, 0.3865f, "roof apex"},
        {2, 27, 1, Z, -0.1f + 0.02f, "-x disc moved 0.2 toward -z"},
        {2, 27, 0, NX, -1.0f, "-x disc faces -x"},
        {4, 18, 0, V, 0.0137f, "van's eave v"},
        {4, 14, 0, Y, 0.074f, "upper footboard 0.046 above the lower"},
        {4, 39, 0, Z, -0.2745f, "second handrail 0.0785 behind the first"},
        {4, 40, 2, X, 0.1554f, "handrail mirrored to +x"},
        {4, 27, 3, X, -0.1f + 0.018f * std::cos(3.1415925f / 5), "-z buffer rim not turned"},
        {5, 31, 1, NZ, 5.0f, "ring A normals lean along the axis"},
        {5, 31, 1, NY, -1.0f, "lowest ring A point"},
        {5, 33, 40, Y, 0.2214f - 0.1083f, "barrel closes at the bottom"},
        {5, 55, 0, U, 0.6856f, "+x platform's u stays with z"},
        {5, 55, 0, Z, -0.1167f, "+x platform is the half turn"},
        {5, 57, 0, Z, 0.02f, "+x ladder pairs swapped"},
        {5, 57, 0, V, 0.6446f, "+x ladder texture by vertex index"},
        {5, 16, 1, Z, -0.1291f, "-z hub 0.0001 inside"},
        {6, 45, 7, V, 0.8164f, "-z end section's odd v"},
        {6, 45, 5, V, 0.8174f, "-z end section's other v"},
        {6, 71, 0, U, 0.9834f, "-z fascia's first u"},
        {6, 57, 4, Y, 0.3712f, "-z overhang's lower edge"},
        {6, 56, 4, Y, 0.3718f, "+z overhang's lower edge"},
        {6, 61, 2, Y, 0.4119f, "raised roof held to four decimals"},
        {6, 12, 12, NX, -1.0f, "barrel lit on its outermost line"},
        {6, 12, 12, X, -0.1314f, "outermost ring point"},
        {7, 57, 6, Y, 0.3805f, "same overhang as the coach"},
        {7, 54, 0, Y, 0.347f, "gable fan from the eave's foot"},
        {7, 44, 9, X, 0.1583f, "box ring spans the walls"},
        {7, 46, 4, U, 0.8096f, "+x wall's lower band runs the other way"},
        {1, 17, 0, Z, -0.6167f, "-z cap pairs keep x"},
        {1, 17, 0, X, -0.1301f, "-z cap pairs keep x"},
    };
    for (const Case& c : cases) {
        const std::vector<SceneVertex> v = vertices(c.type, c.slot);
        // The slot must hold the vertex before it is read; an empty vector also fails here.
        ASSERT_GT(v.size(), static_cast<size_t>(c.vertex)) << c.what;
        // A tolerance of 2e-6 leaves room only for float rounding of the stored values.
        EXPECT_NEAR(field(v[c.vertex], c.field), c.expected, 2e-6f)
            << "type " << c.type << " slot " << c.slot << " vertex " << c.vertex << ": " << c.what;
    }
}
