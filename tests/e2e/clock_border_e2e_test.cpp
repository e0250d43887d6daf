// The real Vantora.exe's border, moving, see-through background,
// translucency and stay on top, as a user sees them and as they are stored.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/SysUtils.h"
#include "support/ClockTest.h"
#include "support/ImageFiles.h"
#include "support/UserInput.h"
#include "support/TestSupport.h"

namespace {
using namespace std::chrono_literals;

constexpr unsigned kNavy = 0x000080;      // 0x00RRGGBB of the default background
constexpr unsigned kGreen = 0x00FF00;     // the default digits
constexpr unsigned kBackdrop = 0xFF00FF;  // the window behind the clock

// A plain window of one colour behind the clock, so that what shows through
// the clock is known.
class TBackdrop {
 public:
  explicit TBackdrop(const RECT& Area) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
    wc.lpszClassName = "VantoraTestBackdrop";
    RegisterClassA(&wc);
    FWindow = CreateWindowExA(WS_EX_TOOLWINDOW, "VantoraTestBackdrop", "", WS_POPUP | WS_VISIBLE,
                              Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top,
                              nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowPos(FWindow, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateWindow(FWindow);
  }
  ~TBackdrop() { DestroyWindow(FWindow); }
  TBackdrop(const TBackdrop&) = delete;
  TBackdrop& operator=(const TBackdrop&) = delete;
  HWND Window() const { return FWindow; }

 private:
  HWND FWindow = nullptr;
};

// The waits pump messages (PumpUntil): the backdrop is a window of the test's own.
class ClockBorderE2E : public TClockTest {
 protected:
  // The bordered rectangle of a first run: 590 x 330, centred on the screen.
  static RECT CentredRect() {
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 590) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 330) / 2;
    return {left, top, left + 590, top + 330};
  }

  // Where hiding the border ends: the client area's size kept, and the
  // bordered window's right and bottom edges.
  static RECT BorderlessRect(const RECT& Window, const RECT& Client) {
    return {Window.right - (Client.right - Client.left),
            Window.bottom - (Client.bottom - Client.top), Window.right, Window.bottom};
  }
  // Whether hiding the border has ended at Expected. Its steps show on the
  // way: the frame goes with the window in place (its right and bottom edges
  // already as they end), then the size and the position change one by one.
  bool BorderlessAt(const RECT& Expected) {
    const RECT window = Clock.WindowRect(), client = Clock.ClientRectOnScreen();
    return !HasCaption(Clock.Window()) && EqualRect(&window, &Expected) &&
           EqualRect(&client, &Expected);
  }

  bool Layer(BYTE& Alpha, DWORD& Flags, COLORREF& Key) {
    if (!(GetWindowLongPtrA(Clock.Window(), GWL_EXSTYLE) & WS_EX_LAYERED)) return false;
    return GetLayeredWindowAttributes(Clock.Window(), &Key, &Alpha, &Flags) != FALSE;
  }
};

TEST_F(ClockBorderE2E, HidingTheBorderKeepsTheRightAndBottomEdgesAndTheClientSize) {
  StartClockAndWaitForInput();
  const RECT before = Clock.WindowRect();
  const RECT clientBefore = Clock.ClientRectOnScreen();
  ASSERT_TRUE(HasCaption(Clock.Window()));
  ASSERT_TRUE(Clock.ChooseMenuItem(cmShowBorder));
  ASSERT_TRUE(WaitUntil([&] { return !HasCaption(Clock.Window()); }, kEventLimit))
      << "the border stayed";
  // The frame goes first, then the window takes the client size, moves to
  // keep the right and bottom edges and repaints: the wait is for all of it,
  // on the screen too, where the old frame's corner no longer shows the window.
  const RECT expected = BorderlessRect(before, clientBefore);
  RECT area = before;
  InflateRect(&area, 20, 20);
  RECT after{}, clientAfter{};
  TPixels shot;
  PumpUntil(
      [&] {
        const bool ended = BorderlessAt(expected);
        after = Clock.WindowRect();
        clientAfter = Clock.ClientRectOnScreen();
        shot = CaptureScreen(area);
        return ended && NearColor(shot.AtScreen(after.left, after.top), kNavy, 8) &&
               !NearColor(shot.AtScreen(before.left + 2, before.top + 2), kNavy, 8);
      },
      kEventLimit);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_TRUE(EqualRect(&after, &clientAfter)) << "a borderless window is all client area";
  EXPECT_EQ(clientAfter.right - clientAfter.left, clientBefore.right - clientBefore.left)
      << "borderless at " << RectText(after) << ", client area before " << RectText(clientBefore);
  EXPECT_EQ(clientAfter.bottom - clientAfter.top, clientBefore.bottom - clientBefore.top)
      << "borderless at " << RectText(after) << ", client area before " << RectText(clientBefore);
  // On the screen: the window's top-left pixel is now the display's
  // background, and the digits still read as a time.
  EXPECT_TRUE(SavePng(shot, ArtifactPath("clock_borderless.png")));
  EXPECT_TRUE(NearColor(shot.AtScreen(after.left, after.top), kNavy, 8))
      << Format("top-left pixel %06X", shot.AtScreen(after.left, after.top));
  EXPECT_FALSE(NearColor(shot.AtScreen(before.left + 2, before.top + 2), kNavy, 8))
      << "the old frame's corner still shows the window";
  // The digits are drawn again after the move, a little later on a busy machine.
  TClockReading reading;
  WaitUntil([&] { return (reading = ReadClock(Clock)).Cells == 8; }, kEventLimit);
  EXPECT_EQ(reading.Cells, 8) << "borderless clock reads \"" << reading.Text << "\"";

  ASSERT_TRUE(Clock.ChooseMenuItem(cmShowBorder));
  ASSERT_TRUE(WaitUntil([&] { return HasCaption(Clock.Window()); }, kEventLimit))
      << "no border came back";
  // The frame comes first here too, then the size and the position.
  RECT again{}, clientAgain{};
  PumpUntil(
      [&] {
        again = Clock.WindowRect();
        clientAgain = Clock.ClientRectOnScreen();
        return HasCaption(Clock.Window()) && EqualRect(&again, &before) &&
               EqualRect(&clientAgain, &clientBefore);
      },
      kEventLimit);
  EXPECT_TRUE(EqualRect(&again, &before))
      << "bordered again at " << RectText(again) << ", before " << RectText(before);
  EXPECT_TRUE(EqualRect(&clientAgain, &clientBefore))
      << "client area at " << RectText(clientAgain) << ", before " << RectText(clientBefore);
}

