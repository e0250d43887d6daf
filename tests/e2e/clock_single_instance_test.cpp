// A second copy of Vantora.exe while one runs: it ends without a window of
// its own and brings the first copy's window to the front.
#include <gtest/gtest.h>

#include "support/E2E.h"

namespace {
using namespace std::chrono_literals;

bool HasVisibleClockWindow(DWORD ProcessId) {
  for (HWND w = FindWindowExA(nullptr, nullptr, "TfrmMainTimer", nullptr); w;
       w = FindWindowExA(nullptr, w, "TfrmMainTimer", nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == ProcessId && IsWindowVisible(w)) return true;
  }
  return false;
}

class ClockSingleInstance : public testing::Test {
 protected:
  void SetUp() override { DeleteClockSettings(); }
  void TearDown() override { DeleteClockSettings(); }
};

// How the first copy waits when the second starts: behind another window, or
// with its application window minimised (which hides the clock window with it).
enum class TFirstCopy { Behind, Minimised };

void RunSecondCopy(TFirstCopy State) {
  TClockProcess first;
  ASSERT_TRUE(first.Start());
  ASSERT_TRUE(first.WaitForWindow());
  HWND application = GetWindow(first.Window(), GW_OWNER);
  ASSERT_NE(application, nullptr);
  // A window of the test's own in the foreground.
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  SetForegroundWindow(other);
  if (State == TFirstCopy::Minimised) {
    ShowWindow(application, SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(application) != FALSE; }, 3s))
        << "the first copy's application window did not minimise";
  }
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() != first.Window(); }, 3s))
      << "the first copy's window stays in the foreground";
  std::string placement;
  ASSERT_FALSE(ReadClockSetting("frmMainTimer", placement)) << "nothing saves before an exit";

  TClockProcess second;
  ASSERT_TRUE(second.Start());
  bool secondShowedItsWindow = false;
  const bool ended = WaitUntil(
      [&] {
        secondShowedItsWindow |= HasVisibleClockWindow(second.ProcessId());
        return !second.Running();
      },
      20s, 20ms);
  EXPECT_TRUE(ended) << "the second copy is still running";
  EXPECT_FALSE(secondShowedItsWindow) << "the second copy showed a clock window of its own";
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_TRUE(WaitUntil([&] { return !IsIconic(application); }, 3s))
      << "the first copy's application window was not restored";
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == first.Window(); }, 3s))
      << "the first copy's clock window is not in the foreground";
  EXPECT_TRUE(IsWindowVisible(first.Window()));
  // The second copy ran its destruction handler in full: it saved a placement.
  EXPECT_TRUE(ReadClockSetting("frmMainTimer", placement))
      << "the second copy saved no window placement";
  DestroyWindow(other);
  EXPECT_TRUE(first.Running());
  EXPECT_TRUE(first.Exit());
}

TEST_F(ClockSingleInstance, SecondCopyEndsAndBringsTheFirstToTheFront) {
  RunSecondCopy(TFirstCopy::Behind);
}

TEST_F(ClockSingleInstance, SecondCopyRestoresAMinimisedFirstCopy) {
  RunSecondCopy(TFirstCopy::Minimised);
}
}  // namespace
