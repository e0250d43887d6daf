#include "placement/WinPlace.h"

#include <algorithm>

#include "placement/PlacementText.h"
#include "platform/Forms.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"

namespace {
// Save and restore use the owner's window without further tests, so an
// owner without one is refused before the store exists.
TForm* OwnerForm(TComponent* AOwner) {
  auto* form = dynamic_cast<TForm*>(AOwner);
  if (!form) throw Exception("TWinPlace: the owner must be a form");
  return form;
}

LONG Width(const RECT& R) { return static_cast<LONG>(std::int64_t{R.right} - R.left); }
LONG Height(const RECT& R) { return static_cast<LONG>(std::int64_t{R.bottom} - R.top); }

// Where a window of that size goes in the work area: as near to where it was
// as fits, its top-left corner inside.
LONG FitInto(LONG At, LONG Size, LONG From, LONG To) {
  return std::max(From, std::min(At, static_cast<LONG>(std::int64_t{To} - Size)));
}

// The platform brings back a window that a placement puts off every screen,
// but numbers beyond its own coordinate range (Wine's, for one) can still
// leave the window on no monitor at all. Such a window goes into the nearest
// work area, with the stored size when the window could take it, else with
// the size it had before the restore (at start, the form's own). Applied is
// what was handed to the platform; only its normal rectangle changes.
void KeepOnAMonitor(const TWindowPlacementCalls& Calls, HWND Window, WINDOWPLACEMENT Applied,
                    const RECT& Before) {
  WINDOWPLACEMENT now{};
  now.length = sizeof(now);
  if (!Calls.Get(Window, &now)) return;
  const RECT& normal = now.rcNormalPosition;
  if (MonitorFromRect(&normal, MONITOR_DEFAULTTONULL)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoA(MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& stored = Applied.rcNormalPosition;
  const bool storedSize = std::int64_t{stored.right} - stored.left == Width(normal) &&
                          std::int64_t{stored.bottom} - stored.top == Height(normal);
  const LONG width = storedSize ? Width(normal) : Width(Before);
  const LONG height = storedSize ? Height(normal) : Height(Before);
  const RECT& work = monitor.rcWork;
  const LONG left = FitInto(normal.left, width, work.left, work.right);
  const LONG top = FitInto(normal.top, height, work.top, work.bottom);
  Applied.rcNormalPosition = RECT{left, top, left + width, top + height};
  Calls.Set(Window, &Applied);
}
}  // namespace

TWinPlace::TWinPlace(TComponent* AOwner)
    : TComponent(OwnerForm(AOwner)),
      FForm(static_cast<TForm*>(AOwner)),
      FIniFileName("WinPlace.INI"),
      FIdentifier(AOwner->Name()),
      FDelimiter(" ") {
  if (!IsDesigning() && Application) FSection = Application->ExeName();
}

void TWinPlace::SavePlacement() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!FCalls.Get(FForm->Handle(), &placement))
    throw EAbort("TWinPlace: Unable to retrieve window placement");
  // A minimised program shows as its hidden application window minimised,
  // while the main form itself still reports the normal state.
  if (placement.showCmd == SW_SHOWNORMAL && Application && Application->MainForm() == FForm &&
      IsIconic(Application->Handle()))
    placement.showCmd = SW_SHOWMINIMIZED;
  TRegIniFile ini(FIniFileName);
  ini.WriteString(FSection, FIdentifier,
                  FormatPlacementText(PlacementNumbersOf(placement), FDelimiter));
}

void TWinPlace::RestorePlacement() {
  TRegIniFile ini(FIniFileName);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  SetPlacementNumbers(placement,
                      ParsePlacementText(ini.ReadString(FSection, FIdentifier, ""), FDelimiter));
  if (placement.rcNormalPosition.right <= placement.rcNormalPosition.left) return;
  const HWND window = FForm->Handle();
  WINDOWPLACEMENT before{};
  before.length = sizeof(before);
  if (!FCalls.Get(window, &before)) GetWindowRect(window, &before.rcNormalPosition);
  FCalls.Set(window, &placement);
  KeepOnAMonitor(FCalls, window, placement, before.rcNormalPosition);
}

std::int32_t TWinPlace::NextNumber(std::string& Text, std::int32_t Default) const {
  return TakeNumber(Text, Default, FDelimiter);
}

std::string TWinPlace::AppendNumber(const std::string& Text, std::int32_t Number) const {
  return AppendNumberText(Text, Number, FDelimiter);
}
