// The single-instance guard: the first copy's record, a later copy that
// brings the first forward and ends, and records that name anything but the
// application window of another copy of this very program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "pack/acOnlyOne.h"
#include "support/RawRegistry.h"
#include "support/TestSupport.h"

namespace {
// Exercises the guard as a first copy, which holds a mutex and records its application window in
// the registry, and as a later copy, which finds the mutex, raises OnAlreadyExist and asks the
// application to end. Where one process is enough, two TGuardedForms play both copies, since mutex
// and record are named after the Application title; that title must therefore be set before a
// guard is made. A window of the own process never counts as a previous copy, so activation needs
// a second process: TOtherCopy starts this program again with only the helper test, passes its
// settings in environment variables and works with it through two events.
constexpr const char* kTitleVariable = "VANTORA_ONLYONE_TITLE";
constexpr const char* kReadyVariable = "VANTORA_ONLYONE_READY";
constexpr const char* kDoneVariable = "VANTORA_ONLYONE_DONE";

// A form whose description holds the guard, as the clock's does.
class TGuardedForm : public TForm {
 public:
  TGuardedForm(bool CloseSecond = true, bool SwitchToPrevious = true) : TForm(nullptr) {
    // Records what OnCreate sees. In a later copy the guard has to have switched the main form off
    // by then.
    OnCreate = [this](TObject*) { ShowMainFormAtCreate = Application->ShowMainForm(); };
    // The flags and the handler are set after the guard is constructed and still take effect, so
    // its decision has to wait until the description has been read.
    ReadDescription([&] {
      Guard = new TacOnlyOne(this);
      Guard->SetName("acOnlyOne1");
      // Only a false is written; with true the guard's own default is what gets tested.
      if (!CloseSecond) Guard->SetCloseSecond(false);
      if (!SwitchToPrevious) Guard->SetSwitchToPrevious(false);
      Guard->OnAlreadyExist = [this](TObject* Sender) {
        EXPECT_EQ(Sender, Guard);
        ++AlreadyExistEvents;
      };
    });
  }
  // Made with the form as owner, so it is freed with the form and not separately.
  TacOnlyOne* Guard = nullptr;
  bool ShowMainFormAtCreate = true;
  int AlreadyExistEvents = 0;
};

// Answers in words so that a failed comparison explains itself: "no key", "no value", "REG_DWORD"
// or, for a string value, "type 1". Value is left alone in the first two cases, and data shorter
// than four bytes fills only part of it, so callers initialise it.
std::string RegistryValueType(const std::string& Name, DWORD& Value) {
  if (!KeyExists(TacOnlyOne::RecordKey, HKEY_CLASSES_ROOT)) return "no key";
  const TStoredValue record = ReadRaw(TacOnlyOne::RecordKey, Name, HKEY_CLASSES_ROOT);
  if (!record.Exists || record.Data.size() > sizeof Value) return "no value";
  std::memcpy(&Value, record.Data.data(), record.Data.size());
  return record.Type == REG_DWORD ? "REG_DWORD" : "type " + std::to_string(record.Type);
}

// Type and data are independent, so a test can store a record of the wrong kind. The explicit size
// keeps zero bytes inside the data.
void WriteRecord(const std::string& Name, DWORD Type, const void* Data, DWORD Size) {
  SetRaw(TacOnlyOne::RecordKey, Name, Type, std::string(static_cast<const char*>(Data), Size),
         HKEY_CLASSES_ROOT);
}

void WriteWindowRecord(const std::string& Name, HWND Window) {
  // Window handles have only 32 significant bits, so the cut loses nothing in a 64-bit process
  // either.
  const DWORD value = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(Window));
  WriteRecord(Name, REG_DWORD, &value, sizeof value);
}

void DeleteRecord(const std::string& Name) {
  DeleteRawValue(TacOnlyOne::RecordKey, Name, HKEY_CLASSES_ROOT);
}

