#include "display/SegmentTable.h"

// clang-format off
const int SegmentTable[SegmentRows][SegmentCount] = {
  // 1  2  3  4  5  6  7  8
    {1, 1, 1, 0, 1, 1, 1, 0},  // 0
    {0, 0, 1, 0, 0, 1, 0, 0},  // 1
    {1, 0, 1, 1, 1, 0, 1, 0},  // 2
    {1, 0, 1, 1, 0, 1, 1, 0},  // 3
    {0, 1, 1, 1, 0, 1, 0, 0},  // 4
    {1, 1, 0, 1, 0, 1, 1, 0},  // 5
    {1, 1, 0, 1, 1, 1, 1, 0},  // 6
    {1, 0, 1, 0, 0, 1, 0, 0},  // 7
    {1, 1, 1, 1, 1, 1, 1, 0},  // 8
    {1, 1, 1, 1, 0, 1, 1, 0},  // 9
    {0, 0, 0, 1, 0, 0, 0, 0},  // -
    {0, 0, 0, 0, 0, 0, 0, 1},  // :
    {1, 1, 1, 1, 1, 1, 0, 0},  // A
    {0, 1, 0, 1, 1, 1, 1, 0},  // B (lower-case b)
    {1, 1, 0, 0, 1, 0, 1, 0},  // C
    {0, 0, 1, 1, 1, 1, 1, 0},  // D (lower-case d)
    {1, 1, 0, 1, 1, 0, 1, 0},  // E
    {1, 1, 0, 1, 1, 0, 0, 0},  // F
    {1, 1, 0, 1, 1, 1, 1, 0},  // G (as 6)
    {0, 1, 0, 1, 1, 1, 0, 0},  // H (lower-case h)
    {0, 0, 1, 0, 0, 1, 0, 0},  // I (as 1)
    {0, 0, 1, 0, 0, 1, 1, 0},  // J
    {0, 1, 1, 1, 1, 1, 0, 0},  // K (as X)
    {0, 1, 0, 0, 1, 0, 1, 0},  // L
    {0, 0, 0, 1, 1, 1, 0, 0},  // M (lower-case n)
    {0, 0, 0, 1, 1, 1, 0, 0},  // N (lower-case n)
    {0, 0, 0, 1, 1, 1, 1, 0},  // O (lower-case o)
    {1, 1, 1, 1, 1, 0, 0, 0},  // P
    {1, 1, 1, 1, 0, 1, 0, 0},  // Q (lower-case q)
    {0, 0, 0, 1, 1, 0, 0, 0},  // R (lower-case r)
    {1, 1, 0, 1, 0, 1, 1, 0},  // S (as 5)
    {0, 1, 0, 1, 1, 0, 0, 0},  // T
    {0, 1, 1, 0, 1, 1, 1, 0},  // U
    {0, 1, 1, 0, 1, 1, 1, 0},  // V (as U)
    {0, 1, 1, 0, 1, 1, 1, 0},  // W (as U)
    {0, 1, 1, 1, 1, 1, 0, 0},  // X (as K)
    {0, 1, 1, 1, 0, 1, 0, 0},  // Y (as 4)
    {1, 0, 1, 1, 1, 0, 1, 0},  // Z (as 2)
};

const int SegmentOrder[SegmentOrderRows][SegmentCount] = {
    {8, 4, 2, 1, 3, 6, 7, 5},  // spiral: colon, middle, then clockwise from the upper left
    {7, 6, 5, 8, 4, 3, 2, 1},  // up: bottom to top
    {1, 2, 3, 8, 4, 5, 6, 7},  // down: top to bottom
    {6, 3, 7, 8, 4, 1, 5, 2},  // left: right to left
    {2, 5, 1, 8, 4, 7, 3, 6},  // right: left to right
};
// clang-format on

int FrameSegment(int Mode, int Frame) {
  const int row = (Mode >= 1 && Mode <= SegmentOrderRows) ? Mode : 3;
  return SegmentOrder[row - 1][Frame - 1];
}

TRowChoice ChooseRow(char C) {
  if (C >= '0' && C <= '9') return {C - '0', true};
  if (C == '-') return {10, true};
  if (C == ':') return {11, true};
  if (C >= 'A' && C <= 'Z') return {C - 53, true};
  // A blank, and anything else that should never reach a cell: all unlit.
  return {8, false};
}

bool SegmentLit(const TRowChoice& Choice, int Segment) {
  return Choice.MayLight && SegmentTable[Choice.Row][Segment - 1] == 1;
}

void SplitDots(std::string Text, std::string& Chars, std::string& Dots) {
  Chars.clear();
  Dots.clear();
  bool pending = false;
  for (const char c : Text) {
    if (c == '.') {
      Dots.push_back('.');
      // Two points in a row: the earlier one gets a blank cell of its own.
      if (pending) Chars.push_back(' ');
      pending = true;
    } else {
      if (!pending) Dots.push_back(' ');
      pending = false;
      Chars.push_back(c);
    }
  }
  // A final point stands before a blank cell, so the two strings pair up.
  if (pending) Chars.push_back(' ');
}
