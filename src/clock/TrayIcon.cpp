// The notification-area icon: its settings from the form's description and
// its tool tip, which shows the description's text until the first tick and
// the time from then on.
#include "clock/main.h"
#include "display/Lcd99.h"
#include "pack/acTrayIcon.h"

void TfrmMainTimer::ReadTrayIconDescription() {
  acTrayIcon1 = new TacTrayIcon(this);
  acTrayIcon1->SetName("acTrayIcon1");
  acTrayIcon1->CaptionButton().SetBtnOrder(1);
  acTrayIcon1->CaptionButton().SetHint("Minimize to System Tray");
  acTrayIcon1->CaptionButton().SetVisible(true);
  acTrayIcon1->SystemMenu().SetApplyToMenu(false);
  acTrayIcon1->SetAnimate(true);
  acTrayIcon1->SetAnimateInterval(1000);
  acTrayIcon1->SetImageIndex(1);
  acTrayIcon1->SetHint("Double click to view, right click for options");
  acTrayIcon1->SetOptions(oOneClickRestore | oDblClickRestore | oShowAtDesignTime);
  acTrayIcon1->Win2kInfoBalloon() =
      TacInfoBalloon{true, iiInfo, "Vantora", "Vantora - displays the current time", 2000};
  acTrayIcon1->SetWhatsThisHint(
      "[B]Vantora - []displays the current time in 12 or 24 hour format.");
}

// The value as the display holds it, so always with the seconds, after one blank.
void TfrmMainTimer::ShowTimeInTrayHint() { acTrayIcon1->SetHint(" " + LCD991->Value()); }
