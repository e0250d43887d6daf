// The display control's class: constructor values, the setters and their
// repaint requests on a real window, the value filter with its change event,
// the about message and the erase-background answer.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "display_testing.h"
#include "platform/Forms.h"
#include "support/TestSupport.h"

namespace {

TEST(DisplayControl, ConstructorValues) {
  TTestLCD lcd;
  // Both values are widened to long long so that numbers, colors, flags and enumerators fit one
  // table. A failure then prints plain numbers, and Name tells which row it was. Text cannot go
  // in, so Value and ShownValue are checked apart below.
  struct TCase {
    const char* Name;
    long long Seen;
    long long Expected;
  };
  const TCase cases[] = {
      {"Width", lcd.Width(), 92},
      {"Height", lcd.Height(), 34},
      {"Color", lcd.Color(), clBlack},
      {"DigitNum", lcd.DigitNum(), 4},
      {"DigitSpacing", lcd.DigitSpacing(), 5},
      {"DotDisplay", lcd.DotDisplay(), false},
      {"DotSpacing", lcd.DotSpacing(), 2},
      {"DoubleBuffer", lcd.DoubleBuffer(), true},
      {"GapX", lcd.GapX(), 2},
      {"GapY", lcd.GapY(), 2},
      {"OnColor", lcd.OnColor(), 65280},
      {"OffColor", lcd.OffColor(), 0},
      {"SegmentSize", lcd.SegmentSize(), 2},
      {"Animation", lcd.Animation(), anNone},
      {"AnimationDelay", lcd.AnimationDelay(), 0},
      {"About", lcd.About(), abNone},
      {"PaintDuration", lcd.PaintDuration(), 0},
      {"IsPainting", lcd.IsPainting(), false},
      {"Preview", lcd.Preview(), false},
      {"ValueChanged", lcd.ValueChanged(), false},
      {"BufferBitmap allocated", lcd.BufferAllocated(), false},
      {"csOpaque", (lcd.ControlStyle() & csOpaque) != 0, true},
      {"csCaptureMouse", (lcd.ControlStyle() & csCaptureMouse) != 0, true},
      {"DragCursor", lcd.DragCursor(), crDrag},
      {"DragMode", lcd.DragMode(), dmManual},
      {"ParentShowHint", lcd.ParentShowHint(), true},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Seen, c.Expected) << c.Name;
  EXPECT_EQ(lcd.Value(), "");
  EXPECT_EQ(lcd.ShownValue(), "");
  EXPECT_FALSE(static_cast<bool>(lcd.OnChange));
  // No window before it is needed: construction requests nothing.
  EXPECT_FALSE(lcd.HandleAllocated());
}

TEST(DisplayControl, WindowClassIsTLCD99) {
  TTestLCD lcd;
  char name[64] = {};
  // Handle() makes the window here, since construction alone leaves the display without one. The
  // name comes back from Windows, so it is the class the window was really created with.
  GetClassNameA(lcd.Handle(), name, sizeof name);
  EXPECT_STREQ(name, "TLCD99");
}

// Input is assigned to a fresh display; Stored is what Value must hold afterwards and what the
// event must report as the new text.
struct TFilterCase {
  const char* Input;
  const char* Stored;
};

// Letters are stored in upper case; digits, space, colon, minus and point stay. Several of the
// refused bytes are direct neighbors of the accepted ranges, which catches a bound that is off by
// one: "/" comes just before "0", ";" just after ":", "@" and "[" enclose A to Z, "`" and "{"
// enclose a to z.
const TFilterCase kFilterCases[] = {
    {"ab-1", "AB-1"},
    {"12:3x", "12:3X"},
    {"a b:c-d", "A B:C-D"},
    {"0123456789", "0123456789"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {"12.34", "12.34"},
    {" 8", " 8"},
    // Bytes outside the set empty the whole text.
    {"12/30", ""},
    {"+5", ""},
    {"1,2", ""},
    {"1\t2", ""},
    {"caf\xE9", ""},
    {"\x80", ""},
    {"12_30", ""},
    {"{", ""},
    {"@", ""},
    {"`", ""},
    {"[", ""},
    {"12;30", ""},
    // One final point goes; only one.
    {"1..", "1."},
    {"7.", "7"},
    {".", ""},
    {"...", ".."},
    {"1.2.", "1.2"},
    {".5", ".5"},
};

TEST(DisplayControl, ValueFilter) {
  for (const TFilterCase& c : kFilterCases) {
    // A new display for each row, so the text held before is empty and the expected old value is
    // the same throughout.
    TTestLCD lcd;
    int events = 0;
    // The starting text must differ from any expected result. Empty strings are expected here, so
    // an empty start would hide a handler that never ran.
    std::string oldSeen = "unset", newSeen = "unset";
    TObject* sender = nullptr;
    lcd.OnChange = [&](TObject* Sender, std::string OldValue, std::string NewValue) {
      ++events;
      sender = Sender;
      oldSeen = OldValue;
      newSeen = NewValue;
      // The event comes after Value took the new text.
      EXPECT_EQ(lcd.Value(), NewValue) << "input \"" << c.Input << "\"";
    };
    // Held in a variable of its own, so that upper-casing or cutting done on the caller's string
    // would show in the comparison after the call.
    const std::string input = c.Input;
    lcd.SetValue(input);
    EXPECT_EQ(lcd.Value(), c.Stored) << "input \"" << c.Input << "\"";
    EXPECT_EQ(input, c.Input) << "the caller's text must not change";
    // One event is due even where the filter leaves nothing: "+5" differs from the empty Value, so
    // the change goes ahead and reports "" to "". An empty Input would raise none and does not
    // belong in this table.
    EXPECT_EQ(events, 1) << "input \"" << c.Input << "\"";
    EXPECT_EQ(sender, &lcd);
    EXPECT_EQ(oldSeen, "") << "input \"" << c.Input << "\"";
    EXPECT_EQ(newSeen, c.Stored) << "input \"" << c.Input << "\"";
    EXPECT_TRUE(lcd.ValueChanged()) << "input \"" << c.Input << "\"";
  }
}

// Whether an event comes depends on the raw assigned text compared with the held, already filtered
// one. So "ab" over "AB" reports "AB" to "AB", while "AB" over "AB" reports nothing.
TEST(DisplayControl, OnChangeCarriesTheTextHeldBefore) {
  struct TStep {
    // Old and New are compared only where Event is true; the other rows leave them empty.
    const char* Assigned;
    bool Event;
    const char* Old;
    const char* New;
  };
  // Each step runs on the value the previous one left.
  const TStep steps[] = {
      {"12:00", true, "", "12:00"},
      {"12:00", false, "", ""},            // the same bytes: nothing happens
      {"12:00.", true, "12:00", "12:00"},  // differs before filtering only
      {"ab", true, "12:00", "AB"},
      {"ab", true, "AB", "AB"},  // "ab" is not the held "AB"
      {"AB", false, "", ""},
      {"", true, "AB", ""},
      {"", false, "", ""},
      {"x/", true, "", ""},
  };
  TTestLCD lcd;
  int events = 0;
  std::string oldSeen, newSeen;
  lcd.OnChange = [&](TObject*, std::string OldValue, std::string NewValue) {
    ++events;
    oldSeen = OldValue;
    newSeen = NewValue;
  };
  for (const TStep& step : steps) {
    const int before = events;
    oldSeen = newSeen = "none";
    lcd.SetValue(step.Assigned);
    EXPECT_EQ(events - before, step.Event ? 1 : 0) << "assigning \"" << step.Assigned << "\"";
    if (step.Event) {
      EXPECT_EQ(oldSeen, step.Old) << "assigning \"" << step.Assigned << "\"";
      EXPECT_EQ(newSeen, step.New) << "assigning \"" << step.Assigned << "\"";
    }
  }
}

TEST(DisplayControl, SameTextLeavesValueChangedAlone) {
  TTestLCD lcd;
  // Assigning the held text must return before the change is marked, otherwise a repeated
  // assignment would count as a change.
  lcd.SetValue("");
  EXPECT_FALSE(lcd.ValueChanged()) << "the empty text equals the empty Value";
  lcd.SetValue("12");
  EXPECT_TRUE(lcd.ValueChanged());
}

// The outer call stores "1" and raises the event; the handler assigns "2", which is stored and
// reported before the outer call goes on. The second event carries "2", so the handler assigns
// nothing more and the nesting ends. The outer call must not write its own "1" back afterwards.
TEST(DisplayControl, NestedSetValueInOnChangeRunsToItsEnd) {
  TTestLCD lcd;
  std::vector<std::string> seen;
  lcd.OnChange = [&](TObject*, std::string OldValue, std::string NewValue) {
    // Recorded before the nested assignment, so the list keeps the order in which the events
    // began.
    seen.push_back(OldValue + ">" + NewValue);
    if (NewValue == "1") lcd.SetValue("2");
  };
  lcd.SetValue("1");
  EXPECT_EQ(lcd.Value(), "2");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], ">1");
  EXPECT_EQ(seen[1], "1>2");
}

