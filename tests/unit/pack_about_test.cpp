// The about box: its tagged texts, their layout, and the modal box itself
// (caption, title, OK, links, topmost, input taken from other windows, the
// animation it asks for as it opens and closes).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Handles.h"
#include "pack/TaggedText.h"
#include "pack/acQuickAboutBox.h"
#include "support/ImageFiles.h"
#include "support/TestSupport.h"

namespace {
// Plain and Bold leave the colour unset, which is not the same as black: text after a [BLACK] tag
// is expected as Colored(clBlack), and a Plain() in its place would not compare equal.
TTaggedStyle Plain() { return {}; }
TTaggedStyle Bold() { return {true, std::nullopt}; }
TTaggedStyle Colored(TColor Color, bool IsBold = false) { return {IsBold, Color}; }

// The colour is printed as the raw number, red in the lowest byte, so pure red reads #0000FF. The
// cast to unsigned gives at most eight hex digits, which with the blank, the # and the closing
// zero take 11 of the 16 bytes.
std::string Describe(const TTaggedStyle& Style) {
  std::string s = Style.Bold ? "bold" : "plain";
  if (Style.Color) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, " #%06X", static_cast<unsigned>(*Style.Color));
    s += buffer;
  }
  return s;
}

std::string Describe(const std::vector<TTaggedLine>& Lines) {
  std::string s;
  for (size_t i = 0; i < Lines.size(); ++i) {
    s += "line " + std::to_string(i) + ":";
    for (const TTaggedRun& run : Lines[i])
      s += " {\"" + run.Text + "\" " + Describe(run.Style) + "}";
    s += "\n";
  }
  return s;
}

// Expected has one entry for each source line, and in it one run for each stretch of equal style.
// A tag that changes nothing starts no new run: "[B]a[B]b" is the single bold run "ab".
struct TParseCase {
  const char* Name;
  std::string Text;
  std::vector<TTaggedLine> Expected;
};

// Unknown tags and unclosed brackets are shown as they stand: nothing the
// writer typed disappears.
const std::vector<TParseCase> kParseCases = {
    {"plain text", "Vantora", {{{"Vantora", Plain()}}}},
    {"empty text", "", {}},
    {"bold", "[B]bold[] plain", {{{"bold", Bold()}, {" plain", Plain()}}}},
    {"colour", "[RED]red", {{{"red", Colored(clRed)}}}},
    {"the description's first line",
     "[B][BLUE]Vantora [][BLACK]- Simply displays the clock in 12 or 24 hour mode",
     {{{"Vantora ", Colored(clBlue, true)},
       {"- Simply displays the clock in 12 or 24 hour mode", Colored(clBlack)}}}},
    {"bold stays through a colour change",
     "[B]a[GREEN]b",
     {{{"a", Bold()}, {"b", Colored(clGreen, true)}}}},
    {"reset ends bold and colour",
     "[B][NAVY]a[]b",
     {{{"a", Colored(clNavy, true)}, {"b", Plain()}}}},
    {"tags ignore case", "[b]x[Blue]y", {{{"x", Bold()}, {"y", Colored(clBlue, true)}}}},
    {"unknown tag shown as it stands", "Press [Enter] now", {{{"Press [Enter] now", Plain()}}}},
    {"unknown tag keeps the style", "[B]a [I] b", {{{"a [I] b", Bold()}}}},
    {"unclosed bracket", "a [B b", {{{"a [B b", Plain()}}}},
    {"bracket inside a bracket", "[[B]x", {{{"[", Plain()}, {"x", Bold()}}}},
    {"closing bracket alone", "a ] b", {{{"a ] b", Plain()}}}},
    {"a tag does not span lines", "[B\n]x", {{{"[B", Plain()}}, {{"]x", Plain()}}}},
    {"style runs on across lines",
     "[B]one\ntwo[]\nthree",
     {{{"one", Bold()}}, {{"two", Bold()}}, {{"three", Plain()}}}},
    {"CR LF line ends", "a\r\nb", {{{"a", Plain()}}, {{"b", Plain()}}}},
    {"empty lines kept", "a\n\nb", {{{"a", Plain()}}, {}, {{"b", Plain()}}}},
    {"repeated tags join runs", "[B]a[B]b", {{{"ab", Bold()}}}},
    {"tags only", "[B][RED][]", {{}}},
};

TEST(TaggedText, ParsesTagsAsTheBoxShowsThem) {
  for (const TParseCase& c : kParseCases) {
    const auto lines = ParseTaggedText(c.Text);
    // EXPECT rather than ASSERT, so a failing row does not keep the rows after it from being
    // checked.
    EXPECT_EQ(lines, c.Expected) << c.Name << "\nseen:\n"
                                 << Describe(lines) << "expected:\n"
                                 << Describe(c.Expected);
  }
}

