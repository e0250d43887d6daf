#pragma once
// The character patterns of the display: which of a cell's eight segments
// each character lights, the segment orders of the animations, and the split
// of a text into one character and one decimal-point mark per cell.
#include <string>

// Segment numbers: 1 top, 2 upper left, 3 upper right, 4 middle,
// 5 lower left, 6 lower right, 7 bottom, 8 colon.
constexpr int SegmentCount = 8;
constexpr int SegmentRows = 38;

// Row r, column c - 1: 1 when segment c is lit for the row's character.
// Rows 0 to 9 the digits, 10 "-", 11 ":", 12 to 37 "A" to "Z".
extern const int SegmentTable[SegmentRows][SegmentCount];

// Row m - 1, entry f - 1: the segment drawn in frame f of animation mode m
// (1 to 5: spiral, up, down, left, right). Mode 0 draws in the order of mode 3.
constexpr int SegmentOrderRows = 5;
extern const int SegmentOrder[SegmentOrderRows][SegmentCount];
// The segment of frame Frame (1 to 8) in mode Mode (0 to 5).
int FrameSegment(int Mode, int Frame);

// The table row a cell's character selects, and whether the cell may light
// at all: a blank takes the row of "8" but lights nothing.
struct TRowChoice {
  int Row;
  bool MayLight;
};
TRowChoice ChooseRow(char C);
// Whether segment Segment (1 to 8) is lit for the choice.
bool SegmentLit(const TRowChoice& Choice, int Segment);

// Splits Text into Chars (one character per cell) and Dots ("." where a point
// stands in the gap before the cell, else a blank). Both always come out of
// the same length: a point that no character follows gets a blank cell.
void SplitDots(std::string Text, std::string& Chars, std::string& Dots);
