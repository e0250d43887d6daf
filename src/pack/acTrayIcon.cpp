/*
 * Runs a notification area icon that stands in for a hidden form. Mouse messages from the icon,
 * timer ticks and the task bar's broadcast arrive at one hidden window and are sorted in
 * NotifyWindowMessage, which restores the form, opens the menu, steps the animation or adds the
 * icon again. FIconShown, FMinimized and FTimerRunning record what the shell, the form and the
 * timer were last told, and the methods test them before they act. Code that changes whether the
 * icon shows or what it animates calls UpdateTimer afterwards.
 */
#include "pack/acTrayIcon.h"

#include <algorithm>
#include <cstring>

#include "platform/ImgList.h"
#include "platform/LateImports.h"
#include "platform/Menus.h"

namespace {
constexpr UINT_PTR kAnimationTimer = 1;

// Plays in the background; an alias with no sound assigned stays silent instead of giving the
// default beep.
void PlaySoundEvent(const char* Alias) {
  LatePlaySoundA(Alias, nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT);
}

// Size must be at least 1, as one byte is kept for the terminator: with Size 64, a text of 100
// bytes is cut to 63.
void CopyText(char* Dest, size_t Size, const std::string& Text) {
  const size_t n = std::min(Size - 1, Text.size());
  std::memcpy(Dest, Text.data(), n);
  Dest[n] = '\0';
}

DWORD BalloonFlags(TacBalloonIcon Icon) {
  switch (Icon) {
    case iiInfo:
      return NIIF_INFO;
    case iiWarning:
      return NIIF_WARNING;
    case iiError:
      return NIIF_ERROR;
    default:
      return NIIF_NONE;
  }
}

// The face of the "send to the notification area" button: a small window
// sunk to the bottom right corner, where the notification area is.
void DrawTrayGlyph(HDC DC, const RECT& Rect, bool Pressed) {
  const int shift = Pressed ? 1 : 0;
  const int width = Rect.right - Rect.left, height = Rect.bottom - Rect.top;
  // A third of the shorter side, at least 3 pixels. An 18 by 18 button gives 6, so the mark spans
  // 9 to 15 both ways, or 10 to 16 when pressed.
  const int size = std::max(3, std::min(width, height) / 3);
  RECT mark{Rect.right - 3 - size + shift, Rect.bottom - 3 - size + shift, Rect.right - 3 + shift,
            Rect.bottom - 3 + shift};
  TOwnedBrush brush(CreateSolidBrush(ColorToRGB(clBtnText)));
  FillRect(DC, &mark, brush.Get());
}
}  // namespace

HWND TTrayNotifyWindow::Handle() {
  // A top-level window, not a message-only one: "TaskbarCreated" is broadcast
  // to top-level windows.
  if (!WindowHandle())
    CreateBoundWindow("TacTrayIconWindow", WS_EX_TOOLWINDOW, WS_POPUP, 0, 0, 0, 0, nullptr);
  return WindowHandle();
}

LRESULT TTrayNotifyWindow::WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return FIcon.NotifyWindowMessage(Msg, WParam, LParam);
}

UINT TacTrayIcon::TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

TacTrayIcon::TacTrayIcon(TComponent* AOwner)
    : TComponent(AOwner), FForm(dynamic_cast<TForm*>(AOwner)) {
  FButton.SetVisible(false);
  FButton.OnDrawGlyph = DrawTrayGlyph;
  FButton.OnClick = [this] { MinimizeToTray(); };
  FButton.Attach(FForm);
}

TacTrayIcon::~TacTrayIcon() {
  // An owner being destroyed sets csDestroying before it frees its components, and its form part
  // may already be gone, so the button is told whether it may still touch the form.
  const bool formAlive = Owner() && !(Owner()->ComponentState() & csDestroying);
  FButton.Detach(formAlive);
  if (FWindow.WindowHandle()) KillTimer(FWindow.WindowHandle(), kAnimationTimer);
  DeleteIcon();
}

void TacTrayIcon::SetAnimate(bool Value) {
  if (Value == FAnimate) return;
  FAnimate = Value;
  UpdateTimer();
}

