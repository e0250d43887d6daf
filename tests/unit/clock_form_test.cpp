// The clock window built from its description: components and menu as the
// description gives them, the start-up, the tick, the resize rule, the digit
// size and time-format commands, the shortcuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/main.h"
#include "display/Lcd99.h"
#include "platform/ExtCtrls.h"
#include "pack/acCaptionButton.h"
#include "pack/acQuickAboutBox.h"
#include "platform/ImgList.h"
#include "platform/SysUtils.h"
#include "support/ClockRegistry.h"
#include "support/MenuDriver.h"
#include "support/TestSupport.h"
#include "clock_testing.h"

namespace {
// In 12-hour time only hours above 12 change, by losing 12: 13 shows as 01 and 23 as 11. Hour 0
// stays 00 instead of becoming 12, and nothing marks morning or afternoon. Every field keeps two
// digits, as in 09:30:00.
TEST(ClockTimeText, TwelveAndTwentyFourHourTime) {
  struct TCase {
    unsigned short Hour, Minute, Second;
    bool Hour24;
    const char* Expected;
  };
  const TCase cases[] = {
      {0, 0, 0, false, "00:00:00"},    {12, 5, 9, false, "12:05:09"},
      {13, 59, 59, false, "01:59:59"}, {23, 1, 2, false, "11:01:02"},
      {0, 0, 0, true, "00:00:00"},     {12, 5, 9, true, "12:05:09"},
      {13, 59, 59, true, "13:59:59"},  {23, 1, 2, true, "23:01:02"},
      {9, 30, 0, false, "09:30:00"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ClockTimeText(c.Hour, c.Minute, c.Second, c.Hour24), c.Expected)
        << "hour " << c.Hour << (c.Hour24 ? " in 24-hour time" : " in 12-hour time");
}

// Below 500 the width alone decides: 2 under 100, then 4, 6 and 8 from 100, 200 and 300. From 500
// on the second argument, 23 here, comes back unchanged, which the resize test below sees as the
// present size staying. Zero and negative widths belong to the lowest step.
TEST(SegmentSizeForClientWidth, StepsAtTheirBorders) {
  struct TCase {
    int Width, Expected;
  };
  const TCase cases[] = {{-5, 2},  {0, 2},   {99, 2},  {100, 4},  {199, 4},  {200, 6},
                         {299, 6}, {300, 8}, {499, 8}, {500, 23}, {1500, 23}};
  for (const TCase& c : cases)
    EXPECT_EQ(SegmentSizeForClientWidth(c.Width, 23), c.Expected) << "client width " << c.Width;
}

// Every test here starts with the clock window created.
class ClockForm : public TClockFormTest {
 protected:
  // The base set-up has to run before Start(), which creates the window and leaves it in
  // frmMainTimer. A failed ASSERT in SetUp keeps the test body from running, so no test works with
  // a null form.
  void SetUp() override {
    TClockFormTest::SetUp();
    Start();
    Form = frmMainTimer;
    ASSERT_NE(Form, nullptr);
  }
  // The same window that frmMainTimer points to. The exit test frees it and sets both pointers to
  // null, so that neither is left pointing at a destroyed window.
  TfrmMainTimer* Form = nullptr;
};

TEST_F(ClockForm, ComponentsInTheDescriptionsOrder) {
  // Menu items are components of the form as well. They are left out here because the popup menu
  // test checks them with their parents and order.
  std::vector<std::string> names;
  for (TComponent* c : Form->Components())
    if (!dynamic_cast<TMenuItem*>(c)) names.push_back(c->Name());
  const std::vector<std::string> expected{"LCD991",    "PopupMenu1",  "Timer1",     "ImageList1",
                                          "WinPlace1", "XPManifest1", "ImageList2", "Timer2"};
  // Components of the component pack and the colour dialog join in between.
  std::vector<std::string> ours;
  // Only expected names are kept, in the order Components() gives them. Additional components can
  // therefore join without failing the test, while a missing, doubled or moved one still makes the
  // lists differ.
  for (const std::string& n : names)
    if (std::find(expected.begin(), expected.end(), n) != expected.end()) ours.push_back(n);
  EXPECT_EQ(ours, expected);
  EXPECT_EQ(Form->Caption(), "Vantora");
  EXPECT_EQ(Form->BorderStyle(), bsSizeToolWin);
  EXPECT_EQ(Form->FormStyle(), fsStayOnTop);
  EXPECT_EQ(Form->Constraints().MinWidth, 120);
  EXPECT_EQ(Form->Constraints().MinHeight, 40);
  EXPECT_TRUE(Form->ScreenSnap());
  EXPECT_EQ(Form->PopupMenu(), Form->PopupMenu1);
  EXPECT_EQ(Form->LCD991->PopupMenu(), Form->PopupMenu1);
  EXPECT_EQ(Form->LCD991->Align(), alClient);
  EXPECT_EQ(Form->ImageList1->Count(), 5);
  EXPECT_EQ(Form->ImageList1->Width(), 16);
  EXPECT_EQ(Form->ImageList2->Count(), 2);
  EXPECT_EQ(Form->ImageList2->Width(), 32);
  EXPECT_EQ(Form->ImageList2->Height(), 32);
  EXPECT_EQ(Form->PopupMenu1->Images(), Form->ImageList1);
  EXPECT_EQ(Form->PopupMenu1->MenuAnimation(), static_cast<unsigned>(maTopToBottom));
}

// The description sets no effect for the about box: it opens and closes as
// the component does unless told otherwise.
TEST_F(ClockForm, AboutBoxKeepsItsAnimationDefaults) {
  // A newly made component supplies the values to compare with, so the test holds no effect or
  // time of its own that would need changing along with the component's defaults.
  const TacQuickAboutBox fresh(nullptr);
  ASSERT_NE(Form->acQuickAboutBox1, nullptr);
  EXPECT_EQ(Form->acQuickAboutBox1->AnimationEffect(), fresh.AnimationEffect());
  EXPECT_EQ(Form->acQuickAboutBox1->AnimationTime(), fresh.AnimationTime());
}

TEST_F(ClockForm, PopupMenuAsTheDescriptionGivesIt) {
  struct TLine {
    TMenuItem* Item;
    TMenuItem* Parent;
    const char* Caption;
    bool AutoCheck;
    // A key code plus the modifier's flag, 0 for none. 16496 is 16384 for Ctrl plus 112 for F1, so
    // 16497, 16498 and 16499 are Ctrl+F2, Ctrl+F3 and Ctrl+F4.
    TShortCut ShortCut;
    // Index into ImageList1, or -1 for an item without a picture. Indexes 3 and 4 need that list
    // to keep all five pictures.
    int Picture;
  };
  TfrmMainTimer& f = *Form;
  TMenuItem* top = f.PopupMenu1->Items();
  // Rows with the same parent stand in display order, because the lists built from them are
  // compared with the menu itself. Go by the caption when matching items to commands:
  // Increaseopacity1 is "Less Translucent" and LessTranslucent1 is "More Translucent".
  const TLine lines[] = {
      {f.StayonTop1, top, "Stay on Top", true, 0, -1},
      {f.Transparent1, top, "Transparent Background", true, 0, -1},
      {f.ShowBorder1, top, "Show Border", true, 0, -1},
      {f.N24HourFormat1, top, "24 Hour Format", false, 0, -1},
      {f.Showseconds1, top, "Show seconds", false, 0, -1},
      {f.Runonreboot1, top, "Run on reboot?", false, 0, -1},
      {f.N3, top, "-", false, 0, -1},
      {f.TranslucentDigits1, top, "Translucent Digits", false, 0, -1},
      {f.UseTranslucentDigits1, f.TranslucentDigits1, "Use Translucent Digits", true, 0, -1},
      {f.Increaseopacity1, f.TranslucentDigits1, "Less Translucent", false, 16498, -1},
      {f.LessTranslucent1, f.TranslucentDigits1, "More Translucent", false, 16499, -1},
      {f.Colors, top, "Colors", false, 0, 4},
      {f.DigitColors1, f.Colors, "Digit Colors", false, 0, -1},
      {f.BackgroundColor1, f.Colors, "Background Color", false, 0, -1},
      {f.Increasedigitsize1, top, "Increase digit size", false, 16496, -1},
      {f.Decreasedigitsize1, top, "Decrease digit size", false, 16497, -1},
      {f.N5, top, "-", false, 0, -1},
      {f.About1, top, "About", false, 0, -1},
      {f.Signupfornewsandupdates1, top, "Sign up for news and updates", false, 0, -1},
      {f.Exit1, top, "Exit", false, 0, 3},
  };
  // The rows sorted by parent: 0 for the top level, 1 for "Translucent Digits", 2 for "Colors".
  // Comparing whole lists also catches an item the table does not know, which the row by row
  // checks would pass over.
  std::vector<TMenuItem*> order[3];
  for (const TLine& l : lines) {
    ASSERT_NE(l.Item, nullptr) << l.Caption;
    EXPECT_EQ(l.Item->Caption(), l.Caption);
    EXPECT_EQ(l.Item->Parent(), l.Parent) << l.Caption;
    EXPECT_EQ(l.Item->AutoCheck(), l.AutoCheck) << l.Caption;
    EXPECT_EQ(l.Item->ShortCut(), l.ShortCut) << l.Caption;
    EXPECT_EQ(l.Item->ImageIndex(), l.Picture) << l.Caption;
    EXPECT_TRUE(l.Item->Visible()) << l.Caption << " (Wine reports NT 6)";
    const int group = l.Parent == top ? 0 : l.Parent == f.TranslucentDigits1 ? 1 : 2;
    order[group].push_back(l.Item);
  }
  EXPECT_EQ(top->Items(), order[0]);
  EXPECT_EQ(f.TranslucentDigits1->Items(), order[1]);
  EXPECT_EQ(f.Colors->Items(), order[2]);
  EXPECT_EQ(f.Colors->SubMenuImages(), f.ImageList1);
  EXPECT_EQ(ShortCutToText(f.Increasedigitsize1->ShortCut()), "Ctrl+F1");
  EXPECT_EQ(ShortCutToText(f.LessTranslucent1->ShortCut()), "Ctrl+F4");
}

TEST_F(ClockForm, StartUpShowsTheTimeAndStartsBothTimers) {
  EXPECT_TRUE(Form->Timer1->Enabled());
  EXPECT_EQ(Form->Timer1->Interval(), 1000u);
  EXPECT_TRUE(Form->Timer2->Enabled());
  EXPECT_EQ(Form->Timer2->Interval(), 100u);
  EXPECT_NE(Form->LCD991->Value(), "00:00:00") << "the first tick ran before the window shows";
  EXPECT_EQ(Form->Position(), poScreenCenter) << "no placement was stored: a first run";
  EXPECT_TRUE(Form->SupportsLayeredWindows());
  // The hidden application window is a tool window: no task-bar button.
  EXPECT_TRUE(GetWindowLongA(Application->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  // Windows gives an owned window no task-bar button by default, so the owner matters as much as
  // the tool window style above.
  EXPECT_EQ(GetWindow(Form->Handle(), GW_OWNER), Application->Handle());
  // Starts as FALSE, so the check also fails when the call does not fill it in. The setting
  // belongs to the user's session and not to this window.
  BOOL dragFull = FALSE;
  SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &dragFull, 0);
  EXPECT_TRUE(dragFull);
}

TEST_F(ClockForm, TickSetsTheCellsAndTheTimeText) {
  // Seconds go on, off and on again, so the display is seen both shrinking to five cells and
  // growing back to eight.
  for (bool seconds : {true, false, true}) {
    Form->Showseconds1->SetChecked(seconds);
    for (bool hour24 : {false, true}) {
      Form->N24HourFormat1->SetChecked(hour24);
      SYSTEMTIME before, after;
      // The second may change while the handler runs, so the time is read on both sides of it and
      // a text matching either reading passes. With readings of 10:59:59 and 11:00:00, both texts
      // are accepted.
      GetLocalTime(&before);
      Form->Timer1Timer(Form);
      GetLocalTime(&after);
      EXPECT_EQ(Form->LCD991->DigitNum(), seconds ? 8 : 5);
      const std::string value = Form->LCD991->Value();
      EXPECT_TRUE(value == ClockTimeText(before.wHour, before.wMinute, before.wSecond, hour24) ||
                  value == ClockTimeText(after.wHour, after.wMinute, after.wSecond, hour24))
          << "the tick gave \"" << value << "\"";
      EXPECT_EQ(value.size(), 8u) << "the text keeps its seconds with five cells too";
    }
  }
}

TEST_F(ClockForm, TimeFormatCommandsOnlyFlipTheirCheckMarks) {
  const std::string value = Form->LCD991->Value();
  for (TMenuItem* item : {Form->N24HourFormat1, Form->Showseconds1}) {
    const bool before = item->Checked();
    // Neither item has AutoCheck, so the click handler has to flip the mark itself. The second
    // click brings back the state the item started with.
    item->Click();
    EXPECT_EQ(item->Checked(), !before) << item->Caption();
    item->Click();
    EXPECT_EQ(item->Checked(), before) << item->Caption();
  }
  EXPECT_EQ(Form->LCD991->Value(), value) << "the display changes only at the next tick";
}

TEST_F(ClockForm, DigitSizeCommandsAndTheirLimits) {
  struct TCase {
    int Start;
    bool Increase;
    int Expected;
  };
  // Both commands move by 2. Decreasing acts only above 5, so 6 gives 4 and 7 gives 5, while 5, 4,
  // 2 and -3 stay as they are. Increasing has no such limit in the table: even 101 goes on to 103.
  const TCase cases[] = {{2, true, 4},  {15, true, 17}, {101, true, 103},
                         {6, false, 4}, {4, false, 4},  {7, false, 5},
                         {5, false, 5}, {2, false, 2},  {-3, false, -3}};
  for (const TCase& c : cases) {
    // Set directly and not through the commands, since a row may start from a size they do not
    // lead to, such as -3.
    Form->LCD991->SetSegmentSize(c.Start);
    (c.Increase ? Form->Increasedigitsize1 : Form->Decreasedigitsize1)->Click();
    EXPECT_EQ(Form->LCD991->SegmentSize(), c.Expected)
        << (c.Increase ? "increase" : "decrease") << " from " << c.Start;
  }
}

TEST_F(ClockForm, ShortCutsRunTheirCommands) {
  Form->LCD991->SetSegmentSize(15);
  // IsShortCut does more than look the key up: it runs the command it finds, so the size goes from
  // 15 to 17 here and back to 15 with the next key.
  EXPECT_TRUE(Form->IsShortCut(scCtrl | VK_F1));
  EXPECT_EQ(Form->LCD991->SegmentSize(), 17);
  EXPECT_TRUE(Form->IsShortCut(scCtrl | VK_F2));
  EXPECT_EQ(Form->LCD991->SegmentSize(), 15);
  EXPECT_FALSE(Form->IsShortCut(VK_F1)) << "F1 alone is no shortcut";
  EXPECT_EQ(Form->LCD991->SegmentSize(), 15);
}

TEST_F(ClockForm, ResizeRuleFollowsTheClientWidth) {
  // Without the frame and the form's smallest size every client width can be had.
  Form->Constraints().MinWidth = 0;
  Form->Constraints().MinHeight = 0;
  Form->SetBorderStyle(bsNone);
  struct TCase {
    int ClientWidth, Expected;
  };
  // The rows build on each other. From 500 on the rule keeps the present size, so 500 and 640
  // expect the 8 that the row for 499 left; in another order those two would need other values.
  const TCase cases[] = {{99, 2},  {100, 4}, {199, 4}, {200, 6}, {299, 6},
                         {300, 8}, {499, 8}, {500, 8}, {640, 8}};
  for (const TCase& c : cases) {
    Form->SetClientWidth(c.ClientWidth);
    ASSERT_EQ(Form->ClientWidth(), c.ClientWidth);
    EXPECT_EQ(Form->LCD991->SegmentSize(), c.Expected) << "client width " << c.ClientWidth;
  }
  // A size chosen at a wide window stays; the next narrow resize replaces it.
  Form->Increasedigitsize1->Click();
  // One step of 2 from the 8 in force at 640. At 300 the rule decides again and drops the 10.
  EXPECT_EQ(Form->LCD991->SegmentSize(), 10);
  Form->SetClientWidth(300);
  EXPECT_EQ(Form->LCD991->SegmentSize(), 8);
}

// Minimised, the window has an empty client area (width 0); the digits keep
// their size through the minimising and the restoring.
TEST_F(ClockForm, MinimisingLeavesTheDigitSizeAlone) {
  struct TCase {
    int ClientWidth, Size, Expected;
  };
  // 580 is wide enough that a resize keeps any size; at 300 a resize asks for 8.
  const TCase cases[] = {{580, 21, 21}, {300, 11, 8}};
  HWND window = Form->Handle();
  for (const TCase& c : cases) {
    Form->SetClientWidth(c.ClientWidth);
    // Has to follow the width: set before it, the 11 would already be replaced by 8 when the
    // window goes to 300.
    Form->LCD991->SetSegmentSize(c.Size);
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    ASSERT_EQ(Form->ClientWidth(), 0) << "a minimised window with a client area";
    EXPECT_EQ(Form->LCD991->SegmentSize(), c.Size)
        << "minimised from a client width of " << c.ClientWidth;
    ShowWindow(window, SW_RESTORE);
    ASSERT_EQ(Form->ClientWidth(), c.ClientWidth);
    EXPECT_EQ(Form->LCD991->SegmentSize(), c.Expected)
        << "restored to a client width of " << c.ClientWidth;
  }
}

TEST_F(ClockForm, StarButtonOpensTheMenuFromTheMiddleOfTheTopEdge) {
  struct TCase {
    int Width;
    // The menu's top left corner in screen coordinates, as GetWindowRect reports it. An even width
    // needs no rounding: 100 + 590 / 2 = 395.
    POINT Expected;
  };
  // 591 wide at (100, 50): the menu at (396, 50), the middle rounded right.
  const TCase cases[] = {{591, {396, 50}}, {590, {395, 50}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Width);
    Form->SetBounds(100, 50, c.Width, 330);
    ASSERT_EQ(Form->Left(), 100);
    ASSERT_EQ(Form->Top(), 50);
    ASSERT_EQ(Form->Width(), c.Width);
    RECT menu{};
    bool opened = false;
    // An open popup menu runs its own message loop, and the click below returns only when the menu
    // closes. This timer ticks inside that loop, notes where the menu is and ends it; without it
    // the test would hang.
    TTimer watch(nullptr);
    watch.SetInterval(50);
    watch.SetOnTimer([&](TObject*) {
      HWND open = FindOpenMenu(GetCurrentProcessId());
      // The menu is not up yet, so the timer stays on and looks again 50 ms later.
      if (!open) return;
      // Switched off first, so that no later tick measures or ends a menu again.
      watch.SetEnabled(false);
      opened = true;
      GetWindowRect(open, &menu);
      EndMenu();
    });
    watch.SetEnabled(true);
    Form->acCaptionButton1->OnButtonClick(Form->acCaptionButton1);
    ASSERT_TRUE(opened) << "no menu opened";
    EXPECT_EQ(menu.left, c.Expected.x) << "the menu's left edge";
    EXPECT_EQ(menu.top, c.Expected.y) << "the menu's top edge";
  }
}

TEST_F(ClockForm, CloseQueryAlwaysAllowsClosing) {
  // Starts as false, so the test passes only if the handler sets it.
  bool canClose = false;
  Form->FormCloseQuery(Form, canClose);
  EXPECT_TRUE(canClose);
}
// Saving the settings or the start-with-Windows value may fail (a registry
// that refuses a write, no right to HKEY_LOCAL_MACHINE); the window
// placement is saved all the same, and each failure is shown.
TEST_F(ClockForm, EveryExitStepRunsWhenAnEarlierOneFails) {
  struct TCase {
    // The value whose write is refused: "StayOnTop" is one of the settings, "Vantora" is the name
    // of the start-with-Windows value.
    const char* FailingWrite;
    bool RunOnReboot;
  };
  // The second row checks "Run on reboot?" so that the exit has a start-with-Windows value to
  // write and the observer can refuse it.
  const TCase cases[] = {{"StayOnTop", false}, {"Vantora", true}};
  for (const TCase& c : cases) {
    // SetUp made the window for the first round. That round frees it, so the later ones start
    // their own.
    if (!Form) Form = &Start();
    // Removes stored values after the start, so a placement found at the end can only come from
    // this exit.
    DeleteClockKey();
    Form->Runonreboot1->SetChecked(c.RunOnReboot);
    const std::string failing = c.FailingWrite;
    // The observer is told each value's name before the write, and an exception from it takes the
    // place of a registry that refuses.
    Form->SetSettingsWriteObserver([failing](const std::string& Name) {
      if (Name == failing) throw ERegistryException("Failed to set data for '" + Name + "'");
    });
    // Freeing the form runs the exit steps. Their errors are recorded instead of leaving this
    // call, and exactly one record shows that nothing but the chosen write failed.
    TComponent::Free(Form);
    Form = frmMainTimer = nullptr;
    ASSERT_EQ(RecordedExceptions().size(), 1u) << "failing " << failing;
    EXPECT_EQ(RecordedExceptions()[0], "Failed to set data for '" + failing + "'");
    // The list outlives the round, so it is emptied for the next round's count.
    RecordedExceptions().clear();
    EXPECT_TRUE(GetOption("frmMainTimer").IsText())
        << "no placement saved after the failing write of " << failing;
  }
}
}  // namespace
