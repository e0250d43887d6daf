// The real Vantora.exe under the mouse buttons on its digits: the right-click
// menu's commands, "Exit" after any number of them, the buttons that move the
// window and those that do not, and the digit size through minimising.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/SysUtils.h"
#include "support/ClockTest.h"
#include "support/UserInput.h"

namespace {
bool WindowAt(const TClockProcess& Clock, const RECT& Expected) {
  return WaitUntil(
      [&] {
        const RECT r = Clock.WindowRect();
        return EqualRect(&r, &Expected) != FALSE;
      },
      kEventLimit);
}

// The normal rectangle of the stored placement: its last four numbers.
bool StoredRect(RECT& Rect) {
  std::istringstream numbers(GetOption("frmMainTimer").Data);
  std::vector<long> values;
  for (long v; numbers >> v;) values.push_back(v);
  if (values.size() != 10) return false;
  Rect = {values[6], values[7], values[8], values[9]};
  return true;
}

// The drawn thickness of a lit horizontal segment of the hours or minutes,
// as the screen shows it for digits of that size; 0 when none reads.
int DrawnThickness(const TClockProcess& Clock, int SegmentSize) {
  TPixels shot;
  const TClockReading reading = ReadClock(Clock, SegmentSize, 0x00FF00, &shot);
  const RECT client = Clock.ClientRectOnScreen();
  for (int cell : {0, 1, 3, 4}) {
    if (static_cast<int>(reading.Text.size()) <= cell) break;
    if (const int segment = LitHorizontalSegment(reading.Text[cell]))
      return SegmentThickness(shot, POINT{client.left, client.top},
                              Clock.Geometry(reading.Cells, SegmentSize), cell, segment, 0x00FF00);
  }
  return 0;
}

// A left drag by the digits, and the window where it moved to.
void DragWindowBy(const TClockProcess& Clock, int Dx, int Dy) {
  POINT at{};
  ASSERT_TRUE(WaitUntil([&] { return Clock.DigitsPoint(at); }, kEventLimit)) << "no digits to drag";
  const RECT before = Clock.WindowRect();
  DragOnScreen(at, POINT{at.x + Dx, at.y + Dy}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  const RECT expected{before.left + Dx, before.top + Dy, before.right + Dx, before.bottom + Dy};
  ASSERT_TRUE(WindowAt(Clock, expected)) << "window at " << RectText(Clock.WindowRect())
                                         << " after the drag, expected " << RectText(expected);
}

// Opens the menu on the digits and closes it with Escape: once it has opened,
// the clock has handled every input before the click.
void OpenAndCloseTheMenu(TClockProcess& Clock) {
  ASSERT_NE(Clock.OpenMenuOnTheDigits(), nullptr) << "no menu on a right click on the digits";
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitForNoMenu(Clock.ProcessId())) << "Escape did not close the menu";
}

using ClockDigitsInput = TClockTest;

// Each run starts from what the one before stored, the first from nothing;
// each is moved by a left drag first, so the placement saved is its own.
TEST_F(ClockDigitsInput, ExitFromTheDigitsMenuEndsTheClockAfterAnyCommandsBefore) {
  struct TRun {
    const char* Name;
    std::vector<int> Commands;
    const char* StayOnTop;
  };
  const TRun runs[] = {
      {"Exit alone", {}, "1"},
      {"after \"Stay on Top\" twice", {cmStayOnTop, cmStayOnTop}, "1"},
      {"after six commands",
       {cm24Hour, cmShowSeconds, cmStayOnTop, cmShowSeconds, cm24Hour, cmIncreaseDigitSize},
       "0"},
      {"after \"Stay on Top\" twice again", {cmStayOnTop, cmStayOnTop}, "0"},
  };
  int shift = 40;
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.Name);
    TClockProcess clock;
    Start(clock);
    if (HasFatalFailure()) return;
    DragWindowBy(clock, shift, shift / 2);
    if (HasFatalFailure()) return;
    shift = -shift;
    for (int command : run.Commands)
      ASSERT_TRUE(clock.ChooseMenuItem(command)) << "menu command " << command;
    const RECT window = clock.WindowRect();
    ASSERT_TRUE(clock.ChooseMenuItem(cmExit)) << "\"Exit\" was not chosen";
    ASSERT_TRUE(clock.WaitForExit()) << "the clock still runs after \"Exit\"";
    EXPECT_EQ(clock.ExitCode(), 0u);
    RECT stored{};
    ASSERT_TRUE(StoredRect(stored)) << "placement \"" << GetOption("frmMainTimer").Data << "\"";
    EXPECT_TRUE(EqualRect(&stored, &window))
        << "stored " << RectText(stored) << ", window at exit " << RectText(window);
    EXPECT_EQ(GetOption("StayOnTop").Data, run.StayOnTop);
  }
}

