#pragma once
// The one random generator of the rules, seeded from the clock when the
// main menu starts and from a fixed value in tests and replays.
#include <cstdint>

void SeedRandom(uint32_t seed);
// 0..32767.
int RandomValue();
// 1..n (the value modulo n, plus 1); 1 for n below 1.
int RandomNumber(int n);
