#include "platform/acFormTopmost.h"

#include "platform/Forms.h"

namespace {
constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

bool HasTopmostStyle(HWND Window) {
  return (GetWindowLongPtrA(Window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}
}  // namespace

void SetWindowTopmost(HWND Window, bool Topmost) {
  SetWindowPos(Window, Topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
  if (Topmost || !HasTopmostStyle(Window)) return;
  // Wine keeps a window that has an owner (ours: the application window)
  // topmost on HWND_NOTOPMOST; without its owner for the moment the window
  // leaves the topmost windows as asked.
  HWND owner = GetWindow(Window, GW_OWNER);
  if (!owner) return;
  SetWindowLongPtrA(Window, GWLP_HWNDPARENT, 0);
  SetWindowPos(Window, HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
  SetWindowLongPtrA(Window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

TacFormTopmost::TacFormTopmost(TComponent* AOwner)
    : TComponent(AOwner), FForm(dynamic_cast<TForm*>(AOwner)) {
  if (!FForm) return;
  // A border change re-makes the frame in place; a window created anew (its
  // WM_CREATE) starts from the form's style. Either way the user's choice,
  // once made, is applied again.
  FForm->AddFrameChangedListener(this, [this](TObject*) { ApplyRecordedState(); });
  FForm->AddMessageHook(this, [this](TMessage& Message) {
    if (Message.Msg == WM_CREATE) {
      Message.Result = FForm->DefaultHandling(Message);
      ApplyRecordedState();
      return true;
    }
    return false;
  });
}

TacFormTopmost::~TacFormTopmost() {
  // While the form itself is being destroyed its listener lists go with it.
  if (FForm && !(FForm->ComponentState() & csDestroying)) {
    FForm->RemoveFrameChangedListeners(this);
    FForm->RemoveMessageHooks(this);
  }
}

HWND TacFormTopmost::FormWindow() const {
  return FForm && FForm->HandleAllocated() ? FForm->Handle() : nullptr;
}

bool TacFormTopmost::Topmost() const {
  HWND window = FormWindow();
  return window ? HasTopmostStyle(window) : FTopmost;
}

void TacFormTopmost::SetTopmost(bool Value) {
  FTopmost = Value;
  FRecorded = true;
  HWND window = FormWindow();
  if (!window || Topmost() == Value) return;
  SetWindowTopmost(window, Value);
  if (OnTopmostChanged) OnTopmostChanged(this, Value);
}

void TacFormTopmost::ApplyRecordedState() {
  if (FRecorded) SetTopmost(FTopmost);
}
