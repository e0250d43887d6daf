// The real Vantora.exe's settings: what is seeded before a start shows on the
// screen, what is chosen in the menu is stored at exit and comes back, the
// start-with-Windows value, and a wrongly typed value repaired by the next exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/SysUtils.h"
#include "support/ClockTest.h"
#include "support/ImageFiles.h"
#include "support/TestSupport.h"

namespace {
using namespace std::chrono_literals;

// Runs Wine's reg.exe with the arguments; its exit code.
DWORD RunReg(const std::string& Arguments) {
  HANDLE process = nullptr;
  if (!StartProgram("", "reg.exe " + Arguments, CREATE_NO_WINDOW, &process))
    return static_cast<DWORD>(-1);
  WaitForSingleObject(process, kEventLimitMilliseconds);
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return code;
}

void RegAdd(const std::string& Name, const std::string& Type, const std::string& Data) {
  const std::string args = std::string("add \"HKCU\\") + kClockKey + "\\" + kClockSection +
                           "\" /v " + Name + " /t " + Type + " /d " + Data + " /f";
  ASSERT_EQ(RunReg(args), 0u) << "reg " << args;
}

// The full Windows path of the built program, as the program sees its own.
std::string ExePath() {
  std::string path = ClockExecutable();
  for (char& c : path)
    if (c == '/') c = '\\';
  char full[MAX_PATH] = {};
  GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return full;
}

bool SameText(const std::string& A, const std::string& B) {
  return A.size() == B.size() &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, A.c_str(), static_cast<int>(A.size()),
                        B.c_str(), static_cast<int>(B.size())) == CSTR_EQUAL;
}

// Waits for a message box of the process, returns its caption and text, and presses OK.
bool TakeMessageBox(DWORD Process, std::string& Caption, std::string& Text,
                    std::chrono::milliseconds Timeout = kEventLimit) {
  HWND dialog = nullptr;
  if (!WaitUntil(
          [&] {
            dialog = FindTopLevelWindow(Process, "#32770");
            return dialog != nullptr;
          },
          Timeout))
    return false;
  char caption[128] = {}, text[1024] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  GetDlgItemTextA(dialog, 0xFFFF, text, sizeof text);
  Caption = caption;
  Text = text;
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  return true;
}

// The Run value is removed before and after as well.
class ClockSettingsE2E : public TClockTest {
 protected:
  void SetUp() override {
    TClockTest::SetUp();
    DeleteRunValue();
  }
  void TearDown() override {
    TClockTest::TearDown();
    DeleteRunValue();
  }
};

TEST_F(ClockSettingsE2E, SeededValuesShowOnTheScreen) {
  // A time zone where it is now between 13:00 and 23:59, so that 24-hour
  // time shows on the screen.
  SYSTEMTIME utc;
  GetSystemTime(&utc);
  const int offsetHours = (17 - utc.wHour + 24) % 24;
  RegAdd("24Hour", "REG_SZ", "1");
  RegAdd("ShowSeconds", "REG_SZ", "0");
  RegAdd("ColorDigit", "REG_SZ", "255");  // red
  RegAdd("ColorBack", "REG_SZ", "0");     // black, which loads as 1
  char zone[32];
  std::snprintf(zone, sizeof zone, "TZ=VTZ-%d", offsetHours);
  StartClock({zone});
  TClockReading reading;
  TPixels shot;
  const bool shows = WaitUntil(
      [&] {
        SYSTEMTIME now;
        GetSystemTime(&now);
        reading = ReadClock(Clock, 15, 0xFF0000, &shot);
        return reading.Cells == 5 && ShowsTimeBetween(reading, now, now, true, offsetHours * 60);
      },
      kEventLimit, 100ms);
  EXPECT_TRUE(SavePng(shot, ArtifactPath("clock_seeded_settings.png")));
  EXPECT_TRUE(shows) << "the screen reads \"" << reading.Text << "\" in " << reading.Cells
                     << " cells, not the 24-hour time without seconds in red";
  const RECT client = Clock.ClientRectOnScreen();
  const unsigned background = shot.AtScreen(client.left + 3, client.top + 3);
  EXPECT_EQ(background, 0x010000u) << Format("background %06X, expected the colour 1", background);
}

