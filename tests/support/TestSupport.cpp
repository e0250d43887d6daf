/*
 * Gives the tests their record of exceptions, their waits, their process starts and their window
 * lookups. The waits share one pattern: look at the condition, give up at a steady-clock deadline,
 * pause briefly. PumpUntil also runs the application's messages in between, so it needs the global
 * Application object to exist, while WaitUntil only sleeps. Paths from the build or the
 * environment go through WindowsPath before a file is opened or named.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/Forms.h"
#include "platform/SysUtils.h"

std::vector<std::string>& RecordedExceptions() {
  static std::vector<std::string> messages;
  return messages;
}

void ExpectNoRecordedExceptions() {
  std::string messages;
  for (const std::string& m : RecordedExceptions()) messages.append(" \"").append(m).append("\"");
  // A non-fatal check, so the record is cleared below even when it fails.
  EXPECT_TRUE(RecordedExceptions().empty())
      << RecordedExceptions().size() << " exception(s) reached the application:" << messages;
  RecordedExceptions().clear();
}

bool PumpUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout) {
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  for (;;) {
    // Messages run before the condition and the deadline are looked at, so even a zero timeout
    // pumps once and asks Done once.
    Application->ProcessMessages();
    if (Done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Wakes early for new messages, and after 10 ms at the latest, so that a change no message
    // announces and the deadline are noticed too.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpFor(std::chrono::milliseconds Time) {
  PumpUntil([] { return false; }, Time);
}

bool WaitUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout,
               std::chrono::milliseconds Step) {
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  for (;;) {
    if (Done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(Step);
  }
}

std::string WindowsPath(const std::string& Path) {
  // "/tmp/a" becomes "Z:/tmp/a"; an empty path or one like "C:\a" is returned unchanged.
  if (!Path.empty() && Path[0] == '/') return "Z:" + Path;
  return Path;
}

void NoteWineRestart(const std::string& What) {
  std::fprintf(stderr, "%s; started again\n", What.c_str());
  const char* log = std::getenv("VANTORA_WINE_RESTARTS");
  // Without the variable, or with it empty, the note goes to the error output only.
  if (!log || !*log) return;
  if (FILE* file = std::fopen(WindowsPath(log).c_str(), "a")) {
    std::fprintf(file, "%s\n", What.c_str());
    std::fclose(file);
  }
}

// CommandLine is taken by value because CreateProcessA wants a writable buffer. On failure neither
// Process nor ProcessId is written.
bool StartProgram(const std::string& Application, std::string CommandLine, DWORD Flags,
                  HANDLE* Process, DWORD* ProcessId) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(Application.empty() ? nullptr : Application.c_str(), CommandLine.data(),
                      nullptr, nullptr, FALSE, Flags, nullptr, nullptr, &startup, &info))
    return false;
  CloseHandle(info.hThread);
  if (Process)
    *Process = info.hProcess;
  else if (info.hProcess)
    CloseHandle(info.hProcess);
  if (ProcessId) *ProcessId = info.dwProcessId;
  return true;
}

std::string ArtifactPath(const std::string& FileName) {
#ifdef VANTORA_TEST_ARTIFACTS
  return WindowsPath(VANTORA_TEST_ARTIFACTS) + "/" + FileName;
#else
  return FileName;
#endif
}

void ShowInactive(HWND Window) { ShowWindow(Window, SW_SHOWNA); }

LPARAM ScreenParam(HWND Window, POINT WindowPoint) {
  RECT r;
  GetWindowRect(Window, &r);
  return MAKELPARAM(WindowPoint.x + r.left, WindowPoint.y + r.top);
}

LPARAM ClientParam(HWND Window, POINT WindowPoint) {
  RECT r;
  GetWindowRect(Window, &r);
  POINT p{WindowPoint.x + r.left, WindowPoint.y + r.top};
  ScreenToClient(Window, &p);
  // Points in the frame have negative client coordinates: x = -5 is packed as 0xFFFB, which a
  // receiver reading signed 16-bit halves gets back as -5.
  return MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y));
}

namespace {
struct TWindowSearch {
  DWORD ProcessId;
  const char* ClassName;
  const char* Caption;
  HWND Found;
};

// EnumWindows calls this for each top-level window; FALSE ends the enumeration, so the first match
// is the one kept.
BOOL CALLBACK MatchTopLevelWindow(HWND Window, LPARAM Param) {
  auto* search = reinterpret_cast<TWindowSearch*>(Param);
  DWORD process = 0;
  GetWindowThreadProcessId(Window, &process);
  char className[64] = {}, caption[256] = {};
  GetClassNameA(Window, className, sizeof className);
  if (search->Caption) GetWindowTextA(Window, caption, sizeof caption);
  if ((search->ProcessId == 0 || process == search->ProcessId) && IsWindowVisible(Window) &&
      (!search->ClassName || std::string(className) == search->ClassName) &&
      (!search->Caption || std::string(caption) == search->Caption)) {
    search->Found = Window;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

HWND FindTopLevelWindow(DWORD ProcessId, const char* ClassName, const char* Caption) {
  TWindowSearch search{ProcessId, ClassName, Caption, nullptr};
  EnumWindows(MatchTopLevelWindow, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

bool HasCaption(HWND Window) {
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so a plain non-zero test would also accept
  // a window with only a thin border.
  return (GetWindowLongPtrA(Window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

std::string RectText(const RECT& R) {
  return Format("(%ld,%ld)-(%ld,%ld)", R.left, R.top, R.right, R.bottom);
}
