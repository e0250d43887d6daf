#include "support/ClockTest.h"

#include "support/ImageFiles.h"
#include "support/MenuDriver.h"
#include "support/ScreenCapture.h"
#include "support/TestSupport.h"

void TClockTest::SetUp() { DeleteClockKey(); }

void TClockTest::TearDown() {
  // A menu a test left open closes before Exit opens the menu again.
  if (Clock.Running()) WaitForNoMenu(Clock.ProcessId());
  if (Clock.Running()) {
    BeforeExit();
    EXPECT_TRUE(Clock.Exit()) << "the clock did not end through Exit";
  }
  DeleteClockKey();
}

void TClockTest::Start(TClockProcess& Run, const std::vector<std::string>& Environment) {
  ASSERT_TRUE(Run.Start(Environment))
      << "Vantora.exe did not start (error " << GetLastError() << ")";
  ASSERT_TRUE(Run.WaitForWindow()) << "no visible TfrmMainTimer window appeared";
}

void TClockTest::StartClockAndWaitForInput() {
  StartClock();
  if (HasFatalFailure()) return;
  ASSERT_EQ(WaitForInputIdle(Clock.Process(), kEventLimitMilliseconds), 0u)
      << "the program never came to wait for input";
}

namespace {
// The part of the screen that shows windows: the bounds of every visible
// top-level window of some size (the clock, its menus and dialogs, the tray).
RECT ShownWindowsRect() {
  RECT shown{};
  EnumWindows(
      [](HWND Window, LPARAM Param) -> BOOL {
        RECT r;
        if (IsWindowVisible(Window) && GetWindowRect(Window, &r) && r.right - r.left > 1 &&
            r.bottom - r.top > 1)
          UnionRect(reinterpret_cast<RECT*>(Param), reinterpret_cast<RECT*>(Param), &r);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return IntersectRect(&shown, &shown, &screen) ? shown : screen;
}
}  // namespace

// Cropped to the windows shown: a whole-screen image is mostly empty.
void TClockTest::SaveScreenshot(const std::string& Name) {
  EXPECT_TRUE(SavePng(CaptureScreen(ShownWindowsRect()), ArtifactPath(Name)))
      << "could not write " << ArtifactPath(Name);
}
