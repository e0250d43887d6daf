// The placement text: NextNumber and AppendNumber of the store, and the ten
// numbers written and read back, without a window or the registry.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "placement/PlacementText.h"
#include "placement/WinPlace.h"
#include "platform/Forms.h"
#include "support/TestSupport.h"

namespace {
// Takes the placement text through its layers: single numbers with the store's NextNumber and
// AppendNumber, whole texts with FormatPlacementText and ParsePlacementText, and last the step
// between ten numbers and a WINDOWPLACEMENT record. The tests on single numbers share one store
// per test, and each table row sets its delimiter just before the call it checks. Number arrays
// are compared as one line of text, so a failure prints all ten values side by side.
std::string Show(const TPlacementNumbers& n) {
  std::ostringstream out;
  for (std::int32_t v : n) out << v << ' ';
  return out.str();
}

// A store on a form that never needs its window here.
class PlacementTextTest : public testing::Test {
 protected:
  void SetUp() override {
    FForm.reset(new TForm(nullptr));
    // The store is built on the form, and nothing here deletes it. FStore is a plain pointer to be
    // used only while FForm lives.
    FStore = new TWinPlace(FForm.get());
  }
  // Sets the delimiter and hands back the same store, so a row can chain its call. The delimiter
  // stays set until the next call of Store.
  TWinPlace& Store(const std::string& Delimiter) {
    FStore->SetDelimiter(Delimiter);
    return *FStore;
  }

