// Transparency, translucency and stay on top of the clock window: the opacity
// steps, and the handlers on the clock window itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/OpacitySteps.h"
#include "clock/main.h"
#include "display/Lcd99.h"
#include "platform/Menus.h"
#include "pack/acFormTopmost.h"
#include "support/ClockRegistry.h"
#include "support/ColorDialogDriver.h"
#include "support/TestSupport.h"
#include "clock_testing.h"

namespace {
using TStep = std::uint8_t (*)(std::uint8_t);

struct TStepRun {
  const char* Name;
  TStep Step;
  int Start;
  std::vector<int> Values;  // after each step, in order
};

// A blank goes before each number except the first, so an empty list gives an empty text.
std::string Join(const std::vector<int>& Values) {
  std::string text;
  for (int v : Values) {
    if (!text.empty()) text.push_back(' ');
    text.append(std::to_string(v));
  }
  return text;
}

// Where a run reaches its limit, the last value stands twice to show that a further step leaves it
// alone. Less Translucent adds 10 and ends at 255. More Translucent takes 10 off only above 50, so
// its end depends on the start: 200 stops at 50, 243 at 43 and 51 at 41.
const TStepRun kRuns[] = {
    {"Less Translucent", LessTranslucentStep, 200, {210, 220, 230, 240, 250, 255, 255}},
    {"Less Translucent", LessTranslucentStep, 240, {250, 255, 255}},
    {"Less Translucent", LessTranslucentStep, 30, {40, 50, 60, 70}},
    {"Less Translucent", LessTranslucentStep, 0, {10, 20}},
    {"More Translucent",
     MoreTranslucentStep,
     200,
     {190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 50}},
    {"More Translucent", MoreTranslucentStep, 255, {245, 235, 225, 215, 205, 195, 185, 175,
                                                    165, 155, 145, 135, 125, 115, 105, 95,
                                                    85,  75,  65,  55,  45,  45}},
    {"More Translucent", MoreTranslucentStep, 243, {233, 223, 213, 203, 193, 183, 173,
                                                    163, 153, 143, 133, 123, 113, 103,
                                                    93,  83,  73,  63,  53,  43,  43}},
    {"More Translucent", MoreTranslucentStep, 51, {41, 41}},
    {"More Translucent", MoreTranslucentStep, 30, {30}},
    {"More Translucent", MoreTranslucentStep, 0, {0}},
};

TEST(OpacitySteps, RepeatedStepsFollowTheTables) {
  for (const TStepRun& run : kRuns) {
    std::vector<int> seen;
    std::uint8_t v = static_cast<std::uint8_t>(run.Start);
    // Each result is the input of the next step, as with repeated menu commands, so one wrong step
    // also shifts all the values after it.
    for (size_t i = 0; i < run.Values.size(); ++i) seen.push_back(v = run.Step(v));
    EXPECT_EQ(seen, run.Values) << run.Name << " from " << run.Start << ": saw " << Join(seen)
                                << ", expected " << Join(run.Values);
  }
}

TEST(OpacitySteps, OneStepFromTheTopRangeReachesOpaque) {
  // 244 belongs to this range although 244 + 10 is only 254: it goes straight to 255. 243 is the
  // highest value that simply gains 10.
  for (int v = 244; v <= 255; ++v)
    EXPECT_EQ(LessTranslucentStep(static_cast<std::uint8_t>(v)), 255) << "from " << v;
  EXPECT_EQ(LessTranslucentStep(243), 253);
}

// No value wraps around: the 8-bit opacity never jumps from opaque to clear or back.
TEST(OpacitySteps, NoStepWrapsAround) {
  // The counter is an int because an 8-bit one would go from 255 back to 0 and the loop would not
  // end.
  for (int v = 0; v <= 255; ++v) {
    const auto value = static_cast<std::uint8_t>(v);
    EXPECT_GE(LessTranslucentStep(value), value) << "Less Translucent from " << v;
    EXPECT_LE(MoreTranslucentStep(value), value) << "More Translucent from " << v;
    // The smallest value that still steps is 51, which gives 41, so the subtraction cannot go
    // below zero.
    if (v > 50)
      EXPECT_EQ(MoreTranslucentStep(value), v - 10) << "More Translucent from " << v;
    else
      EXPECT_EQ(MoreTranslucentStep(value), v) << "More Translucent from " << v;
  }
}

// The handlers on the clock window itself.
class ClockLayers : public TClockFormTest {
 protected:
  void SetUp() override {
    TClockFormTest::SetUp();
    // The recorder goes in after Start(), so switches made during the start-up are not among the
    // recorded events.
    FForm = &Start();
    // The switch's events, recorded and passed on to the form's handler.
    FForm->acFormTopmost1->OnTopmostChanged = [this](TObject* Sender, bool Topmost) {
      FEvents.push_back(Topmost);
      // The recorder takes the place of the form's handler, so it has to call that handler itself.
      // Without this call a switch would be recorded but the form would not react to it.
      FForm->acFormTopmost1TopmostChanged(Sender, Topmost);
    };
  }

