#include "platform/Forms.h"

#include <cctype>
#include <cstdlib>

#include "platform/SysUtils.h"

TApplication* Application = nullptr;

namespace {
void ApplicationExceptionSink(const std::exception& E) {
  if (Application) Application->HandleException(E);
}

// Cuts the file name at its first dot and lowers the case of everything after the first letter:
// MYAPP.EXE gives Myapp, and My.Tool.exe gives My.
std::string TitleFromExeName(const std::string& ExeName) {
  std::string title = ExtractFileName(ExeName);
  const size_t dot = title.find('.');
  if (dot != std::string::npos) title.resize(dot);
  for (size_t i = 1; i < title.size(); ++i)
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  return title;
}

// Takes the showing (and with it the activation) out of a move or size
// request; the rest of it still applies to the hidden window.
void RefuseShowing(WINDOWPOS& Pos) {
  if (Pos.flags & SWP_SHOWWINDOW) Pos.flags = (Pos.flags & ~SWP_SHOWWINDOW) | SWP_NOACTIVATE;
}

using TSetLayeredWindowAttributes = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
TSetLayeredWindowAttributes LayeredAttributesFunction() {
  // Looked up once, on the first call, and kept. The result is null where user32.dll lacks the
  // function, so callers must test it.
  static auto function = reinterpret_cast<TSetLayeredWindowAttributes>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("user32.dll"), "SetLayeredWindowAttributes")));
  return function;
}
}  // namespace

void SetWindowTopmost(HWND Window, bool Topmost) {
  constexpr UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(Window, Topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, flags);
  if (Topmost || !(GetWindowLongPtrA(Window, GWL_EXSTYLE) & WS_EX_TOPMOST)) return;
  // Wine keeps an owned window above its owner by putting it right after the
  // window above the owner; when every window above the owner is topmost, so
  // stays this one. A hidden ordinary window, new and so above the owner,
  // gives the window its place among the ordinary windows.
  // Of a class of our own: the manifest turns the system's "STATIC" into
  // comctl32's, which would load that library at start.
  static const ATOM stepClass = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TStackStep";
    return RegisterClassA(&wc);
  }();
  TOwnedWindow step(CreateWindowExA(0, MAKEINTATOM(stepClass), "", WS_POPUP, 0, 0, 0, 0, nullptr,
                                    nullptr, GetModuleHandleA(nullptr), nullptr));
  if (step) SetWindowPos(Window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

TApplication::TApplication() : TComponent(nullptr), FExeName(ModuleFileName()) {
  FTitle = TitleFromExeName(FExeName);
  Application = this;
  SetExceptionSink(ApplicationExceptionSink);
  try {
    CreateBoundWindow(
        "TApplication", 0, WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr);
  } catch (...) {
    // No destructor runs for a half-built object: leave no dangling pointer.
    Application = nullptr;
    SetExceptionSink(nullptr);
    throw;
  }
  SetWindowTextA(WindowHandle(), FTitle.c_str());
}

TApplication::~TApplication() {
  // The components go while the application's window and the global pointer still exist, because
  // their destruction may use both.
  DestroyComponents();
  DestroyBoundWindow();
  if (Application == this) {
    Application = nullptr;
    SetExceptionSink(nullptr);
  }
}

void TApplication::SetTitle(const std::string& Value) {
  FTitle = Value;
  if (WindowHandle()) SetWindowTextA(WindowHandle(), FTitle.c_str());
}

// Frees the last created component first. Each one takes itself out of the list in its destructor,
// which is what ends the loop.
void TApplication::DestroyComponents() {
  while (!Components().empty()) TComponent::Free(Components().back());
  FMainForm = nullptr;
}

// The first form becomes the main form and gets its window at once, even if it is not shown yet.
// Later forms get theirs when first needed.
void TApplication::FormCreated(TForm* Form) {
  if (!FMainForm) {
    FMainForm = Form;
    Form->HandleNeeded();
  }
}

void TApplication::Run() {
  if (FShowMainForm && FMainForm) FMainForm->Show();
  while (!FTerminated) {
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    // GetMessage returns 0 for WM_QUIT and -1 on failure; both end the loop.
    if (got <= 0) {
      FTerminated = true;
      break;
    }
    ProcessMessage(msg);
  }
}

// Just asks the loop to end. The components live on until DestroyComponents or the destructor
// runs.
void TApplication::Terminate() { PostQuitMessage(0); }

// Handles what is waiting in the queue and returns without blocking, so that a long-running
// handler can keep the windows alive.
void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      FTerminated = true;
      // The loop in Run has to see it too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    ProcessMessage(msg);
  }
}

