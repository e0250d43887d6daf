/*
 * Turns captured pixels into the clock's text and compares that text with a span of time.
 * CellLayout computes where each cell lies, ReadDisplay samples one point per segment there, and
 * kPatterns maps the lit set to a character. ReadClock tries this with eight cells and then with
 * five, and ShowsTimeBetween checks the result against every second of the span. The layout must
 * match the drawn one, or the samples miss the segments.
 */
#include "support/DigitReader.h"

#include <algorithm>
#include <cstdio>

#include "support/ClockProcess.h"

namespace {
// The lit segments of the digits, as a bit set of segments 1 to 7 (bit 0 is
// segment 1, top; then upper left, upper right, middle, lower left, lower
// right, bottom).
struct TPattern {
  char Character;
  unsigned Segments;
};
// Segment n sets bit n - 1: '1' lights segments 3 and 6, so its value is 4 + 32 = 36.
constexpr unsigned Bits(int a, int b, int c, int d, int e, int f, int g) {
  return a | b << 1 | c << 2 | d << 3 | e << 4 | f << 5 | g << 6;
}
constexpr TPattern kPatterns[] = {
    {'0', Bits(1, 1, 1, 0, 1, 1, 1)}, {'1', Bits(0, 0, 1, 0, 0, 1, 0)},
    {'2', Bits(1, 0, 1, 1, 1, 0, 1)}, {'3', Bits(1, 0, 1, 1, 0, 1, 1)},
    {'4', Bits(0, 1, 1, 1, 0, 1, 0)}, {'5', Bits(1, 1, 0, 1, 0, 1, 1)},
    {'6', Bits(1, 1, 0, 1, 1, 1, 1)}, {'7', Bits(1, 0, 1, 0, 0, 1, 0)},
    {'8', Bits(1, 1, 1, 1, 1, 1, 1)}, {'9', Bits(1, 1, 1, 1, 0, 1, 1)},
    {'-', Bits(0, 0, 0, 1, 0, 0, 0)}, {' ', 0},
};

struct TCell {
  int X, CW, CH, hl, vl, y5;
};

// Splits the width evenly among the cells, with sp pixels before each. At 400 by 101 pixels with 8
// cells and spacing 10, sp is 11, CW = (400 - 1 - 11 - 88) / 8 = 37 and CH = 100; cell 2 starts at
// X = 2 * 48 + 11 = 107.
TCell CellLayout(const TDisplayGeometry& G, int Index) {
  const int sp = G.DigitSpacing + 1;
  TCell c{};
  c.CW = (G.Width - 1 - sp - G.DigitNum * sp) / G.DigitNum;
  c.CH = G.Height - 1;
  c.X = Index * (sp + c.CW) + sp;
  c.hl = c.CW - 2 * G.GapX;
  c.vl = c.CH / 2 - 2 * G.GapY;
  c.y5 = c.CH / 2 + G.GapY;
  return c;
}

// The middles of the colon's two dots in a cell: dw = hl / 3 wide, dh = vl / 3
// high, around CH / 2; in the display's coordinates.
void ColonDots(const TCell& C, POINT& Upper, POINT& Lower) {
  // With X = 107, CW = 37, hl = 33 and vl = 46 the dots are 11 by 15 pixels, with their middles at
  // (125, 27) and (125, 72).
  const int dw = C.hl / 3, dh = C.vl / 3;
  const int x = C.X + (C.CW - dw) / 2 + dw / 2;
  Upper = {x, C.CH / 2 - 2 * dh + dh / 2};
  Lower = {x, C.CH / 2 + dh + dh / 2};
}
}  // namespace

TDisplayGeometry DisplayGeometry(const RECT& Client, int DigitNum, int SegmentSize) {
  TDisplayGeometry g;
  g.Width = Client.right - Client.left;
  g.Height = Client.bottom - Client.top;
  g.DigitNum = DigitNum;
  g.SegmentSize = SegmentSize;
  return g;
}

void ColonDots(const TDisplayGeometry& Geometry, int Cell, POINT& Upper, POINT& Lower) {
  ColonDots(CellLayout(Geometry, Cell), Upper, Lower);
}