// A shown form with the display on it, painted once so that nothing is pending.
class TShownDisplay {
 public:
  // The message hook holds this object's address and the destructor frees the form, so a copy
  // would count into the wrong object and free the form twice.
  TShownDisplay(const TShownDisplay&) = delete;
  TShownDisplay& operator=(const TShownDisplay&) = delete;
  TShownDisplay() : Form(new TForm(nullptr)) {
    Form->SetBounds(40, 40, 300, 150);
    Lcd = new TTestLCD(Form);
    Lcd->SetParent(Form);
    Lcd->SetBounds(10, 10, 200, 60);
    Form->Show();
    // The hook only counts. It returns false so that the message still reaches the display and the
    // paint really takes place.
    Lcd->AddMessageHook(Form, [this](TMessage& M) {
      if (M.Msg == WM_PAINT) ++Paints;
      if (M.Msg == WM_ERASEBKGND) ++Erases;
      return false;
    });
    Settle();
  }
  ~TShownDisplay() { TComponent::Free(Form); }

  // Lets every pending paint happen.
  void Settle() {
    UpdateWindow(Form->Handle());
    Application->ProcessMessages();
    // Cleared last, so the paints made while settling are not counted as the test's own.
    Paints = Erases = 0;
  }
  bool RepaintPending() const {
    RECT r;
    // FALSE makes this a pure query. With TRUE, Windows would send WM_ERASEBKGND for the pending
    // region and spoil the Erases count.
    return GetUpdateRect(Lcd->Handle(), &r, FALSE) != 0;
  }
  // The pending region covers the whole client area.
  bool WholeClientPending() const {
    RECT r;
    if (!GetUpdateRect(Lcd->Handle(), &r, FALSE)) return false;
    const RECT c = Lcd->ClientRect();
    return r.left == 0 && r.top == 0 && r.right == c.right && r.bottom == c.bottom;
  }

