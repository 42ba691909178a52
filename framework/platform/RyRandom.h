#pragma once

#include <cstdint>

// The game's own random generator. glibc's rand() reaches 2147483647, but every formula of
// the game assumes the 0..32767 range (rand() % n, rand() / 32767.0), and a generator of our
// own also gives the same sequence for a given seed on every platform.
constexpr int kRyRandMax = 32767;

void RySrand(uint32_t seed);
// Next value in 0..kRyRandMax.
int RyRand();
// The generator's state, for run checks that compare two runs draw by draw.
uint32_t RyRandState();
