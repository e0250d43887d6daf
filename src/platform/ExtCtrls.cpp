/*
 * Turns WM_TIMER messages of a hidden message-only window into OnTimer calls. Changes to the
 * settings go through UpdateTimer, and ticks arrive while the thread handles messages.
 */
#include "platform/ExtCtrls.h"

#include "platform/SysUtils.h"

namespace {
constexpr UINT_PTR kTimerId = 1;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  // A message-only window receives the ticks.
  CreateBoundWindow("TTimerWindow", 0, 0, 0, 0, 0, 0, HWND_MESSAGE);
}

TTimer::~TTimer() {
  if (WindowHandle()) KillTimer(WindowHandle(), kTimerId);
  DestroyBoundWindow();
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  FOnTimer = std::move(Value);
  UpdateTimer();
}

// Stops the timer and starts it afresh, so a change begins a new full interval. An interval of 0
// or an empty handler leaves it stopped, though Enabled stays true.
void TTimer::UpdateTimer() {
  KillTimer(WindowHandle(), kTimerId);
  if (FEnabled && FInterval != 0 && FOnTimer) {
    if (!SetTimer(WindowHandle(), kTimerId, FInterval, nullptr))
      throw EOutOfResources("Not enough timers available");
  }
}

LRESULT TTimer::WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_TIMER && WParam == kTimerId) {
    if (FOnTimer) FOnTimer(this);
    return 0;
  }
  return TWindowTarget::WindowProc(Msg, WParam, LParam);
}
