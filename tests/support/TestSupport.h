#pragma once
// Helpers shared by the tests.
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/ImgList.h"

class TForm;

// Messages of exceptions that reached the application's handler.
std::vector<std::string>& RecordedExceptions();

// The outer limit of a wait for an event: long enough for a machine that is
// busy on every core. A wait that sees its event ends at once.
constexpr std::chrono::seconds kEventLimit{30};

// Pumps messages until Done returns true or the time runs out; true if done.
bool PumpUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout = kEventLimit);
// Pumps messages for the given time.
void PumpFor(std::chrono::milliseconds Time);

// The folder where tests leave screenshots and other things to look at.
std::string ArtifactPath(const std::string& FileName);

// The first visible top-level window of the process (of any process for 0)
// with that window class (any for nullptr) and, when given, that caption.
HWND FindTopLevelWindow(DWORD ProcessId, const char* ClassName, const char* Caption = nullptr);

// The number of GDI objects of the process (see TestSupport.cpp for Wine).
long GdiObjectCount();

// Shows a window without activating it: the unit tests run side by side, and
// a test that takes the foreground takes it from another test that needs it.
void ShowInactive(HWND Window);
// A point in a window's own coordinates (from the top-left of its frame) as
// the lParam of a message: on the screen for the non-client mouse messages,
// in the client area for the others.
LPARAM ScreenParam(HWND Window, POINT WindowPoint);
LPARAM ClientParam(HWND Window, POINT WindowPoint);

// Frees a component the way an owner frees it.
struct TFreeComponent {
  void operator()(TComponent* Component) const { TComponent::Free(Component); }
};
using TFormPtr = std::unique_ptr<TForm, TFreeComponent>;
