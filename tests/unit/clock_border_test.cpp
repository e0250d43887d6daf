// The clock window's border switch: geometry, snapping and what survives the
// frame change, on a plain form and on the clock window itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "clock/BorderSwitch.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"
#include "clock/main.h"
#include "display/Lcd99.h"
#include "platform/ExtCtrls.h"
#include "support/ClockRegistry.h"
#include "clock_testing.h"

namespace {
// Screen coordinates, with right and bottom just outside the window, so right - left is the width.
// If the call fails, the result stays all zeros.
RECT WindowRect(TForm& Form) {
  RECT r{};
  GetWindowRect(Form.Handle(), &r);
  return r;
}

// A client rectangle starts at 0,0, so its right and bottom are the width and height.
SIZE ClientSize(TForm& Form) {
  RECT r{};
  GetClientRect(Form.Handle(), &r);
  return {r.right, r.bottom};
}

// A form framed as the clock window is, with its limits and snapping.
class TBorderForm : public TForm {
 public:
  explicit TBorderForm(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsSizeToolWin);
    // The size-limit test repeats 120 and 40 in its table and in its expected sizes, so the
    // numbers have to change together.
    Constraints().MinWidth = 120;
    Constraints().MinHeight = 40;
    SetScreenSnap(true);
    SetSnapBuffer(20);
    OnResize = [this](TObject*) { ++FResizes; };
  }
  // Counts resize events since a test last zeroed it. The SetBounds calls made while preparing a
  // test can count too, so a test zeroes it right before the step it measures.
  int FResizes = 0;

 protected:
  std::string FormClassName() const override { return "TBorderTestForm"; }
};

// One shown form for the whole suite: under Wine without a window manager,
// hiding a shown window waits two seconds for the X server.
class BorderSwitch : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    FForm = new TBorderForm(Application);
    FForm->SetBounds(418, 268, 590, 330);
    // Shown without taking the focus, which tests running beside these need.
    ShowWindow(FForm->Handle(), SW_SHOWNOACTIVATE);
  }
  static void TearDownTestSuite() {
    TComponent::Free(FForm);
    FForm = nullptr;
  }
  void SetUp() override {
    SwitchBorderKeepingCorner(*FForm, true);
    FForm->SetSnapBuffer(kSnapWithBorder);
    FForm->SetBounds(418, 268, 590, 330);
    PumpFor(std::chrono::milliseconds(20));
  }
  // Its resize handler runs in the window's messages, where a throw reaches
  // only the application.
  void TearDown() override { ExpectNoRecordedExceptions(); }

  // The frame's whole width and its whole height with the caption, as the
  // window has them now.
  SIZE FrameSize() {
    // What the window has beyond its client area: both side frames in cx, and the top frame,
    // caption and bottom frame in cy. A 590 x 330 window with a 580 x 300 client area gives 10 x
    // 30. A borderless window gives 0 x 0, so this has to be called while the border is on.
    const RECT r = WindowRect(*FForm);
    const SIZE c = ClientSize(*FForm);
    return {(r.right - r.left) - c.cx, (r.bottom - r.top) - c.cy};
  }

  // Null outside the suite's run; static because googletest makes a new fixture object for each
  // test.
  static inline TBorderForm* FForm = nullptr;
};

