// The integer conversion rules that stored texts rely on.
#include <gtest/gtest.h>

#include "platform/SysUtils.h"

namespace {
// Puts every text through both TryStrToInt and StrToIntDef, which must agree on what is a number,
// and then checks the way back with IntToStr. Value counts only in accepted rows.
struct TConversionCase {
  const char* Text;
  bool Accepted;
  std::int32_t Value;
};

// Leading blanks are skipped, but a tab or a trailing blank is refused. Decimals must fit 32
// signed bits, while hexadecimal may fill all 32 and is then read as signed: $FFFFFFFF is -1, and
// a minus before it gives 1.
const TConversionCase kCases[] = {
    {"12", true, 12},
    {" 12", true, 12},
    {"   7", true, 7},
    {"+12", true, 12},
    {"-0", true, 0},
    {"$1F", true, 31},
    {"0x1f", true, 31},
    {"0X1F", true, 31},
    {"x1f", true, 31},
    {"X1F", true, 31},
    {"-$10", true, -16},
    {"-2147483648", true, INT32_MIN},
    {"2147483647", true, INT32_MAX},
    {"007", true, 7},
    {"$FFFFFFFF", true, -1},
    {"$80000000", true, INT32_MIN},
    {"-$FFFFFFFF", true, 1},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"$100000000", false, 0},
    {"12 ", false, 0},
    {"", false, 0},
    {" ", false, 0},
    {"-", false, 0},
    {"+", false, 0},
    {"$", false, 0},
    {"0x", false, 0},
    {"--1", false, 0},
    {"+-1", false, 0},
    {"- 1", false, 0},
    {"\t1", false, 0},
    {"abc", false, 0},
    {"1.5", false, 0},
    {"0x1G", false, 0},
};

TEST(IntegerConversion, AcceptsAndRefusesAsTheRulesSay) {
  for (const TConversionCase& c : kCases) {
    std::int32_t value = 12345;
    const bool accepted = TryStrToInt(c.Text, value);
    EXPECT_EQ(accepted, c.Accepted) << "text \"" << c.Text << "\"";
    if (c.Accepted && accepted) {
      EXPECT_EQ(value, c.Value) << "text \"" << c.Text << "\"";
    }
    // -77 is the value of no row, so it can only come from the default.
    EXPECT_EQ(StrToIntDef(c.Text, -77), c.Accepted ? c.Value : -77) << "text \"" << c.Text << "\"";
  }
}

TEST(IntegerConversion, WritesPlainSignedDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-1), "-1");
  EXPECT_EQ(IntToStr(412), "412");
  // The lowest number has no positive counterpart in 32 bits, so negating it first would overflow.
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
  EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
}
}  // namespace
