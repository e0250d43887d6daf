#include "support/DialogCatcher.h"

namespace {
// The static control that holds a message box's text.
constexpr int kMessageTextId = 0xFFFF;

struct TSearch {
  DWORD Process;
  HWND Found;
};

BOOL CALLBACK FindOwnDialog(HWND Window, LPARAM Param) {
  auto* search = reinterpret_cast<TSearch*>(Param);
  DWORD process = 0;
  GetWindowThreadProcessId(Window, &process);
  char className[32] = {};
  GetClassNameA(Window, className, sizeof className);
  if (process == search->Process && std::string(className) == "#32770" && IsWindowVisible(Window)) {
    search->Found = Window;
    return FALSE;
  }
  return TRUE;
}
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
    TSearch search{GetCurrentProcessId(), nullptr};
    EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&search));
    HWND dialog = search.Found;
    bool seen = false;
    for (HWND w : closed) seen = seen || w == dialog;
    if (dialog && !seen) {
      char caption[256] = {}, text[2048] = {};
      GetWindowTextA(dialog, caption, sizeof caption);
      GetDlgItemTextA(dialog, kMessageTextId, text, sizeof text);
      {
        std::lock_guard<std::mutex> lock(FLock);
        FCaught.push_back({caption, text});
      }
      closed.push_back(dialog);
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    } else if (!dialog) {
      closed.clear();
    }
    Sleep(20);
  }
}
