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

std::int64_t Width(const RECT& R) { return std::int64_t{R.right} - R.left; }
std::int64_t Height(const RECT& R) { return std::int64_t{R.bottom} - R.top; }

// The platform keeps window coordinates within 16 bits; it cuts larger ones
// off (Wine at +-32768), which can leave a window of no usable size, or on no
// monitor, for a moment or for good.
constexpr std::int64_t kLowestCoordinate = -32768, kHighestCoordinate = 32767;

bool WithinCoordinates(const RECT& R) {
  for (const LONG c : {R.left, R.top, R.right, R.bottom})
    if (c < kLowestCoordinate || c > kHighestCoordinate) return false;
  return true;
}

LONG ClampCoordinate(std::int64_t C) {
  return static_cast<LONG>(std::clamp(C, kLowestCoordinate, kHighestCoordinate));
}

// Where a window of that size goes in a work area: as near to where it was
// as fits, its top-left corner inside.
LONG FitInto(std::int64_t At, std::int64_t Size, LONG From, LONG To) {
  return static_cast<LONG>(std::max<std::int64_t>(From, std::min<std::int64_t>(At, To - Size)));
}

// A rectangle of Size's size in the work area nearest to Where, as close to
// Where as fits. False when there is no monitor to ask.
bool IntoNearestWorkArea(const RECT& Where, const RECT& Size, RECT& Placed) {
  const std::int64_t w = Width(Size), h = Height(Size);
  const POINT centre{ClampCoordinate((std::int64_t{Where.left} + Where.right) / 2),
                     ClampCoordinate((std::int64_t{Where.top} + Where.bottom) / 2)};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoA(MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST), &monitor)) return false;
  const RECT& work = monitor.rcWork;
  const LONG left = FitInto(Where.left, w, work.left, work.right);
  const LONG top = FitInto(Where.top, h, work.top, work.bottom);
  Placed = RECT{left, top, static_cast<LONG>(left + w), static_cast<LONG>(top + h)};
  return true;
}

// Whether the window accepts that size: within the limits that the system
// asks it for whenever it is sized.
bool TakesSize(HWND Window, std::int64_t W, std::int64_t H) {
  MINMAXINFO limits{};
  limits.ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  limits.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  limits.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendMessageA(Window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  return W >= limits.ptMinTrackSize.x && W <= limits.ptMaxTrackSize.x &&
         H >= limits.ptMinTrackSize.y && H <= limits.ptMaxTrackSize.y;
}

// A normal rectangle beyond the platform's coordinates never reaches it: it
// goes into the nearest work area first, whatever the show state, with the
// stored size where the window takes it, else with the size the window had
// before the restore (at start, the form's own). Every rectangle within the
// coordinates is left as it is, on the screen, partly on it, or off it.
void BringWithinCoordinates(HWND Window, RECT& Normal, const RECT& Before) {
  if (WithinCoordinates(Normal)) return;
  const bool stored = TakesSize(Window, Width(Normal), Height(Normal));
  IntoNearestWorkArea(Normal, stored ? Normal : Before, Normal);
}

// The platform brings back a window that a placement within its coordinates
// puts off every screen; should one still lie on no monitor after the
// restore, it goes into the nearest work area as above, with the size it
// took when that is the one applied, else with the size it had before.
// Applied is what was handed to the platform; only its normal rectangle changes.
void KeepOnAMonitor(const TWindowPlacementCalls& Calls, HWND Window, WINDOWPLACEMENT Applied,
                    const RECT& Before) {
  WINDOWPLACEMENT now{};
  now.length = sizeof(now);
  if (!Calls.Get(Window, &now)) return;
  const RECT& normal = now.rcNormalPosition;
  if (MonitorFromRect(&normal, MONITOR_DEFAULTTONULL)) return;
  const RECT& applied = Applied.rcNormalPosition;
  const bool appliedSize = Width(applied) == Width(normal) && Height(applied) == Height(normal);
  if (!IntoNearestWorkArea(normal, appliedSize ? normal : Before, Applied.rcNormalPosition)) return;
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
  BringWithinCoordinates(window, placement.rcNormalPosition, before.rcNormalPosition);
  FCalls.Set(window, &placement);
  KeepOnAMonitor(FCalls, window, placement, before.rcNormalPosition);
}

std::int32_t TWinPlace::NextNumber(std::string& Text, std::int32_t Default) const {
  return TakeNumber(Text, Default, FDelimiter);
}

std::string TWinPlace::AppendNumber(const std::string& Text, std::int32_t Number) const {
  return AppendNumberText(Text, Number, FDelimiter);
}