void TacTrayIcon::SetAnimateInterval(unsigned Value) {
  if (Value == FAnimateInterval) return;
  FAnimateInterval = Value;
  // UpdateTimer does nothing while the wanted and actual states agree, so a running timer is
  // stopped here to make it start again with the new interval.
  if (FTimerRunning) {
    FTimerRunning = false;
    KillTimer(FWindow.WindowHandle(), kAnimationTimer);
  }
  UpdateTimer();
}

void TacTrayIcon::SetImageList(TImageList* Value) {
  if (Value == FImageList) return;
  FImageList = Value;
  UpdateFrameIcon();
  UpdateTimer();
}

void TacTrayIcon::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  UpdateFrameIcon();
}

void TacTrayIcon::SetIcon(TOwnedIcon Value) {
  FIcon = std::move(Value);
  UpdateFrameIcon();
}

void TacTrayIcon::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  FHint = Value;
  if (!FIconShown) return;
  // While the icon is not shown the text just waits in FHint, and AddIcon sends it.
  NOTIFYICONDATAA data = IconData();
  data.uFlags = NIF_TIP;
  FShellNotify(NIM_MODIFY, data);
}

// Fills what the messages share and creates the notify window if needed. Callers set uFlags, which
// tells the shell which of these fields to take.
NOTIFYICONDATAA TacTrayIcon::IconData() {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = NotifyWindow();
  data.uID = kIconId;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = CurrentIcon();
  CopyText(data.szTip, sizeof data.szTip, FHint);
  return data;
}

