// The test executables' entry: the application object exists for every test,
// as it does in the program; exceptions that reach it are recorded.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <exception>

#include "platform/Forms.h"
#include "support/TestSupport.h"

namespace {
// A test process that dies says how: its output goes through a pipe, which
// would otherwise keep everything written so far in a buffer that dies too.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* Info) {
  std::fprintf(stderr, "test process: exception 0x%08lx at %p\n",
               Info->ExceptionRecord->ExceptionCode, Info->ExceptionRecord->ExceptionAddress);
  return EXCEPTION_CONTINUE_SEARCH;
}
}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  SetUnhandledExceptionFilter(ReportCrash);
  testing::InitGoogleTest(&argc, argv);
  try {
    TApplication application;
    application.OnException = [](const std::exception& e) {
      RecordedExceptions().push_back(e.what());
    };
    return RUN_ALL_TESTS();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "test process: no application object: %s\n", e.what());
    return 2;
  }
}
