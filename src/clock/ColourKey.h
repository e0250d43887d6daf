#pragma once
// The clock window's background colour, which is also its colour key.
#include "platform/Types.h"

// A black background would make the segments' black outlines part of the
// colour key, so 0 is never used as the background: it becomes 1.
constexpr TColor BackgroundNotBlack(TColor Colour) { return Colour == 0 ? 1 : Colour; }
