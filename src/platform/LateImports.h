#pragma once
// comdlg32, shell32, winmm and comctl32, loaded at their first use. Each one
// linked the ordinary way is mapped from start to end (comdlg32 brings
// printing and TLS libraries with it), while the program needs them only for
// the colour dialog, the notification-area icon and web pages, two sounds,
// and the caption buttons' tool tips. When a
// library or its function cannot be had, the call fails the way the
// function itself reports a failure.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>
#include <shellapi.h>

// The function Name of the system library Library, loading it at the first
// request; none when either is missing.
FARPROC LateFunction(const char* Library, const char* Name);

// FALSE, as for a cancelled dialog, when comdlg32 cannot be loaded.
BOOL LateChooseColorA(LPCHOOSECOLORA Data);
// SE_ERR_DLLNOTFOUND when shell32 cannot be loaded.
HINSTANCE LateShellExecuteA(HWND Parent, LPCSTR Verb, LPCSTR File, LPCSTR Parameters,
                            LPCSTR Directory, INT Show);
// FALSE, as for a notification area that refuses the icon, when shell32 cannot be loaded.
BOOL LateShellNotifyIconA(DWORD Message, PNOTIFYICONDATAA Data);
// FALSE, as for a sound that cannot be played, when winmm cannot be loaded.
BOOL LatePlaySoundA(LPCSTR Sound, HMODULE Module, DWORD Flags);
// FALSE when comctl32 cannot be loaded; then no tool tip window can be made.
BOOL LateInitCommonControlsEx(const INITCOMMONCONTROLSEX* Init);
