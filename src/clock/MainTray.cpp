#include "clock/main.h"

// The menu hangs down from the middle of the caption, over the window.
void TfrmMainTimer::acCaptionButton1ButtonClick(TObject*) {
  PopupMenu1->Popup(Left() + Width() - (Width() / 2), Top());
}
