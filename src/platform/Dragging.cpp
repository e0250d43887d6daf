#include "platform/Dragging.h"

#include <windowsx.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/Controls.h"

namespace {
struct TDrag {
  TWinControl* Source = nullptr;
  // A drag that waits for its threshold has not started: nothing is asked.
  bool Started = false;
  int Threshold = 0;
  POINT Origin{};
  // The mouse's last place on the screen.
  POINT Last{};
  TWinControl* Target = nullptr;
  bool Accepted = false;
  HHOOK KeyHook = nullptr;
};
TDrag gDrag;

void Finish(bool Drop);

// The control under a point of the screen: the window there or its nearest
// ancestor that is one of this thread's controls.
TWinControl* ControlAt(POINT Screen) {
  for (HWND w = WindowFromPoint(Screen); w; w = GetAncestor(w, GA_PARENT))
    if (TWinControl* control = TWinControl::FromHandle(w)) return control;
  return nullptr;
}

POINT ClientPoint(TWinControl* Control, POINT Screen) {
  ScreenToClient(Control->Handle(), &Screen);
  return Screen;
}

// A control without OnDragOver accepts nothing.
bool Ask(const TDrag& Drag, TDragState State) {
  TWinControl* target = Drag.Target;
  if (!target->OnDragOver) return false;
  bool accept = true;
  const POINT p = ClientPoint(target, Drag.Last);
  target->OnDragOver(target, Drag.Source, p.x, p.y, State, accept);
  return accept;
}

void MoveTo(POINT Screen) {
  gDrag.Last = Screen;
  if (!gDrag.Started) {
    if (std::abs(Screen.x - gDrag.Origin.x) < gDrag.Threshold &&
        std::abs(Screen.y - gDrag.Origin.y) < gDrag.Threshold)
      return;
    gDrag.Started = true;
  }
  TWinControl* under = ControlAt(Screen);
  TDragState state = dsDragMove;
  if (under != gDrag.Target) {
    if (gDrag.Target) Ask(gDrag, dsDragLeave);
    gDrag.Target = under;
    state = dsDragEnter;
  }
  gDrag.Accepted = gDrag.Target && Ask(gDrag, state);
  // A handler may have ended the drag.
  if (!gDrag.Source) return;
  // The capture keeps WM_SETCURSOR away while the drag runs.
  ::SetCursor(CursorHandle(gDrag.Accepted ? gDrag.Source->DragCursor() : crNoDrop));
}

// The cursor that the window under the mouse asks for, as after a move.
void RestoreCursor(POINT Screen) {
  HWND w = WindowFromPoint(Screen);
  if (!w || GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId()) {
    ::SetCursor(CursorHandle(crDefault));
    return;
  }
  const LPARAM at = MAKELPARAM(Screen.x, Screen.y);
  const LRESULT hit = SendMessageA(w, WM_NCHITTEST, 0, at);
  SendMessageA(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(hit, WM_MOUSEMOVE));
}

LRESULT CALLBACK DragKeyHook(int Code, WPARAM Key, LPARAM Flags) {
  const bool keyDown = (Flags & 0x80000000) == 0;
  if (Code == HC_ACTION && Key == VK_ESCAPE && keyDown && gDrag.Source) {
    GuardedCall([] { Finish(false); });
    return 1;
  }
  return CallNextHookEx(nullptr, Code, Key, Flags);
}

// Every drag ends here; the state is cleared first, so that the handlers
// may start the next drag.
void Finish(bool Drop) {
  const TDrag drag = gDrag;
  gDrag = TDrag{};
  if (drag.KeyHook) UnhookWindowsHookEx(drag.KeyHook);
  TWinControl* source = drag.Source;
  if (GetCapture() == source->Handle()) ReleaseCapture();
  TWinControl* target = nullptr;
  if (drag.Target) {
    GuardedCall([&] { Ask(drag, dsDragLeave); });
    if (Drop && drag.Accepted) target = drag.Target;
  }
  if (target && target->OnDragDrop) {
    const POINT p = ClientPoint(target, drag.Last);
    GuardedCall([&] { target->OnDragDrop(target, source, p.x, p.y); });
  }
  if (source->OnEndDrag) {
    const POINT p = ClientPoint(target ? target : source, drag.Last);
    GuardedCall([&] { source->OnEndDrag(source, target, p.x, p.y); });
  }
  RestoreCursor(drag.Last);
}
}  // namespace

