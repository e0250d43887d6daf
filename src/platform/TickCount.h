#pragma once
// The millisecond tick counter and the idle wait between two readings, with a
// seam through which tests supply both. Elapsed times are differences of two
// readings modulo 2^32.
#include <windows.h>

#include <functional>

using TTickSource = std::function<DWORD()>;
using TTickWait = std::function<void(DWORD Milliseconds)>;

// The current tick: the system's GetTickCount unless a source is installed.
DWORD TickCount();
// Lets up to Milliseconds pass; with WakeOnMessage it returns as soon as a
// message waits in the thread's queue.
void WaitTicks(DWORD Milliseconds, bool WakeOnMessage);
// Installs a clock: its ticks, and what waiting means on it (nothing when
// Wait is empty). An empty Source gives the system's counter back.
void SetTickSource(TTickSource Source, TTickWait Wait = {});
