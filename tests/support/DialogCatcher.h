#pragma once
// Closes the message boxes that this process shows while it lives, and
// records their captions and texts, so that a test can check a modal message
// without a person to press OK.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TCaughtDialog {
  std::string Caption;
  std::string Text;
};

class TDialogCatcher {
 public:
  TDialogCatcher();
  ~TDialogCatcher();
  TDialogCatcher(const TDialogCatcher&) = delete;
  TDialogCatcher& operator=(const TDialogCatcher&) = delete;

  // The message boxes closed so far, in the order they appeared.
  std::vector<TCaughtDialog> Caught();

 private:
  void Watch();

  std::atomic<bool> FStop{false};
  std::mutex FLock;
  std::vector<TCaughtDialog> FCaught;
  std::thread FThread;
};
