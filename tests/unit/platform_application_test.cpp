// The application object's message loop and forms: a failing handler ends at
// its failing step and the program goes on, wherever the handler runs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/SysUtils.h"
#include "platform/Window.h"
#include "support/TestSupport.h"

namespace {
class TTestForm : public TForm {
 public:
  explicit TTestForm(TComponent* AOwner) : TForm(AOwner) {
    ReadDescription([this] {
      SetBounds(100, 100, 300, 200);
      Menu = new TPopupMenu(this);
      Item = new TMenuItem(this);
      Item->SetCaption("Fail");
      Item->SetShortCut(VK_F9);
      Menu->Items()->Add(Item);
    });
  }
  TPopupMenu* Menu = nullptr;
  TMenuItem* Item = nullptr;
};

class ApplicationLoop : public testing::Test {
 protected:
  void SetUp() override {
    RecordedExceptions().clear();
    Form = new TTestForm(Application);
  }
  void TearDown() override {
    TComponent::Free(Form);
    Application->SetShowMainForm(true);
  }
  TTestForm* Form = nullptr;
};

TEST_F(ApplicationLoop, FailingOnShowStillShowsTheForm) {
  Form->OnShow = [](TObject*) { throw Exception("show failed"); };
  Form->Show();
  EXPECT_TRUE(IsWindowVisible(Form->Handle())) << "the form must be shown anyway";
  ASSERT_EQ(RecordedExceptions().size(), 1u);
  EXPECT_EQ(RecordedExceptions()[0], "show failed");
}

TEST_F(ApplicationLoop, FailingShortCutCommandIsShownAndTheLoopGoesOn) {
  int runs = 0;
  Form->Item->OnClick = [&](TObject*) {
    ++runs;
    throw Exception("command failed");
  };
  Form->Show();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == Form->Handle(); }))
      << "the form did not become the active window";
  // Twice: the loop has to survive the first failure to see the second key.
  for (int i = 0; i < 2; ++i) {
    PostMessageA(Form->Handle(), WM_KEYDOWN, VK_F9, 1);
    PumpFor(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(runs, 2);
  ASSERT_EQ(RecordedExceptions().size(), 2u);
  EXPECT_EQ(RecordedExceptions()[0], "command failed");
}

TEST_F(ApplicationLoop, ShortCutsActOnlyWhileTheirFormIsActive) {
  int runs = 0;
  Form->Item->OnClick = [&](TObject*) { ++runs; };
  // Not shown, so not active: the key goes to the window as any key would.
  PostMessageA(Form->Handle(), WM_KEYDOWN, VK_F9, 1);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(runs, 0);
  Form->Show();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == Form->Handle(); }));
  PostMessageA(Form->Handle(), WM_KEYDOWN, VK_F9, 1);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(runs, 1);
}
// A later copy on its way out restores a stored placement into its form: the
// form stays hidden whatever the placement's show state, and so does the
// application window, until the form is shown on purpose, in that state.
TEST_F(ApplicationLoop, ToldNotToShowTheMainFormTheApplicationShowsNoWindowOfItsOwn) {
  const struct {
    const char* Name;
    UINT ShowCmd;
    bool Iconic, Zoomed;
  } cases[] = {
      {"normal", SW_SHOWNORMAL, false, false},
      {"minimised", SW_SHOWMINIMIZED, true, false},
      {"maximised", SW_SHOWMAXIMIZED, false, true},
  };
  HWND application = Application->Handle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TComponent::Free(Form);
    Form = new TTestForm(Application);
    Application->SetShowMainForm(false);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.showCmd = c.ShowCmd;
    placement.rcNormalPosition = RECT{120, 110, 420, 310};
    ASSERT_TRUE(SetWindowPlacement(Form->Handle(), &placement));
    ShowWindow(application, SW_SHOW);
    EXPECT_FALSE(IsWindowVisible(Form->Handle())) << "the placement showed the form";
    EXPECT_NE(GetActiveWindow(), Form->Handle()) << "the placement activated the form";
    EXPECT_FALSE(IsWindowVisible(application)) << "the application window was shown";
    EXPECT_EQ(IsIconic(Form->Handle()) != FALSE, c.Iconic);
    EXPECT_EQ(IsZoomed(Form->Handle()) != FALSE, c.Zoomed);

    Application->SetShowMainForm(true);
    Form->Show();
    EXPECT_TRUE(IsWindowVisible(Form->Handle())) << "Show did not show the form";
    EXPECT_EQ(IsIconic(Form->Handle()) != FALSE, c.Iconic) << "shown in another state";
    EXPECT_EQ(IsZoomed(Form->Handle()) != FALSE, c.Zoomed) << "shown in another state";
    ShowWindow(application, SW_HIDE);
  }
}

// A window of the layer whose messages fail in whatever way a handler can.
class TFailingWindow : public TWindowTarget {
 public:
  void Create(DWORD Style) { CreateBoundWindow("TFailingWindow", 0, Style, 0, 0, 10, 10, nullptr); }

 protected:
  LRESULT WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) override {
    struct TNotAnException {};
    if (Msg == WM_APP) throw TNotAnException{};
    if (Msg == WM_APP + 1) throw std::runtime_error("plain failure");
    if (Msg == WM_APP + 2) return 7;
    return TWindowTarget::WindowProc(Msg, WParam, LParam);
  }
};

TEST(WindowProcedure, WhateverAHandlerThrowsIsShownAndTheWindowGoesOn) {
  RecordedExceptions().clear();
  TFailingWindow window;
  window.Create(WS_POPUP);
  ASSERT_NE(window.WindowHandle(), nullptr);
  EXPECT_EQ(SendMessageA(window.WindowHandle(), WM_APP, 0, 0), 0);
  EXPECT_EQ(SendMessageA(window.WindowHandle(), WM_APP + 1, 0, 0), 0);
  EXPECT_EQ(SendMessageA(window.WindowHandle(), WM_APP + 2, 0, 0), 7)
      << "the window stopped answering";
  const std::vector<std::string> expected{"Unknown exception", "plain failure"};
  EXPECT_EQ(RecordedExceptions(), expected);
}

TEST(WindowProcedure, AWindowThatCannotBeCreatedRaisesInsteadOfLeavingNoHandle) {
  TFailingWindow window;
  // A child window without a parent is refused by the system.
  try {
    window.Create(WS_CHILD);
    FAIL() << "no exception; handle " << window.WindowHandle();
  } catch (const EOutOfResources& e) {
    EXPECT_STREQ(e.what(), "Error creating window TFailingWindow");
  }
  EXPECT_EQ(window.WindowHandle(), nullptr);
}
}  // namespace