// A left drag moves the window with the pointer and ends at the release; a
// press of another button moves nothing. Afterwards the pointer moves on
// with no button down, and the window stays where the drag left it.
TEST_F(ClockDigitsInput, OnlyTheLeftButtonMovesTheWindowAndNothingFollowsTheReleasedPointer) {
  StartClock();
  if (HasFatalFailure()) return;
  struct TCase {
    const char* Button;
    DWORD Down, Up;
    bool Moves;
  };
  const TCase cases[] = {
      {"left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, true},
      {"right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, false},
      {"middle", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, false},
  };
  const int dx = 90, dy = 50;
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("the ") + c.Button + " button");
    POINT at{};
    ASSERT_TRUE(WaitUntil([&] { return Clock.DigitsPoint(at); }, kEventLimit))
        << "no digits to press";
    const RECT before = Clock.WindowRect();
    const POINT to{at.x + dx, at.y + dy};
    DragOnScreen(at, to, c.Down, c.Up);
    if (c.Down == MOUSEEVENTF_RIGHTDOWN) {
      // The release opens the menu; Escape closes it.
      ASSERT_TRUE(WaitForOpenMenu(Clock.ProcessId()) != nullptr)
          << "no menu at the right button's release";
      PressKey(VK_ESCAPE);
      ASSERT_TRUE(WaitForNoMenu(Clock.ProcessId()));
    }
    const int moved = c.Moves ? 1 : 0;
    const RECT expected{before.left + moved * dx, before.top + moved * dy,
                        before.right + moved * dx, before.bottom + moved * dy};
    ASSERT_TRUE(WindowAt(Clock, expected)) << "window at " << RectText(Clock.WindowRect())
                                           << " after the press, expected " << RectText(expected);
    DragOnScreen(to, POINT{to.x - 60, to.y + 40}, 0, 0);
    OpenAndCloseTheMenu(Clock);
    if (HasFatalFailure()) return;
    const RECT after = Clock.WindowRect();
    EXPECT_TRUE(EqualRect(&after, &expected))
        << "the window followed the released pointer to " << RectText(after);
  }
}

// Minimised, the window's client area is empty; the digit size it had stays,
// through a close from the minimised window and through a restore.
TEST_F(ClockDigitsInput, MinimisingKeepsTheDigitSize) {
  struct TRun {
    const char* Name;
    const char* Stored;  // "DigitSize" before the start; nullptr: what the run before left
    bool CloseMinimised;
    const char* Expected;
  };
  const TRun runs[] = {
      {"from nothing, closed while minimised", nullptr, true, "15"},
      {"size 21, restored and ended through Exit", "21", false, "21"},
      {"what the run before stored, closed while minimised", nullptr, true, "21"},
  };
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.Name);
    if (run.Stored) SetOptionText("DigitSize", run.Stored);
    TClockProcess clock;
    Start(clock);
    if (HasFatalFailure()) return;
    const int size = std::stoi(run.Expected);
    int thickness = 0;
    ASSERT_TRUE(
        WaitUntil([&] { return (thickness = DrawnThickness(clock, size)) > 0; }, kEventLimit))
        << "no digits of size " << size << " on the screen";
    // As the shell's "show desktop" minimises every window.
    ShowWindowAsync(clock.Window(), SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(clock.Window()) != FALSE; }, kEventLimit))
        << "the window did not minimise";
    if (run.CloseMinimised) {
      ASSERT_TRUE(WaitUntil([&] { return clock.ClickCloseButton(); }, kEventLimit))
          << "no close button on the minimised window";
    } else {
      // A double click on the minimised window's caption restores it.
      const RECT r = clock.WindowRect();
      const POINT caption{r.left + 20, (r.top + r.bottom) / 2};
      for (int click = 0; click < 2; ++click)
        ClickOnScreen(caption, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
      ASSERT_TRUE(WaitUntil([&] { return !IsIconic(clock.Window()); }, kEventLimit))
          << "a double click did not restore the window";
      int restored = 0;
      EXPECT_TRUE(WaitUntil([&] { return (restored = DrawnThickness(clock, size)) == thickness; },
                            kEventLimit))
          << "restored digits " << restored << " pixels thick, " << thickness << " before";
      ASSERT_TRUE(clock.ChooseMenuItem(cmExit)) << "\"Exit\" was not chosen";
    }
    ASSERT_TRUE(clock.WaitForExit()) << "the clock did not end";
    EXPECT_EQ(GetOption("DigitSize").Data, run.Expected);
  }
}
}  // namespace