// The whole name has to match, in upper or lower case: "BLUEISH" is not taken as blue, nor is
// "clBlue". "B" and the empty name stand for the tags [B] and [], which change the style without
// naming a colour, so they must give none.
TEST(TaggedText, KnowsTheBasicColourNames) {
  const struct {
    const char* Name;
    std::optional<TColor> Color;
  } cases[] = {{"BLACK", clBlack},        {"blue", clBlue},        {"Red", clRed},
               {"LIME", clLime},          {"NAVY", clNavy},        {"WHITE", clWhite},
               {"GRAY", clGray},          {"B", std::nullopt},     {"", std::nullopt},
               {"BLUEISH", std::nullopt}, {"clBlue", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(TaggedColorByName(c.Name), c.Color) << "colour name \"" << c.Name << "\"";
}

// One unit per character, bold ones two: enough to see where lines break.
int FakeMeasure(const std::string& Text, const TTaggedStyle& Style) {
  // Since it needs no font or device context, the expected positions can be worked out by hand. In
  // "[B]ab[]cd" the bold "ab" takes 4 units, so "cd" starts at X 4 and the line is 4 + 2 = 6 wide.
  return static_cast<int>(Text.size()) * (Style.Bold ? 2 : 1);
}

std::string Describe(const TTaggedLayout& Layout) {
  std::string s =
      "lines " + std::to_string(Layout.LineCount) + ", width " + std::to_string(Layout.Width) + ":";
  for (const TPlacedRun& r : Layout.Runs)
    s += " {" + std::to_string(r.Line) + "@" + std::to_string(r.X) + " \"" + r.Text + "\" " +
         Describe(r.Style) + "}";
  return s;
}

// MaxWidth is the limit given to the layout, Width the widest line that came out. Width is usually
// the smaller, but a single word too long for the limit makes it the larger: 12 against 5 for
// "verylongword".
struct TLayoutCase {
  const char* Name;
  std::string Text;
  int MaxWidth;
  int LineCount;
  int Width;
  std::vector<TPlacedRun> Runs;
};

const std::vector<TLayoutCase> kLayoutCases = {
    {"fits on one line", "one two", 20, 1, 7, {{0, 0, "one two", Plain()}}},
    {"breaks at the blank and drops it",
     "one two three",
     9,
     2,
     7,
     {{0, 0, "one two", Plain()}, {1, 0, "three", Plain()}}},
    {"exact fit stays on the line", "abc def", 7, 1, 7, {{0, 0, "abc def", Plain()}}},
    {"a word wider than the line stands alone",
     "a verylongword b",
     5,
     3,
     12,
     {{0, 0, "a", Plain()}, {1, 0, "verylongword", Plain()}, {2, 0, "b", Plain()}}},
    {"bold words are wider", "[B]ab[] cd", 5, 2, 4, {{0, 0, "ab", Bold()}, {1, 0, "cd", Plain()}}},
    {"a word of two styles is not split",
     "x [B]ab[]cd",
     6,
     2,
     6,
     {{0, 0, "x", Plain()}, {1, 0, "ab", Bold()}, {1, 4, "cd", Plain()}}},
    {"source lines stay lines, empty ones too",
     "a\n\nb",
     10,
     3,
     1,
     {{0, 0, "a", Plain()}, {2, 0, "b", Plain()}}},
    {"leading blanks indent, trailing ones are dropped",
     "  a  ",
     10,
     1,
     3,
     {{0, 0, "  a", Plain()}}},
    {"no text, no lines", "", 10, 0, 0, {}},
};

TEST(TaggedText, LayoutBreaksLinesAtBlanks) {
  for (const TLayoutCase& c : kLayoutCases) {
    // The text goes through the real parser first, so a change in ParseTaggedText can fail this
    // test as well; look at the parsing test before searching the layout.
    const TTaggedLayout layout = LayoutTaggedText(ParseTaggedText(c.Text), c.MaxWidth, FakeMeasure);
    // The expected values are put into a layout of their own so that the same Describe prints both
    // sides in one form.
    TTaggedLayout expected;
    expected.Runs = c.Runs;
    expected.LineCount = c.LineCount;
    expected.Width = c.Width;
    EXPECT_TRUE(layout.Runs == expected.Runs && layout.LineCount == expected.LineCount &&
                layout.Width == expected.Width)
        << c.Name << "\nseen:     " << Describe(layout) << "\nexpected: " << Describe(expected);
  }
}

TEST(QuickAboutBox, CaptionAndAddresses) {
  TacQuickAboutBox box(nullptr);
  box.SetCaption("Vantora v 1.3");
  EXPECT_EQ(box.WindowCaption(), "About Vantora v 1.3. . .");
  // Changed after the first check on purpose: the caption has to follow the current localized
  // word, not one fixed when SetCaption was called.
  box.Localization().SetstAbout("Info");
  EXPECT_EQ(box.WindowCaption(), "Info Vantora v 1.3. . .");

  const struct {
    const char* Email;
    const char* Mail;
    const char* WebSite;
    const char* Web;
  } cases[] = {
      {"support@example.com", "mailto:support@example.com", "www.example.com",
       "http://www.example.com"},
      {"mailto:a@example.com", "mailto:a@example.com", "http://www.example.com/",
       "http://www.example.com/"},
      {"", "", "https://example.org/x", "https://example.org/x"},
  };
  for (const auto& c : cases) {
    box.SetEmail(c.Email);
    box.SetWebSite(c.WebSite);
    EXPECT_EQ(box.MailAddress(), c.Mail) << "e-mail \"" << c.Email << "\"";
    EXPECT_EQ(box.WebAddress(), c.Web) << "web site \"" << c.WebSite << "\"";
  }
}

// Reads the screen itself, in screen coordinates, so a window lying over the box would be read
// instead. The DC is given back on each call because PumpUntil may call this many times.
COLORREF ScreenPixel(int X, int Y) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, X, Y);
  ReleaseDC(nullptr, screen);
  return c;
}

