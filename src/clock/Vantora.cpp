// The program's entry: the application object with its hidden window, the
// clock window as the main form, the message loop, then the shutdown.
#include <windows.h>

#include <exception>
#include <optional>

#include "clock/main.h"
#include "platform/Forms.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::optional<TApplication> application;
  try {
    application.emplace();
  } catch (const std::exception& e) {
    // Without the application's window there is no handler to show it.
    MessageBoxA(nullptr, e.what(), "Vantora", MB_OK | MB_ICONERROR);
    return 1;
  }
  Application->Initialize();
  try {
    Application->CreateForm(frmMainTimer);
  } catch (...) {
    // A form that cannot even be built (no window, no timer): say why and end.
    HandleCaughtException();
    return 1;
  }
  Application->Run();
  // Leaving the scope destroys the application's components, the form with
  // them: it is hidden, OnDestroy runs, then its components are freed.
  return 0;
}
