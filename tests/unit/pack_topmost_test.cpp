// The stay-on-top switch: the state read from the window, writes that change
// the window only when needed, the change event, and the state applied again
// after the frame is re-made or the window created anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Forms.h"
#include "pack/acFormTopmost.h"
#include "support/TestSupport.h"

namespace {
bool WindowTopmost(HWND Window) {
  return (GetWindowLongPtrA(Window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

std::string Describe(const std::vector<bool>& Events) {
  std::string s = "{";
  for (bool e : Events) s += e ? " true" : " false";
  return s + " }";
}

class FormTopmost : public testing::Test {
 protected:
  void TearDown() override {
    TComponent::Free(Other);
    TComponent::Free(Form);
  }
  // A shown form, topmost from its creation or not, with the switch.
  void MakeForm(bool Topmost, int Left = 100) {
    Form = new TForm(nullptr);
    Form->SetCaption("topmost switch");
    Form->SetBounds(Left, 120, 300, 180);
    Form->SetFormStyle(Topmost ? fsStayOnTop : fsNormal);
    Switch = new TacFormTopmost(Form);
    Switch->OnTopmostChanged = [this](TObject* Sender, bool Topmost) {
      EXPECT_EQ(Sender, Switch);
      // The window has already changed when the event comes.
      EXPECT_EQ(WindowTopmost(Form->Handle()), Topmost) << "event raised before the change";
      Events.push_back(Topmost);
    };
    Form->Show();
    PumpFor(std::chrono::milliseconds(30));
  }
  TForm* Form = nullptr;
  TForm* Other = nullptr;
  TacFormTopmost* Switch = nullptr;
  std::vector<bool> Events;
};

TEST_F(FormTopmost, WritesChangeTheWindowOnlyWhenItDiffers) {
  const struct {
    const char* Name;
    bool Initially;
    std::vector<bool> Writes;
    bool Finally;
    std::vector<bool> Events;
  } cases[] = {
      {"ordinary, set on", false, {true}, true, {true}},
      {"ordinary, set off", false, {false}, false, {}},
      {"topmost, set off", true, {false}, false, {false}},
      {"topmost, set on", true, {true}, true, {}},
      // "Stay on Top" checked: off and then on again.
      {"topmost, off then on", true, {false, true}, true, {false, true}},
      {"ordinary, off then on", false, {false, true}, true, {true}},
  };
  for (const auto& c : cases) {
    MakeForm(c.Initially);
    ASSERT_EQ(Switch->Topmost(), c.Initially) << c.Name << ": the form's style sets the start";
    for (bool w : c.Writes) Switch->SetTopmost(w);
    EXPECT_EQ(WindowTopmost(Form->Handle()), c.Finally) << c.Name << ": window style";
    EXPECT_EQ(Switch->Topmost(), c.Finally) << c.Name << ": Topmost read back";
    EXPECT_EQ(GetWindow(Form->Handle(), GW_OWNER), Application->Handle())
        << c.Name << ": the form lost its owner, the application window";
    EXPECT_EQ(Events, c.Events) << c.Name << ": events seen " << Describe(Events) << ", expected "
                                << Describe(c.Events);
    TComponent::Free(Form);
    Form = nullptr;
    Events.clear();
  }
}

TEST_F(FormTopmost, NeitherMovesSizesNorActivates) {
  MakeForm(false);
  Other = new TForm(nullptr);
  Other->SetCaption("active one");
  Other->SetBounds(500, 300, 200, 150);
  Other->Show();
  PumpFor(std::chrono::milliseconds(50));
  // Other tests may run beside this one and take the foreground, so the
  // form's own activation messages are what is watched.
  int activations = 0;
  TObject hookOwner;
  Form->AddMessageHook(&hookOwner, [&](TMessage& Message) {
    if ((Message.Msg == WM_ACTIVATE && LOWORD(Message.WParam) != WA_INACTIVE) ||
        (Message.Msg == WM_NCACTIVATE && Message.WParam))
      ++activations;
    return false;
  });
  RECT before;
  GetWindowRect(Form->Handle(), &before);
  for (bool value : {true, false, true}) {
    Switch->SetTopmost(value);
    PumpFor(std::chrono::milliseconds(30));
    RECT after;
    GetWindowRect(Form->Handle(), &after);
    EXPECT_TRUE(EqualRect(&before, &after))
        << "topmost " << value << ": rectangle (" << after.left << "," << after.top << ")-("
        << after.right << "," << after.bottom << "), was (" << before.left << "," << before.top
        << ")-(" << before.right << "," << before.bottom << ")";
    EXPECT_EQ(activations, 0) << "topmost " << value << " activated the form";
    EXPECT_NE(GetForegroundWindow(), Form->Handle()) << "topmost " << value << " activated it";
    EXPECT_EQ(WindowTopmost(Form->Handle()), value);
  }
  Form->RemoveMessageHooks(&hookOwner);
}

TEST_F(FormTopmost, OffPutsItAboveOrdinaryWindows) {
  MakeForm(true);
  Other = new TForm(nullptr);
  Other->SetBounds(150, 150, 200, 150);
  Other->Show();
  PumpFor(std::chrono::milliseconds(30));
  Switch->SetTopmost(false);
  ASSERT_FALSE(WindowTopmost(Form->Handle()));
  // On top of the ordinary windows: above the one shown after it. (Other
  // tests' windows may come and go beside this one.)
  HWND first = nullptr;
  for (HWND w = GetTopWindow(nullptr); w && !first; w = GetWindow(w, GW_HWNDNEXT))
    if (w == Form->Handle() || w == Other->Handle()) first = w;
  EXPECT_EQ(first, Form->Handle()) << "below the ordinary window shown after it";
}

TEST_F(FormTopmost, ReadsTheWindowNotTheRecordedState) {
  MakeForm(false);
  Switch->SetTopmost(true);
  // Another program takes the state away: reading shows it.
  SetWindowTopmost(Form->Handle(), false);
  EXPECT_FALSE(Switch->Topmost());
  SetWindowTopmost(Form->Handle(), true);
  EXPECT_TRUE(Switch->Topmost());
}

TEST_F(FormTopmost, RecordedStateAppliedAfterTheFrameIsRemade) {
  MakeForm(false);
  Switch->SetTopmost(true);
  SetWindowTopmost(Form->Handle(), false);  // taken away elsewhere
  Events.clear();
  Form->SetBorderStyle(bsNone);
  EXPECT_TRUE(WindowTopmost(Form->Handle())) << "not topmost again after the border change";
  EXPECT_EQ(Events, std::vector<bool>{true});

  Switch->SetTopmost(false);
  Events.clear();
  Form->SetBorderStyle(bsSizeable);
  EXPECT_FALSE(WindowTopmost(Form->Handle()))
      << "recorded off, but topmost after the border change";
  EXPECT_TRUE(Events.empty()) << "events " << Describe(Events);
}

TEST_F(FormTopmost, NothingRecordedNothingApplied) {
  MakeForm(false);
  SetWindowTopmost(Form->Handle(), true);  // by someone else
  Form->SetBorderStyle(bsNone);
  EXPECT_TRUE(WindowTopmost(Form->Handle())) << "a frame change with nothing recorded changed it";
  EXPECT_TRUE(Events.empty());
}

TEST_F(FormTopmost, RecordedStateAppliedToAWindowCreatedAnew) {
  MakeForm(false);
  Switch->SetTopmost(true);
  Form->DestroyHandle();
  Events.clear();
  Form->Show();  // makes the window again, from the form's ordinary style
  EXPECT_TRUE(WindowTopmost(Form->Handle())) << "the new window is not topmost";
  EXPECT_TRUE(Switch->Topmost());
}

TEST_F(FormTopmost, WithoutAWindowOnlyRecords) {
  Form = new TForm(nullptr);
  Switch = new TacFormTopmost(Form);
  int events = 0;
  Switch->OnTopmostChanged = [&](TObject*, bool) { ++events; };
  Switch->SetTopmost(true);
  EXPECT_TRUE(Switch->Topmost());
  EXPECT_FALSE(Form->HandleAllocated()) << "writing made the window";
  EXPECT_EQ(events, 0);
  Form->Show();
  EXPECT_TRUE(WindowTopmost(Form->Handle())) << "recorded state not applied to the new window";
}

TEST_F(FormTopmost, CaptionButtonAndSystemMenuAreSettings) {
  MakeForm(false);
  HMENU menu = GetSystemMenu(Form->Handle(), FALSE);
  const int items = GetMenuItemCount(menu);
  Switch->CaptionButton().SetBtnOrder(2);
  Switch->CaptionButton().SetHint("Always on top");
  Switch->CaptionButton().SetVisible(false);
  Switch->SystemMenu().SetApplyToMenu(false);
  EXPECT_EQ(Switch->CaptionButton().BtnOrder(), 2);
  EXPECT_EQ(Switch->CaptionButton().Hint(), "Always on top");
  EXPECT_FALSE(Switch->CaptionButton().Visible());
  EXPECT_FALSE(Switch->SystemMenu().ApplyToMenu());
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(Form->Handle(), FALSE)), items)
      << "the system menu changed";
}

TEST_F(FormTopmost, SwitchFreedBeforeItsFormListensNoMore) {
  MakeForm(false);
  Switch->SetTopmost(true);
  TComponent::Free(Switch);
  Switch = nullptr;
  SetWindowTopmost(Form->Handle(), false);
  Form->SetBorderStyle(bsNone);  // would reach the freed switch
  EXPECT_FALSE(WindowTopmost(Form->Handle()));
  EXPECT_TRUE(Form->Components().empty());
}

// The switch relies on this when its form is deleted without Free: it must
// then leave the form's (already destroyed) lists alone.
class TOwnerStateProbe : public TComponent {
 public:
  TOwnerStateProbe(TComponent* AOwner, bool& OwnerGoing) : TComponent(AOwner), FSeen(OwnerGoing) {}
  ~TOwnerStateProbe() override { FSeen = (Owner()->ComponentState() & csDestroying) != 0; }

 private:
  bool& FSeen;
};

TEST(FormTopmostOwner, OwnedComponentsSeeTheirFormGoingAlsoWithoutFree) {
  bool ownerGoing = false;
  auto* form = new TForm(nullptr);
  new TOwnerStateProbe(form, ownerGoing);
  new TacFormTopmost(form);
  form->Show();
  delete form;
  EXPECT_TRUE(ownerGoing) << "an owned component saw its owner as not being destroyed";
}
}  // namespace
