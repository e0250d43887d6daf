#pragma once
// The millisecond tick counter and the idle wait between two readings; a test
// installs its own clock for both (SetTickSource, platform/TestPoints.h).
// Elapsed times are differences of two readings modulo 2^32.
#include <windows.h>

// The current tick: the system's GetTickCount unless a source is installed.
DWORD TickCount();
// Lets up to Milliseconds pass; with WakeOnMessage it returns as soon as a
// message waits in the thread's queue.
void WaitTicks(DWORD Milliseconds, bool WakeOnMessage);