TEST_F(ClockSettingsE2E, MenuChoicesAreStoredAtExitAndComeBack) {
  StartClock();
  ASSERT_TRUE(Clock.ChooseMenuItem(cm24Hour));
  ASSERT_TRUE(Clock.ChooseMenuItem(cmShowSeconds));
  ASSERT_TRUE(Clock.ChooseMenuItem(cmStayOnTop));
  ASSERT_TRUE(Clock.ChooseMenuItem(cmRunOnReboot));
  ASSERT_TRUE(Clock.ChooseMenuItem(cmTranslucentDigits, 0));
  ASSERT_TRUE(Clock.Exit());
  const std::pair<const char*, const char*> stored[] = {
      {"FirstTime", "first"},  {"StayOnTop", "0"},       {"Transparent", "0"},
      {"ShowBorder", "1"},     {"24Hour", "1"},          {"ShowSeconds", "0"},
      {"AutoStart", "1"},      {"Translucent", "1"},     {"TranslucentValue", "200"},
      {"ColorDigit", "65280"}, {"ColorBack", "8388608"}, {"DigitSize", "15"},
  };
  for (const auto& [name, text] : stored) {
    const TStoredValue v = GetOption(name);
    EXPECT_EQ(v.Type, static_cast<DWORD>(REG_SZ)) << name;
    EXPECT_EQ(v.Data, text) << name;
  }
  const TStoredValue run = GetRunValue();
  ASSERT_TRUE(run.Exists) << "no Run value after an exit with \"Run on reboot?\" on";
  EXPECT_EQ(run.Type, static_cast<DWORD>(REG_SZ));
  EXPECT_TRUE(SameText(run.Data, "\"" + ExePath() + "\""))
      << "Run value " << run.Data << ", expected the quoted " << ExePath();

  // The next start has them back: no seconds, not topmost, translucent.
  TClockProcess again;
  Start(again);
  TClockReading reading;
  EXPECT_TRUE(WaitUntil(
      [&] {
        reading = ReadClock(again);
        return reading.Cells == 5;
      },
      kEventLimit))
      << "the second start reads \"" << reading.Text << "\" in " << reading.Cells << " cells";
  EXPECT_TRUE(
      WaitUntil([&] { return !(GetWindowLongPtrA(again.Window(), GWL_EXSTYLE) & WS_EX_TOPMOST); },
                kEventLimit))
      << "topmost though \"Stay on Top\" was off";
  BYTE alpha = 0;
  DWORD flags = 0;
  COLORREF key = 0;
  EXPECT_TRUE(GetLayeredWindowAttributes(again.Window(), &key, &alpha, &flags));
  EXPECT_EQ(alpha, 200);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
  // "Run on reboot?" off at this exit deletes the value.
  ASSERT_TRUE(again.ChooseMenuItem(cmRunOnReboot));
  ASSERT_TRUE(again.Exit());
  EXPECT_FALSE(GetRunValue().Exists) << "the Run value stayed after an exit with it off";
  EXPECT_EQ(GetOption("AutoStart").Data, "0");
}