bool TApplication::ProcessMessage(MSG& Msg) {
  if (Msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  // A shortcut's command runs here, outside any window procedure, so its
  // failure stops here too; a key whose command failed is not passed on.
  bool shortCut = true;
  GuardedCall([&] { shortCut = IsShortCut(Msg); });
  if (!shortCut) {
    TranslateMessage(&Msg);
    DispatchMessageA(&Msg);
  }
  return true;
}

// Called before the key is translated, so a key taken as a shortcut produces no character and does
// not reach the focused control. Forms not owned by the application are not found here. Key
// presses with Alt arrive as WM_SYSKEYDOWN.
bool TApplication::IsShortCut(const MSG& Msg) {
  if (Msg.message != WM_KEYDOWN && Msg.message != WM_SYSKEYDOWN) return false;
  // Shortcuts act while the form they belong to is the active window.
  HWND active = GetActiveWindow();
  for (TComponent* c : Components()) {
    auto* form = dynamic_cast<TForm*>(c);
    if (form && form->HandleAllocated() && form->Handle() == active)
      return form->IsShortCut(ShortCutFromKey(static_cast<WORD>(Msg.wParam)));
  }
  return false;
}

void TApplication::HandleException(const std::exception& E) {
  // A handler replaces the whole default treatment and is also given EAbort, which otherwise ends
  // silently without a message box.
  if (OnException) {
    OnException(E);
    return;
  }
  if (dynamic_cast<const EAbort*>(&E)) return;
  HWND owner = FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : WindowHandle();
  MessageBoxA(owner, E.what(), FTitle.c_str(), MB_OK | MB_ICONERROR);
}

LRESULT TApplication::WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_CLOSE:
      if (FMainForm) FMainForm->Close();
      return 0;
    case WM_QUERYENDSESSION:
      return FMainForm ? FMainForm->CloseQuery() : TRUE;
    case WM_ACTIVATE:
      // The hidden window has nothing to show: whoever activates it (another
      // copy of the program, the window switcher) means the main form. Passed
      // on once the activation is over.
      if (LOWORD(WParam) != WA_INACTIVE) PostMessageA(WindowHandle(), kActivateMainForm, 0, 0);
      return TWindowTarget::WindowProc(Msg, WParam, LParam);
    case kActivateMainForm:
      FActivating = true;
      FActivateStart = GetTickCount();
      ActivateMainForm();
      return 0;
    case WM_TIMER:
      if (WParam != kActivateCheckTimer) return TWindowTarget::WindowProc(Msg, WParam, LParam);
      ActivateMainForm();
      return 0;
    case WM_WINDOWPOSCHANGING:
      if (KeepsHidden(nullptr)) RefuseShowing(*reinterpret_cast<WINDOWPOS*>(LParam));
      return TWindowTarget::WindowProc(Msg, WParam, LParam);
    default:
      return TWindowTarget::WindowProc(Msg, WParam, LParam);
  }
}

bool TApplication::KeepsHidden(const TForm* Form) const {
  return !FShowMainForm && (!Form || Form->Owner() == this);
}

// Runs until the form is shown and holds the foreground: restoring a
// minimised application window shows the form again only some time later,
// and until this copy's own focus events are through, another process's
// window may still take the foreground back. Each check tries again.
void TApplication::ActivateMainForm() {
  // A form hidden on purpose (in the notification area) stays hidden.
  if (!FActivating || !FMainForm || !FMainForm->HandleAllocated() || !FMainForm->Visible() ||
      GetTickCount() - FActivateStart > kActivateLimit) {
    EndActivation();
    return;
  }
  HWND form = FMainForm->Handle();
  if (IsWindowVisible(form)) {
    if (IsIconic(form)) ShowWindow(form, SW_RESTORE);
    // A modal dialog of the form takes the activation in its place.
    HWND target = GetLastActivePopup(form);
    if (GetForegroundWindow() == target && GetActiveWindow() == target) {
      EndActivation();
      return;
    }
    SetForegroundWindow(target);
  }
  SetTimer(WindowHandle(), kActivateCheckTimer, 50, nullptr);
}

