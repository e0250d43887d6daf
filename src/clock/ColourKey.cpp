// The background colour in every place that shows it, the colour key among
// them, and the "Transparent Background" switch of the key.
#include "clock/ColourKey.h"

#include "clock/main.h"
#include "display/Lcd99.h"

void TfrmMainTimer::ApplyBackgroundColour() {
  LCD991->SetColor(FColorBack);
  LCD991->SetOffColor(FColorBack);
  SetColor(FColorBack);
  SetTransparentColorValue(FColorBack);
}

// Also run at every show, where the check mark usually matches the window
// already; the colour key itself always holds the background colour.
void TfrmMainTimer::Transparent1Click(TObject* /*Sender*/) {
  if (Transparent1->Checked()) {
    if (TransparentColor()) return;
    SetColor(FColorBack);
    SetTransparentColor(true);
  } else if (TransparentColor()) {
    SetTransparentColor(false);
  }
}
