#pragma once
// The one window procedure of the layer. Every window the layer creates is
// bound to a TWindowTarget: `this` arrives through lpCreateParams at
// WM_NCCREATE, lives in GWLP_USERDATA and is cleared at WM_NCDESTROY.
#include <windows.h>

#include <exception>
#include <string>

LRESULT CALLBACK PlatformWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

class TWinControl;

class TWindowTarget {
 public:
  TWindowTarget() = default;
  TWindowTarget(const TWindowTarget&) = delete;
  TWindowTarget& operator=(const TWindowTarget&) = delete;
  virtual ~TWindowTarget();

  HWND WindowHandle() const { return FWindow; }
  // The target bound to a window of this thread's layer; none for any other.
  static TWindowTarget* FromHandle(HWND Window);
  // The target as a control, for those that are one (their base is not public).
  virtual TWinControl* AsWinControl() { return nullptr; }

 protected:
  // Creates the window, registering ClassName with the shared procedure once;
  // raises EOutOfResources ("Error creating window <class>") when it fails.
  HWND CreateBoundWindow(const std::string& ClassName, DWORD ExStyle, DWORD Style, int X, int Y,
                         int Width, int Height, HWND Parent, UINT ClassStyle = CS_DBLCLKS);
  void DestroyBoundWindow();

  // Every message of the bound window; the default is DefWindowProc.
  virtual LRESULT WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam);
  // The window is gone (WM_NCDESTROY); the handle is already cleared.
  virtual void WindowDestroyed() {}

 private:
  friend LRESULT CALLBACK PlatformWindowProc(HWND, UINT, WPARAM, LPARAM);
  HWND FWindow = nullptr;
};

// Where an exception thrown by a handler stops: the application installs its
// handler here; no exception ever unwinds through Windows.
using TExceptionSink = void (*)(const std::exception& E);
void SetExceptionSink(TExceptionSink Sink);
void HandleHandlerException(const std::exception& E);
// Inside a catch block: hands the exception in flight to the sink, whatever
// its type; one that is no std::exception is reported as "Unknown exception".
void HandleCaughtException();

// Runs Body; an exception from it goes to the exception sink.
template <typename F>
void GuardedCall(F&& Body) {
  try {
    Body();
  } catch (...) {
    HandleCaughtException();
  }
}
