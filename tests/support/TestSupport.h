#pragma once
// Helpers shared by the tests.
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Classes.h"

class TForm;

// Messages of exceptions that reached the application's handler.
std::vector<std::string>& RecordedExceptions();

// Pumps messages until Done returns true or the time runs out; true if done.
bool PumpUntil(const std::function<bool()>& Done,
               std::chrono::milliseconds Timeout = std::chrono::milliseconds(5000));
// Pumps messages for the given time.
void PumpFor(std::chrono::milliseconds Time);

// The folder where tests leave screenshots and other things to look at.
std::string ArtifactPath(const std::string& FileName);

// The number of GDI objects of the process (see TestSupport.cpp for Wine).
long GdiObjectCount();

// Frees a component the way an owner frees it.
struct TFreeComponent {
  void operator()(TComponent* Component) const { TComponent::Free(Component); }
};
using TFormPtr = std::unique_ptr<TForm, TFreeComponent>;

// A 32-bit device-independent bitmap of the given size, rows from the top:
// its pixels come as 0x00RRGGBB.
BITMAPINFO TopDownBitmapInfo(int Width, int Height);
