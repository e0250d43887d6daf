/*
 * Finds a process's popup menu by polling the top-level windows and works it with key presses.
 * Choosing waits for the foreground first and for the menu to vanish last.
 */
#include "support/MenuDriver.h"

#include "support/UserInput.h"

namespace {
bool OwnsTheForeground(DWORD ProcessId) {
  DWORD pid = 0;
  GetWindowThreadProcessId(GetForegroundWindow(), &pid);
  return pid == ProcessId;
}
}  // namespace

HWND FindOpenMenu(DWORD ProcessId) {
  HWND found = nullptr;
  for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w;
       w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == ProcessId && IsWindowVisible(w)) found = w;
  }
  return found;
}

HWND WaitForOpenMenu(DWORD ProcessId, std::chrono::milliseconds Timeout) {
  HWND menu = nullptr;
  WaitUntil([&] { return (menu = FindOpenMenu(ProcessId)) != nullptr; }, Timeout);
  return menu;
}

bool WaitForNoMenu(DWORD ProcessId) {
  return WaitUntil([&] { return FindOpenMenu(ProcessId) == nullptr; }, kEventLimit);
}

bool ChooseFromOpenMenu(DWORD ProcessId, int Index, int SubIndex) {
  // The keyboard goes to the thread in the foreground; the menu's is once
  // the click that opened it has activated the window.
  if (!WaitUntil([&] { return OwnsTheForeground(ProcessId); }, kEventLimit)) return false;
  // Nothing is highlighted at first, so Index 0 takes one Down and Index 7 takes eight. Right
  // opens the submenu with its first item highlighted, so SubIndex 0 needs no Down and 2 needs
  // two.
  for (int i = 0; i <= Index; ++i) PressKey(VK_DOWN);
  if (SubIndex >= 0) {
    PressKey(VK_RIGHT);
    for (int i = 0; i < SubIndex; ++i) PressKey(VK_DOWN);
  }
  PressKey(VK_RETURN);
  return WaitForNoMenu(ProcessId);
}
