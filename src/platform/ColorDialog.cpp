#include "platform/ColorDialog.h"

#include "platform/Forms.h"
#include "platform/LateImports.h"

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {
  FCustomColors.fill(RGB(255, 255, 255));
}

bool TColorDialog::Execute() {
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  // Owned by the form the dialog belongs to (else the active window), so
  // that the form takes no input while the dialog is open.
  HWND owner = nullptr;
  if (auto* form = dynamic_cast<TForm*>(Owner()); form && form->HandleAllocated())
    owner = form->Handle();
  if (!owner) owner = GetActiveWindow();
  if (!owner && Application) owner = Application->Handle();
  cc.hwndOwner = owner;
  cc.rgbResult = ColorToRGB(FColor);
  cc.lpCustColors = FCustomColors.data();
  cc.Flags = CC_RGBINIT;
  if (!LateChooseColorA(&cc)) return false;
  FColor = static_cast<TColor>(cc.rgbResult & 0xFFFFFF);
  return true;
}