// Hiding takes the frame off the left and top only. With a 10 x 30 frame, (418,268)-(1008,598)
// becomes (428,298)-(1008,598), which is 580 x 300, the old client size. Showing the border again
// has to undo this to the pixel, or the window would creep with each switch.
TEST_F(BorderSwitch, HidingKeepsTheBottomRightCornerAndTheClientSize) {
  const RECT before = WindowRect(*FForm);
  const SIZE clientBefore = ClientSize(*FForm);
  const SIZE frame = FrameSize();
  ASSERT_GT(frame.cx, 0) << "the tool-window frame has no width";
  // The caption makes the vertical share larger than the horizontal one. Without a real frame the
  // expected rectangle would equal the old one and the test would prove nothing.
  ASSERT_GT(frame.cy, frame.cx) << "the frame has no caption";

  FForm->FResizes = 0;
  SwitchBorderKeepingCorner(*FForm, false);
  EXPECT_EQ(FForm->BorderStyle(), bsNone);
  EXPECT_EQ(FForm->SnapBuffer(), kSnapWithoutBorder);
  const RECT after = WindowRect(*FForm);
  const RECT expected{before.left + frame.cx, before.top + frame.cy, before.right, before.bottom};
  EXPECT_TRUE(EqualRect(&after, &expected))
      << "borderless window at " << RectText(after) << ", expected " << RectText(expected);
  const SIZE clientAfter = ClientSize(*FForm);
  EXPECT_EQ(clientAfter.cx, clientBefore.cx);
  EXPECT_EQ(clientAfter.cy, clientBefore.cy);
  // The form's own properties are compared as well: a form that lost track of its window would
  // pass the rectangle check above and fail here.
  EXPECT_EQ(FForm->Left(), expected.left);
  EXPECT_EQ(FForm->Top(), expected.top);
  EXPECT_EQ(FForm->Width(), clientBefore.cx);
  EXPECT_EQ(FForm->Height(), clientBefore.cy);
  EXPECT_GT(FForm->FResizes, 0) << "the size changes ran no resize handler";

  FForm->FResizes = 0;
  SwitchBorderKeepingCorner(*FForm, true);
  EXPECT_EQ(FForm->BorderStyle(), bsSizeToolWin);
  EXPECT_EQ(FForm->SnapBuffer(), kSnapWithBorder);
  const RECT restored = WindowRect(*FForm);
  // The exact return holds because 580 x 300 is far above the form's limits; near the limits the
  // size grows, as TheSizeLimitsApplyToEverySizeSet shows.
  EXPECT_TRUE(EqualRect(&restored, &before))
      << "bordered again at " << RectText(restored) << ", before hiding " << RectText(before);
  const SIZE clientRestored = ClientSize(*FForm);
  EXPECT_EQ(clientRestored.cx, clientBefore.cx);
  EXPECT_EQ(clientRestored.cy, clientBefore.cy);
  EXPECT_GT(FForm->FResizes, 0);
}

// A repeated request must not touch geometry or style, yet still writes the distance: a bordered
// form whose buffer was set to 7 ends at 20. A switch that returned early without setting it would
// fail here.
TEST_F(BorderSwitch, AskingForTheStateItHasChangesOnlyTheSnappingDistance) {
  struct TCase {
    bool Bordered;  // the state before the call, which the call asks for again
    int SnapBefore;
    int SnapAfter;
  };
  for (const TCase& c : {TCase{true, 2, 20}, TCase{true, 7, 20}, TCase{false, 20, 2}}) {
    SCOPED_TRACE(c.Bordered ? "with border" : "without border");
    // The form is bordered at the start of each round, so the borderless case has to be prepared
    // first and undone at the end of the round.
    if (!c.Bordered) SwitchBorderKeepingCorner(*FForm, false);
    FForm->SetSnapBuffer(c.SnapBefore);
    const RECT before = WindowRect(*FForm);
    const TFormBorderStyle style = FForm->BorderStyle();
    // Zeroed after the preparing switch, whose own resizes would otherwise be counted against the
    // repeated call.
    FForm->FResizes = 0;
    SwitchBorderKeepingCorner(*FForm, c.Bordered);
    EXPECT_EQ(FForm->SnapBuffer(), c.SnapAfter);
    EXPECT_EQ(FForm->BorderStyle(), style);
    const RECT after = WindowRect(*FForm);
    EXPECT_TRUE(EqualRect(&after, &before))
        << "moved from " << RectText(before) << " to " << RectText(after);
    EXPECT_EQ(FForm->FResizes, 0);
    if (!c.Bordered) SwitchBorderKeepingCorner(*FForm, true);
  }
}