void TApplication::EndActivation() {
  FActivating = false;
  KillTimer(WindowHandle(), kActivateCheckTimer);
}

// Unlike other controls, a form starts hidden and appears through Show.
TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) { FVisible = false; }

// Destroys the window while the object is still a TForm, so that messages sent meanwhile reach
// this class's overrides. In the base destructor they would no longer do so.
TForm::~TForm() { DestroyHandle(); }

// Components created during Read take over the loading state from the form. Once everything is
// read, Loaded runs for them first and for the form last, so OnCreate finds the whole form ready.
void TForm::ReadDescription(const std::function<void()>& Read) {
  BeginLoading();
  Read();
  for (TComponent* c : Components())
    if (c->IsLoading()) c->Loaded();
  Loaded();
  if (OnCreate) GuardedCall([&] { OnCreate(this); });
}

// Hides the window before OnDestroy and without calling OnHide. The owned components still exist
// at this point, so the handler can use them.
void TForm::BeforeDestruction() {
  TComponent::BeforeDestruction();
  if (HandleAllocated()) ShowWindow(WindowHandle(), SW_HIDE);
  FVisible = false;
  if (OnDestroy) GuardedCall([&] { OnDestroy(this); });
}

void TForm::SetCaption(const std::string& Value) {
  FCaption = Value;
  if (HandleAllocated()) SetWindowTextA(WindowHandle(), FCaption.c_str());
}

void TForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WinClassName = FormClassName();
  // Replaces the style chosen by the base class; the bounds from there stay. WS_VISIBLE is left
  // out, so the window appears when Show is called.
  Params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  Params.ExStyle = 0;
  switch (FBorderStyle) {
    case bsNone:
      Params.Style |= WS_POPUP;
      break;
    case bsSingle:
      Params.Style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_BORDER;
      break;
    case bsSizeable:
      Params.Style |= WS_OVERLAPPEDWINDOW;
      break;
    case bsDialog:
      Params.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
      Params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case bsToolWindow:
      Params.Style |= WS_CAPTION | WS_SYSMENU;
      Params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      Params.Style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
      Params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
  Params.WndParent = Application ? Application->Handle() : nullptr;
}

// The caption and the layered attributes are not part of the creation parameters, so they are
// applied anew to each window the form gets.
void TForm::HandleCreated() {
  SetWindowTextA(WindowHandle(), FCaption.c_str());
  ApplyLayeredAttributes();
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  if (HandleAllocated()) ApplyFrameStyle();
}

// The frame is re-made in place: the outer rectangle stays, and the
// layered attributes and the listeners' state are applied to it again.
void TForm::ApplyFrameStyle() {
  TCreateParams params;
  CreateParams(params);
  HWND window = WindowHandle();
  const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
  // The topmost state is copied from the window and not from the parameters, because it can be
  // changed through SetWindowPos but not by writing the style. SetWindowTopmost is the place for
  // that.
  const LONG_PTR keep = exStyle & (WS_EX_LAYERED | WS_EX_TOPMOST);
  // CreateParams does not set WS_VISIBLE, so without this a shown form would be marked as hidden.
  const LONG_PTR visible = GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(params.Style) | visible);
  SetWindowLongPtrA(window, GWL_EXSTYLE,
                    (static_cast<LONG_PTR>(params.ExStyle) & ~WS_EX_TOPMOST) | keep);
  // Windows keeps the old frame measurements until SWP_FRAMECHANGED makes it work them out again.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateBoundsFromWindow();
  // The outer size is the same, so UpdateBoundsFromWindow sees no change, yet another frame leaves
  // a different client area for the alClient children. Resize is not called for this.
  Realign();
  ApplyLayeredAttributes();
  // Works on a copy, so that a listener may add or remove listeners while it runs.
  const auto listeners = FFrameChangedListeners;
  for (const TListener& l : listeners) l.Listener(this);
}

