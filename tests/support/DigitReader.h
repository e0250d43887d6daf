#pragma once
// The clock's seven-segment digits read back from the screen's pixels, and
// the times a reading may show.
#include <windows.h>

#include <string>

#include "support/ScreenCapture.h"

class TClockProcess;

// How the clock's display lays out its cells and segments.
struct TDisplayGeometry {
  int Width = 0, Height = 0;  // the display's client size
  int DigitNum = 8;
  int DigitSpacing = 10;
  int SegmentSize = 15;
  int GapX = 2, GapY = 2;
};
// The geometry of a display that fills a client rectangle.
TDisplayGeometry DisplayGeometry(const RECT& Client, int DigitNum, int SegmentSize);

// Reads the display's cells from the screen: a digit, ":" for a lit colon,
// " " for a cell with nothing lit, "?" for a pattern that is no character.
// Origin is the screen point of the display's top-left client pixel.
std::string ReadDisplay(const TPixels& Shot, POINT Origin, const TDisplayGeometry& Geometry,
                        unsigned OnColor);
// The middles of the two dots of a colon in a cell (from 0), in the
// display's coordinates.
void ColonDots(const TDisplayGeometry& Geometry, int Cell, POINT& Upper, POINT& Lower);
// The drawn thickness of a horizontal segment (1 top, 4 middle, 7 bottom) of
// a cell (from 0): the lit pixels on a vertical line through its middle,
// within the quarter of the cell's height around it.
int SegmentThickness(const TPixels& Shot, POINT Origin, const TDisplayGeometry& Geometry, int Cell,
                     int Segment, unsigned OnColor);
// The horizontal segment (1, 4 or 7) that a character lights first; 0 for none.
int LitHorizontalSegment(char Character);

// A local time as the clock's tick formats it.
std::string TimeText(const SYSTEMTIME& Time, bool Hour24);

// What the clock shows: the cells read with 8 cells when they make a time
// with seconds, else with 5 cells (hours and minutes).
struct TClockReading {
  int Cells = 0;
  std::string Text;
};
TClockReading ReadClock(const TClockProcess& Clock, int SegmentSize = 15,
                        unsigned OnColor = 0x00FF00, TPixels* Shot = nullptr);
// Whether a reading shows a local time between From (less the one second a
// tick may lag) and To, in 12- or 24-hour form. Offset shifts the local
// time, for a clock started in another time zone.
bool ShowsTimeBetween(const TClockReading& Reading, const SYSTEMTIME& From, const SYSTEMTIME& To,
                      bool Hour24, int OffsetMinutes = 0);
