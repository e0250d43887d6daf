/*
 * Places push buttons in a window's caption and runs them from the form's non-client messages.
 * Attach finds or makes the form's host in the Hosts map and adds a slot to it; Detach takes the
 * slot out and deletes the host with its last button. A press passes through Hook as hit test,
 * button down, captured mouse moves and button up, with FTracking naming the pressed button in
 * between. Button rectangles are worked out from the window's present style and size at each call,
 * in window coordinates, so mouse and tool tip points have to be converted.
 */
#include "pack/CaptionButtons.h"

#include <windowsx.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/LateImports.h"

// The buttons of one form. It hooks the form's messages once for all of
// them, so that each button is drawn after the one frame paint.
class TCaptionButtonHost : public TObject {
 public:
  explicit TCaptionButtonHost(TForm* Form);

  void Add(TCaptionButton* Button);
  void Remove(TCaptionButton* Button, bool FormAlive);
  bool Empty() const { return FSlots.empty(); }
  void Release(bool FormAlive);

  void DrawButton(TCaptionButton* Button);
  void RedrawFrame();
  void UpdateTips();

 private:
  struct TSlot {
    TCaptionButton* Button;
    // Stays the same for the slot's whole life, since the tool tip and the system menu both find
    // their entry by it.
    UINT Id;  // tool id and system-menu command (low four bits clear)
    bool TipAdded;
  };

  bool Hook(TMessage& Message);
  TSlot* SlotAt(POINT WindowPoint);
  POINT WindowPointFromScreen(LPARAM LParam) const;
  POINT WindowPointFromClient(LPARAM LParam) const;
  POINT ClientOffset() const;
  void DrawAll();
  void Draw(HDC DC, TCaptionButton* Button);
  void RemoveTip(TSlot& Slot);
  void UpdateSystemMenu();
  void RelayToTip(POINT WindowPoint);
  bool TipsWanted() const;

  TForm* FForm;
  std::vector<TSlot> FSlots;
  // The button that holds the mouse capture, null between presses. The mouse cases of Hook do
  // nothing with client messages while it is null.
  TCaptionButton* FTracking = nullptr;
  TOwnedWindow FTip;
  // Grows by 0x10 for each button added, giving 0x1000, 0x1010, 0x1020. Windows uses the low four
  // bits of a WM_SYSCOMMAND code itself, so ids that differ only there could not be told apart.
  UINT FNextId = 0x1000;
};

namespace {
// One host per form that has buttons. Attach fills the entry and Detach erases it, so a form's
// address must not stay here once its last button is gone.
std::map<TForm*, TCaptionButtonHost*>& Hosts() {
  static std::map<TForm*, TCaptionButtonHost*> hosts;
  return hosts;
}

// A DC of the whole window, caption included.
class TWholeWindowDC {
 public:
  explicit TWholeWindowDC(HWND Window) : FWindow(Window), FDC(GetWindowDC(Window)) {}
  // A copy would release the same DC a second time.
  TWholeWindowDC(const TWholeWindowDC&) = delete;
  TWholeWindowDC& operator=(const TWholeWindowDC&) = delete;
  ~TWholeWindowDC() {
    if (FDC) ReleaseDC(FWindow, FDC);
  }
  HDC Get() const { return FDC; }

 private:
  HWND FWindow;
  HDC FDC;
};
}  // namespace