// Whether the application was told to end; the request is taken out of the
// queue so that the tests' own message pumping goes on.
bool TakeQuitRequest() {
  MSG msg;
  // The request is consumed: a second call answers false until the application is told to end
  // again. Tests therefore ask once for each later copy.
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// Each test under a title of its own: its own mutex and record.
class OnlyOne : public testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    FSavedTitle = Application->Title();
    // Gives titles such as "OnlyOneTest4120_3". The process id keeps test programs running side by
    // side apart, the counter the tests within one.
    Title = "OnlyOneTest" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
    Application->SetTitle(Title);
    // Process ids are reused, so a record from an earlier run could carry the same title.
    DeleteRecord(Title);
  }
  void TearDown() override {
    // Either pointer may still be null here. A test that frees a form itself must clear or replace
    // the pointer, or the form would be freed twice.
    TComponent::Free(Second);
    TComponent::Free(First);
    DeleteRecord(Title);
    // The later copy's effects reach the shared Application, so a pending quit request and a
    // hidden main form would otherwise leak into the next test.
    TakeQuitRequest();
    Application->SetShowMainForm(true);
    Application->SetTitle(FSavedTitle);
  }
  std::string Title;
  TGuardedForm* First = nullptr;
  TGuardedForm* Second = nullptr;

 private:
  std::string FSavedTitle;
};

TEST_F(OnlyOne, FirstCopyRecordsItsApplicationWindowAndRuns) {
  First = new TGuardedForm();
  DWORD value = 0;
  EXPECT_EQ(RegistryValueType(Title, value), "REG_DWORD");
  EXPECT_EQ(value, static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(Application->Handle())))
      << "the record does not name the application window";
  EXPECT_FALSE(First->Guard->AlreadyExists());
  EXPECT_EQ(First->AlreadyExistEvents, 0);
  EXPECT_TRUE(Application->ShowMainForm());
  EXPECT_FALSE(TakeQuitRequest()) << "the first copy was told to end";
  // Opening by name succeeds only while somebody holds the mutex. The handle is closed again
  // because it would itself keep the mutex alive.
  HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, ("TacOnlyOne" + Title).c_str());
  EXPECT_NE(mutex, nullptr) << "no mutex \"TacOnlyOne" << Title << "\"";
  if (mutex) CloseHandle(mutex);
}

TEST_F(OnlyOne, LaterCopyEndsBeforeItsOnCreateWithoutShowingItsForm) {
  First = new TGuardedForm();
  // The order of creation decides the roles: this form finds the mutex held by First.
  Second = new TGuardedForm();
  EXPECT_TRUE(Second->Guard->AlreadyExists());
  EXPECT_EQ(Second->AlreadyExistEvents, 1);
  EXPECT_FALSE(Second->ShowMainFormAtCreate) << "OnCreate ran before the guard decided";
  EXPECT_FALSE(Application->ShowMainForm());
  EXPECT_TRUE(TakeQuitRequest()) << "the later copy was not told to end";
}

TEST_F(OnlyOne, CloseSecondOffKeepsTheLaterCopyRunning) {
  First = new TGuardedForm();
  Second = new TGuardedForm(false, true);
  EXPECT_TRUE(Second->Guard->AlreadyExists());
  EXPECT_EQ(Second->AlreadyExistEvents, 1);
  EXPECT_TRUE(Application->ShowMainForm());
  EXPECT_FALSE(TakeQuitRequest());
}

TEST_F(OnlyOne, MutexFreedWithTheGuard) {
  First = new TGuardedForm();
  // A named mutex disappears with its last handle, so the next guard can be a first copy only if
  // this one closed its own.
  TComponent::Free(First);
  First = nullptr;
  Second = new TGuardedForm();
  EXPECT_FALSE(Second->Guard->AlreadyExists()) << "the freed guard's mutex is still held";
  EXPECT_FALSE(TakeQuitRequest());
}

// A minimised window of this process that some record may name.
struct TMinimisedWindow {
  TOwnedWindow Window;
  explicit TMinimisedWindow(const char* Class) {
    Window.Reset(CreateWindowExA(0, Class, "not a copy", WS_OVERLAPPEDWINDOW, 20, 20, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr));
    // Minimises without activating, so that the foreground window does not change through the
    // setup.
    ShowWindow(Window.Get(), SW_SHOWMINNOACTIVE);
  }
};

