// The real Vantora.exe with its caption buttons and its notification-area
// icon, used with the mouse as a user would: the "*" button's menu, the trip
// to the notification area and back, the icon's tool tip, and Exit from the
// icon's menu while the window is hidden.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pack/CaptionButtons.h"
#include "support/ClockTest.h"
#include "support/UserInput.h"
#include "support/TestSupport.h"

namespace {
using namespace std::chrono_literals;

POINT Centre(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }

void LeftClick(POINT Screen) { ClickOnScreen(Screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }

// A caption button's rectangle on the screen.
RECT ButtonOnScreen(HWND Window, int Order) {
  RECT slot{}, outer{};
  CaptionButtonSlot(Window, Order, slot);
  GetWindowRect(Window, &outer);
  OffsetRect(&slot, outer.left, outer.top);
  return slot;
}

// Without a desktop task bar Wine shows the icons in a window of its own, at
// the screen's top left, one child window per icon; ours is the newest.
HWND TrayIconWindow() {
  HWND tray = FindWindowA("__winex11_standalone_tray", nullptr);
  if (!tray || !IsWindowVisible(tray)) return nullptr;
  HWND last = nullptr;
  for (HWND c = GetWindow(tray, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsWindowVisible(c)) last = c;
  return last;
}

// The texts of the visible tool tips and balloons on the screen. They belong
// to another process, which is asked for them.
std::vector<std::string> VisibleTips() {
  std::vector<std::string> texts;
  for (HWND w = FindWindowExA(nullptr, nullptr, "tooltips_class32", nullptr); w;
       w = FindWindowExA(nullptr, w, "tooltips_class32", nullptr)) {
    if (!IsWindowVisible(w)) continue;
    char text[256] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(w, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 1000, &copied);
    texts.push_back(text);
  }
  return texts;
}

// The hidden application window of a process.
HWND ApplicationWindow(DWORD ProcessId) {
  for (HWND w = FindWindowExA(nullptr, nullptr, "TApplication", nullptr); w;
       w = FindWindowExA(nullptr, w, "TApplication", nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == ProcessId) return w;
  }
  return nullptr;
}

// Windows of a process that would have a task-bar button: visible and either
// unowned without WS_EX_TOOLWINDOW, or with WS_EX_APPWINDOW.
std::vector<HWND> TaskBarWindows(DWORD ProcessId) {
  std::vector<HWND> found;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != ProcessId || !IsWindowVisible(w)) continue;
    const LONG exStyle = GetWindowLongA(w, GWL_EXSTYLE);
    const bool unowned = GetWindow(w, GW_OWNER) == nullptr;
    if ((exStyle & WS_EX_APPWINDOW) || (unowned && !(exStyle & WS_EX_TOOLWINDOW)))
      found.push_back(w);
  }
  return found;
}

bool IsTopmost(HWND Window) { return (GetWindowLongA(Window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Whether a tool tip reads " " followed by the local time with seconds, in
// 12-hour form, of the last few seconds.
bool IsRecentTimeTip(const std::string& Tip) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  FILETIME file;
  SystemTimeToFileTime(&now, &file);
  ULARGE_INTEGER t{{file.dwLowDateTime, file.dwHighDateTime}};
  for (int back = 0; back <= 3; ++back) {
    ULARGE_INTEGER s = t;
    s.QuadPart -= static_cast<ULONGLONG>(back) * 10000000ULL;
    FILETIME f{s.LowPart, s.HighPart};
    SYSTEMTIME then;
    FileTimeToSystemTime(&f, &then);
    if (Tip.size() > 1 && Tip[0] == ' ' &&
        Tip.compare(1, std::string::npos, TimeText(then, false)) == 0)
      return true;
  }
  return false;
}

class ClockTray : public TClockTest {
 protected:
  void BeforeExit() override {
    if (!IsWindowVisible(Clock.Window())) RestoreFromIcon();
  }
  // Clicks "Minimize to System Tray" and waits for both windows to go and
  // the icon to come: each comes in a step of its own.
  bool SendToTray() {
    LeftClick(Centre(ButtonOnScreen(Clock.Window(), 1)));
    HWND application = ApplicationWindow(Clock.ProcessId());
    return WaitUntil(
        [&] {
          return !IsWindowVisible(Clock.Window()) && !IsWindowVisible(application) &&
                 TrayIconWindow();
        },
        kEventLimit);
  }
  bool RestoreFromIcon() {
    HWND icon = TrayIconWindow();
    if (!icon) return false;
    RECT r;
    GetWindowRect(icon, &r);
    LeftClick(Centre(r));
    return WaitUntil([&] { return IsWindowVisible(Clock.Window()) != FALSE; }, kEventLimit);
  }
};

TEST_F(ClockTray, BothCaptionButtonsAreDrawnAndStarOpensTheMenuBelowTheCaptionsMiddle) {
  StartClockAndWaitForInput();
  HWND window = Clock.Window();
  const unsigned face = GetSysColor(COLOR_BTNFACE), text = GetSysColor(COLOR_BTNTEXT);
  const unsigned faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  const unsigned textRgb = (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
  const char* names[] = {"\"*\"", "\"Minimize to System Tray\""};
  RECT buttons[2];
  for (int order = 0; order < 2; ++order) {
    buttons[order] = ButtonOnScreen(window, order);
    ASSERT_FALSE(IsRectEmpty(&buttons[order])) << names[order] << ": no room on the caption";
  }
  // The pixels of each button's face and of its sign, read until both
  // buttons show on the screen: they are drawn after the frame, and the
  // screen may show the caption before them.
  struct TCount {
    int Faces = 0, Marks = 0, Area = 0;
    bool Drawn() const { return Faces > Area / 3 && Marks > 2; }
  } counts[2];
  WaitUntil(
      [&] {
        const TPixels shot = CaptureWholeScreen();
        for (int order = 0; order < 2; ++order) {
          const RECT& r = buttons[order];
          TCount& c = counts[order] = TCount{};
          for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2; x < r.right - 2; ++x, ++c.Area) {
              if (NearColor(shot.AtScreen(x, y), faceRgb, 8)) ++c.Faces;
              if (NearColor(shot.AtScreen(x, y), textRgb, 40)) ++c.Marks;
            }
        }
        return counts[0].Drawn() && counts[1].Drawn();
      },
      kEventLimit, 100ms);
  SaveScreenshot("clock_caption_buttons.png");
  for (int order = 0; order < 2; ++order) {
    const TCount& c = counts[order];
    EXPECT_GT(c.Faces, c.Area / 3) << names[order] << ": " << c.Faces << " of " << c.Area
                                   << " pixels in the button's face colour";
    EXPECT_GT(c.Marks, 2) << names[order] << ": no sign drawn on the button";
  }

  const RECT outer = Clock.WindowRect();
  const int width = outer.right - outer.left;
  const POINT expected{outer.left + width - width / 2, outer.top};
  LeftClick(Centre(ButtonOnScreen(window, 0)));
  HWND menu = WaitForOpenMenu(Clock.ProcessId());
  ASSERT_NE(menu, nullptr) << "no menu opened on a click on \"*\"";
  RECT m;
  GetWindowRect(menu, &m);
  SaveScreenshot("clock_star_menu.png");
  EXPECT_EQ(m.left, expected.x) << "the menu's left edge";
  EXPECT_EQ(m.top, expected.y) << "the menu's top edge";
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitForNoMenu(Clock.ProcessId()));
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(ClockTray, MinimizeToSystemTrayHidesBothWindowsAndTheIconTellsTheTime) {
  StartClockAndWaitForInput();
  EXPECT_EQ(TrayIconWindow(), nullptr)
      << "an icon is in the notification area before the window went";
  HWND application = ApplicationWindow(Clock.ProcessId());
  ASSERT_NE(application, nullptr);
  ASSERT_TRUE(SendToTray()) << "the window did not go to the notification area";
  EXPECT_FALSE(IsWindowVisible(application)) << "the application's window is still visible";

  // The balloon comes with the icon.
  std::vector<std::string> tips;
  auto shows = [&](auto Accept) {
    return WaitUntil(
        [&] {
          tips = VisibleTips();
          for (const std::string& t : tips)
            if (Accept(t)) return true;
          return false;
        },
        kEventLimit, 100ms);
  };
  EXPECT_TRUE(shows([](const std::string& t) {
    return t == "Vantora - displays the current time";
  })) << "no balloon";

  RECT icon;
  GetWindowRect(TrayIconWindow(), &icon);
  SendMouse(Centre(icon));
  std::string timeTip;
  const bool shown = shows([&](const std::string& t) {
    if (!IsRecentTimeTip(t)) return false;
    timeTip = t;
    return true;
  });
  SaveScreenshot("clock_tray_icon.png");
  std::string seen;
  for (const std::string& t : tips) seen.append(1, '"').append(t).append("\" ");
  EXPECT_TRUE(shown) << "the icon's tool tip is not a blank and the time; tips seen: " << seen;
  // The tick goes on while the window is hidden: the tool tip follows the time.
  EXPECT_TRUE(shows([&](const std::string& t) { return t != timeTip && IsRecentTimeTip(t); }))
      << "the tool tip stopped at \"" << timeTip << "\" with the window hidden";
  SendMouse(POINT{700, 700});
}

TEST_F(ClockTray, ClickOnTheIconBringsTheWindowBackToTheFrontWithoutATaskBarButton) {
  StartClockAndWaitForInput();
  HWND window = Clock.Window();
  HWND application = ApplicationWindow(Clock.ProcessId());
  const RECT before = Clock.WindowRect();
  ASSERT_TRUE(SendToTray());
  ASSERT_TRUE(RestoreFromIcon()) << "a click on the icon did not bring the window back";
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(application) != FALSE; }, kEventLimit))
      << "the application's window stayed hidden";
  // FormShow re-applies "Stay on Top", which is checked.
  EXPECT_TRUE(IsTopmost(window)) << "the window came back without \"Stay on Top\"";
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kEventLimit))
      << "the window was not brought to the front";
  const RECT after = Clock.WindowRect();
  EXPECT_TRUE(EqualRect(&before, &after)) << "the window came back elsewhere";
  EXPECT_TRUE(TaskBarWindows(Clock.ProcessId()).empty()) << "the program has a task-bar button";
  EXPECT_NE(TrayIconWindow(), nullptr) << "the icon went when the window came back";
  // And the trip works again.
  ASSERT_TRUE(SendToTray()) << "the second trip to the notification area failed";
  ASSERT_TRUE(RestoreFromIcon());
  SaveScreenshot("clock_back_from_tray.png");
}

