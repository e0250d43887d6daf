/*
 * Builds mouse and key events and hands them to SendInput one at a time; clicks, drags and key
 * combinations are sequences of these single events. Nothing here waits for the receiving program
 * to handle them.
 */
#include "support/UserInput.h"

#include <chrono>
#include <thread>

namespace {
void SendMouseInput(DWORD Flags, LONG X = 0, LONG Y = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = X;
  input.mi.dy = Y;
  input.mi.dwFlags = Flags;
  SendInput(1, &input, sizeof input);
}

// The absolute coordinate (0 to 65535) of a pixel of a screen Extent pixels long.
LONG Absolute(LONG Pixel, int Extent) { return MulDiv(Pixel, 65535, Extent - 1); }
}  // namespace

void SendMouse(POINT Screen, DWORD Flags) {
  // Absolute moves use a 0 to 65535 scale: on a screen 1920 pixels wide, pixel 0 maps to 0 and
  // pixel 1919 to 65535.
  SendMouseInput(Flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                 Absolute(Screen.x, GetSystemMetrics(SM_CXSCREEN)),
                 Absolute(Screen.y, GetSystemMetrics(SM_CYSCREEN)));
}

void SendButtons(DWORD Flags) { SendMouseInput(Flags); }

void ClickOnScreen(POINT Screen, DWORD Down, DWORD Up) {
  SendMouse(Screen);
  SendMouse(Screen, Down);
  SendMouse(Screen, Up);
}

void DragOnScreen(POINT From, POINT To, DWORD Down, DWORD Up) {
  SendMouse(From);
  SendMouse(From, Down);
  // Ten moves, 40 ms apart, take about 400 ms. Multiplying before dividing makes step 10 land
  // exactly on To: a distance of 25 gives 2, 5, 7 and finally 25.
  for (int step = 1; step <= 10; ++step) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    SendMouse({From.x + (To.x - From.x) * step / 10, From.y + (To.y - From.y) * step / 10});
  }
  SendMouse(To, Up);
}

void SendKey(WORD Key, bool Up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = Key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(Key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

void PressKey(WORD Key) {
  SendKey(Key, false);
  SendKey(Key, true);
}

void PressCtrlKey(WORD Key) {
  // Ctrl goes down first and up last, so both events of the key fall while it is held.
  SendKey(VK_CONTROL, false);
  PressKey(Key);
  SendKey(VK_CONTROL, true);
}
