#include "platform/effect_cache.h"

#include <gtest/gtest.h>

namespace {

std::string Paths(const EffectCache<int>& cache) {
    std::string s;
    for (const auto& e : cache.held) s += e.path;
    return s;
}

}  // namespace

TEST(EffectCache, KeepsTheMostRecentWithinTheBudget) {
    EffectCache<int> cache;
    EXPECT_EQ(FindEffect(cache, "a"), 0);
    EXPECT_TRUE(HoldEffect(cache, {"a", 1, 40}, 100).empty());
    EXPECT_TRUE(HoldEffect(cache, {"b", 2, 40}, 100).empty());
    EXPECT_EQ(Paths(cache), "ba");
    // Played again, a comes first and b is the one let go for c.
    EXPECT_EQ(FindEffect(cache, "a"), 1);
    auto gone = HoldEffect(cache, {"c", 3, 40}, 100);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].sound, 2);
    EXPECT_EQ(Paths(cache), "ca");
    EXPECT_EQ(cache.bytes, 80u);
    // One over the budget on its own stays, alone.
    gone = HoldEffect(cache, {"d", 4, 150}, 100);
    EXPECT_EQ(gone.size(), 2u);
    EXPECT_EQ(Paths(cache), "d");
    EXPECT_EQ(cache.bytes, 150u);
    EXPECT_EQ(FindEffect(cache, "d"), 4);
}