  TForm* Form;
  TTestLCD* Lcd;
  int Paints = 0;
  int Erases = 0;
};

// Change assigns something other than the constructor value, Same assigns the constructor value
// itself. Same has two uses: at the start of a row it must request nothing, at the end it puts the
// property back. Repaints is false for properties that are only stored.
struct TSetterCase {
  const char* Name;
  std::function<void(TLCD99&)> Change;
  std::function<void(TLCD99&)> Same;
  bool Repaints;
};

// Each Same must agree with the value ConstructorValues expects. With another value the row would
// fail at its first check and hand a changed property on to the rows after it.
const TSetterCase kSetterCases[] = {
    {"Animation", [](TLCD99& l) { l.SetAnimation(anUp); },
     [](TLCD99& l) { l.SetAnimation(anNone); }, false},
    {"AnimationDelay", [](TLCD99& l) { l.SetAnimationDelay(700); },
     [](TLCD99& l) { l.SetAnimationDelay(0); }, false},
    {"DigitNum", [](TLCD99& l) { l.SetDigitNum(8); }, [](TLCD99& l) { l.SetDigitNum(4); }, true},
    {"DigitSpacing", [](TLCD99& l) { l.SetDigitSpacing(10); },
     [](TLCD99& l) { l.SetDigitSpacing(5); }, true},
    {"DotDisplay", [](TLCD99& l) { l.SetDotDisplay(true); },
     [](TLCD99& l) { l.SetDotDisplay(false); }, true},
    {"DotSpacing", [](TLCD99& l) { l.SetDotSpacing(3); }, [](TLCD99& l) { l.SetDotSpacing(2); },
     true},
    {"DoubleBuffer", [](TLCD99& l) { l.SetDoubleBuffer(false); },
     [](TLCD99& l) { l.SetDoubleBuffer(true); }, true},
    {"GapX", [](TLCD99& l) { l.SetGapX(4); }, [](TLCD99& l) { l.SetGapX(2); }, true},
    {"GapY", [](TLCD99& l) { l.SetGapY(4); }, [](TLCD99& l) { l.SetGapY(2); }, true},
    {"OffColor", [](TLCD99& l) { l.SetOffColor(clGray); }, [](TLCD99& l) { l.SetOffColor(0); },
     true},
    {"OnColor", [](TLCD99& l) { l.SetOnColor(clRed); }, [](TLCD99& l) { l.SetOnColor(65280); },
     true},
    {"SegmentSize", [](TLCD99& l) { l.SetSegmentSize(5); }, [](TLCD99& l) { l.SetSegmentSize(2); },
     true},
    {"Preview", [](TLCD99& l) { l.SetPreview(true); }, [](TLCD99& l) { l.SetPreview(false); },
     true},
    {"Color", [](TLCD99& l) { l.SetColor(clNavy); }, [](TLCD99& l) { l.SetColor(clBlack); }, true},
    {"Value", [](TLCD99& l) { l.SetValue("12"); }, [](TLCD99& l) { l.SetValue(""); }, true},
};

