// The grid of circles against a scan of every item: each query gives its items ascending and once, none
// that are plainly apart, and every item that an exact test of either kind the game runs (overlap closer
// than the sum of the radii or on one centre; reach within the sum, inclusive) accepts.
#include "ecs/systems/SpatialGrid.hpp"
#include "qub/Random.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using ecs::systems::SpatialGrid;

namespace {

struct Circle {
    double x, y, r;
};

// What the exact tests accept: an overlap (or one centre with a positive sum of radii), or an inclusive
// reach.
bool accepted(const Circle& a, const Circle& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double d2 = dx * dx + dy * dy;
    const double s = a.r + b.r;
    return (d2 == 0 && s > 0) || std::sqrt(d2) < s || d2 <= s * s;
}

bool plainlyApart(const Circle& a, const Circle& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double reach = (a.r + b.r) * (a.r + b.r);
    return reach >= 1e-300 && dx * dx + dy * dy > reach * (1 + 1e-9);
}

std::string text(const Circle& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + " r " + std::to_string(c.r) + ")";
}

std::vector<Circle> crowd(int n, double width, double height, double largest) {
    std::vector<Circle> all;
    for (int i = 0; i < n; ++i) all.push_back({qub::random() * width, qub::random() * height, qub::random() * largest});
    return all;
}

} // namespace

TEST(SpatialGrid, QueriesGiveEveryItemAnExactTestAcceptsInOrder) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Circles the grid cannot place or that sit on its edges, added to some worlds and used as queries.
    const std::vector<Circle> odd = {
        {nan, 5, 3},    {inf, 5, 3},      {5, -inf, 3},    {50, 50, nan},   {50, 50, -2},
        {50, 50, 300},  {60, 40, inf},    {1e12, 1e12, 5}, {1e9, 0, 1},     {-1e9, 0, 1},
        {0, 0, 0},      {-30, -30, 5},    {300, 400, 16},  {128, 160, 1e9}, {128, 160, 2e9},
        {0, 0, 1e-170}, {256, 320, 16.5}, {-5, 160, 0},    {50, 50, -20},   {100, 100, -inf},
    };
    struct Case {
        const char* what;
        std::function<std::vector<Circle>()> items;
        double cell, largest;
    };
    const std::vector<Case> cases = {
        {"nothing", [] { return std::vector<Circle>{}; }, 4, 16},
        {"one circle",
         [] {
             return std::vector<Circle>{{3, 4, 5}};
         },
         4, 16},
        {"all on one point",
         [] {
             return std::vector<Circle>(50, Circle{7, 9, 2});
         },
         4, 16},
        {"the busiest playfield", [] { return crowd(400, 256, 320, 6); }, 4, 16},
        {"ten times as crowded", [] { return crowd(4700, 256, 320, 6); }, 4, 16},
        // Neighbours a hair closer than the sum of their radii, the largest placed.
        {"a lattice of near touches",
         [] {
             std::vector<Circle> all;
             for (int i = 0; i < 30; ++i)
                 for (int j = 0; j < 30; ++j) all.push_back({i * 4.99, j * 4.99 + (i % 2) * 0.3, 2.5});
             return all;
         },
         4, 16},
        {"large cells, large radii", [] { return crowd(500, 256, 320, 60); }, 16, 64},
        {"with the odd ones",
         [&] {
             auto all = crowd(400, 256, 320, 6);
             all.insert(all.end(), odd.begin(), odd.end());
             return all;
         },
         4, 16},
        {"spread over a huge box",
         [] {
             auto all = crowd(200, 256, 320, 6);
             for (int i = 0; i < 100; ++i) {
                 const double x = (qub::random() - 0.5) * 2e9, y = (qub::random() - 0.5) * 2e9;
                 all.push_back({x, y, 4});
                 all.push_back({x + 5, y - 3, 4});
             }
             return all;
         },
         4, 16},
    };
    qub::seedRandom(31);
    for (const auto& c : cases) {
        const std::vector<Circle> items = c.items();
        SpatialGrid grid(c.cell / 2, c.cell, c.largest);
        // Filled twice, so that what the first filling left behind cannot count.
        for (int fill = 0; fill < 2; ++fill) {
            grid.clear();
            for (const auto& item : items) grid.insert(item.x + fill * 1000, item.y, item.r);
            grid.build();
        }
        grid.clear();
        for (const auto& item : items) grid.insert(item.x, item.y, item.r);
        grid.build();
        ASSERT_EQ(grid.size(), items.size()) << c.what;
        std::vector<Circle> queries = odd;
        for (int i = 0; i < 300; ++i) queries.push_back(items.empty() ? Circle{1, 1, 1} : items[i % items.size()]);
        for (int i = 0; i < 300; ++i)
            queries.push_back({qub::random() * 300 - 20, qub::random() * 360 - 20, qub::random() * 50});
        std::size_t found = 0;
        for (const auto& q : queries) {
            const auto near = grid.query(q.x, q.y, q.r);
            std::vector<bool> listed(items.size(), false);
            for (std::size_t k = 0; k < near.size(); ++k) {
                ASSERT_LT(near[k], items.size()) << c.what;
                if (k > 0) {
                    ASSERT_LT(near[k - 1], near[k]) << c.what << ": ascending and once";
                }
                ASSERT_FALSE(plainlyApart(q, items[near[k]]))
                    << c.what << ": " << text(q) << " " << text(items[near[k]]);
                listed[near[k]] = true;
            }
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!accepted(q, items[i])) continue;
                ++found;
                ASSERT_TRUE(listed[i]) << c.what << ": " << text(q) << " misses " << text(items[i]);
            }
        }
        if (items.size() > 1) {
            EXPECT_GT(found, queries.size()) << c.what << ": crowded enough to test something";
        }
    }
}