void TForm::AddFrameChangedListener(TObject* Owner, TNotifyEvent Listener) {
  FFrameChangedListeners.push_back({Owner, std::move(Listener)});
}

void TForm::RemoveFrameChangedListeners(TObject* Owner) {
  std::erase_if(FFrameChangedListeners, [Owner](const TListener& l) { return l.Owner == Owner; });
}

void TForm::SetFormStyle(TFormStyle Value) {
  if (Value == FFormStyle) return;
  FFormStyle = Value;
  // Without a window the stored style is enough, as CreateParams turns it into WS_EX_TOPMOST.
  if (HandleAllocated()) SetWindowTopmost(WindowHandle(), Value == fsStayOnTop);
}

void TForm::SetTransparentColor(bool Value) {
  if (Value == FTransparentColor) return;
  FTransparentColor = Value;
  if (HandleAllocated()) ApplyLayeredAttributes();
}

void TForm::SetTransparentColorValue(TColor Value) {
  if (Value == FTransparentColorValue) return;
  FTransparentColorValue = Value;
  if (HandleAllocated()) ApplyLayeredAttributes();
}

void TForm::SetAlphaBlend(bool Value) {
  if (Value == FAlphaBlend) return;
  FAlphaBlend = Value;
  if (HandleAllocated()) ApplyLayeredAttributes();
}

void TForm::SetAlphaBlendValue(std::uint8_t Value) {
  if (Value == FAlphaBlendValue) return;
  FAlphaBlendValue = Value;
  if (HandleAllocated()) ApplyLayeredAttributes();
}

