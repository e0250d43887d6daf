// The test executables' entry: the application object exists for every test,
// as it does in the program; exceptions that reach it are recorded.
#include <gtest/gtest.h>

#include "platform/Forms.h"
#include "support/TestSupport.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  TApplication application;
  application.OnException = [](const std::exception& e) {
    RecordedExceptions().push_back(e.what());
  };
  return RUN_ALL_TESTS();
}
