// The drag of controls on a form: a source, a control that accepts and one
// that refuses. Most cases send the mouse messages that the capture delivers
// to the source; the last ones use the system's input queue.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

namespace {
// Drives drags between three controls on one form and checks the text log that their event
// handlers write. Each step becomes a screen point that is remembered, then the cursor moves there
// and the message goes to the window that should get it. Handlers log positions as the index of
// the remembered step, so the expected logs do not depend on where the form stands. The order of
// these values matters, because the first three index the array of controls in ScreenPoint. A
// derived fixture repeats the drop and the cancel with real input and waits for each effect to
// arrive.
enum TWhere { Src, Tgt, Ref, Outside };

// One mouse step: a point in a control's client area, or on the screen for
// Outside, far from the form.
struct TStep {
  TWhere Where;
  int X, Y;
};

class ControlDrag : public testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 420, 180);
    Source = MakeControl("S", 10, 10);
    Target = MakeControl("T", 150, 10);
    Refuser = MakeControl("R", 290, 10);
    // The handler looks at OnSourceDown at the moment of the press, so a test can swap the action
    // without installing the handler again. An empty function leaves the press with nothing but
    // its log entry.
    Source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
      Log.push_back("S down");
      if (OnSourceDown) OnSourceDown();
    };
    Target->OnDragOver = [this](TObject* Sender, TObject* From, int X, int Y, TDragState State,
                                bool& Accept) {
      Over(Sender, From, X, Y, State);
      Accept = true;
    };
    Refuser->OnDragOver = [this](TObject* Sender, TObject* From, int X, int Y, TDragState State,
                                 bool& Accept) {
      Over(Sender, From, X, Y, State);
      Accept = false;
    };
    Target->OnDragDrop = [this](TObject* Sender, TObject* From, int X, int Y) {
      Log.push_back(Name(Sender) + " drop " + Label(Sender, X, Y) + " from " + Name(From));
    };
    Source->OnEndDrag = [this](TObject* Sender, TObject* To, int X, int Y) {
      // To is null when the drag ends on no target. The point is then read in the source's own
      // client coordinates, otherwise in the target's.
      Log.push_back(Name(Sender) + " end " + (To ? Name(To) : "none") + " " +
                    Label(To ? To : Sender, X, Y));
    };
    // WindowFromPoint finds visible windows only, so the form has to be shown before the first
    // step.
    ShowInactive(Form->Handle());
  }
  void TearDown() override {
    // Nothing of a failed case's drag may reach the next case.
    if (Source && Source->Dragging()) Source->EndDrag(false);
    // The form owns the three controls, so this one call also frees those that a test has not
    // freed itself.
    TComponent::Free(Form);
  }

  TCustomControl* MakeControl(const char* Name, int X, int Y) {
    auto* control = new TCustomControl(Form);
    control->SetName(Name);
    control->SetBounds(X, Y, 110, 100);
    control->SetParent(Form);
    return control;
  }
  // The cast is unchecked: Object must be a real TComponent and not null, which is why the end
  // handler tests To before asking for its name.
  static std::string Name(TObject* Object) { return static_cast<TComponent*>(Object)->Name(); }
  void Over(TObject* Sender, TObject* From, int X, int Y, TDragState State) {
    // State is the index, so the texts must stand in the order of the TDragState values.
    const char* states[] = {"enter", "leave", "move"};
    EXPECT_EQ(From, Source) << "the source handed to OnDragOver";
    Log.push_back(Name(Sender) + " " + states[State] + " " + Label(Sender, X, Y));
  }

  POINT ScreenPoint(const TStep& Step) {
    POINT p{Step.X, Step.Y};
    TWinControl* controls[] = {Source, Target, Refuser};
    // Outside has the value 3, one past the end of the array, and its coordinates are screen
    // coordinates already, so it must skip this line.
    if (Step.Where != Outside) ClientToScreen(controls[Step.Where]->Handle(), &p);
    return p;
  }
  // "p<i>" for the step whose point a client point of Sender is.
  std::string Label(TObject* Sender, int X, int Y) {
    POINT p{X, Y};
    // Going back to the screen makes points from different controls comparable with the remembered
    // ones. The first match wins: if two steps share a point, both are labelled with the lower
    // index.
    ClientToScreen(static_cast<TWinControl*>(Sender)->Handle(), &p);
    char text[32];
    for (size_t i = 0; i < Points.size(); ++i)
      if (Points[i].x == p.x && Points[i].y == p.y) {
        snprintf(text, sizeof text, "p%zu", i);
        return text;
      }
    // A point that belongs to no step is written as plain coordinates, so the failed comparison of
    // the log shows where it was.
    snprintf(text, sizeof text, "(%ld,%ld)", p.x, p.y);
    return text;
  }

  // The mouse goes to the step's point; the message goes where the capture
  // sends it, or to the control under the point.
  void Mouse(UINT Msg, const TStep& Step) {
    const POINT screen = ScreenPoint(Step);
    // Stored before the message is sent, because the handlers run inside SendMessageA and look the
    // point up there.
    Points.push_back(screen);
    SetCursorPos(screen.x, screen.y);
    // During a drag the source holds the capture, so it receives the moves over the other controls
    // too. The point is then converted to the source's client coordinates and can lie outside its
    // client area.
    HWND window = GetCapture();
    if (!window) window = WindowFromPoint(screen);
    POINT client = screen;
    ScreenToClient(window, &client);
    // The key state describes the buttons after the event, so a release no longer reports the left
    // one as held.
    const WPARAM keys = Msg == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    // SendMessageA returns only after the window has handled the message, so the log is complete
    // when Mouse returns.
    SendMessageA(window, Msg, keys, MAKELPARAM(client.x, client.y));
  }
  // Press at the first step, move through the middle ones, release at the last.
  void Drag(const std::vector<TStep>& Steps) {
    // Two steps give a press and a release without a move between them. The first index is tested
    // first, so a single step would press and never release.
    for (size_t i = 0; i < Steps.size(); ++i)
      Mouse(i == 0                  ? WM_LBUTTONDOWN
            : i + 1 == Steps.size() ? WM_LBUTTONUP
                                    : WM_MOUSEMOVE,
            Steps[i]);
  }

  TForm* Form = nullptr;
  TCustomControl *Source = nullptr, *Target = nullptr, *Refuser = nullptr;
  std::function<void()> OnSourceDown;
  std::vector<std::string> Log;
  // Screen points of the steps so far. The number after "p" in the log is an index into this list,
  // so a test with several cases clears it together with Log.
  std::vector<POINT> Points;
};

