#include "support/ClockTest.h"

#include "support/ImageFiles.h"
#include "support/ScreenCapture.h"
#include "support/TestSupport.h"

void TClockTest::SetUp() { DeleteClockKey(); }

void TClockTest::TearDown() {
  // A command chosen just before has finished before Exit opens the menu again.
  if (Clock.Running()) PumpFor(std::chrono::milliseconds(300));
  if (Clock.Running()) {
    BeforeExit();
    EXPECT_TRUE(Clock.Exit()) << "the clock did not end through Exit";
  }
  DeleteClockKey();
}

void TClockTest::Start(TClockProcess& Run, const std::vector<std::string>& Environment) {
  ASSERT_TRUE(Run.Start(Environment)) << "Vantora.exe did not start";
  ASSERT_TRUE(Run.WaitForWindow()) << "no visible TfrmMainTimer window appeared";
}

void TClockTest::StartClockAndWaitForInput() {
  StartClock();
  if (HasFatalFailure()) return;
  ASSERT_EQ(WaitForInputIdle(Clock.Process(), kEventLimitMilliseconds), 0u)
      << "the program never came to wait for input";
}

void TClockTest::SaveScreenshot(const std::string& Name) {
  EXPECT_TRUE(SavePng(CaptureWholeScreen(), ArtifactPath(Name)))
      << "could not write " << ArtifactPath(Name);
}