// The buffer starts zeroed, so a window without text, or a null handle from a failed search, gives
// an empty string. Text beyond 255 characters is cut.
std::string WindowText(HWND Window) {
  char text[256] = {};
  GetWindowTextA(Window, text, sizeof text);
  return text;
}

// What the box asked of the system's window animation, and how its window
// and its owner stood at that moment.
struct TAnimateCall {
  HWND Window = nullptr;
  DWORD Time = 0, Flags = 0;
  bool Visible = false, Topmost = false, OwnerEnabled = false;
  RECT Rect{};
};

// Stands in for AnimateWindow: records each call and passes it on to the
// system's (under Wine it shows or hides at once), or with Fail does nothing
// and answers FALSE, as a failed animation does.
struct TAnimateRecorder {
  std::vector<TAnimateCall> Calls;
  bool Fail = false;
  // Has to be set before the box opens, otherwise OwnerEnabled tells nothing: IsWindowEnabled
  // answers FALSE for a null handle. The fixture's Record does it.
  HWND Owner = nullptr;
  TacQuickAboutBox::TAnimateWindowCall Call() {
    // The returned call holds a pointer to this recorder, so the recorder must outlive every
    // Execute that uses it. The window's state is read before the call is passed on, because
    // AnimateWindow itself shows or hides the window and would change the answer.
    return [this](HWND Window, DWORD Time, DWORD Flags) -> BOOL {
      TAnimateCall call;
      call.Window = Window;
      call.Time = Time;
      call.Flags = Flags;
      call.Visible = IsWindowVisible(Window) != FALSE;
      call.Topmost = (GetWindowLongPtrA(Window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
      call.OwnerEnabled = IsWindowEnabled(Owner) != FALSE;
      GetWindowRect(Window, &call.Rect);
      Calls.push_back(call);
      return Fail ? FALSE : AnimateWindow(Window, Time, Flags);
    };
  }
};

// Names come in the order of the table, not in the order the flags were combined: AW_BLEND |
// AW_HIDE reads "AW_HIDE|AW_BLEND". Bits the table does not list are left out, and a value with no
// listed bit reads "0".
std::string FlagsText(DWORD Flags) {
  static const struct {
    DWORD Flag;
    const char* Name;
  } names[] = {{AW_HOR_POSITIVE, "AW_HOR_POSITIVE"},
               {AW_HOR_NEGATIVE, "AW_HOR_NEGATIVE"},
               {AW_VER_POSITIVE, "AW_VER_POSITIVE"},
               {AW_VER_NEGATIVE, "AW_VER_NEGATIVE"},
               {AW_CENTER, "AW_CENTER"},
               {AW_HIDE, "AW_HIDE"},
               {AW_ACTIVATE, "AW_ACTIVATE"},
               {AW_SLIDE, "AW_SLIDE"},
               {AW_BLEND, "AW_BLEND"}};
  std::string s;
  for (const auto& n : names)
    if (Flags & n.Flag) {
      if (!s.empty()) s += "|";
      s += n.Name;
    }
  return s.empty() ? "0" : s;
}

// "AW_BLEND|AW_ACTIVATE 200 ms; " for one call.
std::string AskedText(DWORD Flags, DWORD Time) {
  return FlagsText(Flags) + " " + std::to_string(Time) + " ms; ";
}

// The words "no call" are also written out in EachEffectAskedForAtOpeningAndClosing, which
// compares whole strings; change both together.
std::string CallsText(const std::vector<TAnimateCall>& Calls) {
  std::string s;
  for (const TAnimateCall& c : Calls) s += AskedText(c.Flags, c.Time);
  return s.empty() ? "no call" : s;
}

// One pixel of tolerance covers the halves lost in integer division. A box 301 high on a screen
// 1080 high starts at (1080 - 301) / 2 = 389 and ends at 690, so its middle comes out as 539, not
// 540.
bool Centred(const RECT& R) {
  const int cx = (R.left + R.right) / 2, cy = (R.top + R.bottom) / 2;
  return std::abs(cx - GetSystemMetrics(SM_CXSCREEN) / 2) <= 1 &&
         std::abs(cy - GetSystemMetrics(SM_CYSCREEN) / 2) <= 1;
}

// Collects the addresses in the order the links were clicked. It is shared by all tests of the
// fixture, so SetUp empties it before each one.
std::vector<std::string> gOpened;
void RecordOpened(HWND, const std::string& Address) { gOpened.push_back(Address); }

// The box as the clock sets it up.
void SetUpLikeTheClock(TacQuickAboutBox& Box) {
  Box.SetCaption("Vantora v 1.3");
  Box.SetCopyright("Copyright (c) Morvenix Corporation");
  Box.SetDescription(
      "[B][BLUE]Vantora [][BLACK]- Simply displays the clock in 12 or 24 hour mode\n"
      "Right-click the digits for every command: colours, digit size, border, see-through "
      "background, translucency and stay on top.\n"
      "Drag the digits to move the window. Your choices are kept for the next start.");
  Box.SetDescriptionColor(clWindow);
  // Colours are numbers with red in the lowest byte: 15660535 is 0xEEF5F7, seen on the screen as
  // RGB(0xF7, 0xF5, 0xEE), and 13230308 is 0xC9E0E4, with green 0xE0 and blue 0xC9. The pixel
  // checks below repeat these values, so they change together.
  Box.GradientBackground().SetColor1(15660535);
  Box.GradientBackground().SetColor2(13230308);
  Box.GradientBackground().SetDirection(gdVertical);
  Box.SetShowBevels(false);
  Box.SetShowFrames(true);
  Box.SetWidth(400);
  Box.Localization().SetstAbout("About");
  Box.Localization().SetstOK("OK");
  Box.Cursors().SetCaption(crDefault);
  Box.SetEmail("support@example.com");
  Box.SetWebSite("http://www.example.com");
}

// Runs Step once while the box is open (from a timer, as the box's own loop
// handles timers), then a watchdog closes a box left open.
struct TWhileOpen {
  TTimer Step{nullptr};
  TTimer Watchdog{nullptr};
  bool Ran = false;
  bool TimedOut = false;
  // Must be constructed before Execute, which returns only when the box has closed; from then on
  // just the timers can reach the test's code. Body is copied into the handler, but what it
  // captures by reference has to live until Execute returns.
  TWhileOpen(TacQuickAboutBox& Box, std::function<void()> Body) {
    Step.SetInterval(100);
    Step.SetOnTimer([this, &Box, Body](TObject*) {
      // The timer may fire before the box has its window. It then stays enabled and tries again at
      // the next interval.
      if (!Box.Window()) return;
      // Switched off before Body runs: a Body that pumps messages, as the screenshot test does,
      // would otherwise let the timer fire again and start Body a second time inside itself.
      Step.SetEnabled(false);
      Ran = true;
      Body();
    });
    Watchdog.SetInterval(static_cast<unsigned>(kEventLimitMilliseconds));
    // Closing the box lets Execute return, so a box that ignores its button shows up as TimedOut
    // in a failed check instead of hanging the whole run. The time counts from the construction of
    // this object, not from the opening of the box.
    Watchdog.SetOnTimer([this, &Box](TObject*) {
      Watchdog.SetEnabled(false);
      TimedOut = true;
      Box.Close();
    });
    Step.SetEnabled(true);
    Watchdog.SetEnabled(true);
  }
};

class QuickAboutBoxShown : public testing::Test {
 protected:
  void SetUp() override { gOpened.clear(); }
  void TearDown() override { TComponent::Free(Form); }
  // A new owner form (topmost from its creation, or not) with the box.
  void ShowForm(bool Topmost) {
    // Tests call ShowForm again inside a loop, so the form of the round before goes first. Form
    // and Box are both replaced: pointers and window handles taken earlier must not be used, and
    // Record has to be called again for the new box.
    TComponent::Free(Form);
    Form = new TForm(nullptr);
    Form->SetCaption("about box owner");
    Form->SetBounds(60, 60, 320, 200);
    Form->SetFormStyle(Topmost ? fsStayOnTop : fsNormal);
    Box = new TacQuickAboutBox(Form);
    Box->SetAddressOpener(RecordOpened);
    SetUpLikeTheClock(*Box);
    Form->Show();
    // Lets the form handle the messages of its own appearance before a test opens the box over it.
    PumpFor(std::chrono::milliseconds(50));
  }
  // The box's animation goes through Recorder from now on.
  void Record(TAnimateRecorder& Recorder) {
    // Needs the form, so ShowForm comes first.
    Recorder.Owner = Form->Handle();
    Box->SetAnimateWindowCall(Recorder.Call());
  }
  bool FormTopmost() const {
    return (GetWindowLongPtrA(Form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  }
  TForm* Form = nullptr;
  TacQuickAboutBox* Box = nullptr;
};

TEST_F(QuickAboutBoxShown, ShowsCaptionTitleAndOkCentredAndClosesWithOk) {
  ShowForm(true);
  HWND box = nullptr, ok = nullptr;
  RECT rect{};
  // Starts at the value that fails the check, so the test cannot pass on a variable the body never
  // set.
  bool ownerEnabledWhileOpen = true;
  COLORREF top = 0, bottom = 0, description = 0;
  TWhileOpen whileOpen(*Box, [&] {
    box = Box->Window();
    GetWindowRect(box, &rect);
    ok = FindWindowExA(box, nullptr, "BUTTON", nullptr);
    ownerEnabledWhileOpen = IsWindowEnabled(Form->Handle()) != FALSE;
    // ABOUT_HOLD keeps the box open for a look.
    if (getenv("ABOUT_HOLD")) PumpFor(std::chrono::milliseconds(3000));
    // The gradient's ends, at the left edge of the client area, and the description's background.
    RECT client;
    GetClientRect(box, &client);
    POINT origin{0, 0};
    // The box reports its places in client coordinates while ScreenPixel wants screen coordinates;
    // origin is the distance between the two.
    ClientToScreen(box, &origin);
    // On the screen once the box has painted.
    PumpUntil([&] { return ScreenPixel(origin.x + 2, origin.y + 1) == RGB(0xF7, 0xF5, 0xEE); });
    const std::string shot = ArtifactPath("about_box.png");
    EXPECT_TRUE(SavePng(CaptureScreen(rect), shot)) << "screenshot " << shot;
    top = ScreenPixel(origin.x + 2, origin.y + 1);
    bottom = ScreenPixel(origin.x + 2, origin.y + client.bottom - 2);
    // Inside the description's lower padding, just above its frame.
    const RECT mail = Box->MailLinkRect();
    description = ScreenPixel(origin.x + client.right / 2, origin.y + mail.top - 16);
    // Everything has to be read before this click, because it ends the box and the rectangles and
    // pixels go with it.
    SendMessageA(ok, BM_CLICK, 0, 0);
  });
  Box->Execute();
  ASSERT_TRUE(whileOpen.Ran) << "the box never opened";
  EXPECT_FALSE(whileOpen.TimedOut) << "OK did not close the box";
  EXPECT_EQ(Box->Window(), nullptr);
  // The handle was kept from the time the box was open. Box->Window() being null shows only that
  // the box forgot its window; IsWindow shows that the window itself is destroyed.
  EXPECT_FALSE(IsWindow(box)) << "the box's window outlived Execute";
  EXPECT_FALSE(ownerEnabledWhileOpen) << "the owner took input while the box was open";
  EXPECT_TRUE(IsWindowEnabled(Form->Handle())) << "the owner was left disabled";
  EXPECT_EQ(rect.right - rect.left, 400);
  const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  EXPECT_NEAR(cx, GetSystemMetrics(SM_CXSCREEN) / 2, 1) << "not centred horizontally";
  EXPECT_NEAR(cy, GetSystemMetrics(SM_CYSCREEN) / 2, 1) << "not centred vertically";
  EXPECT_NE(ok, nullptr) << "no OK button";
  EXPECT_EQ(top, RGB(0xF7, 0xF5, 0xEE)) << "gradient top: Color1 expected";
  // The pixel is taken just above the lower edge, where the gradient has not quite reached Color2,
  // hence the tolerance of 2. The top pixel is compared exactly.
  EXPECT_NEAR(GetGValue(bottom), 0xE0, 2) << "gradient bottom: Color2 expected";
  EXPECT_NEAR(GetBValue(bottom), 0xC9, 2) << "gradient bottom: Color2 expected";
  EXPECT_EQ(description, GetSysColor(COLOR_WINDOW)) << "description not on DescriptionColor";
}

TEST_F(QuickAboutBoxShown, WindowCaptionAndButtonText) {
  ShowForm(false);
  std::string caption, button;
  TWhileOpen whileOpen(*Box, [&] {
    caption = WindowText(Box->Window());
    HWND ok = FindWindowExA(Box->Window(), nullptr, "BUTTON", nullptr);
    button = WindowText(ok);
    Box->Close();
  });
  Box->Execute();
  ASSERT_TRUE(whileOpen.Ran);
  EXPECT_EQ(caption, "About Vantora v 1.3. . .");
  EXPECT_EQ(button, "OK");
}

TEST_F(QuickAboutBoxShown, TopmostWhileTheOwnerIsAndOwnerTopmostAfter) {
  for (const bool ownerTopmost : {true, false}) {
    ShowForm(ownerTopmost);
    ASSERT_EQ(FormTopmost(), ownerTopmost);
    // Starts as the opposite of what is expected, so a body that did not run cannot look like a
    // pass.
    bool boxTopmost = !ownerTopmost;
    TWhileOpen whileOpen(*Box, [&] {
      boxTopmost = (GetWindowLongPtrA(Box->Window(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
      Box->Close();
    });
    Box->Execute();
    ASSERT_TRUE(whileOpen.Ran);
    EXPECT_EQ(boxTopmost, ownerTopmost) << "owner topmost " << ownerTopmost;
    EXPECT_EQ(FormTopmost(), ownerTopmost) << "owner's topmost state after the box closed";
  }
}

TEST_F(QuickAboutBoxShown, ClosesWithItsEffectByOkEnterEscAndTheCloseButton) {
  ShowForm(false);
  const struct {
    const char* Name;
    UINT Msg;
    WPARAM Key;
    bool ToButton;
  } ways[] = {{"OK", BM_CLICK, 0, true},
              {"Esc", WM_KEYDOWN, VK_ESCAPE, true},
              {"Enter", WM_KEYDOWN, VK_RETURN, true},
              {"close button", WM_SYSCOMMAND, SC_CLOSE, false}};
  for (const auto& way : ways) {
    TAnimateRecorder recorder;
    Record(recorder);
    HWND box = nullptr;
    TWhileOpen whileOpen(*Box, [&] {
      box = Box->Window();
      HWND target = way.ToButton ? FindWindowExA(box, nullptr, "BUTTON", nullptr) : box;
      // Posted, not sent: a sent message goes straight to the window procedure, while a posted one
      // passes through the box's message loop, where Enter and Esc for a dialog-like window are
      // usually picked out. The keys go to the OK button, the close command to the box itself.
      PostMessageA(target, way.Msg, way.Key, 0);
    });
    Box->Execute();
    ASSERT_TRUE(whileOpen.Ran) << way.Name;
    EXPECT_FALSE(whileOpen.TimedOut) << way.Name << " did not close the box";
    // ASSERT, because the next line takes Calls[1]: the first call is the opening effect, the
    // second the closing one.
    ASSERT_EQ(recorder.Calls.size(), 2u) << way.Name << ": " << CallsText(recorder.Calls);
    const TAnimateCall& hide = recorder.Calls[1];
    EXPECT_EQ(hide.Flags, static_cast<DWORD>(AW_BLEND | AW_HIDE))
        << way.Name << " closed with " << FlagsText(hide.Flags);
    EXPECT_EQ(hide.Time, 200u) << way.Name;
    EXPECT_EQ(hide.Window, box) << way.Name << ": the hide effect was not asked of the box";
    EXPECT_TRUE(hide.Visible) << way.Name << ": the box was already gone from the screen";
    EXPECT_FALSE(IsWindow(box)) << way.Name << ": the box's window outlived Execute";
  }
}

TEST_F(QuickAboutBoxShown, LinksOpenTheirAddresses) {
  ShowForm(false);
  RECT mail{}, web{};
  TWhileOpen whileOpen(*Box, [&] {
    mail = Box->MailLinkRect();
    web = Box->WebLinkRect();
    // The web link is clicked first, so its address is also first in the expected list; the
    // comparison covers order and number, and a click opening twice would fail it.
    for (const RECT& r : {web, mail}) {
      const LPARAM at = MAKELPARAM(r.left + 3, (r.top + r.bottom) / 2);
      SendMessageA(Box->Window(), WM_LBUTTONDOWN, MK_LBUTTON, at);
      SendMessageA(Box->Window(), WM_LBUTTONUP, 0, at);
    }
    // A click beside the links opens nothing.
    SendMessageA(Box->Window(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Box->Close();
  });
  Box->Execute();
  ASSERT_TRUE(whileOpen.Ran);
  EXPECT_GT(web.right, web.left) << "no web link shown";
  EXPECT_GT(mail.right, mail.left) << "no mail link shown";
  const std::vector<std::string> expected{"http://www.example.com", "mailto:support@example.com"};
  EXPECT_EQ(gOpened, expected);
}

TEST_F(QuickAboutBoxShown, LinksLeftOutWhenEmpty) {
  ShowForm(false);
  Box->SetEmail("");
  Box->SetWebSite("");
  // Start as non-empty rectangles, so the check passes only if the box really reported empty ones.
  RECT mail{1, 1, 2, 2}, web{1, 1, 2, 2};
  TWhileOpen whileOpen(*Box, [&] {
    mail = Box->MailLinkRect();
    web = Box->WebLinkRect();
    Box->Close();
  });
  Box->Execute();
  ASSERT_TRUE(whileOpen.Ran);
  EXPECT_TRUE(IsRectEmpty(&mail) && IsRectEmpty(&web)) << "links placed for empty addresses";
}
}  // namespace

namespace {
TEST_F(QuickAboutBoxShown, CursorsOverTheTitleAndTheLinks) {
  ShowForm(false);
  // The hand is set here because the usual set-up leaves crDefault, with which the title could not
  // be told from the area around it.
  Box->Cursors().SetCaption(crHandPoint);
  HCURSOR title = nullptr, link = nullptr, elsewhere = nullptr;
  TWhileOpen whileOpen(*Box, [&] {
    HWND box = Box->Window();
    // WM_SETCURSOR carries no position, so the real pointer is moved there first for a handler
    // that asks where it is. The cursor is cleared before the message, so that GetCursor cannot
    // return one left over from the previous point.
    auto cursorAt = [&](POINT Client) {
      ClientToScreen(box, &Client);
      SetCursorPos(Client.x, Client.y);
      SetCursor(nullptr);
      SendMessageA(box, WM_SETCURSOR, reinterpret_cast<WPARAM>(box),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      return GetCursor();
    };
    // The title starts beside the 32-pixel icon, 12 pixels in from the edges.
    title = cursorAt({70, 28});
    const RECT web = Box->WebLinkRect();
    link = cursorAt({web.left + 3, (web.top + web.bottom) / 2});
    // At the height of the web link but in the left margin, so the hand must depend on the link's
    // width and not only on its row.
    elsewhere = cursorAt({4, web.top});
    Box->Close();
  });
  Box->Execute();
  ASSERT_TRUE(whileOpen.Ran);
  // The system's cursors are shared: loading one again gives the same handle, so handles can be
  // compared and need not be destroyed.
  const HCURSOR hand = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
  const HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  EXPECT_EQ(title, hand) << "Cursors.Caption not used over the title";
  EXPECT_EQ(link, hand) << "no hand over the link";
  EXPECT_EQ(elsewhere, arrow) << "not the arrow beside the links";
}
// An unset Effect or Time means the setter is not called at all, so that row checks the box's own
// defaults, blend and 200 ms. An empty Expected means the animation must not be asked for.
struct TEffectCase {
  const char* Name;
  std::optional<TacAnimationEffect> Effect;  // unset: left at its default
  std::optional<int> Time;
  bool Fails;  // the system's animation answers FALSE
  // Flags and time asked for, opening then closing.
  std::vector<std::pair<DWORD, DWORD>> Expected;
};

const DWORD kShowBlend = AW_BLEND | AW_ACTIVATE, kHideBlend = AW_BLEND | AW_HIDE;
// Rolling has no flag of its own: it is what AnimateWindow does with a direction but neither
// AW_SLIDE nor AW_BLEND. AW_VER_POSITIVE moves downwards and AW_VER_NEGATIVE upwards, so closing
// runs the opening backwards.
const std::vector<TEffectCase> kEffectCases = {
    {"left at its defaults", {}, {}, false, {{kShowBlend, 200}, {kHideBlend, 200}}},
    {"blend, 120 ms", aeBlend, 120, false, {{kShowBlend, 120}, {kHideBlend, 120}}},
    {"slide down, back up",
     aeSlide,
     150,
     false,
     {{AW_SLIDE | AW_VER_POSITIVE | AW_ACTIVATE, 150},
      {AW_SLIDE | AW_VER_NEGATIVE | AW_HIDE, 150}}},
    {"roll down, back up",
     aeRoll,
     300,
     false,
     {{AW_VER_POSITIVE | AW_ACTIVATE, 300}, {AW_VER_NEGATIVE | AW_HIDE, 300}}},
    {"none", aeNone, 200, false, {}},
    {"the animation fails", {}, {}, true, {{kShowBlend, 200}, {kHideBlend, 200}}},
};

// Every effect opens and closes the box in the way a user can see and use:
// shown, focus on OK, gone once Execute returns, even when no effect runs.
TEST_F(QuickAboutBoxShown, EachEffectAskedForAtOpeningAndClosing) {
  for (const TEffectCase& c : kEffectCases) {
    ShowForm(false);
    if (c.Effect) Box->SetAnimationEffect(*c.Effect);
    if (c.Time) Box->SetAnimationTime(*c.Time);
    TAnimateRecorder recorder;
    recorder.Fail = c.Fails;
    Record(recorder);
    HWND box = nullptr;
    bool visible = false, focusOnOk = false;
    TWhileOpen whileOpen(*Box, [&] {
      box = Box->Window();
      visible = IsWindowVisible(box) != FALSE;
      HWND ok = FindWindowExA(box, nullptr, "BUTTON", nullptr);
      // GetFocus knows only the calling thread's focus. It works here because the body runs from a
      // timer in the box's own loop, on the same thread.
      focusOnOk = ok && GetFocus() == ok;
      Box->Close();
    });
    Box->Execute();
    ASSERT_TRUE(whileOpen.Ran) << c.Name << ": the box never opened";
    EXPECT_FALSE(whileOpen.TimedOut) << c.Name << ": the box did not close";
    for (const TAnimateCall& call : recorder.Calls)
      EXPECT_EQ(call.Window, box) << c.Name << ": an effect asked of another window";
    std::string expected = c.Expected.empty() ? "no call" : "";
    // For "blend, 120 ms" this builds "AW_ACTIVATE|AW_BLEND 120 ms; AW_HIDE|AW_BLEND 120 ms; ", in
    // one string with the order of the calls.
    for (const auto& [flags, time] : c.Expected) expected += AskedText(flags, time);
    EXPECT_EQ(CallsText(recorder.Calls), expected) << c.Name;
    EXPECT_TRUE(visible) << c.Name << ": the box was not on the screen while open";
    EXPECT_TRUE(focusOnOk) << c.Name << ": the focus is not on OK";
    EXPECT_FALSE(IsWindow(box)) << c.Name << ": the box's window outlived Execute";
    EXPECT_TRUE(IsWindowEnabled(Form->Handle())) << c.Name << ": the owner was left disabled";
  }
}

// The effect runs where the box stays: centred, topmost with its owner,
// modal from before it appears; it closes with the owner taking input again
// (so the activation returns to it), and Execute returns right after.
TEST_F(QuickAboutBoxShown, EffectsRunOnTheCentredModalBoxTopmostWithItsOwner) {
  for (const bool ownerTopmost : {true, false}) {
    ShowForm(ownerTopmost);
    TAnimateRecorder recorder;
    Record(recorder);
    size_t callsWhileOpen = 0;
    TWhileOpen whileOpen(*Box, [&] {
      // Counted while the box is open: 1 means that the opening effect was already asked for and
      // the closing one was not. The total of 2 after Execute could not show this.
      callsWhileOpen = recorder.Calls.size();
      Box->Close();
    });
    Box->Execute();
    ASSERT_TRUE(whileOpen.Ran) << "owner topmost " << ownerTopmost;
    ASSERT_EQ(recorder.Calls.size(), 2u) << CallsText(recorder.Calls);
    EXPECT_EQ(callsWhileOpen, 1u) << "the opening effect was not asked for before the box was open";
    const TAnimateCall& show = recorder.Calls[0];
    const TAnimateCall& hide = recorder.Calls[1];
    EXPECT_FALSE(show.Visible) << "the box was on the screen before its effect";
    EXPECT_TRUE(Centred(show.Rect)) << "shown at " << RectText(show.Rect);
    EXPECT_EQ(show.Topmost, ownerTopmost) << "owner topmost " << ownerTopmost;
    EXPECT_FALSE(show.OwnerEnabled) << "the owner took input while the box appeared";
    EXPECT_TRUE(hide.Visible) << "the box left the screen before its effect";
    EXPECT_TRUE(Centred(hide.Rect)) << "hidden at " << RectText(hide.Rect);
    EXPECT_EQ(hide.Topmost, ownerTopmost) << "owner topmost " << ownerTopmost;
    // The owner has to be enabled before the box disappears. Windows does not activate a disabled
    // window, so otherwise the activation could go to a window of another program.
    EXPECT_TRUE(hide.OwnerEnabled) << "the owner still took no input when the box went";
    EXPECT_FALSE(IsWindow(hide.Window)) << "the box's window outlived Execute";
    EXPECT_EQ(GetActiveWindow(), Form->Handle()) << "the activation did not return to the owner";
  }
}

// The system's animation draws its frames from what the box prints of
// itself; the DC it lends comes back as it was.
TEST_F(QuickAboutBoxShown, PrintsItselfForTheAnimationsFrames) {
  ShowForm(false);
  COLORREF top = 0, description = 0;
  int bkMode = 0;
  HGDIOBJ font = nullptr, selected = nullptr;
  TWhileOpen whileOpen(*Box, [&] {
    HWND box = Box->Window();
    RECT client;
    GetClientRect(box, &client);
    TWindowDC screen(nullptr);
    TOwnedDC memory(CreateCompatibleDC(screen.Get()));
    // A new bitmap is black: only what the box prints makes it otherwise.
    TOwnedBitmap bitmap(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
    // Declared after the DC and the bitmap, so it is destroyed before them and the bitmap is no
    // longer selected when it is deleted.
    TSelectObject select(memory.Get(), bitmap.Get());
    // Background mode and font are noted before the print and read again after it, which shows
    // whether the box put back what it changed for drawing its text.
    SetBkMode(memory.Get(), OPAQUE);
    font = GetCurrentObject(memory.Get(), OBJ_FONT);
    SendMessageA(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT);
    // The same points as in the screen test, but without adding an origin: the box prints its
    // client area from the DC's 0, 0.
    top = GetPixel(memory.Get(), 2, 1);
    const RECT mail = Box->MailLinkRect();
    description = GetPixel(memory.Get(), client.right / 2, mail.top - 16);
    bkMode = GetBkMode(memory.Get());
    selected = GetCurrentObject(memory.Get(), OBJ_FONT);
    Box->Close();
  });
  Box->Execute();
  ASSERT_TRUE(whileOpen.Ran);
  EXPECT_EQ(top, RGB(0xF7, 0xF5, 0xEE)) << "gradient top: Color1 expected";
  EXPECT_EQ(description, GetSysColor(COLOR_WINDOW)) << "description not on DescriptionColor";
  EXPECT_EQ(bkMode, OPAQUE) << "the lent DC's background mode was left changed";
  EXPECT_EQ(selected, font) << "the lent DC's font was left changed";
}
}  // namespace