  // Asks Windows and not the form's own properties, so the tests see what was really applied. The
  // handle is fetched anew for each question.
  LONG_PTR ExStyle() { return GetWindowLongPtrA(FForm->Handle(), GWL_EXSTYLE); }
  bool WindowTopmost() { return (ExStyle() & WS_EX_TOPMOST) != 0; }

  // The layered attributes the window has: false without the layered style.
  bool Layer(COLORREF& Key, BYTE& Alpha, DWORD& Flags) {
    // On this way out the three arguments keep their old values, so callers may read them only
    // after a true result.
    if (!(ExStyle() & WS_EX_LAYERED)) return false;
    return GetLayeredWindowAttributes(FForm->Handle(), &Key, &Alpha, &Flags) != FALSE;
  }

  TfrmMainTimer* FForm = nullptr;
  std::vector<bool> FEvents;
};

TEST_F(ClockLayers, StayOnTopAppliesTheMarkThroughTheSwitch) {
  struct TCase {
    bool Checked;
    bool TopmostBefore;
    // What the switch should report, in order. A checked mark on a window that is already topmost
    // switches off and on again, while an unchecked one on an ordinary window changes nothing and
    // reports nothing.
    std::vector<bool> Events;
  };
  const TCase cases[] = {
      {true, true, {false, true}},  // the usual first show: lifted above every topmost window
      {true, false, {true}},
      {false, true, {false}},
      {false, false, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Checked ? "checked" : "unchecked") + ", window " +
                 (c.TopmostBefore ? "topmost" : "not topmost"));
    // Changes the window directly, so that it can disagree with the mark as the row asks.
    SetWindowTopmost(FForm->Handle(), c.TopmostBefore);
    ASSERT_EQ(WindowTopmost(), c.TopmostBefore);
    FForm->StayonTop1->SetChecked(c.Checked);
    // Emptied after the preparations, so that only the handler's own switches are compared.
    FEvents.clear();
    // Called directly because the item has AutoCheck: Click() would flip the mark first and lose
    // the state the row has just set.
    FForm->StayonTop1Click(FForm->StayonTop1);
    EXPECT_EQ(WindowTopmost(), c.Checked);
    EXPECT_EQ(FEvents, c.Events);
    EXPECT_EQ(FForm->StayonTop1->Checked(), c.Checked) << "the handler changed the mark";
  }
}

// The menu flips the mark before the handler runs.
TEST_F(ClockLayers, StayOnTopFromTheMenuSwitchesOffAndOn) {
  // The first start checks this item by default, so the first click below is the one that switches
  // off.
  ASSERT_TRUE(FForm->StayonTop1->Checked());
  FForm->StayonTop1->Click();
  EXPECT_FALSE(WindowTopmost());
  FForm->StayonTop1->Click();
  EXPECT_TRUE(WindowTopmost());
  // Another program takes the state away: the mark stays, the next show restores it.
  SetWindowTopmost(FForm->Handle(), false);
  EXPECT_TRUE(FForm->StayonTop1->Checked());
  FForm->FormShow(FForm);
  EXPECT_TRUE(WindowTopmost());
}

TEST_F(ClockLayers, TransparentBackgroundKeysTheBackgroundColour) {
  const TColor back = FForm->LCD991->Color();
  ASSERT_EQ(FForm->TransparentColorValue(), back);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  EXPECT_FALSE(Layer(key, alpha, flags)) << "layered before any see-through mode";

  FForm->Transparent1->Click();  // checks it
  EXPECT_TRUE(FForm->TransparentColor());
  EXPECT_EQ(FForm->Color(), back);
  ASSERT_TRUE(Layer(key, alpha, flags));
  EXPECT_EQ(key, static_cast<COLORREF>(back));
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));

  // Already in force, as at each show: nothing changes, not even the form's colour.
  FForm->SetColor(0x123456);
  FForm->Transparent1Click(FForm);
  EXPECT_EQ(FForm->Color(), 0x123456);
  EXPECT_TRUE(FForm->TransparentColor());
  FForm->SetColor(back);

  FForm->Transparent1->Click();  // unchecks it
  EXPECT_FALSE(FForm->TransparentColor());
  EXPECT_FALSE(Layer(key, alpha, flags)) << "still layered with both modes off";
  // Unchecked and off: stays off.
  FForm->Transparent1Click(FForm);
  EXPECT_FALSE(FForm->TransparentColor());
}

