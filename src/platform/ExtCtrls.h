#pragma once
// Timers: OnTimer every Interval milliseconds while Enabled.
#include "platform/Classes.h"
#include "platform/Window.h"

class TTimer : public TComponent, protected TWindowTarget {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  // Raises EOutOfResources "Not enough timers available" when the system has none left.
  void SetEnabled(bool Value);
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned Value);
  void SetOnTimer(TNotifyEvent Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }

 protected:
  LRESULT WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  void UpdateTimer();

  bool FEnabled = true;
  unsigned FInterval = 1000;
  TNotifyEvent FOnTimer;
};
