/*
 * Shows modal message boxes owned by the active window or, failing that, the application's window,
 * so that the owner takes no input meanwhile.
 */
#include "platform/Dialogs.h"

#include <windows.h>

#include "platform/Forms.h"

namespace {
struct TDlgKind {
  const char* Caption;
  UINT Icon;
};
// Indexed by the value of TMsgDlgType, so the rows must keep the enum's order.
constexpr TDlgKind kKinds[] = {
    {"Warning", MB_ICONWARNING},
    {"Error", MB_ICONERROR},
    {"Information", MB_ICONINFORMATION},
    {"Confirm", MB_ICONQUESTION},
};

HWND DialogOwner() {
  if (!Application) return nullptr;
  HWND active = GetActiveWindow();
  return active ? active : Application->Handle();
}
}  // namespace

void MessageDlgOk(const std::string& Text, TMsgDlgType Kind) {
  const TDlgKind& kind = kKinds[static_cast<int>(Kind)];
  MessageBoxA(DialogOwner(), Text.c_str(), kind.Caption, MB_OK | kind.Icon);
}

void ShowInformation(const std::string& Text) { MessageDlgOk(Text, TMsgDlgType::mtInformation); }
