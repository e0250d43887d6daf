#include "pack/acFormTopmost.h"

#include "platform/Forms.h"

namespace {
bool HasTopmostStyle(HWND Window) {
  return (GetWindowLongPtrA(Window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}
}  // namespace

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
