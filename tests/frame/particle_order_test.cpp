/*
 * Tests how the particle pass orders locomotives' particle draws. Entries are added with
 * AppendParticleDraw, sorted with SortParticleDraws for a view quadrant, and read out with
 * ParticleDrawOrder, which writes indices into the list in drawing order; DrawnOrder runs these
 * three in that order and returns (type, instance) pairs. The tests cover order by section and by
 * lane for each quadrant, ties, empty lists and a full list.
 */
#include "app/particle_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr int32_t STEAM = 1;
constexpr int32_t DIESEL = 101;

// The (type, instance) pairs in the order the particle pass draws them.
std::vector<std::pair<int32_t, int32_t>> DrawnOrder(std::vector<ParticleDrawEntry> entries, int32_t quadrant)
{
    // Value-initialised, so the list starts with count 0.
    ParticleDrawList list{};
    for (const ParticleDrawEntry& e : entries) AppendParticleDraw(&list, e);
    SortParticleDraws(&list, quadrant);
    // Sized to capacity; only the first count entries are written.
    int32_t order[PARTICLE_DRAW_CAPACITY];
    const int32_t count = ParticleDrawOrder(list, quadrant, order);
    std::vector<std::pair<int32_t, int32_t>> drawn;
    for (int32_t i = 0; i < count; ++i) drawn.push_back({list.entries[order[i]].type, list.entries[order[i]].instance});
    return drawn;
}
}  // namespace

TEST(ParticleDrawOrder, FartherSectionsFirstByQuadrant)
{
    // The steam locomotive at 400 listed before the diesel at 300.
    const std::vector<ParticleDrawEntry> entries = {{0, STEAM, 2, 400}, {0, DIESEL, 2, 300}};
    const std::pair<int32_t, int32_t> steam{STEAM, 0}, diesel{DIESEL, 0};
    using Order = std::vector<std::pair<int32_t, int32_t>>;
    // Quadrants 0 and 3 draw section 300 before 400, and 1 and 2 the reverse, whatever the order
    // entries were listed in.
    EXPECT_EQ(DrawnOrder(entries, 0), (Order{diesel, steam}));
    EXPECT_EQ(DrawnOrder(entries, 3), (Order{diesel, steam}));
    EXPECT_EQ(DrawnOrder(entries, 1), (Order{steam, diesel}));
    EXPECT_EQ(DrawnOrder(entries, 2), (Order{steam, diesel}));
}

TEST(ParticleDrawOrder, LanesOfOneSectionByQuadrant)
{
    // Instance numbers name the lanes: lane 3 listed first.
    const std::vector<ParticleDrawEntry> entries = {{3, DIESEL, 3, 500}, {2, DIESEL, 2, 500}};
    // On one section, quadrants 0 and 2 draw lane 2 first, and 1 and 3 lane 3 first.
    const int32_t firstLane[4] = {2, 3, 2, 3};
    for (int32_t q = 0; q < 4; ++q) {
        const auto drawn = DrawnOrder(entries, q);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].second, firstLane[q]) << "quadrant " << q;
    }
}

TEST(ParticleDrawOrder, EqualEntriesKeepVehicleOrder)
{
    // Three locomotives on one lane and section, in vehicle order 7, 8, 9,
    // and one behind them.
    const std::vector<ParticleDrawEntry> entries = {
        {7, STEAM, 1, 900}, {8, DIESEL, 1, 900}, {9, STEAM, 1, 900}, {4, DIESEL, 1, 100}};
    using Order = std::vector<std::pair<int32_t, int32_t>>;
    const Order forward = {{DIESEL, 4}, {STEAM, 7}, {DIESEL, 8}, {STEAM, 9}};
    const Order backward(forward.rbegin(), forward.rend());
    // Ties keep their listed order in quadrants 0 and 3, and the whole order, ties included, is
    // reversed in 1 and 2.
    EXPECT_EQ(DrawnOrder(entries, 0), forward);
    EXPECT_EQ(DrawnOrder(entries, 3), forward);
    EXPECT_EQ(DrawnOrder(entries, 1), backward);
    EXPECT_EQ(DrawnOrder(entries, 2), backward);
}

TEST(ParticleDrawOrder, EmptyAndSingleLists)
{
    // An empty list draws nothing, and a single entry is drawn once in any quadrant.
    EXPECT_TRUE(DrawnOrder({}, 2).empty());
    for (int32_t q = 0; q < 4; ++q) {
        EXPECT_EQ(DrawnOrder({{1, STEAM, 0, 17000}}, q).size(), 1u);
    }
}

TEST(AppendParticleDraw, FullListDropsFurtherLocomotives)
{
    ParticleDrawList list{};
    // Three more entries than fit are appended.
    for (int32_t i = 0; i < PARTICLE_DRAW_CAPACITY + 3; ++i) AppendParticleDraw(&list, {i, STEAM, 0, i});
    EXPECT_EQ(list.count, PARTICLE_DRAW_CAPACITY);
    // The entries kept are the first ones; those appended after the list filled are dropped.
    EXPECT_EQ(list.entries[PARTICLE_DRAW_CAPACITY - 1].instance, PARTICLE_DRAW_CAPACITY - 1);
}
