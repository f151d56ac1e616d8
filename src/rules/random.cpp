#include "rules/random.h"

namespace {
uint32_t state = 1;
}

void SeedRandom(uint32_t seed) { state = seed; }

// A linear congruential generator: cheap, the same on every machine, and
// good enough for dice.
int RandomValue() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

int RandomNumber(int n) {
    if (n < 1) return 1;
    return RandomValue() % n + 1;
}
