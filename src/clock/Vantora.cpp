// The program's entry: the application object with its hidden window, the
// clock window as the main form, the message loop, then the shutdown.
#include <windows.h>

#include "clock/main.h"
#include "platform/Forms.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  TApplication application;
  Application->Initialize();
  try {
    Application->CreateForm(frmMainTimer);
  } catch (const std::exception& e) {
    // A form that cannot even be built (no window, no timer): say why and end.
    Application->HandleException(e);
    return 1;
  }
  Application->Run();
  // Leaving the scope destroys the application's components, the form with
  // them: it is hidden, OnDestroy runs, then its components are freed.
  return 0;
}
