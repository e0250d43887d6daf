// Translucency and stay on top of the clock window; the see-through
// background lives with the colour key (ColourKey.cpp).
#include "clock/OpacitySteps.h"
#include "clock/main.h"
#include "pack/acFormTopmost.h"

// Also run at every show. Switching off first lifts a window that is already
// topmost above every other topmost window when it is switched on again.
void TfrmMainTimer::StayonTop1Click(TObject* /*Sender*/) {
  if (StayonTop1->Checked()) {
    acFormTopmost1->SetTopmost(false);
    acFormTopmost1->SetTopmost(true);
  } else {
    acFormTopmost1->SetTopmost(false);
  }
}

void TfrmMainTimer::UseTranslucentDigits1Click(TObject* /*Sender*/) {
  SetAlphaBlend(UseTranslucentDigits1->Checked());
}

// "Less Translucent"; the step changes the value even while translucency is
// off, and it shows once "Use Translucent Digits" is turned on.
void TfrmMainTimer::Increaseopacity1Click(TObject* /*Sender*/) {
  SetAlphaBlendValue(LessTranslucentStep(AlphaBlendValue()));
}

// "More Translucent".
void TfrmMainTimer::LessTranslucent1Click(TObject* /*Sender*/) {
  SetAlphaBlendValue(MoreTranslucentStep(AlphaBlendValue()));
}

// Deliberately empty: the "Stay on Top" mark keeps the user's last choice even
// when another program changes the topmost state; the next show applies the
// choice again.
void TfrmMainTimer::acFormTopmost1TopmostChanged(TObject* /*Sender*/, bool /*Topmost*/) {}