TEST(DisplayControl, SettersRequestARepaintOnlyForAChange) {
  TShownDisplay shown;
  TTestLCD& lcd = *shown.Lcd;
  for (const TSetterCase& c : kSetterCases) {
    // Also takes in the repaint requested when the previous row put its property back.
    shown.Settle();
    ASSERT_FALSE(shown.RepaintPending()) << c.Name << ": a paint was left pending";
    c.Same(lcd);
    EXPECT_FALSE(shown.RepaintPending()) << c.Name << ": the held value requested a repaint";
    c.Change(lcd);
    if (c.Repaints) {
      EXPECT_TRUE(shown.WholeClientPending())
          << c.Name << ": a change did not mark the whole client area";
    } else {
      EXPECT_FALSE(shown.RepaintPending())
          << c.Name << ": only stored, yet a repaint was requested";
    }
    // SetValue is meant to set the mark, so its row is exempt. It stands last in the table, so its
    // mark cannot reach another row's check.
    if (std::string(c.Name) != "Value") {
      EXPECT_FALSE(lcd.ValueChanged())
          << c.Name << ": a plain setter marked the change for animation";
    }
    // Sends WM_PAINT at once if a region is pending and does nothing otherwise, so both counters
    // are final when it returns.
    UpdateWindow(lcd.Handle());
    EXPECT_EQ(shown.Erases, 0) << c.Name << ": the repaint erased the background first";
    EXPECT_EQ(shown.Paints, c.Repaints ? 1 : 0) << c.Name;
    shown.Settle();
    // Assigning the new value again is no change either.
    c.Change(lcd);
    EXPECT_FALSE(shown.RepaintPending()) << c.Name << ": the held value requested a repaint";
    c.Same(lcd);  // back to the constructor value for the next case
  }
}

// The setters neither clamp nor refuse: a DigitNum of -3 is kept as -3. Code that calculates with
// these properties has to expect negative and very large values.
TEST(DisplayControl, SetterValuesAreStoredAsGiven) {
  TTestLCD lcd;
  lcd.SetDigitNum(-3);
  lcd.SetSegmentSize(-1);
  lcd.SetDotSpacing(-7);
  lcd.SetDigitSpacing(-2);
  lcd.SetGapX(-5);
  lcd.SetGapY(1000);
  lcd.SetAnimationDelay(-100);
  EXPECT_EQ(lcd.DigitNum(), -3);
  EXPECT_EQ(lcd.SegmentSize(), -1);
  EXPECT_EQ(lcd.DotSpacing(), -7);
  EXPECT_EQ(lcd.DigitSpacing(), -2);
  EXPECT_EQ(lcd.GapX(), -5);
  EXPECT_EQ(lcd.GapY(), 1000);
  EXPECT_EQ(lcd.AnimationDelay(), -100);
}

TEST(DisplayControl, SeveralAssignmentsGiveOnePaint) {
  TShownDisplay shown;
  shown.Lcd->SetDigitNum(5);
  shown.Lcd->SetValue("12:34");
  shown.Lcd->SetOnColor(clRed);
  shown.Lcd->SetColor(clNavy);
  ASSERT_TRUE(PumpUntil([&] { return !shown.RepaintPending(); }));
  // Windows merges the four requests into one pending region. The extra 50 ms gives a second, late
  // paint the chance to appear before the count is checked.
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(shown.Paints, 1);
  EXPECT_EQ(shown.Lcd->ShownValue(), "12:34")
      << "the one paint drew the properties as they were by then";
}

