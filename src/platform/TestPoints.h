#pragma once
// How a test reaches into the program. Where the test builds the object
// itself, the object takes the stand-in: it holds a std::function (or a small
// struct of them) that is empty or holds the real call, and a public
// Set<What> replaces it; nothing of the kind is global, a friend or a public
// data member. Only what no test can hand to one object is process-wide, and
// all of that is declared here, each point a plain function; the modules that
// consult a point include this header. Add a point here only when no object
// could carry it.
#include <windows.h>

#include <functional>

struct TCanvasOp;

using TTickSource = std::function<DWORD()>;
using TTickWait = std::function<void(DWORD Milliseconds)>;
using TCanvasTracer = std::function<void(const TCanvasOp& Op)>;

// The clock behind TickCount and WaitTicks: its ticks, and what waiting means
// on it (nothing when Wait is empty). An empty Source gives the system's
// counter back.
void SetTickSource(TTickSource Source, TTickWait Wait = {});
// Every drawing operation of every canvas is reported to Tracer after it was
// drawn; an empty tracer ends the tracing.
void SetCanvasTracer(TCanvasTracer Tracer);
// After the next After creations or sizings of bitmaps, Count of them fail as
// the system would; a Count of 0 ends the failing.
void FailBitmapsAfter(int After, int Count);
