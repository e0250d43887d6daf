#include "platform/ColorDialog.h"

#include <commdlg.h>

#include "platform/Forms.h"

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {
  FCustomColors.fill(RGB(255, 255, 255));
}

bool TColorDialog::Execute() {
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  // Owned by the active window (the form the command came from), so that it
  // is disabled while the dialog is open.
  HWND owner = GetActiveWindow();
  if (!owner && Application) owner = Application->Handle();
  cc.hwndOwner = owner;
  cc.rgbResult = ColorToRGB(FColor);
  cc.lpCustColors = FCustomColors.data();
  cc.Flags = CC_RGBINIT;
  if (!ChooseColorA(&cc)) return false;
  FColor = static_cast<TColor>(cc.rgbResult & 0xFFFFFF);
  return true;
}
