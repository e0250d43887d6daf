// The colour commands, the about box and the mailing-list page.
#include "clock/main.h"

#include "display/Lcd99.h"
#include "platform/ColorDialog.h"
#include "pack/acQuickAboutBox.h"
#include "platform/LateImports.h"

#ifndef VANTORA_WEB_HOST
#define VANTORA_WEB_HOST "www.example.com"
#endif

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
  // Black would make the segments' black outlines part of the colour key.
  if (FColorBack == 0) FColorBack = 1;
  LCD991->SetColor(FColorBack);
  LCD991->SetOffColor(FColorBack);
  SetColor(FColorBack);
  SetTransparentColorValue(FColorBack);
  SaveSettings();
}

void TfrmMainTimer::About1Click(TObject*) { acQuickAboutBox1->Execute(); }

// Whether the page could be opened is not reported.
void TfrmMainTimer::Signupfornewsandupdates1Click(TObject*) {
  LateShellExecuteA(Handle(), "open", "http://" VANTORA_WEB_HOST "/maillist.htm", nullptr, nullptr,
                    SW_SHOW);
}