TEST_F(ClockSettingsE2E, AWronglyTypedValueShowsTheMessageAndTheNextExitRepairsIt) {
  RegAdd("ShowBorder", "REG_DWORD", "0");
  ASSERT_TRUE(Clock.Start());
  std::string caption, text;
  ASSERT_TRUE(TakeMessageBox(Clock.ProcessId(), caption, text)) << "no message box came";
  EXPECT_EQ(text, "Invalid data type for 'ShowBorder'");
  EXPECT_EQ(caption, "Vantora");
  ASSERT_TRUE(Clock.WaitForWindow());
  // The window opens on the description's text and does not tick.
  TClockReading reading;
  EXPECT_TRUE(WaitUntil(
      [&] {
        reading = ReadClock(Clock);
        return reading.Text == "00:00:00";
      },
      kEventLimit))
      << "the failed start reads \"" << reading.Text << "\"";
  PumpFor(1500ms);
  reading = ReadClock(Clock);
  EXPECT_EQ(reading.Text, "00:00:00") << "the clock ticks after a failed start";
  ASSERT_TRUE(Clock.Exit());
  for (const std::string& name : kClockSettingNames) {
    const TStoredValue v = GetOption(name);
    EXPECT_TRUE(v.Exists) << name;
    EXPECT_EQ(v.Type, static_cast<DWORD>(REG_SZ))
        << name << " stored as " << RegistryTypeName(v.Type);
  }
  // "Show seconds" was not read at the failed start, so its mark from the
  // form's description, off, was saved; neither colour was read, so they are
  // green on the colour 1 now.
  EXPECT_EQ(GetOption("ShowSeconds").Data, "0");
  EXPECT_EQ(GetOption("ColorBack").Data, "0");

  // The following start reads everything without a message and ticks.
  TClockProcess again;
  Start(again);
  // Its start is over once it waits for input, or a message box of the start
  // is open and waiting.
  EXPECT_EQ(WaitForInputIdle(again.Process(), kEventLimitMilliseconds), 0u)
      << "the repaired start never came to wait for input";
  EXPECT_EQ(FindTopLevelWindow(again.ProcessId(), "#32770"), nullptr)
      << "a message box at the repaired start";
  TPixels shot;
  EXPECT_TRUE(WaitUntil(
      [&] {
        SYSTEMTIME now;
        GetLocalTime(&now);
        reading = ReadClock(again, 15, 0x00FF00, &shot);
        return reading.Cells == 5 && ShowsTimeBetween(reading, now, now, false);
      },
      kEventLimit))
      << "the repaired start reads \"" << reading.Text << "\" in " << reading.Cells << " cells";
  const RECT client = again.ClientRectOnScreen();
  EXPECT_EQ(shot.AtScreen(client.left + 3, client.top + 3), 0x010000u);
  ASSERT_TRUE(again.Exit());
}

// A program whose path holds blanks is written whole between the quotation marks.
TEST_F(ClockSettingsE2E, ARunValueWithBlanksInThePathIsQuotedWhole) {
  const std::string folder = ArtifactPath("Vantora with blanks");
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string copy = folder + "\\Vantora.exe";
  ASSERT_TRUE(CopyFileA(ExePath().c_str(), copy.c_str(), FALSE)) << "could not copy to " << copy;
  SetOptionText("AutoStart", "1");
  HANDLE process = nullptr;
  ASSERT_TRUE(StartProgram(copy, "\"" + copy + "\"", 0, &process));
  HWND window = nullptr;
  EXPECT_TRUE(WaitUntil(
      [&] {
        window = FindWindowA("TfrmMainTimer", nullptr);
        return window && IsWindowVisible(window);
      },
      kEventLimit));
  // Closed as "Exit" closes it: this test is about the path that is saved.
  if (window) PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process, kEventLimitMilliseconds), WAIT_OBJECT_0);
  CloseHandle(process);
  char full[MAX_PATH] = {};
  GetFullPathNameA(copy.c_str(), sizeof full, full, nullptr);
  const TStoredValue run = GetRunValue();
  ASSERT_TRUE(run.Exists);
  EXPECT_TRUE(SameText(run.Data, std::string("\"") + full + "\"")) << "Run value " << run.Data;
  DeleteFileA(copy.c_str());
  RemoveDirectoryA(folder.c_str());
}
}  // namespace