// Near the smallest size the limits raise the borderless size, so the right
// or bottom edge ends beyond the old one, and the border comes back around the
// raised size with the old top-left corner.
TEST_F(BorderSwitch, TheSizeLimitsApplyToEverySizeSet) {
  // Measured once while the border is on. The table and both expected rectangles are built from
  // it.
  const SIZE frame = FrameSize();
  struct TCase {
    int Width, Height;
  };
  // With a 10 x 30 frame the first row has a client area of 110 x 10, raised to 120 x 40. The
  // fourth row is 130 x 70 with a client area of exactly 120 x 40. The last is 129 x 70, whose
  // client width of 119 is raised by one pixel.
  const TCase cases[] = {
      {120, 40},                            // both limits hit
      {120, 200},                           // only the width
      {300, 40},                            // only the height
      {120 + frame.cx, 40 + frame.cy},      // exactly at the limits: no raise
      {120 + frame.cx - 1, 40 + frame.cy},  // one pixel short in width
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("bordered size " + std::to_string(c.Width) + " x " + std::to_string(c.Height));
    FForm->SetBounds(400, 300, c.Width, c.Height);
    const RECT before = WindowRect(*FForm);
    // Makes sure the form took the size as asked. Had it been altered here, the row would test
    // another size than its trace names.
    ASSERT_EQ(before.right - before.left, c.Width);
    ASSERT_EQ(before.bottom - before.top, c.Height);
    const SIZE client = ClientSize(*FForm);

    SwitchBorderKeepingCorner(*FForm, false);
    const int hiddenWidth = std::max<int>(client.cx, 120),
              hiddenHeight = std::max<int>(client.cy, 40);
    const RECT hidden = WindowRect(*FForm);
    // Built from the shifted top-left corner rather than from the old right edge. With a 10 x 30
    // frame the first row goes from (400,300)-(520,340) to (410,330)-(530,370), so the right edge
    // lies 10 pixels beyond the old one.
    const RECT expectedHidden{before.left + frame.cx, before.top + frame.cy,
                              before.left + frame.cx + hiddenWidth,
                              before.top + frame.cy + hiddenHeight};
    EXPECT_TRUE(EqualRect(&hidden, &expectedHidden))
        << "borderless at " << RectText(hidden) << ", expected " << RectText(expectedHidden);

    SwitchBorderKeepingCorner(*FForm, true);
    const RECT shown = WindowRect(*FForm);
    // The same row comes back as (400,300)-(530,370): the corner is the old one, but the window is
    // 130 x 70 instead of 120 x 40, because the frame is put around the raised size.
    const RECT expectedShown{before.left, before.top, before.left + hiddenWidth + frame.cx,
                             before.top + hiddenHeight + frame.cy};
    EXPECT_TRUE(EqualRect(&shown, &expectedShown))
        << "bordered again at " << RectText(shown) << ", expected " << RectText(expectedShown);
    const SIZE clientShown = ClientSize(*FForm);
    EXPECT_EQ(clientShown.cx, hiddenWidth);
    EXPECT_EQ(clientShown.cy, hiddenHeight);
  }
}

// Every position set snaps to the work area's edges within the distance of the
// state the window is in.
TEST_F(BorderSwitch, PositionsSnapWithTheDistanceOfTheBorderState) {
  // The work area need not begin at 0, for instance with a task bar on the left, so the offsets
  // are counted from its own edge.
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  struct TCase {
    bool Bordered;
    int Offset;  // from the work area's left edge
    bool Snaps;
  };
  // Snapping needs an offset smaller than the distance: 19 snaps at a distance of 20 and 20 does
  // not, 1 snaps at 2 and 2 does not. An offset of 5 is in both halves, so there only the border
  // state decides.
  const TCase cases[] = {
      {true, 19, true}, {true, 20, false}, {true, 5, true},
      {false, 1, true}, {false, 2, false}, {false, 5, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Bordered ? "with" : "without") + " border, " +
                 std::to_string(c.Offset) + " px from the left edge");
    // The switch has to come before SetLeft, as it sets the distance that the new position is
    // checked against.
    SwitchBorderKeepingCorner(*FForm, c.Bordered);
    FForm->SetLeft(work.left + c.Offset);
    const RECT r = WindowRect(*FForm);
    EXPECT_EQ(r.left, c.Snaps ? work.left : work.left + c.Offset);
    EXPECT_EQ(FForm->Left(), r.left) << "the form's Left does not follow the window";
    // Moves the form away from the edge, so the next round's switch does not start from a snapped
    // position.
    FForm->SetLeft(400);
  }
  SwitchBorderKeepingCorner(*FForm, true);
}

