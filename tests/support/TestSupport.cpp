#include "support/TestSupport.h"

#include "platform/Forms.h"

std::vector<std::string>& RecordedExceptions() {
  static std::vector<std::string> messages;
  return messages;
}

bool PumpUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout) {
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  for (;;) {
    Application->ProcessMessages();
    if (Done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpFor(std::chrono::milliseconds Time) {
  PumpUntil([] { return false; }, Time);
}

std::string ArtifactPath(const std::string& FileName) {
#ifdef VANTORA_TEST_ARTIFACTS
  // The build passes a Unix path; Wine maps it through the Z: drive.
  std::string folder = VANTORA_TEST_ARTIFACTS;
  if (!folder.empty() && folder[0] == '/') folder = "Z:" + folder;
  return folder + "/" + FileName;
#else
  return FileName;
#endif
}