TEST(DisplayControl, OnChangeFailureStopsBeforeTheMarkAndTheRepaint) {
  TShownDisplay shown;
  TTestLCD& lcd = *shown.Lcd;
  lcd.OnChange = [](TObject*, std::string, std::string) { throw std::runtime_error("handler"); };
  // The exception passes through SetValue to its caller. What is left behind shows the order of
  // the steps: the filtered text is stored, the event runs, and only then come the mark and the
  // repaint request.
  EXPECT_THROW(lcd.SetValue("ab"), std::runtime_error);
  EXPECT_EQ(lcd.Value(), "AB") << "Value takes the text before the event runs";
  EXPECT_FALSE(lcd.ValueChanged());
  EXPECT_FALSE(shown.RepaintPending());
}

TEST(DisplayControl, EraseBackgroundAnswersOneAndDrawsNothing) {
  TTestLCD lcd;
  lcd.SetColor(clRed);
  TPixelBitmap bitmap(92, 34);
  const auto before = bitmap.Pixels();
  const LRESULT result = lcd.Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(bitmap.DC()), 0);
  // A nonzero answer tells Windows that the background has been dealt with, so it does not ask for
  // it to be erased again at the paint.
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bitmap.Pixels(), before) << "the erase message drew on the DC";
}

// Watches for the information box of this process, reads it and presses OK.
class TMessageBoxWatcher {
 public:
  // The watcher needs its own thread because the box keeps the test's thread inside SetAbout until
  // somebody closes it.
  TMessageBoxWatcher() : FThread([this] { Run(); }) {}
  ~TMessageBoxWatcher() {
    // The flag must be set before the join, or a watcher that found no box would loop forever. A
    // std::thread destroyed without being joined would end the program.
    FStop = true;
    FThread.join();
  }
  std::atomic<bool> Seen{false};
  std::string Caption, Text;

 private:
  void Run() {
    while (!FStop) {
      HWND box = FindWindowA("#32770", "Information");
      if (box) {
        DWORD pid = 0;
        GetWindowThreadProcessId(box, &pid);
        // Another program may show a dialog with the same title; it is left alone and the search
        // goes on.
        if (pid == GetCurrentProcessId()) {
          char text[256] = {};
          GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
          Caption = "Information";
          Text = text;
          // Set after Caption and Text are written, so whoever reads true may read both strings
          // without a lock.
          Seen = true;
          PostMessageA(box, WM_COMMAND, IDOK, 0);
          // One watcher closes one box. A test that brings up a second box needs another watcher,
          // or it hangs there.
          return;
        }
      }
      Sleep(20);
    }
  }
  std::atomic<bool> FStop{false};
  // Must stay the last member: members are initialized in the order of declaration, and Run starts
  // at once and uses the ones above.
  std::thread FThread;
};

TEST(DisplayControl, AboutShowsTheEmptyInformationBox) {
  TShownDisplay shown;
  {
    // Confined to its own block so that this watcher has ended before the next starts; otherwise
    // either of the two could close the box.
    TMessageBoxWatcher watcher;
    shown.Lcd->SetAbout(abNone);
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(watcher.Seen) << "assigning abNone showed a box";
  }
  TMessageBoxWatcher watcher;
  shown.Lcd->SetAbout(abAbout);  // returns once the box is closed
  // No waiting is needed: the watcher sets Seen before it posts the OK that lets SetAbout return.
  EXPECT_TRUE(watcher.Seen) << "no information box appeared";
  EXPECT_EQ(watcher.Text, "");
  EXPECT_EQ(shown.Lcd->About(), abNone);
  // The box runs a message loop of its own, which may already have done the paint, so a finished
  // paint counts as well as a pending one.
  EXPECT_TRUE(shown.RepaintPending() || shown.Paints > 0) << "no repaint after the box";
}

}  // namespace

