#include "platform/LateImports.h"

namespace {
template <typename TFunction>
TFunction* Late(const char* Library, const char* Name) {
  return reinterpret_cast<TFunction*>(reinterpret_cast<void*>(LateFunction(Library, Name)));
}
}  // namespace

FARPROC LateFunction(const char* Library, const char* Name) {
  HMODULE module = GetModuleHandleA(Library);
  // Kept loaded until the program ends, as an import would be.
  if (!module) module = LoadLibraryA(Library);
  return module ? GetProcAddress(module, Name) : nullptr;
}

BOOL LateChooseColorA(LPCHOOSECOLORA Data) {
  static auto* const function = Late<decltype(ChooseColorA)>("comdlg32.dll", "ChooseColorA");
  return function ? function(Data) : FALSE;
}

HINSTANCE LateShellExecuteA(HWND Parent, LPCSTR Verb, LPCSTR File, LPCSTR Parameters,
                            LPCSTR Directory, INT Show) {
  static auto* const function = Late<decltype(ShellExecuteA)>("shell32.dll", "ShellExecuteA");
  if (!function) return reinterpret_cast<HINSTANCE>(SE_ERR_DLLNOTFOUND);
  return function(Parent, Verb, File, Parameters, Directory, Show);
}

BOOL LateShellNotifyIconA(DWORD Message, PNOTIFYICONDATAA Data) {
  static auto* const function =
      Late<decltype(Shell_NotifyIconA)>("shell32.dll", "Shell_NotifyIconA");
  return function ? function(Message, Data) : FALSE;
}

BOOL LatePlaySoundA(LPCSTR Sound, HMODULE Module, DWORD Flags) {
  static auto* const function = Late<decltype(PlaySoundA)>("winmm.dll", "PlaySoundA");
  return function ? function(Sound, Module, Flags) : FALSE;
}

BOOL LateInitCommonControlsEx(const INITCOMMONCONTROLSEX* Init) {
  static auto* const function =
      Late<decltype(InitCommonControlsEx)>("comctl32.dll", "InitCommonControlsEx");
  return function ? function(Init) : FALSE;
}
