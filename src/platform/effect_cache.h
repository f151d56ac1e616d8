#pragma once
// The sound effects kept in memory once played, the most recent first and
// only as many as fit a budget: in the device's format an effect takes
// four times its file, and a long session would otherwise end up holding
// every effect of the world. One plays at a time, so the ones heard often
// (steps, blows) stay and the rest are read again when next wanted.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

template <typename Sound>
struct CachedEffect {
    std::string path;
    Sound sound{};
    size_t bytes = 0;
};

template <typename Sound>
struct EffectCache {
    std::vector<CachedEffect<Sound>> held;  // the most recently played first
    size_t bytes = 0;
};

// The effect held for path, made the most recently played; Sound{} if none.
template <typename Sound>
Sound FindEffect(EffectCache<Sound>& cache, const std::string& path) {
    auto it = std::find_if(cache.held.begin(), cache.held.end(),
                           [&](const CachedEffect<Sound>& e) { return e.path == path; });
    if (it == cache.held.end()) return Sound{};
    std::rotate(cache.held.begin(), it, it + 1);
    return cache.held.front().sound;
}

// Holds a newly read effect as the most recently played and returns the
// ones no longer within the budget, for the caller to free. The new one
// stays even when it alone is over the budget.
template <typename Sound>
std::vector<CachedEffect<Sound>> HoldEffect(EffectCache<Sound>& cache, CachedEffect<Sound> effect, size_t budget) {
    cache.bytes += effect.bytes;
    cache.held.insert(cache.held.begin(), std::move(effect));
    std::vector<CachedEffect<Sound>> gone;
    while (cache.bytes > budget && cache.held.size() > 1) {
        cache.bytes -= cache.held.back().bytes;
        gone.push_back(std::move(cache.held.back()));
        cache.held.pop_back();
    }
    return gone;
}
