#include "platform/Controls.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/Dragging.h"
#include "platform/Menus.h"
#include "platform/SysUtils.h"

TShiftState ShiftStateFromKeys(WPARAM Keys) {
  TShiftState shift = 0;
  if (Keys & MK_SHIFT) shift |= ssShift;
  if (Keys & MK_CONTROL) shift |= ssCtrl;
  if (Keys & MK_LBUTTON) shift |= ssLeft;
  if (Keys & MK_RBUTTON) shift |= ssRight;
  if (Keys & MK_MBUTTON) shift |= ssMiddle;
  // Mouse messages carry no flag for Alt, so it is asked for separately; a negative result means
  // the key is down.
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

HCURSOR CursorHandle(TCursor Cursor) {
  LPCSTR id = reinterpret_cast<LPCSTR>(IDC_ARROW);
  switch (Cursor) {
    case crHandPoint:
      id = reinterpret_cast<LPCSTR>(IDC_HAND);
      break;
    case crDrag:
      return DragCursorHandle();
    case crNoDrop:
      id = reinterpret_cast<LPCSTR>(IDC_NO);
      break;
    default:
      break;
  }
  return LoadCursorA(nullptr, id);
}

TWinControl::TWinControl(TComponent* AOwner) : TComponent(AOwner) {}

TWinControl::~TWinControl() {
  DestroyHandle();
  TDragSession::Forget(this);
  for (TWinControl* child : FControls) child->FParent = nullptr;
  if (FParent) {
    auto& siblings = FParent->FControls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  if (HandleAllocated()) {
    // The fields follow the window (WM_WINDOWPOSCHANGED), so that a size
    // change is seen as one and realigns and resizes.
    SetWindowPos(WindowHandle(), nullptr, ALeft, ATop, AWidth, AHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Reads the bounds again in case a hook kept WM_WINDOWPOSCHANGED from WndProc. If the message
    // was handled, the size already matches and no second Resize runs.
    UpdateBoundsFromWindow();
    return;
  }
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
}

void TWinControl::UpdateBoundsFromWindow() {
  RECT r;
  if (!GetWindowRect(WindowHandle(), &r)) return;
  // GetWindowRect answers in screen coordinates, while a child's bounds count from its parent's
  // client area. With the parent's client origin at (100, 50), a child at (110, 70) on the screen
  // gets Left 10 and Top 20.
  if (FParent && FParent->HandleAllocated())
    MapWindowPoints(nullptr, FParent->WindowHandle(), reinterpret_cast<POINT*>(&r), 2);
  // Compared before the fields are overwritten; a plain move must not trigger Realign and Resize.
  const bool resized = r.right - r.left != FWidth || r.bottom - r.top != FHeight;
  FLeft = r.left;
  FTop = r.top;
  FWidth = r.right - r.left;
  FHeight = r.bottom - r.top;
  if (resized) {
    Realign();
    Resize();
  }
}

int TWinControl::ClientWidth() const { return ClientRect().right; }
int TWinControl::ClientHeight() const { return ClientRect().bottom; }

// Without a window there is no frame to subtract, so the whole bounds count as client area.
RECT TWinControl::ClientRect() const {
  RECT r{0, 0, FWidth, FHeight};
  if (HandleAllocated()) GetClientRect(WindowHandle(), &r);
  return r;
}

void TWinControl::SetParent(TWinControl* Value) {
  if (Value == FParent) return;
  if (FParent) {
    auto& siblings = FParent->FControls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // The window belongs to the old parent's window, so it goes before FParent changes. A new one is
  // made at once if the new parent has a window; otherwise it comes when the parent's is created
  // or Handle is called.
  DestroyHandle();
  FParent = Value;
  if (FParent) {
    FParent->FControls.push_back(this);
    if (FParent->HandleAllocated()) {
      CreateHandle();
      FParent->Realign();
    }
  }
}

void TWinControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent) FParent->Realign();
}

// Gives alClient children the full client area; several of them would lie on top of each other.
// Children with alNone keep their bounds.
void TWinControl::Realign() {
  const RECT client = ClientRect();
  for (TWinControl* child : FControls)
    if (child->FAlign == alClient) child->SetBounds(0, 0, client.right, client.bottom);
}

void TWinControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Invalidate();
}

void TWinControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (HandleAllocated()) ShowWindow(WindowHandle(), Value ? SW_SHOW : SW_HIDE);
}

void TWinControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (HandleAllocated()) EnableWindow(WindowHandle(), Value);
}

HWND TWinControl::Handle() {
  if (!HandleAllocated()) {
    // A child's window comes with its parent's.
    if (FParent && !FParent->HandleAllocated()) FParent->Handle();
    // Needed for a control without a parent or one whose parent already had a window. Otherwise
    // the parent's CreateHandle has normally made this window too, and the test prevents a second
    // one.
    if (!HandleAllocated()) CreateHandle();
  }
  return WindowHandle();
}

