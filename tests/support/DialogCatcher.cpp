/*
 * A background thread polls this process for a dialog window, records its texts and posts OK to
 * it, while the test's own thread is blocked in the modal call. Destruction stops and joins the
 * thread.
 */
#include "support/DialogCatcher.h"

#include "support/TestSupport.h"

namespace {
// The static control that holds a message box's text.
constexpr int kMessageTextId = 0xFFFF;

}  // namespace

TDialogCatcher::TDialogCatcher() : FThread([this] { Watch(); }) {}

TDialogCatcher::~TDialogCatcher() {
  FStop = true;
  FThread.join();
}

std::vector<TCaughtDialog> TDialogCatcher::Caught() {
  std::lock_guard<std::mutex> lock(FLock);
  return FCaught;
}

void TDialogCatcher::Watch() {
  std::vector<HWND> closed;
  while (!FStop) {
    HWND dialog = FindTopLevelWindow(GetCurrentProcessId(), "#32770");
    bool seen = false;
    for (HWND w : closed) seen = seen || w == dialog;
    if (dialog && !seen) {
      char caption[256] = {}, text[2048] = {};
      GetWindowTextA(dialog, caption, sizeof caption);
      GetDlgItemTextA(dialog, kMessageTextId, text, sizeof text);
      {
        // Held only for the append, so Caught never waits for window calls.
        std::lock_guard<std::mutex> lock(FLock);
        FCaught.push_back({caption, text});
      }
      closed.push_back(dialog);
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    } else if (!dialog) {
      // Windows can reuse a handle, so closed ones are forgotten once no dialog is left.
      closed.clear();
    }
    Sleep(20);
  }
}