TEST_F(ControlDrag, DefaultsAreManualWithTheDragCursorAndTheParentsHints) {
  EXPECT_EQ(Source->DragMode(), dmManual);
  EXPECT_EQ(Source->DragCursor(), crDrag);
  EXPECT_TRUE(Source->ParentShowHint());
  EXPECT_FALSE(Source->Dragging());
}

// How the drag starts in each case.
enum TStart { Automatic, ManualPress, FromMouseDown, AfterThreshold };

// Steps go to Drag as they are, and Expected is the whole log in order. The number after "p"
// counts from the press: p0 is the press, p1 the step after it.
struct TDragCase {
  const char* Name;
  TStart Start;
  std::vector<TStep> Steps;
  std::vector<std::string> Expected;
};

TEST_F(ControlDrag, EventsAlongThePath) {
  // A release asks the control under the mouse once more before it drops. In the first case the
  // release at p2 gives "T move p2", then leave, drop and the source's end. Where the release is
  // also the first step over the target, "T enter" takes the place of the move. The automatic
  // cases show no "S down", because that press starts the drag instead of reaching the handler.
  const TDragCase cases[] = {
      {"drop on the accepting control",
       Automatic,
       {{Src, 20, 20}, {Tgt, 30, 40}, {Tgt, 35, 45}},
       {"T enter p1", "T move p2", "T leave p2", "T drop p2 from S", "S end T p2"}},
      {"across the accepting control onto one that refuses",
       Automatic,
       {{Src, 20, 20}, {Tgt, 30, 40}, {Ref, 50, 60}},
       {"T enter p1", "T leave p2", "R enter p2", "R leave p2", "S end none p2"}},
      {"drop outside any control",
       Automatic,
       {{Src, 20, 20}, {Tgt, 30, 40}, {Outside, 900, 800}},
       {"T enter p1", "T leave p2", "S end none p2"}},
      {"drop back on the source, which asks nothing",
       Automatic,
       {{Src, 20, 20}, {Src, 60, 70}},
       {"S end none p1"}},
      {"a press in manual mode drags nothing",
       ManualPress,
       {{Src, 20, 20}, {Tgt, 30, 40}, {Tgt, 35, 45}},
       {"S down"}},
      {"the program starts the drag from its press handler",
       FromMouseDown,
       {{Src, 20, 20}, {Tgt, 30, 40}},
       {"S down", "T enter p1", "T leave p1", "T drop p1 from S", "S end T p1"}},
      {"a drag that waits for its threshold starts once the mouse is past it",
       AfterThreshold,
       {{Src, 20, 20}, {Src, 29, 29}, {Tgt, 30, 40}},
       {"S down", "T enter p2", "T leave p2", "T drop p2 from S", "S end T p2"}},
      {"released before its threshold, the drag ends on no target",
       AfterThreshold,
       {{Src, 20, 20}, {Src, 26, 24}},
       {"S down", "S end none p1"}},
  };
  for (const TDragCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Log.clear();
    Points.clear();
    // The controls live through all cases, so the mode is set for each of them and does not carry
    // over from the one before.
    Source->SetDragMode(c.Start == Automatic ? dmAutomatic : dmManual);
    OnSourceDown = nullptr;
    if (c.Start == FromMouseDown) OnSourceDown = [this] { Source->BeginDrag(true); };
    // Here 10 is the threshold in pixels. The case released early moves only 6 across and 4 down,
    // so no control is asked, yet the source still gets its end event.
    if (c.Start == AfterThreshold) OnSourceDown = [this] { Source->BeginDrag(false, 10); };
    Drag(c.Steps);
    EXPECT_EQ(Log, c.Expected);
    EXPECT_FALSE(Source->Dragging()) << "the drag is still running";
    EXPECT_NE(GetCapture(), Source->Handle()) << "the source kept the mouse";
  }
}