// The frame change keeps the window's layered attributes, its topmost state
// and tells the frame-changed listeners, in both directions.
TEST_F(BorderSwitch, TheFrameChangeKeepsTheLayerAndTheTopmostState) {
  FForm->SetFormStyle(fsStayOnTop);
  FForm->SetTransparentColorValue(0x000001);
  // Both see-through modes are on, so the layer has to bring back a colour key, an opacity and two
  // flags; losing one of them shows in the checks below.
  FForm->SetTransparentColor(true);
  FForm->SetAlphaBlendValue(130);
  FForm->SetAlphaBlend(true);
  int frameChanges = 0;
  // The listener writes to a local variable, so it has to be removed before the test ends: the
  // form lives on, and the next SetUp may switch its border.
  FForm->AddFrameChangedListener(FForm, [&](TObject*) { ++frameChanges; });
  for (bool show : {false, true}) {
    SCOPED_TRACE(show ? "border shown again" : "border hidden");
    SwitchBorderKeepingCorner(*FForm, show);
    // Asked for again after each switch, so the checks look at the window the form has now.
    HWND window = FForm->Handle();
    const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_EQ((exStyle & WS_EX_TOOLWINDOW) != 0, show) << "tool-window style of the frame";
    // WS_CAPTION is two style bits together, so the whole mask is compared; a test for non-zero
    // would also accept a window with a plain border.
    EXPECT_EQ((GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION, show);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &alpha, &flags));
    EXPECT_EQ(key, 0x000001u);
    EXPECT_EQ(alpha, 130);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA | LWA_COLORKEY));
    EXPECT_TRUE(IsWindowVisible(window));
  }
  // One notification for each switch. A switch that changed the frame in several announced steps
  // would give more.
  EXPECT_EQ(frameChanges, 2);
  FForm->RemoveFrameChangedListeners(FForm);
  // SetUp restores neither the layer nor the form style, so they are undone here for the tests
  // that share the form.
  FForm->SetAlphaBlend(false);
  FForm->SetTransparentColor(false);
  EXPECT_FALSE(GetWindowLongPtrA(FForm->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED)
      << "the layered style stays with both see-through modes off";
  FForm->SetFormStyle(fsNormal);
}

// The border commands, the start's fix-up and the moving on the clock window.
using ClockBorder = TClockFormTest;

