// The real Vantora.exe as a user meets it: the window, the digits on the
// screen, the shortcuts, the menu commands, the placement kept across runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "support/ClockTest.h"
#include "support/UserInput.h"
#include "support/TestSupport.h"

namespace {
using namespace std::chrono_literals;

class ClockWindow : public TClockTest {
 protected:
  // Waits until the screen shows what Check accepts; the last reading stays in Reading.
  bool WaitForReading(const std::function<bool(const TClockReading&)>& Check, int SegmentSize = 15,
                      std::chrono::milliseconds Timeout = kEventLimit) {
    return WaitUntil(
        [&] {
          Reading = ReadClock(Clock, SegmentSize);
          return Check(Reading);
        },
        Timeout, 100ms);
  }

  bool ShowsNow(bool Hour24, int Cells = 0, int OffsetMinutes = 0) {
    return WaitForReading([&](const TClockReading& r) {
      SYSTEMTIME from, to;
      GetSystemTime(&from);
      if (OffsetMinutes == 0) GetLocalTime(&from);
      to = from;
      return (Cells == 0 || r.Cells == Cells) &&
             ShowsTimeBetween(r, from, to, Hour24, OffsetMinutes);
    });
  }

  TClockReading Reading;
};

TEST_F(ClockWindow, FirstRunOpensCentredAt590x330WithTheCurrentTime) {
  StartClock();
  const RECT r = Clock.WindowRect();
  EXPECT_EQ(r.right - r.left, 590);
  EXPECT_EQ(r.bottom - r.top, 330);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 590) / 2) << "not centred across";
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 330) / 2) << "not centred down";
  char caption[64] = {};
  GetWindowTextA(Clock.Window(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Vantora");
  const bool shown = ShowsNow(false);
  SaveScreenshot("clock_first_run.png");
  EXPECT_TRUE(shown) << "the screen reads \"" << Reading.Text << "\" in " << Reading.Cells
                     << " cells, not the current time";
}

TEST_F(ClockWindow, NeverHasATaskBarButton) {
  StartClock();
  // The hidden application window owns the clock window; its title comes
  // from the executable's name.
  HWND application = GetWindow(Clock.Window(), GW_OWNER);
  ASSERT_NE(application, nullptr) << "the clock window has no owner";
  char title[64] = {}, className[64] = {};
  GetWindowTextA(application, title, sizeof title);
  GetClassNameA(application, className, sizeof className);
  EXPECT_STREQ(className, "TApplication");
  EXPECT_STREQ(title, "Vantora");
  // A window gets a task-bar button when it is a visible unowned window
  // without WS_EX_TOOLWINDOW, or has WS_EX_APPWINDOW.
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != Clock.ProcessId() || !IsWindowVisible(w)) continue;
    const LONG ex = GetWindowLongA(w, GWL_EXSTYLE);
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    EXPECT_FALSE(ex & WS_EX_APPWINDOW) << name << " asks for a task-bar button";
    if (!GetWindow(w, GW_OWNER)) {
      EXPECT_TRUE(ex & WS_EX_TOOLWINDOW)
          << "the unowned visible window " << name << " would get a task-bar button";
    }
  }
}

TEST_F(ClockWindow, CtrlF1AndCtrlF2ChangeTheDigitThickness) {
  StartClock();
  ASSERT_TRUE(ShowsNow(false)) << "no time on the screen: \"" << Reading.Text << "\"";
  ASSERT_TRUE(Clock.Activate()) << "the clock window did not become the active window";
  // A cell of the hours or minutes with a lit horizontal segment to measure.
  int cell = -1, segment = 0;
  for (int i : {0, 1, 3, 4})
    if ((segment = LitHorizontalSegment(Reading.Text[i])) != 0) {
      cell = i;
      break;
    }
  ASSERT_GE(cell, 0) << "no cell of \"" << Reading.Text << "\" lights a horizontal segment";
  auto thickness = [&](int SegmentSize) {
    const RECT client = Clock.ClientRectOnScreen();
    const TPixels shot = CaptureScreen(client);
    return SegmentThickness(shot, POINT{client.left, client.top},
                            Clock.Geometry(Reading.Cells, SegmentSize), cell, segment, 0x00FF00);
  };
  const int start = thickness(15);
  ASSERT_GT(start, 8) << "segment " << segment << " of cell " << cell << " is " << start
                      << " pixels thick; the digits start at size 15";
  struct TStep {
    WORD Key;
    int Change;  // against the thickness at the start
  };
  const TStep steps[] = {{VK_F1, 2}, {VK_F1, 4}, {VK_F2, 2}, {VK_F2, 0}, {VK_F2, -2}};
  for (const TStep& step : steps) {
    PressCtrlKey(step.Key);
    int seen = 0;
    const bool reached = WaitUntil(
        [&] { return (seen = thickness(15 + step.Change)) == start + step.Change; }, kEventLimit);
    EXPECT_TRUE(reached) << "after Ctrl+F" << (step.Key - VK_F1 + 1) << " the segment is " << seen
                         << " pixels thick, expected " << start + step.Change;
  }
  SaveScreenshot("clock_digit_size.png");
}

