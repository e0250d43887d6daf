/*
 * Drives a modal colour dialog from inside its own message loop. Show does not return while the
 * dialog is open, so a timer set up beforehand looks for it every 100 ms and runs User from its
 * handler.
 */
#include "support/ColorDialogDriver.h"

#include <string>

#include "platform/ExtCtrls.h"

namespace {
BOOL CALLBACK FindColorDialog(HWND Window, LPARAM Param) {
  char className[32] = {}, caption[32] = {};
  GetClassNameA(Window, className, sizeof className);
  GetWindowTextA(Window, caption, sizeof caption);
  if (std::string(className) == "#32770" && std::string(caption) == "Color" &&
      IsWindowVisible(Window)) {
    *reinterpret_cast<HWND*>(Param) = Window;
    // FALSE ends the enumeration, so the first match is kept.
    return FALSE;
  }
  return TRUE;
}
}  // namespace

HWND OpenColorDialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindColorDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

void TypeColor(HWND Dialog, int Red, int Green, int Blue) {
  SetDlgItemInt(Dialog, kRedBox, Red, FALSE);
  SetDlgItemInt(Dialog, kGreenBox, Green, FALSE);
  SetDlgItemInt(Dialog, kBlueBox, Blue, FALSE);
}

bool WithColorDialog(const std::function<void()>& Show, const std::function<void(HWND)>& User) {
  bool opened = false;
  TTimer timer(nullptr);
  timer.SetInterval(100);
  timer.SetOnTimer([&](TObject*) {
    HWND dialog = OpenColorDialog();
    if (!dialog) return;
    // Stopped before User runs: messages handled in there could otherwise fire the timer again and
    // hand over the dialog twice.
    timer.SetEnabled(false);
    opened = true;
    SendDlgItemMessageA(dialog, kDefineCustomColors, BM_CLICK, 0, 0);
    User(dialog);
  });
  timer.SetEnabled(true);
  Show();
  return opened;
}