void TForm::ApplyLayeredAttributes() {
  const TSetLayeredWindowAttributes setAttributes = LayeredAttributesFunction();
  if (!setAttributes) return;
  HWND window = WindowHandle();
  const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
  if (FAlphaBlend || FTransparentColor) {
    // The layered style has to be there before the attributes are set, or the call fails.
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrA(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    // The flags decide which of the two values counts: with alpha blending alone, the colour is
    // passed but ignored.
    const DWORD flags = (FAlphaBlend ? LWA_ALPHA : 0) | (FTransparentColor ? LWA_COLORKEY : 0);
    setAttributes(window, ColorToRGB(FTransparentColorValue), FAlphaBlendValue, flags);
  } else if (exStyle & WS_EX_LAYERED) {
    SetWindowLongPtrA(window, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
    // Windows does not repaint by itself when the layered style goes, so the frame, the client
    // area and the children are asked to.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

// A limit of 0 or less means no limit. The maximum is applied last and wins over a larger minimum:
// with a minimum of 300 and a maximum of 200, a width of 100 becomes 300 and then 200.
void TForm::ClampSize(int& AWidth, int& AHeight) const {
  if (FConstraints.MinWidth > 0 && AWidth < FConstraints.MinWidth) AWidth = FConstraints.MinWidth;
  if (FConstraints.MinHeight > 0 && AHeight < FConstraints.MinHeight)
    AHeight = FConstraints.MinHeight;
  if (FConstraints.MaxWidth > 0 && AWidth > FConstraints.MaxWidth) AWidth = FConstraints.MaxWidth;
  if (FConstraints.MaxHeight > 0 && AHeight > FConstraints.MaxHeight)
    AHeight = FConstraints.MaxHeight;
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ClampSize(AWidth, AHeight);
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// Adds the frame's share to the wanted client width: a form 316 wide with a client width of 300
// gets 416 for a value of 400. The size limits still apply. Without a window the client width
// equals the width, so Value becomes the outer width.
void TForm::SetClientWidth(int Value) { SetWidth(Width() - ClientWidth() + Value); }

void TForm::SetClientHeight(int Value) { SetHeight(Height() - ClientHeight() + Value); }

void TForm::Resize() {
  if (OnResize) OnResize(this);
}

void TForm::SetVisible(bool Value) {
  if (Value)
    Show();
  else
    Hide();
}

void TForm::Show() {
  // A form already on the screen is just brought to the top; OnShow does not run again.
  if (FVisible && HandleAllocated() && IsWindowVisible(WindowHandle())) {
    BringWindowToTop(WindowHandle());
    return;
  }
  FVisible = true;
  HWND window = Handle();
  // Centring happens on the first showing, so a form the user has moved returns to its last place.
  // On a 1920 by 1080 screen, a 400 by 300 form goes to (760, 390).
  if (!FShownOnce && FPosition == poScreenCenter) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN),
              screenHeight = GetSystemMetrics(SM_CYSCREEN);
    SetBounds((screenWidth - Width()) / 2, (screenHeight - Height()) / 2, Width(), Height());
  }
  FShownOnce = true;
  // A failing OnShow still leaves the form shown.
  GuardedCall([&] { DoShow(); });
  // The window appears after OnShow has run, so changes made by the handler are in place when the
  // user first sees it.
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

// OnHide is called even if the form was hidden already.
void TForm::Hide() {
  FVisible = false;
  if (HandleAllocated()) ShowWindow(WindowHandle(), SW_HIDE);
  if (OnHide) OnHide(this);
}

// Closing is allowed unless the handler sets the flag to false.
bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

// The main form stays visible while the loop ends. Another form is hidden and not freed, so it can
// be shown again.
void TForm::Close() {
  if (!CloseQuery()) return;
  if (Application && Application->MainForm() == this)
    Application->Terminate();
  else
    Hide();
}

// Asks the popup menus owned directly by the form, in order of creation, and stops at the first
// that takes the key.
bool TForm::IsShortCut(TShortCut ShortCut) {
  for (TComponent* c : Components())
    if (auto* menu = dynamic_cast<TPopupMenu*>(c); menu && menu->IsShortCut(ShortCut)) return true;
  return false;
}

// Moves a proposed position onto a near edge of the monitor's work area without changing the size.
// With a buffer of 10 and a work area from 0 to 1920, x = 7 becomes 0, and a 400 wide form at 1515
// ends at 1915 and so moves to 1520. A distance equal to the buffer does not snap, and the left
// and top edges win if both sides are near.
void TForm::SnapToWorkArea(WINDOWPOS& Pos) const {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(MonitorFromWindow(WindowHandle(), MONITOR_DEFAULTTONEAREST), &info)) return;
  const RECT& work = info.rcWork;
  if (std::abs(Pos.x - work.left) < FSnapBuffer)
    Pos.x = work.left;
  else if (std::abs(Pos.x + Pos.cx - work.right) < FSnapBuffer)
    Pos.x = work.right - Pos.cx;
  if (std::abs(Pos.y - work.top) < FSnapBuffer)
    Pos.y = work.top;
  else if (std::abs(Pos.y + Pos.cy - work.bottom) < FSnapBuffer)
    Pos.y = work.bottom - Pos.cy;
}

void TForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CLOSE:
      Close();
      return;
    case WM_QUERYENDSESSION:
      Message.Result = CloseQuery() ? TRUE : FALSE;
      return;
    case WM_ENDSESSION:
      // Windows is ending the program: shut down at once, as after the loop.
      if (Message.WParam && Application) {
        Application->DestroyComponents();
        ExitProcess(0);
      }
      break;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
      if (FConstraints.MinWidth > 0) info->ptMinTrackSize.x = FConstraints.MinWidth;
      if (FConstraints.MinHeight > 0) info->ptMinTrackSize.y = FConstraints.MinHeight;
      if (FConstraints.MaxWidth > 0) info->ptMaxTrackSize.x = FConstraints.MaxWidth;
      if (FConstraints.MaxHeight > 0) info->ptMaxTrackSize.y = FConstraints.MaxHeight;
      Message.Result = 0;
      return;
    }
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
      // Nothing but Show brings such a form up: not a stored placement, for one.
      if (!FVisible && Application && Application->KeepsHidden(this)) RefuseShowing(*pos);
      if (FScreenSnap && !(pos->flags & SWP_NOMOVE)) {
        // A move alone carries no size; the snap needs the window's own.
        if (pos->flags & SWP_NOSIZE) {
          RECT r;
          GetWindowRect(WindowHandle(), &r);
          pos->cx = r.right - r.left;
          pos->cy = r.bottom - r.top;
        }
        SnapToWorkArea(*pos);
      }
      break;
    }
    default:
      break;
  }
  TWinControl::WndProc(Message);
}