TEST_F(ClockBorder, TheStartHidesTheBorderOnceWhenTheStoredChoiceSaysSo) {
  struct TCase {
    const char* ShowBorder;
    bool HideFromTheMenuFirst;
    TFormBorderStyle Style;
    int Snap;
  };
  const TCase cases[] = {
      {"1", false, bsSizeToolWin, 20},
      {"0", false, bsNone, 2},
      {"1", true, bsNone, 2},  // the user hid it before the tick: the tick leaves it so
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("ShowBorder \"") + c.ShowBorder + "\"" +
                 (c.HideFromTheMenuFirst ? ", hidden from the menu before the tick" : ""));
    DeleteClockKey();
    SetOptionText("ShowBorder", c.ShowBorder);
    TfrmMainTimer& form = Start();
    ASSERT_TRUE(form.Timer2->Enabled());
    EXPECT_EQ(form.Timer2->Interval(), 100u);
    EXPECT_EQ(form.BorderStyle(), bsSizeToolWin) << "the border went before the tick";
    EXPECT_EQ(form.SnapBuffer(), c.ShowBorder[0] == '1' ? 20 : 2);
    const RECT bordered{form.Left(), form.Top(), form.Left() + form.Width(),
                        form.Top() + form.Height()};
    const int clientWidth = form.ClientWidth(), clientHeight = form.ClientHeight();
    if (c.HideFromTheMenuFirst) form.ShowBorder1->Click();
    const RECT before{form.Left(), form.Top(), form.Left() + form.Width(),
                      form.Top() + form.Height()};
    ASSERT_TRUE(PumpUntil([&] { return !form.Timer2->Enabled(); })) << "Timer2 never ticked";
    PumpFor(std::chrono::milliseconds(250));
    EXPECT_FALSE(form.Timer2->Enabled()) << "Timer2 ticks again";
    EXPECT_EQ(form.BorderStyle(), c.Style);
    EXPECT_EQ(form.SnapBuffer(), c.Snap);
    const RECT after{form.Left(), form.Top(), form.Left() + form.Width(),
                     form.Top() + form.Height()};
    if (c.Style == bsNone) {
      const RECT expected{bordered.right - clientWidth, bordered.bottom - clientHeight,
                          bordered.right, bordered.bottom};
      EXPECT_TRUE(EqualRect(&after, &expected)) << RectText(after) << " not " << RectText(expected);
      if (c.HideFromTheMenuFirst) {
        EXPECT_TRUE(EqualRect(&after, &before)) << RectText(after) << " not " << RectText(before);
      }
    } else {
      EXPECT_TRUE(EqualRect(&after, &bordered)) << RectText(after) << " not " << RectText(bordered);
    }
    CloseForm();
  }
}

TEST_F(ClockBorder, ShowBorderFollowsItsMark) {
  TfrmMainTimer& form = Start();
  const RECT bordered{form.Left(), form.Top(), form.Left() + form.Width(),
                      form.Top() + form.Height()};
  const int clientWidth = form.ClientWidth(), clientHeight = form.ClientHeight();
  // The item checks itself, so Click flips the mark before the handler reads it. With nothing
  // stored the mark starts checked, and the first click therefore hides the border.
  form.ShowBorder1->Click();
  EXPECT_FALSE(form.ShowBorder1->Checked());
  EXPECT_EQ(form.BorderStyle(), bsNone);
  EXPECT_EQ(form.SnapBuffer(), 2);
  EXPECT_EQ(form.Left() + form.Width(), bordered.right);
  EXPECT_EQ(form.Top() + form.Height(), bordered.bottom);
  EXPECT_EQ(form.ClientWidth(), clientWidth);
  EXPECT_EQ(form.ClientHeight(), clientHeight);
  // The display follows the client area.
  EXPECT_EQ(form.LCD991->Width(), clientWidth);
  EXPECT_EQ(form.LCD991->Height(), clientHeight);
  form.ShowBorder1->Click();
  EXPECT_EQ(form.BorderStyle(), bsSizeToolWin);
  EXPECT_EQ(form.SnapBuffer(), 20);
  const RECT again{form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height()};
  EXPECT_TRUE(EqualRect(&again, &bordered)) << RectText(again) << " not " << RectText(bordered);
}

// Closing gives a borderless window its border back, corner kept, so the
// placement saved afterwards is the bordered window's.
TEST_F(ClockBorder, ClosingWhileBorderlessBringsTheBorderBack) {
  TfrmMainTimer& form = Start();
  const RECT bordered{form.Left(), form.Top(), form.Left() + form.Width(),
                      form.Top() + form.Height()};
  form.ShowBorder1->Click();
  ASSERT_EQ(form.BorderStyle(), bsNone);
  EXPECT_TRUE(form.CloseQuery()) << "closing was refused";
  EXPECT_EQ(form.BorderStyle(), bsSizeToolWin);
  EXPECT_FALSE(form.ShowBorder1->Checked()) << "the user's choice changed";
  const RECT after{form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height()};
  EXPECT_TRUE(EqualRect(&after, &bordered)) << RectText(after) << " not " << RectText(bordered);
  CloseForm();
  const TStoredValue placement = GetOption("frmMainTimer");
  ASSERT_TRUE(placement.Exists);
  EXPECT_NE(placement.Data.find(Format("%ld %ld %ld %ld ", bordered.left, bordered.top,
                                       bordered.right, bordered.bottom)),
            std::string::npos)
      << "saved placement \"" << placement.Data << "\", bordered window " << RectText(bordered);
}