// The order is the current animation picture, the icon from SetIcon, the program's own icon, then
// the system's default.
HICON TacTrayIcon::CurrentIcon() const {
  if (FFrameIcon) return FFrameIcon.Get();
  if (FIcon) return FIcon.Get();
  // Shared icons, which nobody frees.
  if (HICON icon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON")) return icon;
  return LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
}

// The shell keeps its own copy of the icon it is given, so the previous
// frame's icon is freed as soon as the new one has been handed over.
void TacTrayIcon::UpdateFrameIcon() {
  TOwnedIcon previous = std::move(FFrameIcon);
  if (FImageList && FImageIndex >= 0 && FImageIndex < FImageList->Count())
    FFrameIcon = FImageList->CreateIcon(FImageIndex);
  if (FIconShown) {
    NOTIFYICONDATAA data = IconData();
    data.uFlags = NIF_ICON;
    FShellNotify(NIM_MODIFY, data);
  }
}

void TacTrayIcon::NextFrame() {
  if (!FImageList || FImageList->Count() == 0) return;
  // With 3 pictures the index runs 0, 1, 2, 0; a negative index or one past the end also goes to
  // 0.
  FImageIndex = FImageIndex + 1 >= FImageList->Count() || FImageIndex < 0 ? 0 : FImageIndex + 1;
  UpdateFrameIcon();
}

// Safe to call after any change, since it acts on a difference alone. If SetTimer fails,
// FTimerRunning stays false and the next call tries again.
void TacTrayIcon::UpdateTimer() {
  // The animation runs while the icon is to be seen.
  const bool wanted = FAnimate && FIconShown && FImageList && FImageList->Count() > 0;
  if (wanted == FTimerRunning) return;
  if (wanted)
    FTimerRunning =
        SetTimer(NotifyWindow(), kAnimationTimer, std::max(1u, FAnimateInterval), nullptr) != 0;
  else {
    KillTimer(FWindow.WindowHandle(), kAnimationTimer);
    FTimerRunning = false;
  }
}

void TacTrayIcon::AddIcon() {
  if (!FFrameIcon) UpdateFrameIcon();
  NOTIFYICONDATAA data = IconData();
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  if (FBalloon.Enabled) {
    data.uFlags |= NIF_INFO;
    CopyText(data.szInfo, sizeof data.szInfo, FBalloon.Text);
    CopyText(data.szInfoTitle, sizeof data.szInfoTitle, FBalloon.Title);
    data.uTimeout = FBalloon.Timeout;
    data.dwInfoFlags = BalloonFlags(FBalloon.Icon);
  }
  FIconShown = FShellNotify(NIM_ADD, data) != FALSE;
  // A task bar that says it is new may still hold the icon: then it takes a change.
  if (!FIconShown) {
    // The change is sent without the balloon part.
    data.uFlags &= ~NIF_INFO;
    FIconShown = FShellNotify(NIM_MODIFY, data) != FALSE;
  }
  UpdateTimer();
}

void TacTrayIcon::DeleteIcon() {
  if (!FIconShown) return;
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  // Reads the existing handle rather than calling NotifyWindow, which could create a window during
  // destruction.
  data.hWnd = FWindow.WindowHandle();
  data.uID = kIconId;
  FShellNotify(NIM_DELETE, data);
  FIconShown = false;
}

void TacTrayIcon::MinimizeToTray() {
  if (FMinimized || IsDesigning()) return;
  if (!FIconShown) AddIcon();
  // Without its icon the hidden window could never be brought back.
  if (!FIconShown) return;
  FMinimized = true;
  HWND application = Application ? Application->Handle() : nullptr;
  // Read before hiding, so that Restore does not show an application window that was already
  // hidden.
  FApplicationWasVisible = application && IsWindowVisible(application);
  if (application) ShowWindow(application, SW_HIDE);
  if (FForm) FForm->Hide();
  PlaySoundEvent("Minimize");
}

// The icon stays in the notification area afterwards, so the next MinimizeToTray finds it shown
// and does not add it, or its balloon, again.
void TacTrayIcon::Restore() {
  if (!FMinimized) return;
  FMinimized = false;
  HWND application = Application ? Application->Handle() : nullptr;
  if (application && FApplicationWasVisible) ShowWindow(application, SW_SHOW);
  if (FForm) FForm->Show();
  BringFormToFront();
  PlaySoundEvent("RestoreUp");
}

void TacTrayIcon::BringFormToFront() {
  if (!FForm || !FForm->HandleAllocated()) return;
  HWND window = FForm->Handle();
  BringWindowToTop(window);
  SetForegroundWindow(window);
}

void TacTrayIcon::PopupAtCursor() {
  if (!FPopupMenu) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  // The menu only closes on a click elsewhere when its owner's thread has
  // the foreground.
  SetForegroundWindow(NotifyWindow());
  FPopupMenu->SetPopupComponent(this);
  FPopupMenu->Popup(cursor.x, cursor.y);
  // An empty message after the menu closes makes the window's thread switch tasks; without it the
  // next menu may vanish as soon as it opens.
  PostMessageA(NotifyWindow(), WM_NULL, 0, 0);
}

// With both restore options set, a double click restores on the first button release, and the
// messages that follow just bring the form to the front.
void TacTrayIcon::IconMessage(UINT MouseMessage) {
  switch (MouseMessage) {
    case WM_LBUTTONUP:
      if (!(FOptions & oOneClickRestore)) return;
      break;
    case WM_LBUTTONDBLCLK:
      if (!(FOptions & oDblClickRestore)) return;
      break;
    case WM_RBUTTONUP:
      PopupAtCursor();
      return;
    default:
      return;
  }
  if (FMinimized)
    Restore();
  else
    BringFormToFront();
}

LRESULT TacTrayIcon::NotifyWindowMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  HWND window = FWindow.WindowHandle();
  if (Msg == kCallbackMessage) {
    if (WParam == kIconId) IconMessage(static_cast<UINT>(LParam));
    return 0;
  }
  if (Msg == WM_TIMER && WParam == kAnimationTimer) {
    NextFrame();
    return 0;
  }
  if (Msg == TaskbarCreatedMessage()) {
    // A new task bar knows none of the old icons.
    if (FIconShown || FMinimized) {
      // Cleared first so that AddIcon sends no change for an icon the new task bar lacks. Testing
      // FMinimized as well gives a hidden form another chance if an earlier add failed.
      FIconShown = false;
      AddIcon();
    }
    return 0;
  }
  return DefWindowProcA(window, Msg, WParam, LParam);
}