TEST_F(ClockWindow, ShowSecondsFromTheMenuChangesTheCellsAtTheNextTick) {
  StartClock();
  ASSERT_TRUE(ShowsNow(false)) << "no time on the screen: \"" << Reading.Text << "\"";
  const int before = Reading.Cells;
  const int after = before == 8 ? 5 : 8;
  ASSERT_TRUE(Clock.ChooseMenuItem(cmShowSeconds)) << "the menu did not open and close";
  EXPECT_TRUE(ShowsNow(false, after))
      << "after \"Show seconds\" the screen reads \"" << Reading.Text << "\" in " << Reading.Cells
      << " cells, expected " << after << " cells";
  SaveScreenshot("clock_show_seconds.png");
  ASSERT_TRUE(Clock.ChooseMenuItem(cmShowSeconds));
  EXPECT_TRUE(ShowsNow(false, before)) << "the second \"Show seconds\" left \"" << Reading.Text
                                       << "\" in " << Reading.Cells << " cells";
}

TEST_F(ClockWindow, TwentyFourHourFormatFromTheMenuChangesTheHours) {
  // A time zone where it is now between 13:00 and 23:59, so that 12- and
  // 24-hour time differ on the screen.
  SYSTEMTIME utc;
  GetSystemTime(&utc);
  const int offsetHours = (17 - utc.wHour + 24) % 24;
  char zone[32];
  std::snprintf(zone, sizeof zone, "TZ=VTZ-%d", offsetHours);
  StartClock({zone});
  const int offset = offsetHours * 60;
  EXPECT_TRUE(ShowsNow(false, 0, offset))
      << "in 12-hour time the screen reads \"" << Reading.Text << "\"";
  const std::string twelve = Reading.Text;
  ASSERT_TRUE(Clock.ChooseMenuItem(cm24Hour));
  EXPECT_TRUE(ShowsNow(true, 0, offset))
      << "in 24-hour time the screen reads \"" << Reading.Text << "\"";
  EXPECT_NE(twelve.substr(0, 2), Reading.Text.substr(0, 2)) << "the hours did not change";
  SaveScreenshot("clock_24_hour.png");
}