namespace {

TEST(DisplayControl, WhileADescriptionIsReadNothingIsPainted) {
  // The reader constructs the control and assigns the stored properties
  // through their setters; without a window no repaint is requested, and a
  // left-out property keeps its constructor value.
  TForm* form = new TForm(nullptr);
  form->BeginLoading();
  TTestLCD* lcd = new TTestLCD(form);
  lcd->SetParent(form);
  lcd->SetValue("12:00:00");
  lcd->SetDigitSpacing(10);
  lcd->SetOnColor(clRed);
  {
    // Without the watcher nobody would press OK and SetAbout would not return.
    TMessageBoxWatcher watcher;
    lcd->SetAbout(abAbout);  // a description that stores abAbout shows the box
    EXPECT_TRUE(watcher.Seen);
  }
  EXPECT_FALSE(lcd->HandleAllocated()) << "a setter made the window";
  EXPECT_TRUE(lcd->ValueChanged()) << "the stored Value passed the filter";
  EXPECT_EQ(lcd->DigitNum(), 4) << "a left-out property lost its constructor value";
  EXPECT_EQ(lcd->About(), abNone);
  form->Loaded();
  TComponent::Free(form);
}

// The display keeps its left press for the program in manual mode (the clock
// moves its window with it), and drags itself in automatic mode.
TEST(DisplayControl, LeftPressDragsOnlyInAutomaticMode) {
  TForm* form = new TForm(nullptr);
  form->SetBounds(120, 120, 300, 120);
  TLCD99* lcds[2] = {new TLCD99(form), new TLCD99(form)};
  for (int i = 0; i < 2; ++i) {
    lcds[i]->SetParent(form);
    // The lefts are 10 and 130. With the constructor's width of 92 the first display ends at 102,
    // so the two do not overlap.
    lcds[i]->SetLeft(10 + 120 * i);
  }
  ShowInactive(form->Handle());
  int presses = 0;
  TObject *droppedFrom = nullptr, *endedOn = nullptr;
  lcds[0]->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
  lcds[0]->OnEndDrag = [&](TObject*, TObject* Target, int, int) { endedOn = Target; };
  lcds[1]->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) {
    Accept = true;
  };
  lcds[1]->OnDragDrop = [&](TObject*, TObject* Source, int, int) { droppedFrom = Source; };
  auto pressAndRelease = [&] {
    POINT from{20, 15}, to{30, 15};
    ClientToScreen(lcds[0]->Handle(), &from);
    ClientToScreen(lcds[1]->Handle(), &to);
    // The real cursor moves along with the messages, so code that asks Windows for the position
    // and code that reads the message see the same point.
    SetCursorPos(from.x, from.y);
    SendMessageA(lcds[0]->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 15));
    // The display holds the mouse after a left press, dragging or not.
    EXPECT_EQ(GetCapture(), lcds[0]->Handle());
    SetCursorPos(to.x, to.y);
    // The release goes to the first display, which holds the mouse, so the point must be in its
    // coordinates: 30 in the second display is 150 in the first, beyond its right edge.
    ScreenToClient(lcds[0]->Handle(), &to);
    SendMessageA(lcds[0]->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  };
  pressAndRelease();
  EXPECT_EQ(presses, 1) << "manual mode";
  EXPECT_EQ(droppedFrom, nullptr) << "manual mode dropped";
  EXPECT_EQ(endedOn, nullptr) << "manual mode";
  lcds[0]->SetDragMode(dmAutomatic);
  pressAndRelease();
  // The count runs on over both presses, so a 1 here means the second press did not reach
  // OnMouseDown.
  EXPECT_EQ(presses, 1) << "automatic mode: the press is the drag's";
  EXPECT_EQ(droppedFrom, lcds[0]);
  EXPECT_EQ(endedOn, lcds[1]);
  EXPECT_NE(GetCapture(), lcds[0]->Handle());
  TComponent::Free(form);
}

// The control's paint is the one its base reaches at WM_PAINT, so a control
// derived from it can draw over it or instead of it.
TEST(DisplayControl, ADerivedControlsPaintIsTheOneTheWindowCalls) {
  // The using lines make ShownValue callable from the test and take over the base's constructors,
  // so the control can be created with the form as its owner.
  class TOverPainted : public TLCD99 {
   public:
    using TLCD99::ShownValue;
    using TLCD99::TLCD99;
    void Paint() override {
      ++Paints;
      TLCD99::Paint();
    }
    int Paints = 0;
  };
  TFormPtr form(new TForm(nullptr));
  form->SetBounds(40, 40, 300, 150);
  auto* lcd = new TOverPainted(form.get());
  lcd->SetParent(form.get());
  lcd->SetBounds(10, 10, 200, 60);
  form->Show();
  lcd->SetValue("12");
  UpdateWindow(lcd->Handle());
  // At least one, because showing the form may already have painted the display before the value
  // was set.
  EXPECT_GE(lcd->Paints, 1) << "WM_PAINT did not reach the derived control's Paint";
  // "12" was assigned after the form was shown, so only a base paint that ran since then can have
  // drawn it.
  EXPECT_EQ(lcd->ShownValue(), "12") << "the base's paint did not run from the override";
}

}  // namespace
