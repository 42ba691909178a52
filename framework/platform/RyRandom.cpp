#include "framework/platform/RyRandom.h"

namespace {
// The start state matches a C library that was never seeded (seed 1).
uint32_t randomState = 1;
}  // namespace

void RySrand(uint32_t seed)
{
    randomState = seed;
}

int RyRand()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

uint32_t RyRandState()
{
    return randomState;
}
