// The real Vantora.exe's colour commands and about box, used as a user does:
// the system's colour dialog, the colours on the screen and in the registry,
// the about box's caption, title and OK.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "support/ClockTest.h"
#include "support/ColorDialogDriver.h"
#include "support/ImageFiles.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

namespace {
using namespace std::chrono_literals;

// A visible top-level window of the process with that caption (and class).
HWND WaitForProcessWindow(DWORD ProcessId, const char* Class, const std::string& Caption,
                          std::chrono::milliseconds Timeout = kEventLimit) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        found = FindTopLevelWindow(ProcessId, Class, Caption.c_str());
        return found != nullptr;
      },
      Timeout);
  return found;
}

// Sends to another process's window without waiting forever for it.
LRESULT SendTo(HWND Window, UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(Window, Msg, WParam, LParam, SMTO_ABORTIFHUNG, kEventLimitMilliseconds,
                      &result);
  return static_cast<LRESULT>(result);
}

std::string Setting(const std::string& Name) {
  const TStoredValue value = GetOption(Name);
  return value.IsText() ? value.Data : "(missing)";
}

// Whether every setting is stored: the end of a save into an empty key, which
// writes them one by one.
bool EverySettingStored() {
  for (const std::string& name : kClockSettingNames)
    if (!GetOption(name).Exists) return false;
  return true;
}

// The last cell of a clock showing seconds, which the about box leaves in
// sight: the units of the seconds, or another character when it shows none.
char SecondsUnits(const TClockProcess& Clock) {
  const RECT client = Clock.ClientRectOnScreen();
  const std::string cells = ReadDisplay(CaptureScreen(client), POINT{client.left, client.top},
                                        Clock.Geometry(8, 15), 0x00FF00);
  return cells.size() == 8 ? cells[7] : '?';
}

// Whether a character is the units of the local second now or of the one
// before it, which a tick may still show.
bool IsUnitsOfTheCurrentSecond(char Units) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const int units = now.wSecond % 10;
  return Units == '0' + units || Units == '0' + (units + 9) % 10;
}

// 0x00RRGGBB, as the screen helpers take colours.
unsigned Rgb(int R, int G, int B) { return (R << 16) | (G << 8) | B; }
// The TColor of a colour (0x00BBGGRR) as the registry holds it.
std::string StoredColor(int R, int G, int B) { return std::to_string((B << 16) | (G << 8) | R); }

class ClockCommands : public TClockTest {
 protected:
  // Waits until the digits on the screen show the current time in OnColor.
  bool ShowsTimeIn(unsigned OnColor, std::chrono::milliseconds Timeout = kEventLimit) {
    return WaitUntil(
        [&] {
          SYSTEMTIME now;
          GetLocalTime(&now);
          Reading = ReadClock(Clock, 15, OnColor);
          return ShowsTimeBetween(Reading, now, now, false);
        },
        Timeout, 100ms);
  }

  // Chooses a "Colors" command and waits for the system's colour dialog.
  HWND OpenColorDialog(int SubIndex) {
    if (!Clock.ChooseMenuItem(cmColors, SubIndex)) return nullptr;
    return WaitForProcessWindow(Clock.ProcessId(), "#32770", "Color");
  }

