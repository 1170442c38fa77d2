#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "Pathfinder.h"

namespace {

struct Entry {
    double priority;
    int id;
    bool operator>(const Entry& other) const { return priority > other.priority; }
};

TEST(TiesFirstQueue, AlwaysTakesALowestPriorityAndEveryEntryOnce) {
    // Against a sorted multiset over random mixes of pushes and takes, few distinct
    // priorities so that ties are everywhere. "rising" pushes nothing below the priority
    // last taken, as A* with an estimate that never overstates; "any" pushes anywhere, as
    // with an estimate that overstates; "noisy" adds the last-bit differences of sums
    // made in different orders, which must count as ties and never reorder real steps.
    struct Case {
        std::string name;
        bool rising;
        double noise;
    };
    const std::vector<Case> cases = {
        {"rising", true, 0.0},
        {"any", false, 0.0},
        {"noisy rising", true, 1e-13},
        {"noisy any", false, 1e-13},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            std::mt19937 gen(seed);
            std::uniform_int_distribution<int> step(0, 3);
            std::uniform_int_distribution<int> level(0, 12);
            std::uniform_real_distribution<double> jitter(-c.noise, c.noise);
            std::bernoulli_distribution push_next(0.6);
            TiesFirstQueue<Entry> queue;
            queue.clear();
            std::multiset<double> reference;
            std::set<int> left;
            int next_id = 0;
            double last_taken = 0;
            const auto take = [&] {
                const Entry taken = queue.take();
                EXPECT_NEAR(taken.priority, *reference.begin(), 1e-9) << c.name << ", seed " << seed;
                reference.erase(reference.find(taken.priority));
                EXPECT_TRUE(left.insert(taken.id).second) << c.name << ", seed " << seed;
                last_taken = taken.priority;
            };
            for (int i = 0; i < 400; ++i) {
                if (queue.empty() || push_next(gen)) {
                    const double base = c.rising ? static_cast<double>(static_cast<int>(last_taken + 0.5) + step(gen))
                                                 : static_cast<double>(level(gen));
                    const double priority = base + jitter(gen);
                    queue.push({priority, next_id++});
                    reference.insert(priority);
                } else {
                    take();
                }
            }
            while (!queue.empty()) take();
            EXPECT_TRUE(reference.empty()) << c.name << ", seed " << seed;
            EXPECT_EQ(left.size(), static_cast<std::size_t>(next_id)) << c.name << ", seed " << seed;
        }
    }
}

TEST(TiesFirstQueue, TiesWithThePriorityTakenLeaveNewestFirst) {
    // What lets A* head on across open ground: of the cells queued at the priority it is
    // taking, the latest found (the deepest) goes next.
    TiesFirstQueue<Entry> queue;
    queue.clear();
    queue.push({5.0, 0});
    queue.push({7.0, 1});
    EXPECT_EQ(queue.take().id, 0);
    queue.push({5.0, 2});
    queue.push({5.0, 3});
    queue.push({6.0, 4});
    EXPECT_EQ(queue.take().id, 3);
    queue.push({5.0, 5});
    std::vector<int> rest;
    while (!queue.empty()) rest.push_back(queue.take().id);
    EXPECT_EQ(rest, (std::vector<int>{5, 2, 4, 1}));
}

TEST(TiesFirstQueue, AClearedQueueForgetsItsTies) {
    // A run after a run: the stack's entries and the priority they tie with are the last
    // run's, and must not leak into the next.
    TiesFirstQueue<Entry> queue;
    queue.clear();
    queue.push({2.0, 0});
    EXPECT_EQ(queue.take().id, 0);
    queue.push({2.0, 1});
    queue.clear();
    EXPECT_TRUE(queue.empty());
    queue.push({9.0, 2});
    queue.push({2.0, 3});
    EXPECT_EQ(queue.take().id, 3);
    EXPECT_EQ(queue.take().id, 2);
    EXPECT_TRUE(queue.empty());
}

}  // namespace
