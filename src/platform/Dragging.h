#pragma once
// The drag of controls: one at a time, since the mouse has one capture. The
// source holds the capture; its mouse messages move and drop the drag, a
// thread keyboard hook sees Escape whichever window has the focus.
#include <windows.h>

class TWinControl;

class TDragSession {
 public:
  static void Begin(TWinControl* Source, bool Immediate, int Threshold);
  static void End(TWinControl* Source, bool Drop);
  static bool IsSource(const TWinControl* Control);
  // A message at the control while it may be the source; true if the drag
  // used it up.
  static bool HandleMessage(TWinControl* Control, UINT Msg, WPARAM WParam, LPARAM LParam);
  // The control's window is going: the drag forgets it, without events.
  static void Forget(TWinControl* Control);
};

// The own drag cursor: an arrow carrying a box.
HCURSOR DragCursorHandle();
