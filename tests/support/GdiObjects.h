#pragma once
// The number of GDI objects of this process, for the tests that look for
// leaks: the system's count where it keeps one, else Wine's handle table.

// The number of the process's GDI objects; -1 after a failure of the calling
// test that says why they cannot be counted.
long GdiObjectCount();