TEST_F(ControlDrag, CursorShowsTheSourcesDragCursorOnlyOverAnAcceptingControl) {
  // A cursor that differs from both drag cursors, so that the last check can tell the target's own
  // cursor from one left over from the drag.
  Target->SetCursor(crHandPoint);
  Source->SetDragMode(dmAutomatic);
  Mouse(WM_LBUTTONDOWN, {Src, 20, 20});
  // The press alone starts the automatic drag, and the source does not accept itself.
  EXPECT_EQ(GetCursor(), CursorHandle(crNoDrop)) << "over the source";
  Mouse(WM_MOUSEMOVE, {Tgt, 30, 40});
  EXPECT_EQ(GetCursor(), CursorHandle(crDrag)) << "over the accepting control";
  // If both names gave the same handle, the check above would also pass without any drag cursor
  // being shown.
  EXPECT_NE(CursorHandle(crDrag), CursorHandle(crDefault)) << "the drag cursor is its own";
  Mouse(WM_MOUSEMOVE, {Ref, 30, 40});
  EXPECT_EQ(GetCursor(), CursorHandle(crNoDrop)) << "over the refusing control";
  Mouse(WM_MOUSEMOVE, {Outside, 900, 800});
  EXPECT_EQ(GetCursor(), CursorHandle(crNoDrop)) << "outside any control";
  // Changed in the middle of the drag: the next move over an accepting control must already show
  // it.
  Source->SetDragCursor(crArrow);
  Mouse(WM_MOUSEMOVE, {Tgt, 40, 40});
  EXPECT_EQ(GetCursor(), CursorHandle(crArrow)) << "the source's own drag cursor";
  Mouse(WM_LBUTTONUP, {Tgt, 40, 40});
  EXPECT_EQ(GetCursor(), CursorHandle(crHandPoint)) << "the target's cursor after the drop";
}