  TFormPtr FForm;
  TWinPlace* FStore = nullptr;
};

// In the order the record test below shows: flags, showCmd, minimized x and y, maximized x and y,
// then left, top, right and bottom. So 412, 236 is the top left corner and 692, 348 the bottom
// right, a window 280 wide and 112 high.
const TPlacementNumbers kWorkedExample = {0, 1, -1, -1, -1, -1, 412, 236, 692, 348};

TEST_F(PlacementTextTest, NextNumberTakesOneTokenOffTheFront) {
  // Longer than the 255 characters NextNumber keeps of the rest. The last two rows stand on either
  // side of that limit: 300 sevens come back as 255, and exactly 255 come back whole.
  const std::string rest300(300, '7');
  // Rest is what NextNumber must leave in the text. A token that is no number gives the default
  // but is still taken off: "abc 1 " with default 3 returns 3 and leaves "1 ". Without a delimiter
  // in the text nothing is taken off, so a second call would read the same number again.
  const struct {
    const char* Delimiter;
    std::string Text;
    std::int32_t Default;
    std::int32_t Result;
    std::string Rest;
  } cases[] = {
      {" ", "12 34 ", 0, 12, "34 "},
      {" ", "34 ", 0, 34, ""},
      {" ", "5", 0, 5, "5"},  // no delimiter: the whole text, which stays
      {" ", "", 7, 7, ""},
      {" ", " 5", 9, 9, "5"},  // the empty token before the delimiter
      {" ", "  5 ", 9, 9, " 5 "},
      {" ", "2147483648 1 ", 5, 5, "1 "},
      {" ", "-2147483648 ", 5, INT32_MIN, ""},
      {" ", "abc 1 ", 3, 3, "1 "},
      {" ", "$1F 1", 0, 31, "1"},
      {" ", "0x1f ", 0, 31, ""},
      {" ", "-$10 ", 0, -16, ""},
      {" ", "+12 ", 0, 12, ""},
      {" ", "-0 ", 4, 0, ""},
      {";", " 12;x", 0, 12, "x"},  // leading blanks are skipped
      {";", "12 ;", 3, 3, ""},     // a trailing blank is not
      {";", ";;5;", 4, 4, ";5;"},  // two delimiters in a row
      {";", "- 1;", 4, 4, ""},
      {";", "--1;", 4, 4, ""},
      {", ", "1, 2, ", 0, 1, "2, "},
      {", ", "1,2, ", 6, 6, ""},      // the whole delimiter or nothing
      {"ab", "5AB6ab", 8, 8, ""},     // case counts: "AB" is no delimiter
      {"ab", "5ab6ab", 8, 5, "6ab"},  //
      {"", "123", 0, 123, "123"},     // an empty delimiter is never found
      {"", "1 2", 6, 6, "1 2"},
      {" ", "1 " + rest300, 0, 1, rest300.substr(0, 255)},
      {" ", "1 " + rest300.substr(0, 255), 0, 1, rest300.substr(0, 255)},
  };
  for (const auto& c : cases) {
    // NextNumber shortens the string it is given, so each row works on a copy and the messages can
    // still show the full text.
    std::string text = c.Text;
    const std::int32_t result = Store(c.Delimiter).NextNumber(text, c.Default);
    EXPECT_EQ(result, c.Result) << "text \"" << c.Text << "\", delimiter \"" << c.Delimiter << "\"";
    EXPECT_EQ(text, c.Rest) << "text \"" << c.Text << "\", delimiter \"" << c.Delimiter << "\"";
  }
}

TEST_F(PlacementTextTest, AppendNumberWritesSignedDecimalAndTheWholeDelimiter) {
  // The delimiter goes after the number, never before it: "a" and -5 with ";" give "a-5;". With an
  // empty delimiter the digits simply join, so "12" and 3 give "123".
  const struct {
    const char* Delimiter;
    const char* Text;
    std::int32_t Number;
    const char* Result;
  } cases[] = {
      {" ", "", 0, "0 "},
      {" ", "0 ", 412, "0 412 "},
      {";", "a", -5, "a-5;"},
      {", ", "", INT32_MIN, "-2147483648, "},
      {"ab", "x", INT32_MAX, "x2147483647ab"},
      {"", "12", 3, "123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Store(c.Delimiter).AppendNumber(c.Text, c.Number), c.Result)
        << "number " << c.Number << ", delimiter \"" << c.Delimiter << "\"";
  }
}

TEST_F(PlacementTextTest, WorkedExampleInBothDelimiters) {
  const struct {
    const char* Delimiter;
    const char* Text;
  } cases[] = {
      {" ", "0 1 -1 -1 -1 -1 412 236 692 348 "},
      {";", "0;1;-1;-1;-1;-1;412;236;692;348;"},
      {", ", "0, 1, -1, -1, -1, -1, 412, 236, 692, 348, "},
  };
  for (const auto& c : cases) {
    TWinPlace& store = Store(c.Delimiter);
    std::string text;
    // AppendNumber returns the longer text, which has to be fed back in for the next number.
    for (std::int32_t n : kWorkedExample) text = store.AppendNumber(text, n);
    EXPECT_EQ(text, c.Text) << "delimiter \"" << c.Delimiter << "\"";
    // The one-call form must write the same characters as the loop, or texts from the two would
    // not be interchangeable.
    EXPECT_EQ(FormatPlacementText(kWorkedExample, c.Delimiter), c.Text);
    TPlacementNumbers read{};
    std::string rest = c.Text;
    // -99 is not among the ten numbers, so a token wrongly refused shows up in the comparison.
    for (size_t i = 0; i < read.size(); ++i) read[i] = store.NextNumber(rest, -99);
    EXPECT_EQ(Show(read), Show(kWorkedExample)) << "delimiter \"" << c.Delimiter << "\"";
    // The last number has its delimiter too, so the tenth call finds it and leaves nothing behind.
    EXPECT_EQ(rest, "");
  }
  // Counted out: 2 characters for 0 and 1, 8 for the four -1, 12 for the four three-digit numbers,
  // and 10 blanks.
  EXPECT_EQ(std::string("0 1 -1 -1 -1 -1 412 236 692 348 ").size(), 32u);
}

TEST_F(PlacementTextTest, ParsingGivesEachPositionItsNumberOrItsDefault) {
  // The 250 zeros, the "2" and its ";" fill 252 of the 255 characters kept, which leaves room for
  // "345".
  const std::string zeros250(250, '0');
  // The second number defaults to 1 and the others to 0. An ending decides what the later
  // positions get: "0 1 5 " uses up the 5, so they fall back to 0, while "0 1 5" keeps it and
  // repeats it to the end. A doubled blank counts as an empty token and shifts the numbers after
  // it by one place, which drops the 348.
  const struct {
    const char* Delimiter;
    std::string Text;
    TPlacementNumbers Numbers;
  } cases[] = {
      {" ", "", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {" ", "0 1 -1 -1 -1 -1 412 236 692 348", kWorkedExample},  // no trailing blank
      {" ", "0 1 -1 -1 -1 -1 412 236 692 348 99 98 ", kWorkedExample},
      {" ", "0 1 5", {0, 1, 5, 5, 5, 5, 5, 5, 5, 5}},
      {" ", "0 1 5 ", {0, 1, 5, 0, 0, 0, 0, 0, 0, 0}},
      {" ", "0 1 -1 -1 -1 -1 abc 236 692 348 ", {0, 1, -1, -1, -1, -1, 0, 236, 692, 348}},
      {" ", "0 abc -1 -1 -1 -1 412 236 692 348 ", {0, 1, -1, -1, -1, -1, 412, 236, 692, 348}},
      {" ", "0  1 -1 -1 -1 -1 412 236 692 348 ", {0, 1, 1, -1, -1, -1, -1, 412, 236, 692}},
      {" ", "2147483648 3 $10 0x10 -$10 +7 -0 1 2 3 ", {0, 3, 16, 16, -16, 7, 0, 1, 2, 3}},
      {";", "0;1;-1;-1;-1;-1;412 ;236;692;348;", {0, 1, -1, -1, -1, -1, 0, 236, 692, 348}},
      {";", " 0; 1; 2; 3; 4; 5; 6; 7; 8; 9;", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"", "5", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
      {"", "0 1 2 3", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      // The part after the first delimiter is cut to 255 characters, so
      // "34567" loses its last two digits and the rest repeats it.
      {";", "1;" + zeros250 + "2;34567;", {1, 2, 345, 345, 345, 345, 345, 345, 345, 345}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show(ParsePlacementText(c.Text, c.Delimiter)), Show(c.Numbers))
        << "text \"" << c.Text << "\", delimiter \"" << c.Delimiter << "\"";
  }
}

TEST_F(PlacementTextTest, TheLongestTextWithOneCharacterIs120Characters) {
  TPlacementNumbers extreme;
  // INT32_MIN takes 11 characters, the most a 32-bit number can need. With its delimiter that
  // makes 12, and ten of them 120.
  extreme.fill(INT32_MIN);
  const std::string text = FormatPlacementText(extreme, " ");
  EXPECT_EQ(text.size(), 120u);
  EXPECT_EQ(Show(ParsePlacementText(text, " ")), Show(extreme));
}

TEST_F(PlacementTextTest, RecordAndNumbersMapFieldByField) {
  WINDOWPLACEMENT placement{};
  // Set beforehand to show that SetPlacementNumbers leaves it alone. Windows expects the
  // structure's size here, and it is not one of the ten numbers.
  placement.length = sizeof(placement);
  // Ten different values, so two fields swapped by mistake cannot go unnoticed.
  SetPlacementNumbers(placement, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(placement.length, sizeof(placement));
  EXPECT_EQ(placement.flags, 1u);
  EXPECT_EQ(placement.showCmd, 2u);
  EXPECT_EQ(placement.ptMinPosition.x, 3);
  EXPECT_EQ(placement.ptMinPosition.y, 4);
  EXPECT_EQ(placement.ptMaxPosition.x, 5);
  EXPECT_EQ(placement.ptMaxPosition.y, 6);
  EXPECT_EQ(placement.rcNormalPosition.left, 7);
  EXPECT_EQ(placement.rcNormalPosition.top, 8);
  EXPECT_EQ(placement.rcNormalPosition.right, 9);
  EXPECT_EQ(placement.rcNormalPosition.bottom, 10);
  EXPECT_EQ(Show(PlacementNumbersOf(placement)), "1 2 3 4 5 6 7 8 9 10 ");
}
}  // namespace
