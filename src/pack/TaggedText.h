#pragma once
// Tagged text as the about box shows it: "[B]" starts bold, a colour name in
// brackets ("[BLUE]") sets the colour, "[]" returns to plain text. Tags are
// matched without regard to case. Anything else in brackets, and a "[" that
// is never closed, is ordinary text and shown as it stands. The style runs
// on across line breaks until a tag changes it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

struct TTaggedStyle {
  bool Bold = false;
  // No colour: the text colour the box uses for plain text.
  std::optional<TColor> Color;
  bool operator==(const TTaggedStyle&) const = default;
};

struct TTaggedRun {
  std::string Text;
  TTaggedStyle Style;
  bool operator==(const TTaggedRun&) const = default;
};

// One line of the text: its runs, with neighbouring runs of one style joined.
using TTaggedLine = std::vector<TTaggedRun>;

// The lines of Text (split at "\n"; a "\r" before it is dropped), each with
// its styled runs. An empty text gives no lines; an empty line gives no runs.
std::vector<TTaggedLine> ParseTaggedText(const std::string& Text);

// The colour a tag name stands for ("BLUE" -> clBlue), if it names one.
std::optional<TColor> TaggedColorByName(const std::string& Name);

// A piece of text placed by the layout: its line (0 for the first) and the
// x offset within the line, in the units of the measure.
struct TPlacedRun {
  int Line;
  int X;
  std::string Text;
  TTaggedStyle Style;
  bool operator==(const TPlacedRun&) const = default;
};

// The width of a text in a style (in pixels when drawing).
using TTextMeasure = std::function<int(const std::string& Text, const TTaggedStyle& Style)>;

struct TTaggedLayout {
  std::vector<TPlacedRun> Runs;
  int LineCount = 0;
  int Width = 0;  // the widest line
};

// Lays the lines out in MaxWidth, breaking at blanks; a word wider than
// MaxWidth stands alone on its line. Blanks at a break are dropped; an empty
// line still takes its place.
TTaggedLayout LayoutTaggedText(const std::vector<TTaggedLine>& Lines, int MaxWidth,
                               const TTextMeasure& Measure);
