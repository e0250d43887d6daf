// A second copy of Vantora.exe while one runs: it ends without a window of
// its own and brings the first copy's window to the front, from nothing
// stored as well as from what an earlier run stored.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "placement/PlacementText.h"
#include "support/ClockTest.h"
#include "support/TestSupport.h"

namespace {
using namespace std::chrono_literals;

// The visible top-level windows of a process, whatever their class: the
// hidden application window counts as much as the clock window.
std::vector<HWND> VisibleWindowsOf(DWORD ProcessId) {
  struct TSearch {
    DWORD ProcessId;
    std::vector<HWND> Found;
  } search{ProcessId, {}};
  EnumWindows(
      [](HWND Window, LPARAM Param) -> BOOL {
        auto* s = reinterpret_cast<TSearch*>(Param);
        DWORD pid = 0;
        GetWindowThreadProcessId(Window, &pid);
        if (pid == s->ProcessId && IsWindowVisible(Window)) s->Found.push_back(Window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

std::string Describe(HWND Window) {
  char className[64] = {};
  GetClassNameA(Window, className, sizeof className);
  RECT r{};
  GetWindowRect(Window, &r);
  std::ostringstream out;
  out << className << " (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
  return out.str();
}

// The show state and the normal rectangle of a placement text: the numbers
// that a copy which never showed its window must hand on unchanged.
std::string StateAndRectangle(const std::string& Placement) {
  std::istringstream in(Placement);
  std::vector<std::string> numbers;
  for (std::string n; in >> n;) numbers.push_back(n);
  if (numbers.size() != 10) return "not ten numbers: \"" + Placement + "\"";
  return numbers[1] + " | " + numbers[6] + " " + numbers[7] + " " + numbers[8] + " " + numbers[9];
}

// The normal rectangle of a placement text: its last four numbers.
RECT NormalRect(const std::string& Placement) {
  const TPlacementNumbers n = ParsePlacementText(Placement, " ");
  return RECT{n[6], n[7], n[8], n[9]};
}

// How the first copy waits when the second starts: behind another window, or
// with its application window minimised (which hides the clock window with it).
enum class TFirstCopy { Behind, Minimised };

// What an earlier run left for both copies: a placement text, and the border
// choice when it is not the default.
struct TStored {
  const char* Name;
  const char* Placement;
  const char* ShowBorder;
};

class ClockSingleInstance : public TClockTest {
 protected:
  void RunSecondCopy(TFirstCopy State, const TStored* Stored = nullptr);
};

void ClockSingleInstance::RunSecondCopy(TFirstCopy State, const TStored* Stored) {
  if (Stored) {
    SetOptionText("frmMainTimer", Stored->Placement);
    if (Stored->ShowBorder) SetOptionText("ShowBorder", Stored->ShowBorder);
  }
  TClockProcess first;
  Start(first);
  HWND application = GetWindow(first.Window(), GW_OWNER);
  ASSERT_NE(application, nullptr);
  if (Stored && Stored->ShowBorder) {
    // Hiding the border has ended once the window is all client area, smaller
    // than the bordered one, at its right and bottom edges. The frame goes
    // first, and the size and the position follow one by one.
    const RECT bordered = NormalRect(Stored->Placement);
    ASSERT_TRUE(WaitUntil(
        [&] {
          const RECT w = first.WindowRect(), c = first.ClientRectOnScreen();
          return !HasCaption(first.Window()) && EqualRect(&w, &c) && w.right == bordered.right &&
                 w.bottom == bordered.bottom && w.right - w.left < bordered.right - bordered.left &&
                 w.bottom - w.top < bordered.bottom - bordered.top;
        },
        kEventLimit))
        << "the stored borderless choice was not applied: window at "
        << RectText(first.WindowRect()) << ", bordered " << RectText(bordered);
  }
  // The first copy brings its form to the front as it starts, and keeps at it
  // until the form is there.
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == first.Window(); }, kEventLimit))
      << "the first copy's window never came to the front";
  // A window of the test's own in the foreground.
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  SetForegroundWindow(other);
  if (State == TFirstCopy::Minimised) {
    ShowWindow(application, SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(application) != FALSE; }, kEventLimit))
        << "the first copy's application window did not minimise";
  }
  // On a busy machine the first copy may not yet have seen its form in front
  // and take the foreground back once: the test's window goes in front again.
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (GetForegroundWindow() != first.Window()) return true;
        SetForegroundWindow(other);
        return false;
      },
      kEventLimit))
      << "the first copy's window stays in the foreground";
  ASSERT_EQ(GetOption("frmMainTimer").IsText(), Stored != nullptr)
      << "nothing saves before an exit";

  TClockProcess second;
  ASSERT_TRUE(second.Start());
  // Watched from its start to its end, closely enough to see a window that
  // shows only for a moment.
  std::vector<std::string> shown;
  const bool ended = WaitUntil(
      [&] {
        for (HWND w : VisibleWindowsOf(second.ProcessId()))
          if (shown.size() < 10) shown.push_back(Describe(w));
        return !second.Running();
      },
      2 * kEventLimit, 1ms);
  EXPECT_TRUE(ended) << "the second copy is still running";
  EXPECT_TRUE(shown.empty()) << "the second copy showed a window: " << shown.front();
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_TRUE(
      WaitUntil([&] { return !IsIconic(application) && !IsIconic(first.Window()); }, kEventLimit))
      << "the first copy was not restored";
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == first.Window(); }, kEventLimit))
      << "the first copy's clock window is not in the foreground";
  EXPECT_TRUE(IsWindowVisible(first.Window()));
  // The second copy ran its destruction handler in full: it saved a placement,
  // and one that it had restored without showing keeps its state and rectangle.
  const TStoredValue after = GetOption("frmMainTimer");
  EXPECT_TRUE(after.IsText()) << "the second copy saved no window placement";
  if (Stored) {
    EXPECT_EQ(StateAndRectangle(after.Data), StateAndRectangle(Stored->Placement));
  }
  DestroyWindow(other);
  EXPECT_TRUE(first.Running());
  EXPECT_TRUE(first.Exit());
}

TEST_F(ClockSingleInstance, SecondCopyEndsAndBringsTheFirstToTheFront) {
  RunSecondCopy(TFirstCopy::Behind);
}

TEST_F(ClockSingleInstance, SecondCopyRestoresAMinimisedFirstCopy) {
  RunSecondCopy(TFirstCopy::Minimised);
}

// Every start after the first exit finds a placement: the second copy
// restores it too, and still shows nothing.
TEST_F(ClockSingleInstance, SecondCopyShowsNothingWhateverPlacementIsStored) {
  const TStored cases[] = {
      {"normal", "0 1 -1 -1 -1 -1 200 150 790 480 ", nullptr},
      {"minimised", "0 2 -1 -1 -1 -1 210 160 800 490 ", nullptr},
      {"maximised", "0 3 -1 -1 -1 -1 220 170 810 500 ", nullptr},
      {"borderless", "0 1 -1 -1 -1 -1 230 180 820 510 ", "0"},
  };
  for (const TStored& stored : cases) {
    SCOPED_TRACE(stored.Name);
    DeleteClockKey();
    RunSecondCopy(TFirstCopy::Behind, &stored);
  }
}
}  // namespace