void TDragSession::Begin(TWinControl* Source, bool Immediate, int Threshold) {
  if (gDrag.Source) return;
  HWND window = Source->Handle();
  gDrag.Source = Source;
  gDrag.Threshold = Threshold >= 0 ? Threshold : GetSystemMetrics(SM_CXDRAG);
  GetCursorPos(&gDrag.Origin);
  gDrag.Last = gDrag.Origin;
  gDrag.KeyHook = SetWindowsHookExA(WH_KEYBOARD, DragKeyHook, nullptr, GetCurrentThreadId());
  SetCapture(window);
  if (Immediate) {
    gDrag.Started = true;
    MoveTo(gDrag.Origin);
  }
}

void TDragSession::End(TWinControl* Source, bool Drop) {
  if (gDrag.Source != Source) return;
  if (Drop) {
    POINT p;
    GetCursorPos(&p);
    MoveTo(p);
  }
  if (gDrag.Source == Source) Finish(Drop);
}

bool TDragSession::IsSource(const TWinControl* Control) {
  return Control && gDrag.Source == Control;
}

bool TDragSession::HandleMessage(TWinControl* Control, UINT Msg, WPARAM /*WParam*/, LPARAM LParam) {
  if (!IsSource(Control)) return false;
  switch (Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      POINT p{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
      ClientToScreen(Control->Handle(), &p);
      MoveTo(p);
      if (Msg == WM_LBUTTONUP && IsSource(Control)) Finish(true);
      return true;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the drag cannot go on.
      if (reinterpret_cast<HWND>(LParam) != Control->Handle()) Finish(false);
      return false;
    case WM_CANCELMODE:
      Finish(false);
      return false;
    default:
      return false;
  }
}

void TDragSession::Forget(TWinControl* Control) {
  if (gDrag.Target == Control) {
    gDrag.Target = nullptr;
    gDrag.Accepted = false;
  }
  if (gDrag.Source != Control) return;
  if (gDrag.KeyHook) UnhookWindowsHookEx(gDrag.KeyHook);
  gDrag = TDrag{};
}

HCURSOR DragCursorHandle() {
  // o outline, + fill, blank see-through; the hot spot is the arrow's tip.
  static const char* const kArt[] = {
      "o",
      "oo",
      "o+o",
      "o++o",
      "o+++o",
      "o++++o",
      "o+++++o",
      "o++++++o",
      "o+++++++o",
      "o++++++++o",
      "o+++++ooooo",
      "o++o++o",
      "o+o o++o",
      "oo  o++o",
      "o    o++o",
      "     o++o",
      "      oo",
      "",
      "       oooooooooo",
      "       o++++++++o",
      "       o++++++++o",
      "       o++++++++o",
      "       o++++++++o",
      "       oooooooooo",
  };
  static const HCURSOR cursor = [] {
    BYTE andPlane[32 * 4], xorPlane[32 * 4];
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const char c =
            y < static_cast<int>(std::size(kArt)) && x < static_cast<int>(std::strlen(kArt[y]))
                ? kArt[y][x]
                : ' ';
        const int byte = y * 4 + x / 8;
        const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
        if (x % 8 == 0) andPlane[byte] = xorPlane[byte] = 0;
        if (c == ' ') andPlane[byte] |= bit;
        if (c == '+') xorPlane[byte] |= bit;
      }
    return CreateCursor(GetModuleHandleA(nullptr), 0, 0, 32, 32, andPlane, xorPlane);
  }();
  return cursor;
}
