#pragma once
// The fixture of the unit tests on the real clock window. The clock's key and
// Run value are removed before and after; the window is created as the
// program creates it and destroyed as its end does, which saves. An exception
// that reached the application's handler fails the test: a handler that
// throws must not pass. A test that makes a handler fail on purpose reads and
// clears RecordedExceptions() itself, asserting what it expects.
#include <gtest/gtest.h>

#include "clock/main.h"
#include "support/ClockRegistry.h"
#include "support/TestSupport.h"

class TClockFormTest : public testing::Test {
 protected:
  void SetUp() override {
    DeleteClockKey();
    DeleteRunValue();
    RecordedExceptions().clear();
  }
  void TearDown() override {
    // Before the form goes: its destruction saves, and a test's observer may
    // refer to what the test has already left.
    if (frmMainTimer) frmMainTimer->SetSettingsWriteObserver(nullptr);
    CloseForm();
    DeleteClockKey();
    DeleteRunValue();
    // Last: the destruction runs handlers too.
    ExpectNoRecordedExceptions();
  }

  // Creates the form as the program does: description, FormCreate (which
  // loads the settings). An open one is closed first.
  TfrmMainTimer& Start() {
    CloseForm();
    Application->CreateForm(frmMainTimer);
    return *frmMainTimer;
  }
  // Destroys the form as the program's end does: FormDestroy saves.
  void CloseForm() {
    if (!frmMainTimer) return;
    Application->DestroyComponents();
    frmMainTimer = nullptr;
  }
};
