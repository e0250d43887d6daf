/*
 * Lets a program notice at load time that another copy with the same application title is running.
 * The outcome of creating a named mutex decides the role: the first copy writes its application
 * window handle to the registry, and a later one reads it back, checks it, brings that window
 * forward and ends itself, as its settings allow. The mutex alone decides whether a copy exists;
 * the registry record only serves to find its window.
 */
#include "pack/acOnlyOne.h"

#include <cstdint>

#include "platform/Forms.h"
#include "platform/SysUtils.h"

namespace {
// Open with no access rights: enough to ask for the file's identity, and
// refused by nobody for an executable that is running.
TOwnedKernelHandle OpenForIdentity(const std::string& Path) {
  HANDLE file = CreateFileA(Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  return TOwnedKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// Equal paths, ignoring case, settle it without opening anything. Otherwise volume serial and file
// index are compared, so two spellings of one file, such as a short and a long name, still match.
// A file that cannot be opened or queried counts as different.
bool SameFile(const std::string& A, const std::string& B) {
  if (lstrcmpiA(A.c_str(), B.c_str()) == 0) return true;
  TOwnedKernelHandle a = OpenForIdentity(A), b = OpenForIdentity(B);
  if (!a || !b) return false;
  BY_HANDLE_FILE_INFORMATION ia, ib;
  if (!GetFileInformationByHandle(a.Get(), &ia) || !GetFileInformationByHandle(b.Get(), &ib))
    return false;
  // Both handles are still open here, which keeps the file indexes comparable.
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

// Gives an empty string on failure, which the caller takes as no match.
std::string ProcessImage(DWORD ProcessId) {
  TOwnedKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ProcessId));
  if (!process) return {};
  char path[MAX_PATH * 2];
  DWORD size = sizeof path;
  if (!QueryFullProcessImageNameA(process.Get(), 0, path, &size)) return {};
  return std::string(path, size);
}
}  // namespace

TacOnlyOne::TacOnlyOne(TComponent* AOwner) : TComponent(AOwner) {}

void TacOnlyOne::Loaded() {
  TComponent::Loaded();
  // Once per guard: a second Loaded must not find the guard's own mutex.
  if (IsDesigning() || !Application || FMutex) return;
  Guard();
}

void TacOnlyOne::Guard() {
  const std::string title = Application->Title();
  const std::string name = std::string(RecordKey) + title;
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
  // Read at once, before another call can replace it: CreateMutexA also succeeds for an existing
  // name, and only this code tells the two cases apart.
  const DWORD error = GetLastError();
  FMutex.Reset(mutex);
  // A mutex that cannot be made at all guards nothing: this copy runs as the first.
  FAlreadyExists = mutex && error == ERROR_ALREADY_EXISTS;
  if (!FAlreadyExists) {
    RecordWindow(title);
    return;
  }
  // Raised before both settings are read, so a handler can still change them for this run.
  if (OnAlreadyExist) OnAlreadyExist(this);
  if (FSwitchToPrevious) {
    HWND previous = RecordedWindow(title);
    if (previous && IsPreviousCopyWindow(previous)) SwitchToWindow(previous);
  }
  if (FCloseSecond) {
    Application->SetShowMainForm(false);
    Application->Terminate();
  }
}

void TacOnlyOne::RecordWindow(const std::string& Title) {
  HKEY raw = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, RecordKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &raw,
                      nullptr) != ERROR_SUCCESS)
    return;
  TOwnedKey key(raw);
  // Window handles fit 32 bits, also in 64-bit processes.
  const DWORD value = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(Application->Handle()));
  RegSetValueExA(key.Get(), Title.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                 sizeof value);
}

HWND TacOnlyOne::RecordedWindow(const std::string& Title) {
  HKEY raw = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, RecordKey, 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS)
    return nullptr;
  TOwnedKey key(raw);
  DWORD type = 0, value = 0, size = sizeof value;
  // Anything but a four-byte REG_DWORD counts as no record.
  if (RegQueryValueExA(key.Get(), Title.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                       &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value)
    return nullptr;
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

bool TacOnlyOne::IsPreviousCopyWindow(HWND Window) {
  if (!Window || !IsWindow(Window)) return false;
  char className[64] = {};
  if (!GetClassNameA(Window, className, sizeof className) ||
      lstrcmpA(className, "TApplication") != 0)
    return false;
  DWORD processId = 0;
  // Handle values are reused, so a stale record could name a window of this very process.
  if (!GetWindowThreadProcessId(Window, &processId) || processId == GetCurrentProcessId())
    return false;
  const std::string image = ProcessImage(processId);
  return !image.empty() && SameFile(image, ModuleFileName());
}

void TacOnlyOne::SwitchToWindow(HWND Window) {
  // SW_RESTORE is kept for minimized windows because it would also shrink a maximized one.
  if (IsIconic(Window))
    ShowWindow(Window, SW_RESTORE);
  else
    BringWindowToTop(Window);
  SetForegroundWindow(Window);
}