TEST_F(ControlDrag, TheProgramEndsTheDragWithADropOrACancel) {
  for (bool drop : {true, false}) {
    SCOPED_TRACE(drop ? "drop" : "cancel");
    Log.clear();
    Points.clear();
    // BeginDrag comes without a mouse message of its own here, so the cursor is put over the
    // source first. This step is p0.
    Mouse(WM_MOUSEMOVE, {Src, 20, 20});
    Source->BeginDrag(true);
    ASSERT_TRUE(Source->Dragging());
    EXPECT_EQ(GetCapture(), Source->Handle());
    Mouse(WM_MOUSEMOVE, {Tgt, 30, 40});
    Source->EndDrag(drop);
    // A drop asks the target again at the current point, which gives the "T move p1" without any
    // mouse step. A cancel goes straight to the leave.
    const std::vector<std::string> dropped{"T enter p1", "T move p1", "T leave p1",
                                           "T drop p1 from S", "S end T p1"};
    const std::vector<std::string> cancelled{"T enter p1", "T leave p1", "S end none p1"};
    EXPECT_EQ(Log, drop ? dropped : cancelled);
    EXPECT_FALSE(Source->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(ControlDrag, LosingTheMouseCancelsTheDrag) {
  Source->SetDragMode(dmAutomatic);
  Mouse(WM_LBUTTONDOWN, {Src, 20, 20});
  Mouse(WM_MOUSEMOVE, {Tgt, 30, 40});
  // Giving the capture to another window takes it from the source, which has held it since the
  // press. The release after it leaves no window holding the mouse.
  SetCapture(Refuser->Handle());
  ReleaseCapture();
  EXPECT_EQ(Log, (std::vector<std::string>{"T enter p1", "T leave p1", "S end none p1"}));
  EXPECT_FALSE(Source->Dragging());
}

TEST_F(ControlDrag, ControlsFreedDuringADragLeaveNoDragBehind) {
  Source->SetDragMode(dmAutomatic);
  Mouse(WM_LBUTTONDOWN, {Src, 20, 20});
  Mouse(WM_MOUSEMOVE, {Tgt, 30, 40});
  // Taken while the target still exists. The next step passes it as a screen point through
  // Outside, since a Tgt step would need the handle of the freed control.
  const POINT overTarget = Points.back();
  TComponent::Free(Target);
  Target = nullptr;
  // Where the target was, the form is under the mouse now.
  Mouse(WM_MOUSEMOVE, {Outside, overTarget.x + 1, overTarget.y});
  EXPECT_EQ(Log, (std::vector<std::string>{"T enter p1"})) << "the freed target was asked";
  TComponent::Free(Source);
  // TearDown asks Source whether it is dragging unless the pointer is null, so it must not keep
  // the address of the freed control.
  Source = nullptr;
  EXPECT_EQ(GetCapture(), nullptr);
  // The next drag starts as if none had run.
  Refuser->BeginDrag(true);
  EXPECT_TRUE(Refuser->Dragging());
  Refuser->EndDrag(false);
  EXPECT_FALSE(Refuser->Dragging());
}

TEST_F(ControlDrag, ShowHintFollowsTheParentUntilItsOwnIsSet) {
  Form->SetShowHint(true);
  EXPECT_TRUE(Source->ShowHint());
  Form->SetShowHint(false);
  EXPECT_FALSE(Source->ShowHint());
  Form->SetShowHint(true);
  // The form's value is true at this point, so the false read next can only be the control's own.
  Source->SetShowHint(false);
  EXPECT_FALSE(Source->ShowHint()) << "its own value set";
  EXPECT_FALSE(Source->ParentShowHint());
  Source->SetParentShowHint(true);
  EXPECT_TRUE(Source->ShowHint()) << "following the parent again";
}

// Through the system's input queue: the form must be the foreground window
// for the capture and the keys to reach it.
class ControlDragInput : public ControlDrag {
 protected:
  void SetUp() override {
    ControlDrag::SetUp();
    Form->Show();
    // Windows may refuse this call or carry it out later, hence the wait. A fatal failure in SetUp
    // keeps the test body from running.
    SetForegroundWindow(Form->Handle());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == Form->Handle(); }))
        << "the form did not come to the foreground";
  }
  void MoveTo(const TStep& Step) {
    const POINT p = ScreenPoint(Step);
    // Stored before the input is sent, because the handlers may run while the queue is pumped
    // below.
    Points.push_back(p);
    SendMouse(p);
    ASSERT_TRUE(PumpUntil([&] {
      POINT at;
      GetCursorPos(&at);
      return at.x == p.x && at.y == p.y;
    })) << "the mouse did not get there";
  }
  // The entries of the log without the moves, whose number the queue decides.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const std::string& e : Log)
      if (e.find(" move ") == std::string::npos) events.push_back(e);
    return events;
  }
  // With the start position 0, rfind matches only at the front of the text, so this asks whether
  // the last entry begins with "S end".
  bool Ended() const { return !Log.empty() && Log.back().rfind("S end", 0) == 0; }
  // A real press on the source in automatic mode, then the mouse over the target.
  void DragOntoTheTarget() {
    Source->SetDragMode(dmAutomatic);
    MoveTo({Src, 20, 20});
    SendButtons(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return Source->Dragging(); })) << "the press started no drag";
    MoveTo({Tgt, 30, 40});
    ASSERT_TRUE(PumpUntil([&] { return !Log.empty(); })) << "the target was never asked";
  }
};

TEST_F(ControlDragInput, RealMouseDragsFromTheSourceOntoTheTarget) {
  // An ASSERT inside a helper leaves only that helper. This wrapper passes the failure on and ends
  // the test.
  ASSERT_NO_FATAL_FAILURE(DragOntoTheTarget());
  SendButtons(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return Ended(); })) << "the release ended no drag";
  EXPECT_EQ(Events(), (std::vector<std::string>{"T enter p1", "T leave p1", "T drop p1 from S",
                                                "S end T p1"}));
}

TEST_F(ControlDragInput, EscapeCancelsTheDrag) {
  ASSERT_NO_FATAL_FAILURE(DragOntoTheTarget());
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return Ended(); })) << "Escape ended no drag";
  EXPECT_EQ(Events(), (std::vector<std::string>{"T enter p1", "T leave p1", "S end none p1"}));
  EXPECT_EQ(GetCapture(), nullptr);
  // Escape ended the drag while the button was still down. The release is sent so that the button
  // does not stay pressed after the test, and to show that it drops nothing.
  SendButtons(MOUSEEVENTF_LEFTUP);
  // The top bit of GetAsyncKeyState is set for as long as the button is down.
  ASSERT_TRUE(PumpUntil([&] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; }))
      << "the release never arrived";
  EXPECT_EQ(Events().size(), 3u) << "the release after the cancel dropped something";
}
}  // namespace