TEST_F(ClockBorder, TheClientAreaAnswersTheHitTestAsTheCaption) {
  TfrmMainTimer& form = Start();
  HWND window = form.Handle();
  RECT r{};
  GetWindowRect(window, &r);
  POINT client{10, 10};
  // WM_NCHITTEST takes screen coordinates, so the client point has to be converted before it can
  // stand in the table beside the window's edges.
  ClientToScreen(window, &client);
  struct TCase {
    const char* Where;
    POINT Point;
    LRESULT Code;
  };
  // Right and bottom lie just outside the window, so the last pixel that belongs to it is one
  // less. Only the client area's answer becomes the caption; the sizing edges and the outside keep
  // theirs.
  const TCase bordered[] = {
      {"client area", client, HTCAPTION},
      {"right edge", {r.right - 1, (r.top + r.bottom) / 2}, HTRIGHT},
      {"bottom edge", {(r.left + r.right) / 2, r.bottom - 1}, HTBOTTOM},
      {"bottom-right corner", {r.right - 1, r.bottom - 1}, HTBOTTOMRIGHT},
      {"left edge", {r.left, (r.top + r.bottom) / 2}, HTLEFT},
      {"outside", {r.right + 5, r.bottom + 5}, HTNOWHERE},
  };
  for (const TCase& c : bordered) {
    const LRESULT code = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(c.Point.x, c.Point.y));
    EXPECT_EQ(code, c.Code) << c.Where << " at " << c.Point.x << "," << c.Point.y;
  }
  // The caption's own answer stays, the close button's too.
  POINT caption{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYFRAME) + 3};
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
  form.DoTheBorder(false);
  // Read again because hiding the border moved the top-left corner. With the border this point
  // would be part of the sizing frame; now it is client area and answers as the caption.
  GetWindowRect(window, &r);
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + 1)), HTCAPTION)
      << "borderless window's edge";
}

// A left press on the digits hands the window to the system's move loop; the
// move command is caught here before the loop starts. The other buttons start
// none: the loop ends only at the left button's release.
TEST_F(ClockBorder, OnlyALeftPressOnTheDigitsStartsTheMoveLoop) {
  TfrmMainTimer& form = Start();
  std::vector<WPARAM> commands;
  form.AddMessageHook(&form, [&](TMessage& Message) {
    if (Message.Msg != WM_SYSCOMMAND) return false;
    commands.push_back(Message.WParam);
    EXPECT_EQ(GetCapture(), nullptr) << "the display still holds the capture";
    EXPECT_EQ(Message.LParam, 0);
    Message.Result = 0;
    return true;
  });
  struct TCase {
    UINT Press;
    WPARAM Keys;
    bool Moves;
  };
  const TCase cases[] = {{WM_LBUTTONDOWN, MK_LBUTTON, true},
                         {WM_LBUTTONDBLCLK, MK_LBUTTON, true},
                         {WM_RBUTTONDOWN, MK_RBUTTON, false},
                         {WM_RBUTTONDBLCLK, MK_RBUTTON, false},
                         {WM_MBUTTONDOWN, MK_MBUTTON, false}};
  for (const TCase& c : cases) {
    commands.clear();
    SendMessageA(form.LCD991->Handle(), c.Press, c.Keys, MAKELPARAM(100, 60));
    ASSERT_EQ(commands.size(), c.Moves ? 1u : 0u) << "press message " << c.Press;
    if (c.Moves) {
      EXPECT_EQ(commands[0], 0xF012u);
    }
  }
  form.RemoveMessageHooks(&form);
}
}  // namespace
