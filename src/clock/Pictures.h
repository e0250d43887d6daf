#pragma once
// The clock window's pictures, drawn by the program itself: the five 16 x 16
// menu pictures and the two 32 x 32 frames of the notification-area icon.
#include "platform/ImgList.h"

// Play triangle, pause sign, rewind double triangle, open door, eyedropper.
enum TMenuPicture { mpPlay, mpPause, mpRewind, mpOpenDoor, mpEyedropper, mpCount };

// Adds the five menu pictures to List (16 x 16), in TMenuPicture order.
void AddMenuPictures(TImageList& List);
// Adds the two icon frames to List (32 x 32): green digits on a dark display,
// then black digits on a red display.
void AddIconFrames(TImageList& List);

// One picture alone, for a test to look at.
TOwnedBitmap DrawMenuPicture(TMenuPicture Picture);
TOwnedBitmap DrawIconFrame(int Frame);