std::string ReadDisplay(const TPixels& Shot, POINT Origin, const TDisplayGeometry& G,
                        unsigned OnColor) {
  std::string text;
  const int S = G.SegmentSize;
  for (int i = 0; i < G.DigitNum; ++i) {
    const TCell c = CellLayout(G, i);
    auto lit = [&](int x, int y) {
      return NearColor(Shot.AtScreen(Origin.x + x, Origin.y + y), OnColor);
    };
    const int midX = c.X + G.GapX + c.hl / 2;
    const int leftX = c.X + S / 2, rightX = c.X + c.CW - S / 2 - 1;
    const int upperY = G.GapY + c.vl / 2, lowerY = c.y5 + c.vl / 2;
    const bool segments[7] = {lit(midX, S / 2),           lit(leftX, upperY), lit(rightX, upperY),
                              lit(midX, c.CH / 2),        lit(leftX, lowerY), lit(rightX, lowerY),
                              lit(midX, c.CH - S / 2 - 1)};
    unsigned bits = 0;
    for (int s = 0; s < 7; ++s)
      if (segments[s]) bits |= 1u << s;
    POINT upper, lower;
    ColonDots(c, upper, lower);
    const bool colon = lit(upper.x, upper.y) && lit(lower.x, lower.y);
    // '?' stays when the lit set matches no pattern, and also when both colon dots are lit
    // together with a segment. A cell with neither matches the blank pattern.
    char ch = '?';
    if (colon && bits == 0)
      ch = ':';
    else if (!colon)
      for (const TPattern& p : kPatterns)
        if (p.Segments == bits) ch = p.Character;
    text.push_back(ch);
  }
  return text;
}

int SegmentThickness(const TPixels& Shot, POINT Origin, const TDisplayGeometry& G, int Cell,
                     int Segment, unsigned OnColor) {
  const TCell c = CellLayout(G, Cell);
  const int x = Origin.x + c.X + G.GapX + c.hl / 2;
  const int quarter = c.CH / 4;
  // The window reaches a quarter of CH to both sides and is cut at the cell's edges: with CH = 100
  // the top segment is counted over rows 0 to 25, the middle one over 25 to 75.
  const int centre = Segment == 1 ? 0 : Segment == 4 ? c.CH / 2 : c.CH;
  int count = 0;
  for (int y = std::max(0, centre - quarter); y <= std::min(c.CH, centre + quarter); ++y)
    if (NearColor(Shot.AtScreen(x, Origin.y + y), OnColor)) ++count;
  return count;
}

// Tests top before middle before bottom: '7' gives 1, '4' gives 4, and '1' gives 0 because it has
// vertical segments alone.
int LitHorizontalSegment(char Character) {
  for (const TPattern& p : kPatterns) {
    if (p.Character != Character) continue;
    if (p.Segments & 1) return 1;
    if (p.Segments & 8) return 4;
    if (p.Segments & 64) return 7;
  }
  return 0;
}

std::string TimeText(const SYSTEMTIME& Time, bool Hour24) {
  int hour = Time.wHour;
  // 13 becomes 01, while 0 stays 00 and 12 stays 12.
  if (!Hour24 && hour > 12) hour -= 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, Time.wMinute, Time.wSecond);
  return text;
}

TClockReading ReadClock(const TClockProcess& Clock, int SegmentSize, unsigned OnColor,
                        TPixels* Shot) {
  const RECT client = Clock.ClientRectOnScreen();
  TPixels shot = CaptureScreen(client);
  const POINT origin{client.left, client.top};
  TClockReading reading;
  const std::string eight = ReadDisplay(shot, origin, Clock.Geometry(8, SegmentSize), OnColor);
  if (eight.size() == 8 && eight[2] == ':' && eight[5] == ':' &&
      eight.find_first_not_of("0123456789:") == std::string::npos) {
    reading = {8, eight};
  } else {
    reading = {5, ReadDisplay(shot, origin, Clock.Geometry(5, SegmentSize), OnColor)};
  }
  // Moved out last, since both readings above need the pixels.
  if (Shot) *Shot = std::move(shot);
  return reading;
}

namespace {
ULONGLONG SecondsOf(const SYSTEMTIME& Time) {
  FILETIME file;
  SystemTimeToFileTime(&Time, &file);
  // A FILETIME counts units of 100 ns, so the division drops the milliseconds. No time zone is
  // applied here or in TimeOfSeconds, so a local time comes back as the same local time.
  return ((static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime) / 10000000ULL;
}

SYSTEMTIME TimeOfSeconds(ULONGLONG Seconds) {
  const ULONGLONG ticks = Seconds * 10000000ULL;
  FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME time;
  FileTimeToSystemTime(&file, &time);
  return time;
}
}  // namespace

bool ShowsTimeBetween(const TClockReading& Reading, const SYSTEMTIME& From, const SYSTEMTIME& To,
                      bool Hour24, int OffsetMinutes) {
  const long long offset = static_cast<long long>(OffsetMinutes) * 60;
  // From 10:00:05 to 10:00:07 tries 10:00:04 up to 10:00:07. A five-cell reading is compared with
  // the first five characters, "10:00". A negative offset works although s is unsigned, because
  // the sum wraps round to the smaller value.
  for (ULONGLONG s = SecondsOf(From) - 1; s <= SecondsOf(To); ++s) {
    const std::string expected = TimeText(TimeOfSeconds(s + offset), Hour24);
    if (Reading.Text == expected.substr(0, static_cast<size_t>(Reading.Cells))) return true;
  }
  return false;
}
