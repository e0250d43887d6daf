#include "clock/BorderSwitch.h"

void SwitchBorderKeepingCorner(TForm& Form, bool Show) {
  // First, so that every move and resize below already snaps with the new distance.
  Form.SetSnapBuffer(Show ? kSnapWithBorder : kSnapWithoutBorder);
  if (Show) {
    if (Form.BorderStyle() == bsSizeToolWin) return;
    // Without a border the outer rectangle is the client area.
    const int top = Form.Top(), left = Form.Left();
    const int height = Form.Height(), width = Form.Width();
    Form.SetBorderStyle(bsSizeToolWin);
    Form.SetClientHeight(height);
    Form.SetClientWidth(width);
    Form.SetTop(top - (Form.Height() - Form.ClientHeight()));
    Form.SetLeft(left - (Form.Width() - Form.ClientWidth()));
  } else {
    if (Form.BorderStyle() == bsNone) return;
    const int newTop = Form.Top() + Form.Height() - Form.ClientHeight();
    const int newLeft = Form.Left() + Form.Width() - Form.ClientWidth();
    const int clientHeight = Form.ClientHeight(), clientWidth = Form.ClientWidth();
    Form.SetBorderStyle(bsNone);
    Form.SetWidth(clientWidth);
    Form.SetHeight(clientHeight);
    Form.SetTop(newTop);
    Form.SetLeft(newLeft);
  }
}
