// The clock window's border and its moving by the digits.
#include "clock/BorderSwitch.h"
#include "clock/main.h"
#include "platform/ExtCtrls.h"

void TfrmMainTimer::DoTheBorder(bool Show) { SwitchBorderKeepingCorner(*this, Show); }

void TfrmMainTimer::ShowBorder1Click(TObject* /*Sender*/) {
  // AutoCheck has already flipped the mark.
  DoTheBorder(ShowBorder1->Checked());
}

// Runs once, after the window is shown: a window created with the
// description's border loses it here when the stored choice says so. The pair
// of calls also ends borderless when the menu already hid the border.
void TfrmMainTimer::Timer2Timer(TObject* /*Sender*/) {
  Timer2->SetEnabled(false);
  if (ShowBorder1->Checked()) return;
  DoTheBorder(true);
  DoTheBorder(false);
}

// The client area answers as the caption does, so that a drag anywhere on the
// window moves it; the frame's sizing codes and the caption buttons stay.
void TfrmMainTimer::WMNCHitTest(TMessage& Message) {
  TForm::WndProc(Message);
  if (Message.Result == HTCLIENT) Message.Result = HTCAPTION;
}

// Only the left button moves the window. The system's move loop ends at the
// left button's release alone: a loop started by another button would go on
// after that button's release, the right button's popup menu would run inside
// it, and the loop would take the quit message that "Exit" posts.
void TfrmMainTimer::LCD991MouseDown(TObject* /*Sender*/, TMouseButton Button, TShiftState /*Shift*/,
                                    int /*X*/, int /*Y*/) {
  if (Button != TMouseButton::mbLeft) return;
  // The display holds the capture after a left press; the move loop needs it free.
  ReleaseCapture();
  // SC_MOVE plus HTCAPTION: the move loop of a caption drag. Sent, not
  // posted, so this returns once the window has been let go.
  SendMessageA(frmMainTimer->Handle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}
