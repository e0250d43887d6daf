#pragma once
// Pixels written to image files for a person to look at: BMP and PNG.
#include <string>

#include "support/ScreenCapture.h"

// A 32-bit top-down BMP; false when the file could not be written.
bool SaveBmp(const TPixels& Pixels, const std::string& Path);
// An 8-bit RGB PNG; false when the file could not be written.
bool SavePng(const TPixels& Pixels, const std::string& Path);
