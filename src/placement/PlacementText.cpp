/*
 * Converts a window placement to delimited text and back through an array of ten numbers. The
 * array's order is the text format: building the array, applying it, the defaults and both text
 * loops rely on the same positions. Parsing eats the text from the front, one token per position,
 * so a bad token costs only its own number.
 */
#include "placement/PlacementText.h"

#include "platform/SysUtils.h"

const TPlacementNumbers PlacementDefaults = {0, SW_SHOWNORMAL, 0, 0, 0, 0, 0, 0, 0, 0};

namespace {
// What follows a delimiter is cut to this many characters.
constexpr size_t MaxRestLength = 255;
}  // namespace

TPlacementNumbers PlacementNumbersOf(const WINDOWPLACEMENT& Placement) {
  return {static_cast<std::int32_t>(Placement.flags),
          static_cast<std::int32_t>(Placement.showCmd),
          Placement.ptMinPosition.x,
          Placement.ptMinPosition.y,
          Placement.ptMaxPosition.x,
          Placement.ptMaxPosition.y,
          Placement.rcNormalPosition.left,
          Placement.rcNormalPosition.top,
          Placement.rcNormalPosition.right,
          Placement.rcNormalPosition.bottom};
}

void SetPlacementNumbers(WINDOWPLACEMENT& Placement, const TPlacementNumbers& Numbers) {
  Placement.flags = static_cast<UINT>(Numbers[0]);
  Placement.showCmd = static_cast<UINT>(Numbers[1]);
  Placement.ptMinPosition = {Numbers[2], Numbers[3]};
  Placement.ptMaxPosition = {Numbers[4], Numbers[5]};
  Placement.rcNormalPosition = {Numbers[6], Numbers[7], Numbers[8], Numbers[9]};
}

std::int32_t TakeNumber(std::string& Text, std::int32_t Default, const std::string& Delimiter) {
  std::string token;
  // Searching for an empty delimiter would match at 0 and make each token empty, so it counts as
  // not found.
  const size_t at = Delimiter.empty() ? std::string::npos : Text.find(Delimiter);
  if (at == std::string::npos) {
    // Text is not consumed here, so later calls see the same token: "0 1 7" split at blanks gives
    // 0, 1 and then 7 for the other eight positions.
    token = Text;
  } else {
    token = Text.substr(0, at);
    Text = Text.substr(at + Delimiter.size(), MaxRestLength);
  }
  return StrToIntDef(token, Default);
}

std::string AppendNumberText(const std::string& Text, std::int32_t Number,
                             const std::string& Delimiter) {
  return Text + IntToStr(Number) + Delimiter;
}

std::string FormatPlacementText(const TPlacementNumbers& Numbers, const std::string& Delimiter) {
  std::string text;
  for (std::int32_t n : Numbers) text = AppendNumberText(text, n, Delimiter);
  return text;
}

TPlacementNumbers ParsePlacementText(std::string Text, const std::string& Delimiter) {
  TPlacementNumbers numbers{};
  for (size_t i = 0; i < numbers.size(); ++i)
    numbers[i] = TakeNumber(Text, PlacementDefaults[i], Delimiter);
  return numbers;
}