TEST_F(ClockTray, ExitFromTheIconsMenuWhileHiddenEndsTheProgramAndSaves) {
  StartClockAndWaitForInput();
  ASSERT_TRUE(SendToTray());
  ASSERT_FALSE(GetOption("frmMainTimer").IsText()) << "a placement before the first exit";
  RECT icon;
  GetWindowRect(TrayIconWindow(), &icon);
  const POINT at = Centre(icon);
  ClickOnScreen(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  HWND menu = WaitForOpenMenu(Clock.ProcessId());
  ASSERT_NE(menu, nullptr) << "no menu on a right click on the icon";
  RECT m;
  GetWindowRect(menu, &m);
  SaveScreenshot("clock_tray_menu.png");
  EXPECT_EQ(m.left, at.x) << "the menu is not at the cursor";
  EXPECT_EQ(m.top, at.y) << "the menu is not at the cursor";
  ASSERT_TRUE(ChooseFromOpenMenu(Clock.ProcessId(), cmExit)) << "\"Exit\" was not chosen";
  ASSERT_TRUE(Clock.WaitForExit()) << "the program did not end";
  EXPECT_EQ(Clock.ExitCode(), 0u);
  const TStoredValue placement = GetOption("frmMainTimer");
  EXPECT_TRUE(placement.IsText() && !placement.Data.empty())
      << "no window placement saved at the exit";
  EXPECT_EQ(TrayIconWindow(), nullptr) << "the icon stayed after the program ended";
}
}  // namespace
