#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "Pathfinder.h"

namespace {

constexpr int POP = -1;

// Plays `ops` on a fresh heap: a cost pushes an entry whose row is the next id (0, 1,
// ...), POP takes the top entry out; then the heap is drained. Returns the ids in the
// order they left.
std::vector<int> pop_order(const std::vector<int>& ops) {
    NodeHeap heap;
    std::vector<int> order;
    int next_id = 0;
    const auto take_top = [&] {
        order.push_back(heap.top().row);
        heap.pop();
    };
    for (int op : ops) {
        if (op == POP) {
            take_top();
        } else {
            heap.push(Node{op, 0, 0, next_id++, 0});
        }
    }
    while (!heap.empty()) take_top();
    return order;
}

TEST(NodeHeap, EqualAndMixedCostsLeaveInTheOrderOfThePushAndPopRules) {
    // Worked out by hand from the rules: a push sifts up past strictly greater parents
    // only; a pop moves the last entry out, walks the hole down taking the right child
    // unless it costs strictly more than the left, takes a lone last child, then sifts
    // the moved entry up.
    struct Case {
        std::string name;
        std::vector<int> ops;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"seven equal costs", {4, 4, 4, 4, 4, 4, 4}, {0, 2, 5, 6, 4, 1, 3}},
        {"equal costs pushed between pops", {4, 4, 4, POP, 4, 4}, {0, 1, 3, 2, 4}},
        {"two costs alternating", {2, 1, 2, 1, 2, 1}, {1, 5, 3, 2, 0, 4}},
        {"mixed costs with ties", {5, 3, 5, 1, 3}, {3, 1, 4, 0, 2}},
        {"falling costs", {5, 4, 3, 2, 1}, {4, 3, 2, 1, 0}},
        {"rising costs", {1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}},
        {"single entry", {7}, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pop_order(c.ops), c.expected) << c.name;
    }
}

TEST(NodeHeap, AlwaysYieldsTheCheapestEntryAndEveryEntryOnce) {
    // Compared with a sorted multiset of the costs over random mixes of pushes and pops,
    // with few distinct costs so that ties are everywhere.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::mt19937 gen(seed);
        std::uniform_int_distribution<int> cost(0, 5);
        std::bernoulli_distribution push_next(0.65);
        NodeHeap heap;
        std::multiset<int> reference;
        std::set<int> left;
        int next_id = 0;
        const auto take_top = [&] {
            ASSERT_EQ(heap.top().total_cost, *reference.begin()) << "seed " << seed;
            reference.erase(reference.begin());
            EXPECT_TRUE(left.insert(heap.top().row).second) << "seed " << seed;
            heap.pop();
        };
        for (int step = 0; step < 300; ++step) {
            if (heap.empty() || push_next(gen)) {
                const int c = cost(gen);
                heap.push(Node{c, 0, 0, next_id++, 0});
                reference.insert(c);
            } else {
                take_top();
            }
            ASSERT_EQ(heap.size(), reference.size());
        }
        int previous = -1;
        while (!heap.empty()) {
            EXPECT_GE(heap.top().total_cost, previous) << "seed " << seed;
            previous = heap.top().total_cost;
            take_top();
        }
        EXPECT_EQ(left.size(), static_cast<std::size_t>(next_id)) << "seed " << seed;
    }
}

TEST(NodeHeap, OnlyTotalCostOrdersEntries) {
    const Node cheap{3, 9, 9, 0, 0};
    const Node dear{4, 0, 0, 0, 0};
    const Node same_cost{3, 0, 1, 5, 5};
    EXPECT_TRUE(dear > cheap);
    EXPECT_FALSE(cheap > dear);
    EXPECT_FALSE(cheap > same_cost);
    EXPECT_FALSE(same_cost > cheap);
}

}  // namespace