TEST_F(ClockWindow, ExitSavesThePlacementAndTheNextStartRestoresIt) {
  StartClock();
  // Moved and sized as a user might, away from the centre and the screen's edges.
  SetWindowPos(Clock.Window(), nullptr, 200, 150, 400, 220, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const RECT r = Clock.WindowRect();
        return r.left == 200 && r.top == 150 && r.right == 600 && r.bottom == 370;
      },
      kEventLimit))
      << "the window did not take the new rectangle";
  ASSERT_TRUE(Clock.Exit()) << "Exit did not end the program";
  EXPECT_EQ(Clock.ExitCode(), 0u);

  const TStoredValue placement = GetOption("frmMainTimer");
  ASSERT_TRUE(placement.IsText()) << "no placement value after Exit";
  const std::string& stored = placement.Data;
  std::istringstream numbers(stored);
  std::vector<long> values;
  for (long v; numbers >> v;) values.push_back(v);
  ASSERT_EQ(values.size(), 10u) << "placement text \"" << stored << "\"";
  EXPECT_EQ(values[6], 200);
  EXPECT_EQ(values[7], 150);
  EXPECT_EQ(values[8], 600);
  EXPECT_EQ(values[9], 370);

  TClockProcess second;
  Start(second);
  // The whole rectangle: its position and its size may come in steps.
  const RECT restored{200, 150, 600, 370};
  WaitUntil(
      [&] {
        const RECT r = second.WindowRect();
        return EqualRect(&r, &restored) != FALSE;
      },
      kEventLimit);
  const RECT r = second.WindowRect();
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 150);
  EXPECT_EQ(r.right, 600);
  EXPECT_EQ(r.bottom, 370);
  EXPECT_TRUE(second.Exit());
}
// Numbers that no screen can hold, as a damaged value may carry them, with
// every show state the text can hold: the window still opens on the screen
// in the work area at its own size, the digit size stays, and Exit stores a
// placement that the next start shows the same way.
TEST_F(ClockWindow, AStoredPlacementOnNoScreenOpensInTheWorkAreaWhateverItsShowState) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  const RECT expected{work.left, work.top, work.left + 590, work.top + 330};
  // The rectangle as the placement text writes it, each number followed by a blank.
  auto show = [](const RECT& r) {
    std::ostringstream out;
    out << r.left << " " << r.top << " " << r.right << " " << r.bottom << " ";
    return out.str();
  };
  for (int state = 0; state <= 11; ++state) {
    SCOPED_TRACE("stored show state " + std::to_string(state));
    DeleteClockKey();
    SetOptionText("frmMainTimer", "0 " + std::to_string(state) +
                                      " -2147483648 -2147483648 2147483647 2147483647"
                                      " -2147483648 -2147483648 2147483647 2147483647 ");
    SetOptionText("DigitSize", "21");
    // Maximised is kept; every other state opens as a normal window.
    const bool maximised = state == SW_SHOWMAXIMIZED;
    for (const char* run : {"the damaged text", "what that run stored"}) {
      SCOPED_TRACE(std::string("started from ") + run);
      TClockProcess clock;
      Start(clock);
      if (HasFatalFailure()) return;
      WINDOWPLACEMENT now{};
      const auto settled = [&] {
        now = WINDOWPLACEMENT{};
        now.length = sizeof now;
        if (!GetWindowPlacement(clock.Window(), &now) || !IsWindowVisible(clock.Window()) ||
            IsIconic(clock.Window()) || (IsZoomed(clock.Window()) != FALSE) != maximised)
          return false;
        // Another process's maximised window reports its maximised rectangle
        // as the normal one; what Exit stores shows the normal rectangle.
        const RECT r = clock.WindowRect();
        return MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr &&
               (maximised ||
                (show(r) == show(expected) && show(now.rcNormalPosition) == show(expected)));
      };
      EXPECT_TRUE(WaitUntil(settled, kEventLimit))
          << "the window is at " << show(clock.WindowRect()) << " (normal rectangle "
          << show(now.rcNormalPosition) << ", show state " << now.showCmd << "), not "
          << show(expected) << (maximised ? " maximised" : "");
      ASSERT_TRUE(clock.Exit()) << "Exit did not end the program";
      const TStoredValue placement = GetOption("frmMainTimer");
      ASSERT_TRUE(placement.IsText()) << "no placement value after Exit";
      const std::string& stored = placement.Data;
      EXPECT_EQ(stored.substr(0, 4), maximised ? "0 3 " : "0 1 ") << stored;
      EXPECT_NE(stored.find(" " + show(expected)), std::string::npos)
          << "placement text \"" << stored << "\" lacks the normal rectangle " << show(expected);
      EXPECT_EQ(GetOption("DigitSize").Data, "21") << "the digit size changed";
    }
  }
}

TEST_F(ClockWindow, CloseButtonEndsTheProgramAndSavesAsExitDoes) {
  StartClock();
  SetWindowPos(Clock.Window(), nullptr, 300, 200, 590, 330, SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT moved{300, 200, 890, 530};
  ASSERT_TRUE(WaitUntil(
      [&] {
        const RECT r = Clock.WindowRect();
        return EqualRect(&r, &moved) != FALSE;
      },
      kEventLimit))
      << "the window is at " << RectText(Clock.WindowRect()) << ", not " << RectText(moved);
  // A real click on the caption's close button.
  ASSERT_TRUE(WaitUntil([&] { return Clock.ClickCloseButton(); }, kEventLimit))
      << "no close button on the caption";
  ASSERT_TRUE(Clock.WaitForExit()) << "the close button did not end the program";
  EXPECT_EQ(Clock.ExitCode(), 0u);
  const TStoredValue placement = GetOption("frmMainTimer");
  ASSERT_TRUE(placement.IsText()) << "no placement value after closing";
  const std::string& stored = placement.Data;
  EXPECT_NE(stored.find(" 300 200 890 530 "), std::string::npos)
      << "placement text \"" << stored << "\" lacks the normal rectangle 300 200 890 530";
}
}  // namespace
