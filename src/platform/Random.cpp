#include "platform/Random.h"

namespace {
std::uint32_t gSeed = 0;
}

int Random(int Range) {
  // A linear congruential step; the high bits of the product scale the state
  // into the range, so every range gets an even spread.
  gSeed = gSeed * 134775813u + 1u;
  if (Range < 1) return 0;
  return static_cast<int>((static_cast<std::uint64_t>(gSeed) * static_cast<std::uint32_t>(Range)) >>
                          32);
}

std::uint32_t RandSeed() { return gSeed; }
void SetRandSeed(std::uint32_t Seed) { gSeed = Seed; }
