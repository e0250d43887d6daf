/*
 * Turns text with bracketed tags into styled runs and breaks those into lines of a given width.
 * ParseTaggedText yields the source lines, and LayoutTaggedText splits each into words and places
 * them with a measuring function from the caller, so nothing here depends on a font or a DC.
 * Neither keeps state between calls.
 */
#include "pack/TaggedText.h"

#include <algorithm>
#include <cctype>

namespace {
// Color holds blue in the high byte and red in the low one, so RED is 0x0000FF and BLUE 0xFF0000.
struct TNamedColor {
  const char* Name;
  TColor Color;
};

// The sixteen basic colours under their usual names.
constexpr TNamedColor kColors[] = {
    {"BLACK", 0x000000},  {"MAROON", 0x000080},  {"GREEN", 0x008000}, {"OLIVE", 0x008080},
    {"NAVY", 0x800000},   {"PURPLE", 0x800080},  {"TEAL", 0x808000},  {"GRAY", 0x808080},
    {"SILVER", 0xC0C0C0}, {"RED", 0x0000FF},     {"LIME", 0x00FF00},  {"YELLOW", 0x00FFFF},
    {"BLUE", 0xFF0000},   {"FUCHSIA", 0xFF00FF}, {"AQUA", 0xFFFF00},  {"WHITE", 0xFFFFFF},
};

std::string UpperCase(std::string Text) {
  // The cast to unsigned char is required: toupper is undefined for the negative values that
  // accented letters can have as plain char.
  for (char& c : Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

// Skipping empty text leaves an empty line without runs. Joining equal styles means that a tag
// which changes nothing does not split a run.
void Append(TTaggedLine& Line, const std::string& Text, const TTaggedStyle& Style) {
  if (Text.empty()) return;
  if (!Line.empty() && Line.back().Style == Style)
    Line.back().Text += Text;
  else
    Line.push_back({Text, Style});
}

// What a bracketed name does to the style; false when it is no tag.
bool ApplyTag(const std::string& Name, TTaggedStyle& Style) {
  if (Name.empty()) {
    Style = TTaggedStyle{};
    return true;
  }
  if (UpperCase(Name) == "B") {
    Style.Bold = true;
    return true;
  }
  if (auto color = TaggedColorByName(Name)) {
    Style.Color = color;
    return true;
  }
  return false;
}
}  // namespace

std::optional<TColor> TaggedColorByName(const std::string& Name) {
  const std::string upper = UpperCase(Name);
  for (const TNamedColor& c : kColors)
    if (upper == c.Name) return c.Color;
  return std::nullopt;
}

// Example: "a[B]b[x]" gives the plain run "a" and the bold run "b[x]", because "x" is no tag and
// stays as text. A line break at the very end adds one more, empty line.
std::vector<TTaggedLine> ParseTaggedText(const std::string& Text) {
  std::vector<TTaggedLine> lines;
  if (Text.empty()) return lines;
  lines.emplace_back();
  TTaggedStyle style;
  std::string pending;
  auto flush = [&] {
    Append(lines.back(), pending, style);
    pending.clear();
  };
  for (size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == '\r') continue;
    if (c == '\n') {
      flush();
      lines.emplace_back();
      continue;
    }
    if (c == '[') {
      // A tag ends at the next "]"; a "[" or a line break before it makes this "[" plain text.
      const size_t end = Text.find_first_of("[]\n", i + 1);
      if (end != std::string::npos && Text[end] == ']') {
        const std::string name = Text.substr(i + 1, end - i - 1);
        // Tried on a copy, since the text collected so far must still be flushed in the old style.
        TTaggedStyle next = style;
        if (ApplyTag(name, next)) {
          flush();
          style = next;
          i = end;
          continue;
        }
        pending += Text.substr(i, end - i + 1);
        i = end;
        continue;
      }
    }
    // An unclosed "[" adds just itself, and scanning goes on behind it. So "[x[B]y" gives plain
    // "[x" and then bold "y".
    pending += c;
  }
  flush();
  return lines;
}

namespace {
struct TPiece {
  std::string Text;
  TTaggedStyle Style;
};

// A word and the blanks before it, each as pieces of one style.
struct TWord {
  std::vector<TPiece> Blanks;
  std::vector<TPiece> Letters;
};

// "ab  c" becomes "ab" without blanks and "c" with two before it. A style change inside a word
// adds a piece, not a word, so such a word is not broken there. Blanks at the end form a last word
// without letters.
std::vector<TWord> SplitWords(const TTaggedLine& Line) {
  std::vector<TWord> words(1);
  for (const TTaggedRun& run : Line) {
    size_t i = 0;
    while (i < run.Text.size()) {
      const bool blank = run.Text[i] == ' ';
      size_t j = i;
      while (j < run.Text.size() && (run.Text[j] == ' ') == blank) ++j;
      const std::string part = run.Text.substr(i, j - i);
      if (blank) {
        // Opens a new word only after letters, so blanks in several styles gather in front of the
        // same word.
        if (!words.back().Letters.empty()) words.emplace_back();
        words.back().Blanks.push_back({part, run.Style});
      } else {
        words.back().Letters.push_back({part, run.Style});
      }
      i = j;
    }
  }
  return words;
}

int Width(const std::vector<TPiece>& Pieces, const TTextMeasure& Measure) {
  int width = 0;
  for (const TPiece& p : Pieces) width += Measure(p.Text, p.Style);
  return width;
}
}  // namespace

TTaggedLayout LayoutTaggedText(const std::vector<TTaggedLine>& Lines, int MaxWidth,
                               const TTextMeasure& Measure) {
  TTaggedLayout layout;
  // Starts before the first line, so that no source lines give a LineCount of 0.
  int line = -1;
  int x = 0;
  auto place = [&](const TPiece& p) {
    const int w = Measure(p.Text, p.Style);
    TPlacedRun* last = layout.Runs.empty() ? nullptr : &layout.Runs.back();
    // Pieces are placed from left to right without gaps, so text of the same style can simply be
    // appended to the last run.
    if (last && last->Line == line && last->Style == p.Style)
      last->Text += p.Text;
    else
      layout.Runs.push_back({line, x, p.Text, p.Style});
    x += w;
    layout.Width = std::max(layout.Width, x);
  };
  for (const TTaggedLine& source : Lines) {
    ++line;
    x = 0;
    bool lineHasWord = false;
    for (const TWord& word : SplitWords(source)) {
      if (word.Letters.empty()) continue;  // blanks at the end of the line
      const int blanks = Width(word.Blanks, Measure);
      const int letters = Width(word.Letters, Measure);
      // The first word of a source line is placed whatever its width, so the layout's Width can
      // exceed MaxWidth.
      if (lineHasWord && x + blanks + letters > MaxWidth) {
        ++line;
        x = 0;
      } else {
        for (const TPiece& p : word.Blanks) place(p);
      }
      for (const TPiece& p : word.Letters) place(p);
      lineHasWord = true;
    }
  }
  layout.LineCount = line + 1;
  return layout;
}
