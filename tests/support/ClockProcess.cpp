#include "support/ClockProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/UserInput.h"

namespace {
// The built program's Unix path, as the build passes it.
std::string BuiltProgram() {
#ifdef VANTORA_EXE
  return VANTORA_EXE;
#else
  return std::string();
#endif
}
}  // namespace

std::string ClockExecutable() { return WindowsPath(BuiltProgram()); }

TClockProcess::~TClockProcess() {
  if (!FProcess) return;
  if (Running() && !Exit()) TerminateProcess(FProcess, 1);
  WaitForSingleObject(FProcess, kEventLimitMilliseconds);
  CloseHandle(FProcess);
}

bool TClockProcess::Start(const std::vector<std::string>& Environment) {
  const std::string exe = BuiltProgram();
  if (exe.empty()) return false;
  std::string application = ClockExecutable();
  std::string command;
  command.append(1, '"').append(application).append(1, '"');
  if (!Environment.empty()) {
    // Wine gives a new process the Unix environment of its parent, not the
    // Windows one passed to CreateProcess; variables that Wine itself reads
    // (TZ for the local time) therefore go through env(1), which Wine can
    // start as it starts any Unix program.
    application = "/usr/bin/env";
    command = application;
    for (const std::string& e : Environment) command += " " + e;
    command += " /usr/bin/wine " + exe;
  }
  if (!Environment.empty()) {
    // The clock is a process of its own below env and wine: found by its window.
    FProcessId = 0;
    return StartProgram(application, command);
  }
  if (StartProgram(application, command, 0, &FProcess, &FProcessId)) return true;
  // On a loaded machine Wine very rarely fails a start before the program
  // runs at all, as cmake/wine-run.sh sees it from outside; here CreateProcess
  // reports it. Such a start is made once more, and said.
  const DWORD error = GetLastError();
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  NoteWineRestart(
      "Vantora.exe started by " +
      (test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("a test")) +
      ": CreateProcess failed with error " + std::to_string(error));
  return StartProgram(application, command, 0, &FProcess, &FProcessId);
}

bool TClockProcess::WaitForWindow(std::chrono::milliseconds Timeout) {
  return WaitUntil(
      [&] {
        FWindow = FindTopLevelWindow(FProcessId, "TfrmMainTimer");
        if (FWindow && !FProcess) {
          GetWindowThreadProcessId(FWindow, &FProcessId);
          FProcess = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE,
                                 FProcessId);
        }
        return FWindow != nullptr;
      },
      Timeout);
}

RECT TClockProcess::WindowRect() const {
  RECT r{};
  GetWindowRect(FWindow, &r);
  return r;
}

RECT TClockProcess::ClientRectOnScreen() const {
  RECT r{};
  GetClientRect(FWindow, &r);
  MapWindowPoints(FWindow, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TDisplayGeometry TClockProcess::Geometry(int DigitNum, int SegmentSize) const {
  return DisplayGeometry(ClientRectOnScreen(), DigitNum, SegmentSize);
}

bool TClockProcess::Running() const {
  return FProcess && WaitForSingleObject(FProcess, 0) == WAIT_TIMEOUT;
}

bool TClockProcess::WaitForExit(std::chrono::milliseconds Timeout) {
  return FProcess &&
         WaitForSingleObject(FProcess, static_cast<DWORD>(Timeout.count())) == WAIT_OBJECT_0;
}

DWORD TClockProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  if (FProcess) GetExitCodeProcess(FProcess, &code);
  return code;
}

bool TClockProcess::Activate() {
  if (!FWindow) return false;
  SetForegroundWindow(FWindow);
  return WaitUntil([&] { return GetForegroundWindow() == FWindow; }, kEventLimit);
}

bool TClockProcess::DigitsPoint(POINT& Point) const {
  const RECT client = ClientRectOnScreen();
  const TPixels shot = CaptureScreen(client);
  // Left of the first cell: never a segment, always the background.
  const unsigned background = shot.AtScreen(client.left + 2, client.top + 2);
  // The colon is the third cell of eight with the seconds, of five without.
  for (int cells : {8, 5}) {
    POINT upper, lower;
    ColonDots(Geometry(cells, 15), 2, upper, lower);
    const unsigned a = shot.AtScreen(client.left + upper.x, client.top + upper.y);
    const unsigned b = shot.AtScreen(client.left + lower.x, client.top + lower.y);
    if (a == b && a != background && a != 0xFFFFFFFFu) {
      Point = {client.left + upper.x, client.top + upper.y};
      return true;
    }
  }
  return false;
}

HWND TClockProcess::OpenMenuOnTheDigits() {
  POINT at{};
  if (!FWindow || !WaitUntil([&] { return DigitsPoint(at); }, kEventLimit)) return nullptr;
  ClickOnScreen(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  return WaitForOpenMenu(FProcessId);
}

bool TClockProcess::ChooseMenuItem(int Index, int SubIndex) {
  return OpenMenuOnTheDigits() && ChooseFromOpenMenu(FProcessId, Index, SubIndex);
}

bool TClockProcess::ClickCloseButton() {
  // Where the window's own hit test answers HTCLOSE, near its top-right corner.
  const RECT r = WindowRect();
  RECT button{r.right, r.bottom, r.left, r.top};
  for (int y = r.top; y < std::min<LONG>(r.bottom, r.top + 40); y += 2)
    for (int x = std::max<LONG>(r.left, r.right - 80); x < r.right; x += 2) {
      DWORD_PTR code = HTNOWHERE;
      SendMessageTimeoutA(FWindow, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 1000,
                          &code);
      if (code != HTCLOSE) continue;
      button = {std::min<LONG>(button.left, x), std::min<LONG>(button.top, y),
                std::max<LONG>(button.right, x), std::max<LONG>(button.bottom, y)};
    }
  if (button.left > button.right) return false;
  const POINT at{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  ClickOnScreen(at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  return true;
}

bool TClockProcess::Exit() {
  if (!Running()) return true;
  if (!ChooseMenuItem(cmExit)) return false;
  return WaitForExit();
}
