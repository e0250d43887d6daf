#pragma once
// A program's open popup menu, found on the screen and driven with the keys
// a user presses.
#include <windows.h>

#include <chrono>

#include "support/TestSupport.h"

// The top-level items of the clock's popup menu, in menu order, without the
// separators: the index ChooseFromOpenMenu takes.
enum TClockMenu {
  cmStayOnTop,
  cmTransparent,
  cmShowBorder,
  cm24Hour,
  cmShowSeconds,
  cmRunOnReboot,
  cmTranslucentDigits,
  cmColors,
  cmIncreaseDigitSize,
  cmDecreaseDigitSize,
  cmAbout,
  cmSignUp,
  cmExit,
};

// The open popup menu of a process: a visible "#32768" window of its thread.
HWND FindOpenMenu(DWORD ProcessId);
// Waits for a popup menu of the process to open; nullptr when none does.
HWND WaitForOpenMenu(DWORD ProcessId, std::chrono::milliseconds Timeout = kEventLimit);
// Waits until the process shows no popup menu; false when one stays open.
bool WaitForNoMenu(DWORD ProcessId);
// In a process's open popup menu, chooses the top-level item at Index
// (separators not counted), or with SubIndex an item of its submenu, with the
// keys a user presses; true once the menu has closed.
bool ChooseFromOpenMenu(DWORD ProcessId, int Index, int SubIndex = -1);