  // Types the colour into the dialog's red, green and blue boxes and confirms
  // (or cancels); true when the dialog then went away.
  bool Choose(HWND Dialog, int R, int G, int B, bool Confirm) {
    SendTo(GetDlgItem(Dialog, kDefineCustomColors), BM_CLICK);
    TypeColor(Dialog, R, G, B);
    PostMessageA(GetDlgItem(Dialog, Confirm ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
    return WaitUntil([&] { return !IsWindow(Dialog); }, kEventLimit);
  }

  // A pixel of the clock's background: the client area's top-left corner,
  // where no segment is drawn.
  unsigned BackgroundPixel() {
    const RECT client = Clock.ClientRectOnScreen();
    const TPixels shot = CaptureScreen(client);
    return shot.AtScreen(client.left + 2, client.top + 2);
  }

  TClockReading Reading;
};

TEST_F(ClockCommands, DigitColourChosenInTheDialogLightsTheSegmentsAndIsSavedAtOnce) {
  StartClock();
  ASSERT_TRUE(ShowsTimeIn(Rgb(0, 255, 0)))
      << "no green time at the start: \"" << Reading.Text << "\"";
  HWND dialog = OpenColorDialog(0);
  ASSERT_NE(dialog, nullptr) << "\"Digit Colors\" opened no colour dialog";
  EXPECT_FALSE(IsWindowEnabled(Clock.Window())) << "the clock took input under the dialog";
  ASSERT_TRUE(Choose(dialog, 255, 128, 0, true)) << "the dialog did not close on OK";
  EXPECT_TRUE(ShowsTimeIn(Rgb(255, 128, 0)))
      << "the screen does not show the time in orange: \"" << Reading.Text << "\"";
  // Saved by the command, not at exit: the save's end is waited for, since
  // the digits may show their colour before it.
  EXPECT_TRUE(WaitUntil(EverySettingStored, kEventLimit)) << "the command saved no settings";
  EXPECT_EQ(Setting("ColorDigit"), StoredColor(255, 128, 0));
  EXPECT_EQ(Setting("ColorBack"), "8388608");
  const TPixels shot = CaptureScreen(Clock.WindowRect());
  EXPECT_TRUE(SavePng(shot, ArtifactPath("clock_digit_colour.png")));
}

TEST_F(ClockCommands, CancelledColourChangesNothingOnTheScreenButSavesAllSettings) {
  StartClock();
  ASSERT_TRUE(ShowsTimeIn(Rgb(0, 255, 0)));
  for (const std::string& name : kClockSettingNames)
    ASSERT_EQ(Setting(name), "(missing)") << name << " stored before any save";
  const unsigned background = BackgroundPixel();
  const struct {
    const char* Command;
    int SubIndex;
  } commands[] = {{"Digit Colors", 0}, {"Background Color", 1}};
  for (const auto& command : commands) {
    // Each command saves into an empty key, so that the end of its own save
    // can be waited for: the dialog goes before the save begins.
    DeleteClockKey();
    HWND dialog = OpenColorDialog(command.SubIndex);
    ASSERT_NE(dialog, nullptr) << command.Command << " opened no colour dialog";
    ASSERT_TRUE(Choose(dialog, 200, 10, 10, false)) << "the dialog did not close on Cancel";
    EXPECT_TRUE(WaitUntil(EverySettingStored, kEventLimit))
        << command.Command << ": the settings were not all saved";
    EXPECT_TRUE(ShowsTimeIn(Rgb(0, 255, 0)))
        << command.Command << ": the digits changed: \"" << Reading.Text << "\"";
    // Where the dialog lay, the clock draws again once it has gone.
    unsigned seen = 0;
    WaitUntil([&] { return (seen = BackgroundPixel()) == background; }, kEventLimit);
    EXPECT_EQ(seen, background) << command.Command << ": the background changed";
    for (const std::string& name : kClockSettingNames)
      EXPECT_NE(Setting(name), "(missing)") << command.Command << " did not save " << name;
    EXPECT_EQ(Setting("ColorDigit"), "65280");
    EXPECT_EQ(Setting("ColorBack"), "8388608");
  }
}

TEST_F(ClockCommands, PureBlackBackgroundBecomesOne) {
  StartClock();
  ASSERT_TRUE(ShowsTimeIn(Rgb(0, 255, 0)));
  HWND dialog = OpenColorDialog(1);
  ASSERT_NE(dialog, nullptr) << "\"Background Color\" opened no colour dialog";
  ASSERT_TRUE(Choose(dialog, 0, 0, 0, true));
  // Red 1, green 0, blue 0 on the screen and in the registry.
  unsigned seen = 0;
  EXPECT_TRUE(WaitUntil([&] { return (seen = BackgroundPixel()) == Rgb(1, 0, 0); }, kEventLimit))
      << "background pixel " << std::hex << seen << ", expected 10000";
  EXPECT_TRUE(WaitUntil(EverySettingStored, kEventLimit)) << "the command saved no settings";
  EXPECT_EQ(Setting("ColorBack"), "1");
  EXPECT_TRUE(ShowsTimeIn(Rgb(0, 255, 0))) << "the digits are gone: \"" << Reading.Text << "\"";
}

TEST_F(ClockCommands, BackgroundColourChosenInTheDialogFillsTheWindow) {
  StartClock();
  ASSERT_TRUE(ShowsTimeIn(Rgb(0, 255, 0)));
  HWND dialog = OpenColorDialog(1);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Choose(dialog, 90, 20, 120, true));
  unsigned seen = 0;
  EXPECT_TRUE(
      WaitUntil([&] { return (seen = BackgroundPixel()) == Rgb(90, 20, 120); }, kEventLimit))
      << "background pixel " << std::hex << seen;
  EXPECT_TRUE(WaitUntil(EverySettingStored, kEventLimit)) << "the command saved no settings";
  EXPECT_EQ(Setting("ColorBack"), StoredColor(90, 20, 120));
  EXPECT_TRUE(ShowsTimeIn(Rgb(0, 255, 0))) << "the digits are gone: \"" << Reading.Text << "\"";
}

TEST_F(ClockCommands, AboutBoxShowsItsCaptionTitleAndOkAndCloses) {
  StartClock();
  ASSERT_TRUE(ShowsTimeIn(Rgb(0, 255, 0)));
  ASSERT_TRUE(Clock.ChooseMenuItem(cmAbout)) << "the menu did not open and close";
  HWND box = WaitForProcessWindow(Clock.ProcessId(), nullptr, "About Vantora v 1.3. . .");
  ASSERT_NE(box, nullptr) << "no window captioned \"About Vantora v 1.3. . .\"";
  HWND ok = FindWindowExA(box, nullptr, "BUTTON", "OK");
  EXPECT_NE(ok, nullptr) << "no OK button";
  EXPECT_FALSE(IsWindowEnabled(Clock.Window())) << "the clock took input under the about box";
  EXPECT_TRUE(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST)
      << "the clock is topmost, the about box is not";
  RECT rect;
  GetWindowRect(box, &rect);
  EXPECT_EQ(rect.right - rect.left, 400);
  // The title, in the window text colour, beside the icon at the top, once painted.
  POINT origin{0, 0};
  ClientToScreen(box, &origin);
  TPixels shot;
  int dark = 0;
  WaitUntil(
      [&] {
        shot = CaptureScreen(rect);
        dark = 0;
        for (int y = origin.y + 12; y < origin.y + 44; ++y)
          for (int x = origin.x + 56; x < origin.x + 200; ++x)
            if (NearColor(shot.AtScreen(x, y), 0x000000, 60)) ++dark;
        return dark > 100;
      },
      kEventLimit, 100ms);
  EXPECT_TRUE(SavePng(shot, ArtifactPath("clock_about_box.png")));
  EXPECT_GT(dark, 100) << "no title beside the icon";
  // The clock goes on ticking under the modal box, which covers the middle
  // cells: the last one shows the current second, and then the next. Any
  // change would not do: a cell read while it is drawn again changes too.
  char first = '?', next = '?';
  EXPECT_TRUE(WaitUntil([&] { return IsUnitsOfTheCurrentSecond(first = SecondsUnits(Clock)); },
                        kEventLimit, 100ms))
      << "the last cell reads '" << first << "', not the current second's units";
  EXPECT_TRUE(WaitUntil(
      [&] {
        next = SecondsUnits(Clock);
        return next != first && IsUnitsOfTheCurrentSecond(next);
      },
      kEventLimit, 100ms))
      << "the time stood still under the about box: the last cell reads '" << next << "'";

  // A real click on OK; the box goes once its closing effect is over.
  RECT button{};
  ASSERT_TRUE(GetWindowRect(ok, &button));
  ClickOnScreen(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2},
                MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kEventLimit))
      << "OK did not close the about box";
  // Enabled again before the box goes; put back on top of the topmost
  // windows after it has gone.
  const auto topmost = [&] {
    return (GetWindowLongA(Clock.Window(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  };
  WaitUntil([&] { return IsWindowEnabled(Clock.Window()) && topmost(); }, kEventLimit);
  EXPECT_TRUE(IsWindowEnabled(Clock.Window())) << "the clock was left disabled";
  EXPECT_TRUE(topmost()) << "the clock is no longer topmost";
}
// The single-instance guard of the real program: the first copy's record,
// and a second copy that ends without showing a window.
TEST_F(ClockCommands, SecondCopyEndsWithoutShowingItsWindow) {
  StartClock();
  HWND application = GetWindow(Clock.Window(), GW_OWNER);
  ASSERT_TRUE(KeyExists("TacOnlyOne", HKEY_CLASSES_ROOT)) << "no HKEY_CLASSES_ROOT\\TacOnlyOne";
  const TStoredValue record = ReadRaw("TacOnlyOne", "Vantora", HKEY_CLASSES_ROOT);
  ASSERT_TRUE(record.Exists) << "no record named \"Vantora\"";
  EXPECT_EQ(record.Type, static_cast<DWORD>(REG_DWORD));
  DWORD value = 0;
  ASSERT_EQ(record.Data.size(), sizeof value);
  std::memcpy(&value, record.Data.data(), sizeof value);
  EXPECT_EQ(value, static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(application)))
      << "the record does not name the first copy's application window";

  TClockProcess second;
  ASSERT_TRUE(second.Start()) << "the second copy did not start";
  ASSERT_TRUE(second.WaitForExit(kEventLimit)) << "the second copy is still running";
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_TRUE(Clock.Running()) << "the first copy ended";
  EXPECT_TRUE(IsWindowVisible(Clock.Window())) << "the first copy's window went away";
  // The second copy ran its start and its end in full: it saved the settings it loaded.
  EXPECT_EQ(Setting("FirstTime"), "first");
}
}  // namespace
