#include "placement/WinPlace.h"

#include "placement/PlacementText.h"
#include "platform/Forms.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"

TGetWindowPlacementFunction WinPlaceGetWindowPlacement = GetWindowPlacement;
TSetWindowPlacementFunction WinPlaceSetWindowPlacement = SetWindowPlacement;

namespace {
// Save and restore use the owner's window without further tests, so an
// owner without one is refused before the store exists.
TForm* OwnerForm(TComponent* AOwner) {
  auto* form = dynamic_cast<TForm*>(AOwner);
  if (!form) throw Exception("TWinPlace: the owner must be a form");
  return form;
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
  if (!WinPlaceGetWindowPlacement(FForm->Handle(), &placement))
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
  if (placement.rcNormalPosition.right > placement.rcNormalPosition.left)
    WinPlaceSetWindowPlacement(FForm->Handle(), &placement);
}

std::int32_t TWinPlace::NextNumber(std::string& Text, std::int32_t Default) const {
  return TakeNumber(Text, Default, FDelimiter);
}

std::string TWinPlace::AppendNumber(const std::string& Text, std::int32_t Number) const {
  return AppendNumberText(Text, Number, FDelimiter);
}
