#pragma once
// The single-instance guard. When it has finished loading (before its form's
// OnCreate) it takes a named mutex, "TacOnlyOne" followed by the application
// title. The first copy records its hidden application window under
// HKEY_CLASSES_ROOT\TacOnlyOne, a REG_DWORD named after the title. A later
// copy brings the recorded window forward and tells its own application not
// to show the main form and to end.
#include <string>

#include "platform/Classes.h"
#include "platform/Handles.h"

class TacOnlyOne : public TComponent {
 public:
  explicit TacOnlyOne(TComponent* AOwner);

  // A later copy ends without showing its main form.
  bool CloseSecond() const { return FCloseSecond; }
  void SetCloseSecond(bool Value) { FCloseSecond = Value; }
  // A later copy brings the first copy's window forward.
  bool SwitchToPrevious() const { return FSwitchToPrevious; }
  void SetSwitchToPrevious(bool Value) { FSwitchToPrevious = Value; }

  // Raised in a later copy once it knows that another copy runs.
  TNotifyEvent OnAlreadyExist;

  // Whether this copy found another one running.
  bool AlreadyExists() const { return FAlreadyExists; }

  void Loaded() override;

  // The key and the mutex name prefix.
  static constexpr const char* RecordKey = "TacOnlyOne";
  // Whether Window is the application window of another running copy of
  // this program: of class "TApplication", in another process, whose
  // executable is the same file as ours. The record may be stale or written
  // by anyone, so nothing else is brought forward.
  static bool IsPreviousCopyWindow(HWND Window);

 private:
  void Guard();
  void RecordWindow(const std::string& Title);
  HWND RecordedWindow(const std::string& Title);
  void SwitchToWindow(HWND Window);

  bool FCloseSecond = true;
  bool FSwitchToPrevious = true;
  bool FAlreadyExists = false;
  TOwnedKernelHandle FMutex;
};
