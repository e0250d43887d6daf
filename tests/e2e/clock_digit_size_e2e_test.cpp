// The real Vantora.exe started with the largest digit size stored: it paints,
// answers, opens its menu from the keyboard and saves at Exit, keeping the
// size as it was, or as Ctrl+F1 took it on from there.
#include <gtest/gtest.h>

#include <string>

#include "support/ClockTest.h"

namespace {
// Starts xdotool with the arguments: keys that reach the clock through the
// X server, as a keyboard's do. Wine's handle of a Unix process cannot be
// waited on, so keys whose order matters go in one call, and the caller
// waits for their effect.
bool XdoTool(const std::string& Arguments) {
  return StartProgram("/usr/bin/xdotool", "xdotool " + Arguments);
}

bool Answers(HWND Window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(Window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kEventLimitMilliseconds,
                             &result) != 0;
}

// The share of the client area's pixels that are not black.
double PaintedShare(const TClockProcess& Clock) {
  const TPixels shot = CaptureScreen(Clock.ClientRectOnScreen());
  if (shot.Data.empty()) return 0;
  size_t painted = 0;
  for (unsigned p : shot.Data) painted += (p & 0xFFFFFF) != 0;
  return static_cast<double>(painted) / static_cast<double>(shot.Data.size());
}

// Digits of the largest size take long to paint on a busy machine.
constexpr auto kLargestDigitsLimit = 2 * kEventLimit;

class ClockDigitSize : public TClockTest {
 protected:
  // Starts the clock with the largest size stored, presses Ctrl+F1
  // Increases times, and ends it through the menu's Exit; Saved is the size
  // stored then.
  void StartIncreaseAndExit(int Increases, const char* Saved) {
    SetOptionText("DigitSize", "2147483647");
    StartClock();
    ASSERT_TRUE(WaitUntil([&] { return Answers(Clock.Window()); }, kLargestDigitsLimit))
        << "the window does not answer";
    // A client area left black is a paint that never ended.
    EXPECT_TRUE(WaitUntil([&] { return PaintedShare(Clock) > 0.5; }, kLargestDigitsLimit))
        << "the client area is not painted";
    ASSERT_TRUE(Clock.Activate()) << "the clock did not become the active window";
    // Ctrl+F1 as often as asked, then the keyboard's menu key, which opens
    // the digits' menu once the presses before it are handled.
    std::string keys = "key --delay 100";
    for (int i = 0; i < Increases; ++i) keys += " ctrl+F1";
    ASSERT_TRUE(XdoTool(keys + " shift+F10"));
    ASSERT_TRUE(WaitForOpenMenu(Clock.ProcessId(), kLargestDigitsLimit) != nullptr)
        << "the menu did not open";
    // Exit is the menu's last item.
    ASSERT_TRUE(XdoTool("key --delay 100 Up Return"));
    ASSERT_TRUE(Clock.WaitForExit(kLargestDigitsLimit)) << "Exit did not end the clock";
    EXPECT_EQ(Clock.ExitCode(), 0u);
    EXPECT_TRUE(GetOption("frmMainTimer").IsText()) << "nothing was saved at Exit";
    const TStoredValue saved = GetOption("DigitSize");
    ASSERT_TRUE(saved.IsText());
    EXPECT_EQ(saved.Data, Saved);
  }
};

TEST_F(ClockDigitSize, TheLargestStoredSizeIsShownAndKeptAtExit) {
  StartIncreaseAndExit(0, "2147483647");
}

TEST_F(ClockDigitSize, CtrlF1WrapsPastTheLargestSizeAndTheClockStillAnswers) {
  StartIncreaseAndExit(1, "-2147483647");
}

}  // namespace
