#pragma once
// One run of the real Vantora.exe as a process of its own: started, its
// window found, its menu opened with a right click on the digits, ended the
// way a user ends it.
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/DigitReader.h"
#include "support/MenuDriver.h"
#include "support/TestSupport.h"

// The built program's path as Wine's programs see it; empty when the build
// has none.
std::string ClockExecutable();

class TClockProcess {
 public:
  TClockProcess() = default;
  TClockProcess(const TClockProcess&) = delete;
  TClockProcess& operator=(const TClockProcess&) = delete;
  // Ends the program when it still runs: Exit first, then by force.
  ~TClockProcess();

  // Starts the program; Environment holds extra "NAME=value" entries of its
  // Unix environment (TZ, for instance).
  bool Start(const std::vector<std::string>& Environment = {});
  // Waits until the program's "TfrmMainTimer" window is visible.
  bool WaitForWindow(std::chrono::milliseconds Timeout = kEventLimit);
  HWND Window() const { return FWindow; }
  DWORD ProcessId() const { return FProcessId; }
  HANDLE Process() const { return FProcess; }
  RECT WindowRect() const;
  // The client area on the screen: where the display's pixels are.
  RECT ClientRectOnScreen() const;
  TDisplayGeometry Geometry(int DigitNum, int SegmentSize) const;

  bool Running() const;
  bool WaitForExit(std::chrono::milliseconds Timeout = kEventLimit);
  DWORD ExitCode() const;

  // Brings the clock window to the front and makes it the active window.
  bool Activate();
  // A screen point on the lit digits, found on the screen: a dot of the
  // colon after the hours. False while the screen shows none there.
  bool DigitsPoint(POINT& Point) const;
  // Right-clicks the digits and waits for the popup menu; nullptr when none opens.
  HWND OpenMenuOnTheDigits();
  // Opens the popup menu with a right click on the digits and chooses the
  // top-level item at Index (separators not counted), or with SubIndex an
  // item of its submenu, with the keys; true once the menu has closed.
  bool ChooseMenuItem(int Index, int SubIndex = -1);
  // Chooses "Exit" and waits for the program to end.
  bool Exit();
  // Clicks the caption's close button, a minimised window's too.
  bool ClickCloseButton();

 private:
  HANDLE FProcess = nullptr;
  DWORD FProcessId = 0;
  HWND FWindow = nullptr;
};