TEST_F(OnlyOne, RecordsNamingAnythingElseActivateNothing) {
  TMinimisedWindow other("STATIC");
  ASSERT_TRUE(IsIconic(other.Window.Get()));
  // Stored with size 5: the four digits and the terminating zero.
  const char* text = "1234";
  const DWORD stale = 0x7FFF0010;
  const struct {
    const char* Name;
    std::function<void(const std::string&)> Write;
  } cases[] = {
      {"a window of another class", [&](auto& n) { WriteWindowRecord(n, other.Window.Get()); }},
      {"no window at all", [&](auto& n) { WriteRecord(n, REG_DWORD, &stale, sizeof stale); }},
      {"text in place of a number", [&](auto& n) { WriteRecord(n, REG_SZ, text, 5); }},
      {"no record", [&](auto& n) { DeleteRecord(n); }},
  };
  // Has to come before the loop: its guard writes a proper record, which each case then replaces
  // or deletes. The mutex stays held throughout, so every later copy must end whatever the record
  // says.
  First = new TGuardedForm();
  for (const auto& c : cases) {
    c.Write(Title);
    Second = new TGuardedForm();
    EXPECT_TRUE(IsIconic(other.Window.Get())) << c.Name << ": the window was restored";
    EXPECT_NE(GetForegroundWindow(), other.Window.Get()) << c.Name << ": made the foreground";
    // Also takes the request out of the queue, so the next case cannot pass on this one's.
    EXPECT_TRUE(TakeQuitRequest()) << c.Name << ": the later copy must still end";
    TComponent::Free(Second);
    Second = nullptr;
  }
}

TEST(OnlyOneCheck, OnlyAnotherCopysApplicationWindowCounts) {
  TMinimisedWindow other("STATIC");
  // The last entry has the right class and belongs to the right program; it is refused only
  // because it is this process's own.
  const struct {
    const char* Name;
    HWND Window;
  } cases[] = {
      {"nothing", nullptr},
      {"no window", reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7FFF0010))},
      {"a window of another class", other.Window.Get()},
      {"our own application window", Application->Handle()},
  };
  for (const auto& c : cases) EXPECT_FALSE(TacOnlyOne::IsPreviousCopyWindow(c.Window)) << c.Name;
}

// Another process running this test program (or a copy of it under another
// name) as a first copy, its application window minimised.
class TOtherCopy {
 public:
  // Returns when the child has reported ready, has ended, or 20 seconds have passed; Ready is true
  // only in the first case.
  TOtherCopy(const std::string& Exe, const std::string& Title) {
    const std::string id = std::to_string(GetCurrentProcessId()) + Title;
    // Both events exist before the child starts, since it opens them by name. They are
    // manual-reset and begin unset.
    FReady.Reset(CreateEventA(nullptr, TRUE, FALSE, ("OnlyOneReady" + id).c_str()));
    FDone.Reset(CreateEventA(nullptr, TRUE, FALSE, ("OnlyOneDone" + id).c_str()));
    // The child gets a copy of this environment as it stands at CreateProcess, so the settings
    // must be made before that call.
    SetEnvironmentVariableA(kTitleVariable, Title.c_str());
    SetEnvironmentVariableA(kReadyVariable, ("OnlyOneReady" + id).c_str());
    SetEnvironmentVariableA(kDoneVariable, ("OnlyOneDone" + id).c_str());
    // The quotes keep a path with spaces together as one argument. The first flag is needed
    // because the helper test is disabled by name.
    std::string command = "\"" + Exe +
                          "\" --gtest_also_run_disabled_tests "
                          "--gtest_filter=OnlyOneHelper.DISABLED_RunAsFirstCopy";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (CreateProcessA(Exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &si, &pi)) {
      FProcess.Reset(pi.hProcess);
      CloseHandle(pi.hThread);
    }
    SetEnvironmentVariableA(kTitleVariable, nullptr);
    if (FProcess) {
      // Waiting on the process as well ends the wait early if the child fails. Ready comes first
      // in the array, so WAIT_OBJECT_0 means the event, and the process ending gives WAIT_OBJECT_0
      // + 1.
      HANDLE waits[] = {FReady.Get(), FProcess.Get()};
      Ready = WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
    }
  }
  ~TOtherCopy() {
    if (!FProcess) return;
    SetEvent(FDone.Get());
    // The wait lets the child's file be deleted afterwards; a child that does not finish in time
    // is ended by force.
    if (WaitForSingleObject(FProcess.Get(), 20000) != WAIT_OBJECT_0)
      TerminateProcess(FProcess.Get(), 1);
  }
  bool Ready = false;

