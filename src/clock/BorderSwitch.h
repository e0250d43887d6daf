#pragma once
// Hiding and showing a form's border with its bottom-right corner kept.
#include "platform/Forms.h"

// The snapping distance while the border is shown and while it is hidden: a
// borderless window may sit almost on a work-area edge without jumping onto it.
constexpr int kSnapWithBorder = 20;
constexpr int kSnapWithoutBorder = 2;

// Sets the snapping distance for the new state, then switches between the
// sizeable tool-window frame and no frame. Hiding keeps the client size and
// puts the right and bottom edges where the frame's were; showing grows the
// window up and to the left by the frame. Calling it in the state it asks for
// changes only the snapping distance.
void SwitchBorderKeepingCorner(TForm& Form, bool Show);
