// The colour commands, the about box, the mailing-list page and the "*"
// caption button.
#include "clock/ColourKey.h"
#include "clock/main.h"

#include "display/Lcd99.h"
#include "platform/ColorDialog.h"
#include "pack/acQuickAboutBox.h"
#include "platform/LateImports.h"

// The chosen colour is used as it is: the dialog is the user's word.
void TfrmMainTimer::DigitColors1Click(TObject*) {
  ColorDialog1->SetColor(FColorDigit);
  if (ColorDialog1->Execute()) FColorDigit = ColorDialog1->Color();
  LCD991->SetOnColor(FColorDigit);
  SaveSettings();
}

void TfrmMainTimer::BackgroundColor1Click(TObject*) {
  ColorDialog1->SetColor(FColorBack);
  if (ColorDialog1->Execute()) FColorBack = ColorDialog1->Color();
  FColorBack = BackgroundNotBlack(FColorBack);
  ApplyBackgroundColour();
  SaveSettings();
}

void TfrmMainTimer::About1Click(TObject*) { acQuickAboutBox1->Execute(); }

// Whether the page could be opened is not reported.
void TfrmMainTimer::Signupfornewsandupdates1Click(TObject*) {
  LateShellExecuteA(Handle(), "open", "http://" VANTORA_WEB_HOST "/maillist.htm", nullptr, nullptr,
                    SW_SHOW);
}

// The menu hangs down from the middle of the caption, over the window.
void TfrmMainTimer::acCaptionButton1ButtonClick(TObject*) {
  PopupMenu1->Popup(Left() + Width() - (Width() / 2), Top());
}
