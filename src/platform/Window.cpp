#include "platform/Window.h"

#include <set>

#include "platform/SysUtils.h"

namespace {
TExceptionSink gExceptionSink = nullptr;

void EnsureClass(const std::string& Name, UINT Style) {
  static std::set<std::string> registered;
  // A class is registered once per name, so the Style of the first call holds for later windows of
  // that name.
  if (registered.count(Name)) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = Style;
  wc.lpfnWndProc = PlatformWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // The program's own icon where the executable has one ("MAINICON").
  wc.hIcon = LoadIconA(wc.hInstance, "MAINICON");
  wc.lpszClassName = Name.c_str();
  RegisterClassExA(&wc);
  registered.insert(Name);
}
}  // namespace

void SetExceptionSink(TExceptionSink Sink) { gExceptionSink = Sink; }

void HandleHandlerException(const std::exception& E) {
  if (gExceptionSink) gExceptionSink(E);
}

TWindowTarget* TWindowTarget::FromHandle(HWND Window) {
  // Another class's user data is not ours to read.
  if (!Window || GetWindowThreadProcessId(Window, nullptr) != GetCurrentThreadId() ||
      reinterpret_cast<WNDPROC>(GetClassLongPtrA(Window, GCLP_WNDPROC)) != PlatformWindowProc)
    return nullptr;
  return reinterpret_cast<TWindowTarget*>(GetWindowLongPtrA(Window, GWLP_USERDATA));
}

void HandleCaughtException() {
  try {
    throw;
  } catch (const std::exception& e) {
    HandleHandlerException(e);
  } catch (...) {
    HandleHandlerException(Exception("Unknown exception"));
  }
}

LRESULT CALLBACK PlatformWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWindowTarget* target = nullptr;
  if (Msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(LParam);
    target = static_cast<TWindowTarget*>(cs->lpCreateParams);
    SetWindowLongPtrA(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
    if (target) target->FWindow = Window;
  } else {
    target = reinterpret_cast<TWindowTarget*>(GetWindowLongPtrA(Window, GWLP_USERDATA));
  }
  if (!target) return DefWindowProcA(Window, Msg, WParam, LParam);
  if (Msg == WM_NCDESTROY) {
    SetWindowLongPtrA(Window, GWLP_USERDATA, 0);
    target->FWindow = nullptr;
    LRESULT result = DefWindowProcA(Window, Msg, WParam, LParam);
    GuardedCall([&] { target->WindowDestroyed(); });
    return result;
  }
  try {
    return target->WindowProc(Msg, WParam, LParam);
  } catch (...) {
    HandleCaughtException();
    return 0;
  }
}

// By now the derived part is gone, so WM_NCDESTROY reaches only this class's WindowDestroyed; a
// class that relies on its override must destroy the window in its own destructor.
TWindowTarget::~TWindowTarget() { DestroyBoundWindow(); }

HWND TWindowTarget::CreateBoundWindow(const std::string& ClassName, DWORD ExStyle, DWORD Style,
                                      int X, int Y, int Width, int Height, HWND Parent,
                                      UINT ClassStyle) {
  EnsureClass(ClassName, ClassStyle);
  HWND window = CreateWindowExA(ExStyle, ClassName.c_str(), "", Style, X, Y, Width, Height, Parent,
                                nullptr, GetModuleHandleA(nullptr), this);
  if (!window) throw EOutOfResources(Format("Error creating window %s", ClassName.c_str()));
  return window;
}

void TWindowTarget::DestroyBoundWindow() {
  if (FWindow) DestroyWindow(FWindow);
}

LRESULT TWindowTarget::WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return DefWindowProcA(FWindow, Msg, WParam, LParam);
}