// Rect is cleared first, so the early exits leave it empty. Example for a sizable window 300 wide
// with minimise box, frame 4 by 4 and button size 18 by 18: right is 300 - 4 - 2 = 294, less 18
// and 32 gives 244, so slot 0 spans 228 to 244 across and 6 to 20 down. Slot 1 lies 18 further
// left, 210 to 226.
bool CaptionButtonSlot(HWND Window, int Order, RECT& Rect) {
  Rect = RECT{};
  if (!Window || !IsWindow(Window)) return false;
  const LONG_PTR style = GetWindowLongPtrA(Window, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrA(Window, GWL_EXSTYLE);
  // WS_CAPTION is two style bits together, so both must be present; a window with just a border
  // has one of them.
  if ((style & WS_CAPTION) != WS_CAPTION || Order < 0) return false;
  RECT window;
  if (!GetWindowRect(Window, &window)) return false;
  const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
  const bool sizing = (style & WS_THICKFRAME) != 0;
  const int frameX = GetSystemMetrics(sizing ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
  const int frameY = GetSystemMetrics(sizing ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME);
  const int buttonWidth = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
  const int buttonHeight = GetSystemMetrics(tool ? SM_CYSMSIZE : SM_CYSIZE);
  // Right of the slot: left of the close button (and of minimise and maximise
  // where the frame has them), two pixels apart as the caption's own buttons.
  int right = (window.right - window.left) - frameX - 2;
  if (style & WS_SYSMENU) {
    right -= buttonWidth;
    // Either box reserves room for both, because Windows draws the pair, one of them greyed, as
    // soon as one is asked for. Tool windows have neither.
    if (!tool && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) right -= 2 * (buttonWidth - 2);
  }
  right -= Order * buttonWidth;
  Rect.right = right;
  Rect.left = right - (buttonWidth - 2);
  Rect.top = frameY + 2;
  Rect.bottom = Rect.top + buttonHeight - 4;
  // A window too narrow for the slot has no room for the button.
  return Rect.left > frameX && Rect.bottom > Rect.top;
}

void DrawCaptionButtonFrame(HDC DC, const RECT& Rect, bool Pressed) {
  RECT r = Rect;
  DrawFrameControl(DC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (Pressed ? DFCS_PUSHED : 0));
}

// The host itself is the key for hook and listener, and Release removes both by that key.
TCaptionButtonHost::TCaptionButtonHost(TForm* Form) : FForm(Form) {
  FForm->AddMessageHook(this, [this](TMessage& Message) { return Hook(Message); });
  FForm->AddFrameChangedListener(this, [this](TObject*) {
    UpdateTips();
    RedrawFrame();
  });
}

void TCaptionButtonHost::Add(TCaptionButton* Button) {
  FSlots.push_back({Button, FNextId, false});
  FNextId += 0x10;
  UpdateTips();
  RedrawFrame();
}

// With FormAlive false only the host's own list changes; no call reaches the form or its window.
void TCaptionButtonHost::Remove(TCaptionButton* Button, bool FormAlive) {
  if (FTracking == Button) {
    // Cleared before the capture is let go, because ReleaseCapture sends WM_CAPTURECHANGED at once
    // and Hook would otherwise draw the button that is leaving.
    FTracking = nullptr;
    if (FormAlive && FForm->HandleAllocated() && GetCapture() == FForm->Handle()) ReleaseCapture();
  }
  auto slot = std::find_if(FSlots.begin(), FSlots.end(),
                           [Button](const TSlot& s) { return s.Button == Button; });
  if (slot != FSlots.end()) {
    if (FormAlive) {
      // Tip and menu entry are found by the slot's id, so both go before the slot is erased.
      RemoveTip(*slot);
      if (FForm->HandleAllocated())
        DeleteMenu(GetSystemMenu(FForm->Handle(), FALSE), slot->Id, MF_BYCOMMAND);
    }
    FSlots.erase(slot);
  }
  if (FormAlive) RedrawFrame();
}

void TCaptionButtonHost::Release(bool FormAlive) {
  if (FormAlive) {
    FForm->RemoveMessageHooks(this);
    FForm->RemoveFrameChangedListeners(this);
  } else {
    // The tool tip went with the form's window, which owned it.
    FTip.Release();
  }
}

// Hidden buttons are skipped. The pointer leads into FSlots and holds until a slot is added or
// removed.
TCaptionButtonHost::TSlot* TCaptionButtonHost::SlotAt(POINT WindowPoint) {
  for (TSlot& slot : FSlots) {
    if (!slot.Button->Shown()) continue;
    const RECT r = slot.Button->BoundsRect();
    if (PtInRect(&r, WindowPoint)) return &slot;
  }
  return nullptr;
}

// Distance from the window's corner to its client area. With the window at (100, 50) and the
// client origin at screen (104, 73) it is (4, 23): add it to a client point for a window point,
// subtract it for the way back.
POINT TCaptionButtonHost::ClientOffset() const {
  POINT origin{0, 0};
  HWND window = FForm->Handle();
  ClientToScreen(window, &origin);
  RECT r;
  GetWindowRect(window, &r);
  return POINT{origin.x - r.left, origin.y - r.top};
}

POINT TCaptionButtonHost::WindowPointFromScreen(LPARAM LParam) const {
  RECT r;
  GetWindowRect(FForm->Handle(), &r);
  // The signed macros matter here: on a monitor left of or above the primary one, screen
  // coordinates are negative.
  return POINT{GET_X_LPARAM(LParam) - r.left, GET_Y_LPARAM(LParam) - r.top};
}

POINT TCaptionButtonHost::WindowPointFromClient(LPARAM LParam) const {
  const POINT offset = ClientOffset();
  return POINT{GET_X_LPARAM(LParam) + offset.x, GET_Y_LPARAM(LParam) + offset.y};
}

void TCaptionButtonHost::Draw(HDC DC, TCaptionButton* Button) {
  if (!Button->Shown()) return;
  const RECT r = Button->BoundsRect();
  DrawCaptionButtonFrame(DC, r, Button->Pressed());
  if (Button->OnDrawGlyph) {
    // The same DC serves the other buttons too, so the clip region and whatever the glyph handler
    // selects are undone afterwards. The clip keeps the glyph one pixel inside the face.
    const int saved = SaveDC(DC);
    IntersectClipRect(DC, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    Button->OnDrawGlyph(DC, r, Button->Pressed());
    RestoreDC(DC, saved);
  }
}

// Paints at once, outside any paint message, so that a press shows without redrawing the whole
// frame.
void TCaptionButtonHost::DrawButton(TCaptionButton* Button) {
  if (!FForm->HandleAllocated()) return;
  TWholeWindowDC dc(FForm->Handle());
  if (dc.Get()) Draw(dc.Get(), Button);
}

void TCaptionButtonHost::DrawAll() {
  if (!FForm->HandleAllocated()) return;
  TWholeWindowDC dc(FForm->Handle());
  if (!dc.Get()) return;
  for (const TSlot& slot : FSlots) Draw(dc.Get(), slot.Button);
}

// Only marks the frame as invalid. The buttons come back when the resulting WM_NCPAINT reaches
// Hook, so several calls in a row can end in one paint.
void TCaptionButtonHost::RedrawFrame() {
  if (!FForm->HandleAllocated()) return;
  RedrawWindow(FForm->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TCaptionButtonHost::RemoveTip(TSlot& Slot) {
  if (!Slot.TipAdded || !FTip) return;
  TOOLINFOA info{};
  // The structure size without its last field; comctl32 before version 6 refuses the longer one.
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = FForm->Handle();
  info.uId = Slot.Id;
  SendMessageA(FTip.Get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  Slot.TipAdded = false;
}

bool TCaptionButtonHost::TipsWanted() const {
  return std::any_of(FSlots.begin(), FSlots.end(),
                     [](const TSlot& s) { return s.Button->Shown() && !s.Button->Hint().empty(); });
}

// Brings the tool tip in line with the slots: a hidden button or an empty hint loses its tool, the
// others are added or updated. It does nothing until RelayToTip has made the tip window, which
// then calls it to register the slots that exist by then.
void TCaptionButtonHost::UpdateTips() {
  if (!FTip || !FForm->HandleAllocated()) return;
  HWND window = FForm->Handle();
  const POINT offset = ClientOffset();
  for (TSlot& slot : FSlots) {
    TCaptionButton* button = slot.Button;
    if (!button->Shown() || button->Hint().empty()) {
      RemoveTip(slot);
      continue;
    }
    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = window;
    info.uId = slot.Id;
    info.rect = button->BoundsRect();
    // Tools are kept in client coordinates. With a client offset of (4, 23), a button top at
    // window y 6 becomes -17.
    OffsetRect(&info.rect, -offset.x, -offset.y);
    info.lpszText = const_cast<char*>(button->Hint().c_str());
    if (slot.TipAdded) {
      SendMessageA(FTip.Get(), TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
      SendMessageA(FTip.Get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
    } else {
      // A refused tool stays marked as not added, so the next update tries again.
      slot.TipAdded =
          SendMessageA(FTip.Get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
    }
  }
}

// The tool tip only sees what it is shown: the caption's mouse moves, given
// in client coordinates as it expects them (negative over the caption). It is
// made at the first of them, so that comctl32 is loaded only when a hint may
// be shown.
void TCaptionButtonHost::RelayToTip(POINT WindowPoint) {
  if (!FTip && TipsWanted()) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    if (LateInitCommonControlsEx(&controls))
      FTip.Reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                 WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FForm->Handle(),
                                 nullptr, GetModuleHandleA(nullptr), nullptr));
    UpdateTips();
  }
  if (!FTip) return;
  const POINT offset = ClientOffset();
  MSG msg{};
  msg.hwnd = FForm->Handle();
  msg.message = WM_MOUSEMOVE;
  // Each coordinate is cut to a signed 16-bit half, which keeps negative values over the caption
  // intact when the control unpacks them.
  msg.lParam = MAKELPARAM(static_cast<short>(WindowPoint.x - offset.x),
                          static_cast<short>(WindowPoint.y - offset.y));
  GetCursorPos(&msg.pt);
  msg.time = GetMessageTime();
  SendMessageA(FTip.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

// Runs each time the system menu opens, so changes of hint, visibility or ApplyToMenu need no menu
// work of their own. Each entry is changed, added or deleted according to whether it is wanted and
// already there.
void TCaptionButtonHost::UpdateSystemMenu() {
  HMENU menu = GetSystemMenu(FForm->Handle(), FALSE);
  if (!menu) return;
  for (const TSlot& slot : FSlots) {
    // GetMenuState answers -1 for an id the menu does not hold.
    const bool present = GetMenuState(menu, slot.Id, MF_BYCOMMAND) != static_cast<UINT>(-1);
    const bool wanted = slot.Button->ApplyToMenu() && slot.Button->Shown();
    if (wanted && present)
      ModifyMenuA(menu, slot.Id, MF_BYCOMMAND | MF_STRING, slot.Id, slot.Button->Hint().c_str());
    else if (wanted)
      AppendMenuA(menu, MF_STRING, slot.Id, slot.Button->Hint().c_str());
    else if (present)
      DeleteMenu(menu, slot.Id, MF_BYCOMMAND);
  }
}

// True means the message is dealt with and Message.Result stands; false lets it go on to the
// form's normal handling.
bool TCaptionButtonHost::Hook(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT:
      // The frame paints first; the buttons go over its caption.
      FForm->DefaultHandling(Message);
      DrawAll();
      return true;
    case WM_NCHITTEST: {
      if (!SlotAt(WindowPointFromScreen(Message.LParam))) return false;
      // Windows passes this code back as WParam of the button messages that follow, which is how
      // the next case knows them.
      Message.Result = HTCAPTIONBUTTON;
      return true;
    }
    case WM_NCLBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and has to count as a press as
    // well.
    case WM_NCLBUTTONDBLCLK: {
      if (Message.WParam != static_cast<WPARAM>(HTCAPTIONBUTTON)) return false;
      if (TSlot* slot = SlotAt(WindowPointFromScreen(Message.LParam))) {
        FTracking = slot->Button;
        FTracking->FPressed = true;
        // With the capture set, moves and the release come as client messages even outside the
        // window, hence WindowPointFromClient in the cases below.
        SetCapture(FForm->Handle());
        DrawButton(FTracking);
      }
      Message.Result = 0;
      return true;
    }
    case WM_NCMOUSEMOVE:
      RelayToTip(WindowPointFromScreen(Message.LParam));
      return false;
    case WM_MOUSEMOVE: {
      if (!FTracking) return false;
      const RECT r = FTracking->BoundsRect();
      const bool inside = PtInRect(&r, WindowPointFromClient(Message.LParam)) != 0;
      // Drawn only when the mouse crosses the edge: the button rises when dragged off and sinks
      // again on return, as long as it is held.
      if (inside != FTracking->FPressed) {
        FTracking->FPressed = inside;
        DrawButton(FTracking);
      }
      Message.Result = 0;
      return true;
    }
    case WM_LBUTTONUP: {
      if (!FTracking) return false;
      TCaptionButton* button = FTracking;
      const RECT r = button->BoundsRect();
      const bool inside = PtInRect(&r, WindowPointFromClient(Message.LParam)) != 0;
      // Must be null before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise be taken for a
      // cancelled press.
      FTracking = nullptr;
      button->FPressed = false;
      ReleaseCapture();
      DrawButton(button);
      Message.Result = 0;
      // The handler comes last, after the state is reset, and nothing of the host is read after
      // it. A release outside the button is no click.
      if (inside && button->OnClick) button->OnClick();
      return true;
    }
    case WM_CAPTURECHANGED:
      if (FTracking) {
        // Another window took the mouse: the press is cancelled.
        TCaptionButton* button = FTracking;
        FTracking = nullptr;
        button->FPressed = false;
        DrawButton(button);
      }
      return false;
    case WM_INITMENUPOPUP:
      // The high word is set for the window's system menu and zero for other menus.
      if (HIWORD(Message.LParam)) UpdateSystemMenu();
      return false;
    case WM_SYSCOMMAND: {
      // Masks the four bits that Windows keeps for itself; the slot ids have them clear.
      const UINT command = static_cast<UINT>(Message.WParam & 0xFFF0);
      for (const TSlot& slot : FSlots) {
        if (slot.Id != command) continue;
        Message.Result = 0;
        if (slot.Button->OnClick) slot.Button->OnClick();
        return true;
      }
      return false;
    }
    case WM_DESTROY:
      // The tool tip is owned by this window and goes with it.
      FTip.Release();
      // Lets the tools be added afresh to a new tip if the form's window is created again.
      for (TSlot& slot : FSlots) slot.TipAdded = false;
      FTracking = nullptr;
      return false;
    default:
      return false;
  }
}

TCaptionButton::~TCaptionButton() { Detach(false); }

// A button sits on one form at a time: it leaves the old form first, and attaching to the same
// form again changes nothing.
void TCaptionButton::Attach(TForm* Form) {
  if (Form == FForm) return;
  Detach();
  if (!Form) return;
  TCaptionButtonHost*& host = Hosts()[Form];
  if (!host) host = new TCaptionButtonHost(Form);
  // Set before Add, which asks Shown for the button, and Shown needs the form.
  FForm = Form;
  FHost = host;
  host->Add(this);
}

void TCaptionButton::Detach(bool FormAlive) {
  if (!FHost) return;
  TCaptionButtonHost* host = FHost;
  FHost = nullptr;
  host->Remove(this, FormAlive);
  if (host->Empty()) {
    host->Release(FormAlive);
    Hosts().erase(FForm);
    delete host;
  }
  // Cleared last, because the map entry above is erased by this pointer.
  FForm = nullptr;
  FPressed = false;
}

// Asks the window anew each time, so a lost caption or a window grown too narrow hides the button
// without any notice to it.
bool TCaptionButton::Shown() const {
  if (!FVisible || !FForm || !FForm->HandleAllocated()) return false;
  RECT r;
  return CaptionButtonSlot(FForm->Handle(), FBtnOrder, r);
}

RECT TCaptionButton::BoundsRect() const {
  RECT r{};
  if (FVisible && FForm && FForm->HandleAllocated())
    CaptionButtonSlot(FForm->Handle(), FBtnOrder, r);
  return r;
}

void TCaptionButton::SetBtnOrder(int Value) {
  if (Value == FBtnOrder) return;
  FBtnOrder = Value;
  if (FHost) {
    FHost->UpdateTips();
    FHost->RedrawFrame();
  }
}

void TCaptionButton::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  FHint = Value;
  // The frame needs no redraw, as the hint appears in the tip and the menu, and the menu reads it
  // when it opens.
  if (FHost) FHost->UpdateTips();
}

void TCaptionButton::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (FHost) {
    FHost->UpdateTips();
    FHost->RedrawFrame();
  }
}

void TCaptionButton::Refresh() {
  if (FHost) FHost->DrawButton(this);
}