// Fills in the defaults that derived classes then change. FVisible counts for child windows here;
// a top-level window is created hidden and has to be shown explicitly.
void TWinControl::CreateParams(TCreateParams& Params) {
  Params.WinClassName = "TWinControl";
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  if (FParent) {
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (FVisible) Params.Style |= WS_VISIBLE;
    Params.WndParent = FParent->Handle();
  } else {
    Params.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  }
  if (!FEnabled) Params.Style |= WS_DISABLED;
}

// The own window comes first because the children need it as their parent. Realign follows once
// the children have windows, and HandleCreated comes last so that overrides find the whole tree in
// place.
void TWinControl::CreateHandle() {
  if (HandleAllocated()) return;
  CreateWnd();
  for (TWinControl* child : FControls)
    if (!child->HandleAllocated()) child->CreateHandle();
  Realign();
  HandleCreated();
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  CreateBoundWindow(params.WinClassName, params.ExStyle, params.Style, params.X, params.Y,
                    params.Width, params.Height, params.WndParent, params.WindowClassStyle);
  UpdateBoundsFromWindow();
}

// Children go first, so that each lets go of its own window instead of losing it with the
// parent's. The objects stay, and Handle can create the windows again.
void TWinControl::DestroyHandle() {
  if (!HandleAllocated()) return;
  for (TWinControl* child : FControls) child->DestroyHandle();
  DestroyBoundWindow();
}

void TWinControl::WindowDestroyed() { TDragSession::Forget(this); }

TWinControl* TWinControl::FromHandle(HWND Window) {
  TWindowTarget* target = TWindowTarget::FromHandle(Window);
  return target ? target->AsWinControl() : nullptr;
}

bool TWinControl::ShowHint() const {
  return FParentShowHint && FParent ? FParent->ShowHint() : FShowHint;
}

void TWinControl::SetShowHint(bool Value) {
  FShowHint = Value;
  FParentShowHint = false;
}

void TWinControl::BeginDrag(bool Immediate, int Threshold) {
  TDragSession::Begin(this, Immediate, Threshold);
}

void TWinControl::EndDrag(bool Drop) { TDragSession::End(this, Drop); }

bool TWinControl::Dragging() const { return TDragSession::IsSource(this); }

void TWinControl::Invalidate() {
  if (HandleAllocated())
    InvalidateRect(WindowHandle(), nullptr, (FControlStyle & csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
  if (HandleAllocated()) UpdateWindow(WindowHandle());
}

// Hooks run in the order they were added. Owner is just the key by which RemoveMessageHooks finds
// them again, so one owner's hooks are removed together.
void TWinControl::AddMessageHook(TObject* Owner, TMessageHook Hook) {
  FHooks.push_back({Owner, std::move(Hook)});
}

void TWinControl::RemoveMessageHooks(TObject* Owner) {
  FHooks.erase(std::remove_if(FHooks.begin(), FHooks.end(),
                              [Owner](const THookEntry& e) { return e.Owner == Owner; }),
               FHooks.end());
}

// Creates the window if needed. The message is sent through the window, so the hooks see it too.
LRESULT TWinControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return SendMessageA(Handle(), Msg, WParam, LParam);
}

bool TWinControl::RunHooks(TMessage& Message) {
  // A copy: a hook may add or remove hooks while it runs.
  const auto hooks = FHooks;
  for (const THookEntry& entry : hooks)
    if (entry.Hook(Message)) return true;
  return false;
}

LRESULT TWinControl::WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  TMessage message{Msg, WParam, LParam, 0};
  // A running drag takes the source's mouse before anything else sees it.
  if (TDragSession::HandleMessage(this, Msg, WParam, LParam)) return 0;
  if (!FHooks.empty() && RunHooks(message)) return message.Result;
  WndProc(message);
  return message.Result;
}