// A stored "ShowBorder" of "0" takes the border away just after start; closing
// brings it back first, so the placement saved is the bordered window's.
TEST_F(ClockBorderE2E, AStoredBorderlessChoiceAppliesAfterStartAndTheBorderedPlacementIsSaved) {
  SetOptionText("ShowBorder", "0");
  StartClock();
  ASSERT_TRUE(WaitUntil([&] { return !HasCaption(Clock.Window()); }, kEventLimit, 10ms))
      << "the window kept its border";
  const RECT bordered = CentredRect();
  RECT r{};
  PumpUntil(
      [&] {
        r = Clock.WindowRect();
        return r.right == bordered.right && r.bottom == bordered.bottom && r.right - r.left < 590 &&
               r.bottom - r.top < 330;
      },
      kEventLimit);
  EXPECT_EQ(r.right, bordered.right) << RectText(r);
  EXPECT_EQ(r.bottom, bordered.bottom) << RectText(r);
  EXPECT_LT(r.right - r.left, 590);
  EXPECT_LT(r.bottom - r.top, 330);

  ASSERT_TRUE(Clock.Exit());
  const TStoredValue placement = GetOption("frmMainTimer");
  ASSERT_TRUE(placement.Exists);
  const std::string rect =
      Format("%ld %ld %ld %ld ", bordered.left, bordered.top, bordered.right, bordered.bottom);
  EXPECT_EQ(
      placement.Data.substr(placement.Data.size() - std::min(placement.Data.size(), rect.size())),
      rect)
      << "saved placement \"" << placement.Data << "\"";
  EXPECT_EQ(GetOption("ShowBorder").Data, "0");
}

