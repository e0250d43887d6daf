// Transparency, translucency and stay on top of the clock window: the opacity
// steps, and the handlers on the clock window itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/OpacitySteps.h"

namespace {
using TStep = std::uint8_t (*)(std::uint8_t);

struct TStepRun {
  const char* Name;
  TStep Step;
  int Start;
  std::vector<int> Values;  // after each step, in order
};

std::string Join(const std::vector<int>& Values) {
  std::string text;
  for (int v : Values) {
    if (!text.empty()) text.push_back(' ');
    text.append(std::to_string(v));
  }
  return text;
}

const TStepRun kRuns[] = {
    {"Less Translucent", LessTranslucentStep, 200, {210, 220, 230, 240, 250, 255, 255}},
    {"Less Translucent", LessTranslucentStep, 240, {250, 255, 255}},
    {"Less Translucent", LessTranslucentStep, 30, {40, 50, 60, 70}},
    {"Less Translucent", LessTranslucentStep, 0, {10, 20}},
    {"More Translucent",
     MoreTranslucentStep,
     200,
     {190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 50}},
    {"More Translucent", MoreTranslucentStep, 255, {245, 235, 225, 215, 205, 195, 185, 175,
                                                    165, 155, 145, 135, 125, 115, 105, 95,
                                                    85,  75,  65,  55,  45,  45}},
    {"More Translucent", MoreTranslucentStep, 243, {233, 223, 213, 203, 193, 183, 173,
                                                    163, 153, 143, 133, 123, 113, 103,
                                                    93,  83,  73,  63,  53,  43,  43}},
    {"More Translucent", MoreTranslucentStep, 51, {41, 41}},
    {"More Translucent", MoreTranslucentStep, 30, {30}},
    {"More Translucent", MoreTranslucentStep, 0, {0}},
};

TEST(OpacitySteps, RepeatedStepsFollowTheTables) {
  for (const TStepRun& run : kRuns) {
    std::vector<int> seen;
    std::uint8_t v = static_cast<std::uint8_t>(run.Start);
    for (size_t i = 0; i < run.Values.size(); ++i) seen.push_back(v = run.Step(v));
    EXPECT_EQ(seen, run.Values) << run.Name << " from " << run.Start << ": saw " << Join(seen)
                                << ", expected " << Join(run.Values);
  }
}

TEST(OpacitySteps, OneStepFromTheTopRangeReachesOpaque) {
  for (int v = 244; v <= 255; ++v)
    EXPECT_EQ(LessTranslucentStep(static_cast<std::uint8_t>(v)), 255) << "from " << v;
  EXPECT_EQ(LessTranslucentStep(243), 253);
}

// No value wraps around: the 8-bit opacity never jumps from opaque to clear or back.
TEST(OpacitySteps, NoStepWrapsAround) {
  for (int v = 0; v <= 255; ++v) {
    const auto value = static_cast<std::uint8_t>(v);
    EXPECT_GE(LessTranslucentStep(value), value) << "Less Translucent from " << v;
    EXPECT_LE(MoreTranslucentStep(value), value) << "More Translucent from " << v;
    if (v > 50)
      EXPECT_EQ(MoreTranslucentStep(value), v - 10) << "More Translucent from " << v;
    else
      EXPECT_EQ(MoreTranslucentStep(value), v) << "More Translucent from " << v;
  }
}
}  // namespace