 private:
  TOwnedKernelHandle FReady, FDone, FProcess;
};

HWND RecordedWindow(const std::string& Title) {
  DWORD value = 0;
  if (RegistryValueType(Title, value) != "REG_DWORD") return nullptr;
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

TEST_F(OnlyOne, LaterCopyRestoresTheFirstCopysMinimisedWindow) {
  TOtherCopy copy(ModuleFileName(), Title);
  ASSERT_TRUE(copy.Ready) << "the other copy did not start";
  HWND window = RecordedWindow(Title);
  ASSERT_NE(window, nullptr) << "the other copy recorded nothing";
  ASSERT_TRUE(IsIconic(window));
  EXPECT_TRUE(TacOnlyOne::IsPreviousCopyWindow(window)) << "another copy's window not recognised";

  // The case that must not restore comes first, while the window is still minimised from the
  // child's start.
  Second = new TGuardedForm(true, false);
  // The window belongs to another process and may react late, so an unwanted restore gets time to
  // show.
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(IsIconic(window)) << "SwitchToPrevious off, yet the first copy was restored";
  EXPECT_TRUE(TakeQuitRequest());
  TComponent::Free(Second);

  Second = new TGuardedForm();
  EXPECT_TRUE(PumpUntil([&] { return !IsIconic(window); }, kEventLimit))
      << "the first copy's window is still minimised";
  EXPECT_TRUE(TakeQuitRequest());
  EXPECT_FALSE(Application->ShowMainForm());
}

TEST_F(OnlyOne, AnotherProgramsApplicationWindowIsNotActivated) {
  // The same program under another file name: another program as far as the guard can tell.
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string copyExe =
      std::string(temp) + "vantora_onlyone_other_" + std::to_string(GetCurrentProcessId()) + ".exe";
  ASSERT_TRUE(CopyFileA(ModuleFileName().c_str(), copyExe.c_str(), FALSE)) << copyExe;
  {
    // The block ends the child before DeleteFileA runs, because a running program's file cannot be
    // deleted.
    TOtherCopy other(copyExe, Title);
    ASSERT_TRUE(other.Ready) << "the other program did not start";
    HWND window = RecordedWindow(Title);
    ASSERT_NE(window, nullptr);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    // Makes sure that the class matches, so the refusal below comes from the program's file and
    // not from the window's class.
    ASSERT_STREQ(className, "TApplication");
    EXPECT_FALSE(TacOnlyOne::IsPreviousCopyWindow(window));
    Second = new TGuardedForm();
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(IsIconic(window)) << "another program's window was restored";
    EXPECT_TRUE(TakeQuitRequest());
  }
  DeleteFileA(copyExe.c_str());
}

// Not a test of its own: the other copy that the tests above start.
TEST(OnlyOneHelper, DISABLED_RunAsFirstCopy) {
  const char* title = std::getenv(kTitleVariable);
  const char* ready = std::getenv(kReadyVariable);
  const char* done = std::getenv(kDoneVariable);
  ASSERT_TRUE(title && ready && done) << "started without its settings";
  Application->SetTitle(title);
  // Lives until the test returns, and with it the guard's mutex; the parent's later copies depend
  // on both.
  TGuardedForm form;
  ASSERT_FALSE(form.Guard->AlreadyExists());
  // Must precede the ready event, as the parent checks for a minimised window straight after it.
  ShowWindow(Application->Handle(), SW_SHOWMINNOACTIVE);
  TOwnedKernelHandle readyEvent(OpenEventA(EVENT_MODIFY_STATE, FALSE, ready));
  TOwnedKernelHandle doneEvent(OpenEventA(SYNCHRONIZE, FALSE, done));
  ASSERT_TRUE(readyEvent && doneEvent);
  SetEvent(readyEvent.Get());
  HANDLE wait = doneEvent.Get();
  // The limit keeps the child from staying behind if the parent ends without setting the done
  // event.
  const DWORD end = GetTickCount() + 30000;
  while (GetTickCount() < end) {
    // Wakes for the done event, for messages, or after 100 ms. Messages must be dispatched because
    // the parent's restore request is carried out by this thread, which owns the window.
    const DWORD r = MsgWaitForMultipleObjects(1, &wait, FALSE, 100, QS_ALLINPUT);
    if (r == WAIT_OBJECT_0) break;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
}
}  // namespace
