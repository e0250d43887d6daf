#pragma once
// The system's colour dialog (comdlg32), modal over its owner form (or the
// active window when it has none).
#include <array>

#include "platform/Classes.h"
#include "platform/Types.h"

class TColorDialog : public TComponent {
 public:
  explicit TColorDialog(TComponent* AOwner);

  // The colour the dialog opens on and, after a confirmed Execute, the chosen one.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }

  // Shows the dialog and waits for it. True when the user confirmed a colour,
  // which is then in Color; false on cancel or when the dialog cannot be
  // shown, leaving Color as it was.
  bool Execute();

  // The sixteen custom colours of the dialog, kept from one Execute to the next.
  const std::array<COLORREF, 16>& CustomColors() const { return FCustomColors; }

 private:
  TColor FColor = clBlack;
  std::array<COLORREF, 16> FCustomColors;
};
