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
// Fails the running test when the record holds any, naming each, and clears
// it, so that the next test starts from an empty record.
void ExpectNoRecordedExceptions();

// The outer limit of a wait for an event: long enough for a machine that is
// busy on every core. A wait that sees its event ends at once.
constexpr std::chrono::seconds kEventLimit{30};
// The same for the Win32 waits that take milliseconds.
constexpr DWORD kEventLimitMilliseconds = static_cast<DWORD>(kEventLimit.count() * 1000);

// Pumps messages until Done returns true or the time runs out; true if done.
bool PumpUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout = kEventLimit);
// Pumps messages for the given time.
void PumpFor(std::chrono::milliseconds Time);
// Pumps nothing: sleeps the test between looks until Done or the time runs
// out, for a test that owns no windows of its own; true if done.
bool WaitUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout = kEventLimit,
               std::chrono::milliseconds Step = std::chrono::milliseconds(50));

// A path as the program sees it: the build passes Unix paths, which Wine
// maps through the Z: drive; others stay as they are.
std::string WindowsPath(const std::string& Path);
// Starts a program with a command line (an empty Application: the command
// line's first word names it); false when it did not start. Process receives
// its handle, which the caller closes (Wine gives none for a Unix program),
// and ProcessId its id, when given.
bool StartProgram(const std::string& Application, std::string CommandLine, DWORD Flags = 0,
                  HANDLE* Process = nullptr, DWORD* ProcessId = nullptr);
// Notes a Wine start that failed and is made once more, for the end of the
// run (scripts/test.sh names each one), and says it on the error output.
void NoteWineRestart(const std::string& What);

// The folder where tests leave screenshots and other things to look at.
std::string ArtifactPath(const std::string& FileName);

// The first visible top-level window of the process (of any process for 0)
// with that window class (any for nullptr) and, when given, that caption.
HWND FindTopLevelWindow(DWORD ProcessId, const char* ClassName, const char* Caption = nullptr);
// Whether a window has a caption (and so its border).
bool HasCaption(HWND Window);
// "(left,top)-(right,bottom)", for messages.
std::string RectText(const RECT& R);

// Shows a window without activating it. The tests run one at a time, so no
// other test wants the foreground; a window shown this way simply gets no
// activation or focus changes that the test does not look at.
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