TEST_F(ClockBorderE2E, DraggingTheDigitsMovesTheWindow) {
  StartClockAndWaitForInput();
  const RECT before = Clock.WindowRect();
  const RECT client = Clock.ClientRectOnScreen();
  POINT start{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  const int dx = 120, dy = 80;
  DragOnScreen(start, POINT{start.x + dx, start.y + dy}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  const RECT expected{before.left + dx, before.top + dy, before.right + dx, before.bottom + dy};
  EXPECT_TRUE(WaitUntil(
      [&] {
        const RECT r = Clock.WindowRect();
        return EqualRect(&r, &expected) != FALSE;
      },
      kEventLimit))
      << "window at " << RectText(Clock.WindowRect()) << " after the drag, expected "
      << RectText(expected);
}

TEST_F(ClockBorderE2E, TransparentBackgroundShowsWhatLiesBehindAndKeepsTheDigits) {
  // The backdrop first: without a window manager, Wine puts a window of
  // another process that appears later above the clock, topmost or not.
  RECT area = CentredRect();
  InflateRect(&area, 40, 40);
  TBackdrop backdrop(area);
  StartClockAndWaitForInput();
  const RECT client = Clock.ClientRectOnScreen();
  const POINT corner{client.left + 3, client.top + 3};  // never a segment
  TPixels shot;
  ASSERT_TRUE(PumpUntil(
      [&] {
        shot = CaptureScreen(area);
        return NearColor(shot.AtScreen(corner.x, corner.y), kNavy, 8);
      },
      kEventLimit))
      << Format("background pixel %06X before", shot.AtScreen(corner.x, corner.y));

  ASSERT_TRUE(Clock.ChooseMenuItem(cmTransparent));
  EXPECT_TRUE(PumpUntil(
      [&] {
        shot = CaptureScreen(area);
        return NearColor(shot.AtScreen(corner.x, corner.y), kBackdrop, 8);
      },
      kEventLimit))
      << Format("background pixel %06X with a see-through background",
                shot.AtScreen(corner.x, corner.y));
  EXPECT_TRUE(SavePng(shot, ArtifactPath("clock_transparent.png")));
  BYTE alpha = 0;
  DWORD flags = 0;
  COLORREF key = 0;
  ASSERT_TRUE(Layer(alpha, flags, key));
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
  EXPECT_EQ(key, 0x800000u);
  // The lit segments stay and read as the time; the frame stays too.
  TClockReading reading;
  WaitUntil([&] { return (reading = ReadClock(Clock, 15, kGreen)).Cells == 8; }, kEventLimit);
  EXPECT_EQ(reading.Cells, 8) << "the see-through clock reads \"" << reading.Text << "\"";
  const RECT window = Clock.WindowRect();
  EXPECT_FALSE(NearColor(shot.AtScreen(window.left + 1, window.top + 1), kBackdrop, 8))
      << "the frame went see-through";

  ASSERT_TRUE(Clock.ChooseMenuItem(cmTransparent));
  EXPECT_TRUE(PumpUntil(
      [&] {
        shot = CaptureScreen(area);
        return NearColor(shot.AtScreen(corner.x, corner.y), kNavy, 8);
      },
      kEventLimit))
      << "the background did not come back";
}

// Translucency in steps from the keyboard, seen in the window's layered
// attributes and in "TranslucentValue" after exit. (Plain Xvfb has no
// compositor, so an alpha layer does not show in the screen's pixels.)
TEST_F(ClockBorderE2E, TranslucencyStepsFromTheShortcutsReachTheStore) {
  struct TRun {
    WORD Key;
    std::vector<int> Values;
    const char* Stored;
  };
  const TRun runs[] = {
      {VK_F3, {210, 220, 230, 240, 250, 255, 255}, "255"},
      {VK_F4, {190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 50}, "50"},
  };
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.Key == VK_F3 ? "Ctrl+F3, Less Translucent" : "Ctrl+F4, More Translucent");
    DeleteClockKey();
    TClockProcess clock;
    Start(clock);
    ASSERT_TRUE(clock.ChooseMenuItem(cmTranslucentDigits, 0));  // "Use Translucent Digits"
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    const auto layer = [&] {
      alpha = 0;
      flags = 0;
      return (GetWindowLongPtrA(clock.Window(), GWL_EXSTYLE) & WS_EX_LAYERED) &&
             GetLayeredWindowAttributes(clock.Window(), &key, &alpha, &flags);
    };
    ASSERT_TRUE(WaitUntil([&] { return layer() && alpha == 200; }, kEventLimit))
        << "opacity " << int(alpha) << " after \"Use Translucent Digits\"";
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    for (int expected : run.Values) {
      ASSERT_TRUE(clock.Activate());
      PressCtrlKey(run.Key);
      EXPECT_TRUE(WaitUntil([&] { return layer() && alpha == expected; }, kEventLimit))
          << "opacity " << int(alpha) << ", expected " << expected;
    }
    ASSERT_TRUE(clock.Exit());
    EXPECT_EQ(GetOption("TranslucentValue").Data, run.Stored);
    EXPECT_EQ(GetOption("Translucent").Data, "1");
  }
}

TEST_F(ClockBorderE2E, StayOnTopOnAndOffInTheExtendedStyle) {
  StartClockAndWaitForInput();
  const auto topmost = [&] {
    return (GetWindowLongPtrA(Clock.Window(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  };
  EXPECT_TRUE(topmost()) << "not topmost at start";
  ASSERT_TRUE(Clock.ChooseMenuItem(cmStayOnTop));
  EXPECT_TRUE(WaitUntil([&] { return !topmost(); }, kEventLimit))
      << "still topmost after switching off";
  ASSERT_TRUE(Clock.ChooseMenuItem(cmStayOnTop));
  EXPECT_TRUE(WaitUntil(topmost, kEventLimit)) << "not topmost after switching on again";
  // It also survives a border change, once that has ended.
  const RECT expected = BorderlessRect(Clock.WindowRect(), Clock.ClientRectOnScreen());
  ASSERT_TRUE(Clock.ChooseMenuItem(cmShowBorder));
  ASSERT_TRUE(WaitUntil([&] { return BorderlessAt(expected); }, kEventLimit))
      << "borderless at " << RectText(Clock.WindowRect()) << ", expected " << RectText(expected);
  EXPECT_TRUE(topmost()) << "the border change lost the topmost state";
}
}  // namespace
