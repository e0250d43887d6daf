/*
 * Gives tests a message pump, an exception record, output paths, a GDI object count and window
 * helpers. PumpUntil runs the application's messages between checks, so it needs the TApplication
 * object to exist. The exception list is one static vector shared by the whole executable and is
 * not cleared here.
 */
#include "support/TestSupport.h"

#include "platform/Forms.h"

std::vector<std::string>& RecordedExceptions() {
  static std::vector<std::string> messages;
  return messages;
}

bool PumpUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout) {
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  for (;;) {
    // Messages are handled before each check, so Done sees their effect, and at least one round
    // runs even with a zero timeout.
    Application->ProcessMessages();
    if (Done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Sleeps at most 10 ms but wakes early when a message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpFor(std::chrono::milliseconds Time) {
  PumpUntil([] { return false; }, Time);
}

std::string ArtifactPath(const std::string& FileName) {
#ifdef VANTORA_TEST_ARTIFACTS
  // The build passes a Unix path; Wine maps it through the Z: drive.
  std::string folder = VANTORA_TEST_ARTIFACTS;
  if (!folder.empty() && folder[0] == '/') folder = "Z:" + folder;
  return folder + "/" + FileName;
#else
  return FileName;
#endif
}

// The number of GDI objects of the process. Where the system does not count
// them (Wine answers 0), the live entries of the process's GDI handle table
// are counted: the stock objects with them, which stay the same.
long GdiObjectCount() {
  const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (counted > 0) return static_cast<long>(counted);
  // The layout must match the system's table entry exactly, because the table is indexed by this
  // struct's size.
  struct TEntry {
    unsigned long long Object;
    unsigned short ProcessId;
    unsigned short Count;
    unsigned short Unique;
    unsigned char Type;
    unsigned char Flags;
    unsigned long long User;
  };
  struct TBasicInformation {
    LONG ExitStatus;
    unsigned char* Peb;
    ULONG_PTR Rest[4];
  } info{};
  using TQuery = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<TQuery>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  if (!query || query(GetCurrentProcess(), 0, &info, sizeof info, nullptr) != 0 || !info.Peb)
    return -1;
  // The 64-bit process environment block keeps the table's address at 0xF8.
  const TEntry* table = *reinterpret_cast<const TEntry* const*>(info.Peb + 0xF8);
  if (!table) return -1;
  const unsigned short pid = static_cast<unsigned short>(GetCurrentProcessId());
  long count = 0;
  // Used entries of this process and those with owner 0 are counted. Compare two results rather
  // than relying on one absolute number.
  for (int i = 0; i < 0x10000; ++i)
    if (table[i].Type != 0 && (table[i].ProcessId == 0 || table[i].ProcessId == pid)) ++count;
  return count;
}

void ShowInactive(HWND Window) { ShowWindow(Window, SW_SHOWNA); }

// Turns a point relative to the window's top-left corner, frame included, into packed screen
// coordinates.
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
  // A point on the caption lies above the client area and has a negative y; the low 16 bits keep
  // the sign, so -20 is packed as 0xFFEC.
  return MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y));
}

namespace {
struct TWindowSearch {
  DWORD ProcessId;
  const char* ClassName;
  const char* Caption;
  HWND Found;
};

// Null names and a process id of 0 match everything. Returning FALSE stops the enumeration at the
// first match, so Found is the topmost fitting window, or stays null.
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