TEST_F(ClockLayers, BackgroundColourCommandTakesTheColourKeyAlong) {
  struct TCase {
    int Red, Green, Blue;
    TColor Expected;
  };
  // Pure black is kept as 1.
  const TCase cases[] = {{10, 120, 200, static_cast<TColor>(RGB(10, 120, 200))}, {0, 0, 0, 1}};
  // Transparency is on before any colour is chosen, so the window already has a colour key that
  // each choice must replace.
  FForm->Transparent1->Click();  // checks it
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Expected);
    // The dialog is modal, so the click returns only after it closes. The second function works on
    // the dialog in the meantime.
    ASSERT_TRUE(WithColorDialog([&] { FForm->BackgroundColor1->Click(); },
                                [&](HWND Dialog) {
                                  TypeColor(Dialog, c.Red, c.Green, c.Blue);
                                  // Presses OK, which takes the typed colour and lets the waiting
                                  // click return.
                                  SendDlgItemMessageA(Dialog, IDOK, BM_CLICK, 0, 0);
                                }))
        << "\"Background Color\" opened no colour dialog";
    EXPECT_EQ(FForm->TransparentColorValue(), c.Expected);
    EXPECT_EQ(FForm->Color(), c.Expected);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(Layer(key, alpha, flags)) << "the window is no longer layered";
    // The key has to equal the colour really drawn, or the background would stay visible. For
    // black that means 1 in the form's colour, in its transparent colour and in the key alike.
    EXPECT_EQ(key, static_cast<COLORREF>(c.Expected)) << "the window's colour key";
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
  }
}

TEST_F(ClockLayers, TranslucencyFollowsTheMarkAndBothModesCombine) {
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_EQ(FForm->AlphaBlendValue(), 200);
  FForm->UseTranslucentDigits1->Click();
  EXPECT_TRUE(FForm->AlphaBlend());
  ASSERT_TRUE(Layer(key, alpha, flags));
  EXPECT_EQ(alpha, 200);
  // Without LWA_COLORKEY the key that came back is not in use, so it is not checked here.
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));

  FForm->Transparent1->Click();
  ASSERT_TRUE(Layer(key, alpha, flags));
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA | LWA_COLORKEY));
  EXPECT_EQ(key, static_cast<COLORREF>(FForm->LCD991->Color()));
  EXPECT_EQ(alpha, 200);

  // Both survive a border change.
  FForm->DoTheBorder(false);
  ASSERT_TRUE(Layer(key, alpha, flags));
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA | LWA_COLORKEY));
  FForm->DoTheBorder(true);
  ASSERT_TRUE(Layer(key, alpha, flags));
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA | LWA_COLORKEY));

  // Switching one mode off must not take the other along: the window stays layered, now for the
  // colour key alone.
  FForm->UseTranslucentDigits1->Click();
  EXPECT_FALSE(FForm->AlphaBlend());
  ASSERT_TRUE(Layer(key, alpha, flags));
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
}

// The shortcuts of "Less Translucent" (Ctrl+F3) and "More Translucent"
// (Ctrl+F4) run the steps, shown at once while translucency is on and kept
// while it is off.
TEST_F(ClockLayers, TheShortcutsStepTheOpacity) {
  struct TRun {
    bool Translucent;
    int Start;
    TShortCut Key;
    std::vector<int> Values;
  };
  const TShortCut less = scCtrl | VK_F3, more = scCtrl | VK_F4;
  const TRun runs[] = {
      {true, 200, less, {210, 220, 230, 240, 250, 255, 255}},
      {true, 200, more, {190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 50}},
      {false, 30, more, {30}},
      {false, 30, less, {40, 50, 60}},
  };
  for (const TRun& run : runs) {
    SCOPED_TRACE(std::string(run.Key == less ? "Less" : "More") + " Translucent from " +
                 std::to_string(run.Start) + (run.Translucent ? ", translucent" : ", opaque"));
    FForm->UseTranslucentDigits1->SetChecked(run.Translucent);
    // SetChecked only sets the mark, so the handler is called to apply it. The start value comes
    // after that and replaces the opacity left by the run before.
    FForm->UseTranslucentDigits1Click(FForm->UseTranslucentDigits1);
    FForm->SetAlphaBlendValue(static_cast<std::uint8_t>(run.Start));
    for (int expected : run.Values) {
      ASSERT_TRUE(FForm->IsShortCut(run.Key)) << "the shortcut ran no command";
      EXPECT_EQ(FForm->AlphaBlendValue(), expected);
      COLORREF key = 0;
      BYTE alpha = 0;
      DWORD flags = 0;
      if (run.Translucent) {
        ASSERT_TRUE(Layer(key, alpha, flags));
        EXPECT_EQ(alpha, expected);
      } else {
        // With translucency off the steps change only the stored opacity. "Transparent Background"
        // is off as well, so the window has no reason to be layered.
        EXPECT_FALSE(Layer(key, alpha, flags));
      }
    }
  }
  // Turning translucency on shows the value the steps left.
  FForm->UseTranslucentDigits1->Click();
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(Layer(key, alpha, flags));
  EXPECT_EQ(alpha, 60);
}
}  // namespace
