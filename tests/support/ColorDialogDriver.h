#pragma once
// The system's colour dialog driven as a user drives it: "Define Custom
// Colors >>", the red, green and blue boxes, OK or Cancel.
#include <windows.h>

#include <functional>

// The dialog's own control numbers.
constexpr int kDefineCustomColors = 719;
constexpr int kRedBox = 706, kGreenBox = 707, kBlueBox = 708;

// The open colour dialog of this thread, found among its windows rather than
// as the foreground window, which need not be the dialog.
HWND OpenColorDialog();
void TypeColor(HWND Dialog, int Red, int Green, int Blue);
// Runs Show, which opens the dialog modally, while a timer waits for the
// dialog and hands it to User once, with its custom colour part open.
// True if the dialog opened.
bool WithColorDialog(const std::function<void()>& Show, const std::function<void(HWND)>& User);
