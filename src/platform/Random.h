#pragma once
// The process-wide pseudo-random generator of the run-time library. Nothing
// seeds it unless asked to, so a run's sequence follows from its seed.
#include <cstdint>

// A pseudo-random integer from 0 to Range - 1; 0 when Range is below 1.
int Random(int Range);
// The generator's state: every drawn number advances it by one step.
std::uint32_t RandSeed();
void SetRandSeed(std::uint32_t Seed);
