/*
 * Tests SelectObjectRange and ObjectPassRange on object tables sorted by section Z. Table fills a
 * table of OBJECT_CAPACITY records with the given records first; each result is an inclusive range
 * of indices, and first > last means nothing selected. ObjectPassRange takes a section and a reach
 * rather than bounds, held within the route.
 */
#include "app/object_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// A table with records of the given (section, type), in that order.
std::unique_ptr<ObjectRecord[]> Table(const std::vector<std::pair<int32_t, int32_t>>& records)
{
    // make_unique of an array value-initialises it, so the records after the given ones are all
    // zero.
    auto table = std::make_unique<ObjectRecord[]>(OBJECT_CAPACITY);
    for (size_t i = 0; i < records.size(); ++i) {
        table[i].Z = records[i].first;
        table[i].Type = records[i].second;
    }
    return table;
}

constexpr int32_t TREE = 1;
}  // namespace

TEST(SelectObjectRange, InclusiveBoundsWithSharedSections)
{
    // Both records at 20 and both at 40 are taken whole when a bound falls on their section.
    auto table = Table({{10, TREE}, {20, TREE}, {20, TREE}, {30, TREE}, {40, TREE}, {40, TREE}, {50, TREE}});
    struct Case {
        int32_t low, high, first, last;
    } cases[] = {
        {20, 40, 1, 5},   // both shared bounds whole
        {21, 39, 3, 3},
        {0, 17999, 0, 6},
        {10, 10, 0, 0},
        {50, 60, 6, 6},
    };
    for (const Case& c : cases) {
        const ObjectRange r = SelectObjectRange(table.get(), c.low, c.high);
        EXPECT_EQ(r.first, c.first) << c.low << ".." << c.high;
        EXPECT_EQ(r.last, c.last) << c.low << ".." << c.high;
    }
}

TEST(SelectObjectRange, NothingSelected)
{
    auto empty = Table({});
    // Every record has Z 0, inside 0..17999, yet nothing is selected, so zero-type records are not
    // taken as objects.
    EXPECT_GT(SelectObjectRange(empty.get(), 0, 17999).first, SelectObjectRange(empty.get(), 0, 17999).last);
    auto table = Table({{100, TREE}, {200, TREE}});
    // Below all records, above all, and between two.
    for (auto [low, high] : {std::pair{0, 99}, {201, 17999}, {101, 199}}) {
        const ObjectRange r = SelectObjectRange(table.get(), low, high);
        EXPECT_GT(r.first, r.last) << low << ".." << high;
    }
}

TEST(SelectObjectRange, FullTableStopsAtLastRecord)
{
    auto table = std::make_unique<ObjectRecord[]>(OBJECT_CAPACITY);
    for (int32_t i = 0; i < OBJECT_CAPACITY; ++i) {
        // Sections spread evenly over 0..17999, so the upper bound lands on the final slot.
        table[i].Z = i * 18000 / OBJECT_CAPACITY;
        table[i].Type = TREE;
    }
    const ObjectRange r = SelectObjectRange(table.get(), 17990, 17999);
    // The range ends at the last slot without running past the array.
    EXPECT_EQ(r.last, OBJECT_CAPACITY - 1);
    EXPECT_EQ(table[r.first].Z, 17990);
    EXPECT_LT(table[r.first - 1].Z, 17990);
}

TEST(ObjectPassRange, HeldToTheRouteEnds)
{
    auto table = Table({{0, TREE}, {87, TREE}, {88, TREE}, {17912, TREE}, {17913, TREE}, {17999, TREE}});
    // From section 10 with reach 77 the window runs from the route's start to 87, so 87 is in and
    // 88 is out.
    const ObjectRange start = ObjectPassRange(table.get(), 10, 77);
    EXPECT_EQ(start.first, 0);
    EXPECT_EQ(start.last, 1);
    // From 17990 the window starts at 17913, so 17912 is out, and is held at the route's end, so
    // 17999 is in.
    const ObjectRange end = ObjectPassRange(table.get(), 17990, 77);
    EXPECT_EQ(end.first, 4);
    EXPECT_EQ(end.last, 5);
}

TEST(ObjectPassRange, ShadowReachAroundSharedSection)
{
    // Three records at S - 25, one a tree shadow, and a shadow at S + 30.
    const int32_t s = 1000;
    auto table = Table({{s - 25, TREE}, {s - 25, OBJECT_TREE_SHADOW}, {s - 25, TREE}, {s + 30, OBJECT_TREE_SHADOW}});
    // The shadow reach takes all three records at S - 25, the shared section whole, but not the
    // shadow at S + 30.
    const ObjectRange shadows = ObjectPassRange(table.get(), s, TREE_SHADOW_DISTANCE);
    EXPECT_EQ(shadows.first, 0);
    EXPECT_EQ(shadows.last, 2);
    // A reach of 55 takes the record at S + 30 as well.
    const ObjectRange objects = ObjectPassRange(table.get(), s, 55);
    EXPECT_EQ(objects.first, 0);
    EXPECT_EQ(objects.last, 3);
}
