#pragma once
// The fixture of the end-to-end tests: the real Vantora.exe started from
// the settings the test stored (nothing by default), Clock ended through
// Exit (which must work) if it still runs at the end, and the settings
// removed again. Further runs, one after the other or copies side by side,
// are TClockProcess objects of the test's own started with Start: their
// end, Exit and then by force, comes with their scope.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ClockProcess.h"
#include "support/ClockRegistry.h"

class TClockTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs before the last Exit of Clock, for a test that may leave the window hidden.
  virtual void BeforeExit() {}

  // Starts Clock, or another run, and waits for its window; a failure is fatal.
  void StartClock(const std::vector<std::string>& Environment = {}) { Start(Clock, Environment); }
  void Start(TClockProcess& Run, const std::vector<std::string>& Environment = {});
  // Starts Clock and waits until the program waits for input: its start is over.
  void StartClockAndWaitForInput();
  // A screenshot of the whole screen among the test artifacts.
  void SaveScreenshot(const std::string& Name);

  TClockProcess Clock;
};
