#include "platform/TickCount.h"

#include "platform/TestPoints.h"

#include <utility>

namespace {
struct TClock {
  TTickSource Source;
  TTickWait Wait;
};
TClock& Clock() {
  static TClock clock;
  return clock;
}
}  // namespace

DWORD TickCount() {
  const TClock& clock = Clock();
  return clock.Source ? clock.Source() : ::GetTickCount();
}

void WaitTicks(DWORD Milliseconds, bool WakeOnMessage) {
  const TClock& clock = Clock();
  if (clock.Source) {
    if (clock.Wait) clock.Wait(Milliseconds);
    return;
  }
  if (WakeOnMessage)
    MsgWaitForMultipleObjectsEx(0, nullptr, Milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  else
    Sleep(Milliseconds);
}

void SetTickSource(TTickSource Source, TTickWait Wait) {
  Clock().Source = std::move(Source);
  Clock().Wait = std::move(Wait);
}