// Goes straight to WndProc, so a hook can call it without being entered again for the same
// message. Such a hook should then return true, or WndProc handles the message a second time.
LRESULT TWinControl::DefaultHandling(TMessage& Message) {
  WndProc(Message);
  return Message.Result;
}

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      WMEraseBkgnd(Message);
      return;
    case WM_PAINT:
      WMPaint(Message);
      return;
    case WM_WINDOWPOSCHANGED:
      DefaultHandler(Message);
      UpdateBoundsFromWindow();
      return;
    case WM_SETCURSOR:
      // Child windows pass this message up to their parent by default. The window comparison keeps
      // a parent from putting its own cursor over a child's.
      if (LOWORD(Message.LParam) == HTCLIENT && FCursor != crDefault &&
          reinterpret_cast<HWND>(Message.WParam) == WindowHandle()) {
        ::SetCursor(CursorHandle(FCursor));
        Message.Result = TRUE;
        return;
      }
      break;
    case WM_CONTEXTMENU:
      // When no menu was opened, the default handling passes the message on to the parent window,
      // whose menu can then open.
      if (DoContextPopup(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam))) return;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      HandleMouse(Message.Msg, Message.WParam, Message.LParam);
      // The default handling is still needed after the events: it turns a right button release
      // into WM_CONTEXTMENU, which opens the popup menu.
      DefaultHandler(Message);
      return;
    default:
      break;
  }
  DefaultHandler(Message);
}

void TWinControl::DefaultHandler(TMessage& Message) {
  Message.Result = DefWindowProcA(WindowHandle(), Message.Msg, Message.WParam, Message.LParam);
}

void TWinControl::HandleMouse(UINT Msg, WPARAM WParam, LPARAM LParam) {
  const int x = GET_X_LPARAM(LParam), y = GET_Y_LPARAM(LParam);
  TShiftState shift = ShiftStateFromKeys(WParam);
  switch (Msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      return;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      shift |= ssDouble;
      if (Msg == WM_LBUTTONDBLCLK && OnDblClick) OnDblClick(this);
      [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const TMouseButton button =
          (Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK)   ? TMouseButton::mbLeft
          : (Msg == WM_RBUTTONDOWN || Msg == WM_RBUTTONDBLCLK) ? TMouseButton::mbRight
                                                               : TMouseButton::mbMiddle;
      if (Msg == WM_LBUTTONDOWN && FDragMode == dmAutomatic && !IsDesigning()) {
        // The press starts the drag in place of the press events.
        BeginDrag(true);
        return;
      }
      if (button == TMouseButton::mbLeft && (FControlStyle & csCaptureMouse))
        SetCapture(WindowHandle());
      MouseDown(button, shift, x, y);
      return;
    }
    default: {
      const TMouseButton button = Msg == WM_LBUTTONUP   ? TMouseButton::mbLeft
                                  : Msg == WM_RBUTTONUP ? TMouseButton::mbRight
                                                        : TMouseButton::mbMiddle;
      if (button == TMouseButton::mbLeft && GetCapture() == WindowHandle()) {
        ReleaseCapture();
        const RECT client = ClientRect();
        if (x >= 0 && y >= 0 && x < client.right && y < client.bottom && OnClick) OnClick(this);
      }
      MouseUp(button, shift, x, y);
      return;
    }
  }
}

void TWinControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TWinControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TWinControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  RECT r = ClientRect();
  TOwnedBrush brush(CreateSolidBrush(ColorToRGB(FColor)));
  FillRect(reinterpret_cast<HDC>(Message.WParam), &r, brush.Get());
  // A nonzero result tells Windows that the background has been erased.
  Message.Result = 1;
}

void TWinControl::WMPaint(TMessage& Message) { DefaultHandler(Message); }

// Returns false without a menu, so that WndProc goes on to the default handling. The popup
// component is set before the menu opens, so it is known while the menu is up.
bool TWinControl::DoContextPopup(int ScreenX, int ScreenY) {
  if (!FPopupMenu) return false;
  if (ScreenX == -1 && ScreenY == -1) {
    // From the keyboard: the menu opens over the middle of the control.
    POINT p{ClientWidth() / 2, ClientHeight() / 2};
    ClientToScreen(WindowHandle(), &p);
    ScreenX = p.x;
    ScreenY = p.y;
  }
  FPopupMenu->SetPopupComponent(this);
  FPopupMenu->Popup(ScreenX, ScreenY);
  return true;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::WMPaint(TMessage& Message) {
  PAINTSTRUCT ps;
  // A paint that handles messages while it runs can meet a nested WM_PAINT;
  // the running paint gets its DC back once the nested one is over.
  HDC outer = FCanvas.Handle();
  HDC dc = BeginPaint(WindowHandle(), &ps);
  // The canvas lets go of the DC and the paint ends even when Paint fails.
  struct TPaintScope {
    HWND Window;
    PAINTSTRUCT* Ps;
    TCanvas& Canvas;
    HDC Outer;
    // Runs when WMPaint is left, also by an exception. The canvas gives up the DC before EndPaint,
    // after which the DC must not be used.
    ~TPaintScope() {
      Canvas.Detach();
      if (Outer) Canvas.Attach(Outer);
      EndPaint(Window, Ps);
    }
  } scope{WindowHandle(), &ps, FCanvas, outer};
  FCanvas.Attach(dc);
  Paint();
  Message.Result = 0;
}
