#pragma once
// Mouse and keyboard input through the system's queue (SendInput), as the
// devices send it, so that it reaches whichever program is under the pointer
// or in the foreground.
#include <windows.h>

// Moves the pointer to a screen point; Flags adds MOUSEEVENTF_ presses and
// releases of buttons there (none for a move alone).
void SendMouse(POINT Screen, DWORD Flags = 0);
// Presses or releases buttons (MOUSEEVENTF_ flags) where the pointer is.
void SendButtons(DWORD Flags);
// A click at a screen point: Down and Up, the button's MOUSEEVENTF_ flags.
void ClickOnScreen(POINT Screen, DWORD Down, DWORD Up);
// Presses a button at From (Down, a MOUSEEVENTF_ flag), moves the pointer to
// To in steps at a hand's pace and releases the button there (Up).
void DragOnScreen(POINT From, POINT To, DWORD Down, DWORD Up);

// A key going down or up.
void SendKey(WORD Key, bool Up);
// A key pressed and released.
void PressKey(WORD Key);
// A key pressed and released with Ctrl held.
void PressCtrlKey(WORD Key);
