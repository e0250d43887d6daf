// The component pack's caption button on a plain form: where it sits for each
// frame, what the frame's hit test answers over it, press and release with
// clicks, its drawing (and after a border change), its hint and its
// system-menu entry.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "pack/acCaptionButton.h"
#include "support/TestSupport.h"

namespace {
// Puts a caption button on a live form and judges it from outside, through the messages Windows
// sends to a frame, the pixels in the window's DC, the tool tip controls and the system menu.
// ShownForm makes the form and StarButton hangs a button on it; the tests take the button's
// rectangle from Button().BoundsRect(), in window coordinates, and ScreenParam or ClientParam turn
// points of it into message parameters. Drawing is checked by ExpectDrawn, which counts system
// colours in a snapshot from CaptureWindow. The form owns its buttons, so a test frees one only
// where the freeing itself is under test.
TFormPtr ShownForm(TFormBorderStyle Style = bsSizeToolWin) {
  TFormPtr form(new TForm(nullptr));
  form->SetBorderStyle(Style);
  form->SetCaption("Caption test");
  form->SetBounds(200, 150, 400, 200);
  form->SetFormStyle(fsStayOnTop);
  ShowInactive(form->Handle());
  PumpFor(std::chrono::milliseconds(50));
  return form;
}

// The result is borrowed: it dies with Form unless a test frees it earlier. The menu entry is
// switched off so that a test starts from an unchanged system menu, and the sign uses the button
// text colour because ExpectDrawn counts that colour.
TacCaptionButton* StarButton(TForm& Form, int Order = 0) {
  auto* button = new TacCaptionButton(&Form);
  button->SetBtnOrder(Order);
  button->SetSign("*");
  button->SetSignFont(TacSignFont{"Arial", -18, clBtnText, false});
  button->SetHint("Click for popup");
  button->SystemMenu().SetApplyToMenu(false);
  return button;
}

POINT Centre(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }

// The window's pixels as the window's own DC holds them (not the screen, which
// other windows may cover), 0x00RRGGBB.
struct TWindowPixels {
  // Rows follow each other from the top, so in a snapshot 400 wide the pixel (5, 2) is Data[805].
  // At checks no bounds; callers must stay inside Width and Height.
  int Width = 0, Height = 0;
  std::vector<unsigned> Data;
  unsigned At(int X, int Y) const {
    const unsigned bgr = Data[static_cast<size_t>(Y) * Width + X];
    // The unused top byte is masked off so that equal colours compare equal whatever the copy left
    // there.
    return bgr & 0xFFFFFF;
  }
};

// Copies the whole window, frame included. Pixel (0, 0) is the window's top left corner, so a
// button's BoundsRect indexes the snapshot without conversion.
TWindowPixels CaptureWindow(HWND Window) {
  RECT r;
  GetWindowRect(Window, &r);
  TWindowPixels pixels;
  pixels.Width = r.right - r.left;
  pixels.Height = r.bottom - r.top;
  unsigned* bits = nullptr;
  BITMAPINFO info = TopDownBitmapInfo(pixels.Width, pixels.Height);
  // The bitmap owns the memory behind bits, which is why the pixels are copied into Data before
  // the function returns.
  TOwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS,
                                       reinterpret_cast<void**>(&bits), nullptr, 0));
  TOwnedDC memory(CreateCompatibleDC(nullptr));
  {
    TSelectObject selected(memory.Get(), bitmap.Get());
    // GetWindowDC covers the frame and caption; GetDC would give the client area only, where the
    // button never is.
    HDC windowDC = GetWindowDC(Window);
    BitBlt(memory.Get(), 0, 0, pixels.Width, pixels.Height, windowDC, 0, 0, SRCCOPY);
    ReleaseDC(Window, windowDC);
  }
  // GDI may batch drawing calls, so the BitBlt has to be flushed before the bits are read
  // directly.
  GdiFlush();
  pixels.Data.assign(bits, bits + static_cast<size_t>(pixels.Width) * pixels.Height);
  return pixels;
}

// A COLORREF keeps red in its low byte, the snapshot keeps blue there. RGB(255, 128, 0) is
// 0x000080FF and becomes 0xFF8000, the form At returns.
unsigned Rgb(COLORREF C) { return (GetRValue(C) << 16) | (GetGValue(C) << 8) | GetBValue(C); }

// Counts the pixels of a colour inside a rectangle of window coordinates.
int CountColour(const TWindowPixels& Pixels, const RECT& R, unsigned Colour) {
  int n = 0;
  // Right and bottom are exclusive, as usual for a RECT, and an empty rectangle counts 0.
  for (int y = R.top; y < R.bottom; ++y)
    for (int x = R.left; x < R.right; ++x)
      if (Pixels.At(x, y) == Colour) ++n;
  return n;
}

// The button is drawn: its face colour fills most of it and the sign's
// colour marks the middle.
void ExpectDrawn(HWND Window, const RECT& R, const char* When) {
  const TWindowPixels pixels = CaptureWindow(Window);
  // Two pixels on each side are left out so that the button's edges do not count as face or sign.
  RECT inner{R.left + 2, R.top + 2, R.right - 2, R.bottom - 2};
  const int area = (inner.right - inner.left) * (inner.bottom - inner.top);
  const int face = CountColour(pixels, inner, Rgb(GetSysColor(COLOR_BTNFACE)));
  const int sign = CountColour(pixels, inner, Rgb(GetSysColor(COLOR_BTNTEXT)));
  // The limits are loose because only exact colours count and smoothed edges of the sign match
  // neither. For an 18 by 16 button the inner area is 14 * 12 = 168, so more than 56 face pixels
  // and at least 3 sign pixels are needed.
  EXPECT_GT(face, area / 3) << When << ": face pixels " << face << " of " << area;
  EXPECT_GT(sign, 2) << When << ": sign pixels " << sign;
}

TEST(CaptionButton, SitsLeftOfTheWindowsOwnButtonsInOrderOnEveryFrameWithACaption) {
  // The harness runs Wine with unmanaged windows, whose frames Wine draws
  // itself, so every frame is on screen.
  const struct {
    TFormBorderStyle Style;
    const char* Name;
  } cases[] = {{bsSizeToolWin, "bsSizeToolWin"},
               {bsToolWindow, "bsToolWindow"},
               {bsSingle, "bsSingle"},
               {bsSizeable, "bsSizeable"},
               {bsDialog, "bsDialog"}};
  for (const auto& c : cases) {
    TFormPtr form = ShownForm(c.Style);
    TacCaptionButton* first = StarButton(*form, 0);
    TacCaptionButton* second = StarButton(*form, 1);
    HWND window = form->Handle();
    ASSERT_TRUE(first->Button().Shown()) << c.Name;
    ASSERT_TRUE(second->Button().Shown()) << c.Name;
    const RECT a = first->Button().BoundsRect(), b = second->Button().BoundsRect();
    // The caption lies between the window's top and its client area.
    POINT client{0, 0};
    ClientToScreen(window, &client);
    RECT outer;
    GetWindowRect(window, &outer);
    // Height of frame and caption in window coordinates: a window top at 150 and a client origin
    // at 176 give 26.
    const int clientTop = client.y - outer.top;
    EXPECT_GT(a.top, 0) << c.Name;
    EXPECT_LE(a.bottom, clientTop) << c.Name << ": the button reaches into the client area";
    // In a window 400 wide the button has to end left of 390.
    EXPECT_LT(a.right, outer.right - outer.left - 10)
        << c.Name << ": no room left for the close button";
    EXPECT_LE(b.right, a.left) << c.Name << ": order 1 is not left of order 0";
    EXPECT_EQ(b.bottom - b.top, a.bottom - a.top) << c.Name;
    EXPECT_EQ(b.right - b.left, a.right - a.left) << c.Name;
    // The window's own hit test still finds its close button right of ours.
    const LRESULT close = SendMessageA(
        window, WM_NCHITTEST, 0,
        ScreenParam(form->Handle(),
                    POINT{(a.right + (outer.right - outer.left)) / 2 + 2, Centre(a).y}));
    EXPECT_NE(close, HTCAPTIONBUTTON) << c.Name;
    ExpectDrawn(window, a, c.Name);
  }
}

TEST(CaptionButton, HitTestFindsTheButtonAndLeavesTheRestOfTheCaption) {
  TFormPtr form = ShownForm();
  TacCaptionButton* button = StarButton(*form);
  const RECT r = button->Button().BoundsRect();
  HWND window = form->Handle();
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, ScreenParam(form->Handle(), Centre(r))),
            HTCAPTIONBUTTON);
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0,
                         ScreenParam(form->Handle(), POINT{r.left - 40, Centre(r).y})),
            HTCAPTION);
  // r was taken before hiding, so the second query asks about the very same point.
  button->SetVisible(false);
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, ScreenParam(form->Handle(), Centre(r))),
            HTCAPTION)
      << "a hidden button still takes the mouse";
}

TEST(CaptionButton, ClickIsAPressAndAReleaseOverTheButton) {
  TFormPtr form = ShownForm();
  TacCaptionButton* button = StarButton(*form);
  int clicks = 0;
  TObject* sender = nullptr;
  button->OnButtonClick = [&](TObject* Sender) {
    ++clicks;
    sender = Sender;
  };
  HWND window = form->Handle();
  const RECT r = button->Button().BoundsRect();
  // The outside point is below and to the left of the button, clear of it in both directions.
  const POINT inside = Centre(r), outside{r.left - 30, r.bottom + 20};

  // Windows sends the double-click message in place of the second button-down of a fast pair, so
  // it has to press the button too, or quick clicks would be lost.
  const struct {
    const char* Name;
    UINT Down;
    bool MoveOut;
    bool LoseCapture;
    int Clicks;
  } cases[] = {
      {"press and release", WM_NCLBUTTONDOWN, false, false, 1},
      {"double click", WM_NCLBUTTONDBLCLK, false, false, 1},
      {"released elsewhere", WM_NCLBUTTONDOWN, true, false, 0},
      {"capture taken away", WM_NCLBUTTONDOWN, false, true, 0},
  };
  for (const auto& c : cases) {
    clicks = 0;
    // The press comes as a frame message, with the hit code and screen coordinates. Once the
    // window has the capture, moves and the release come as client messages, hence ClientParam
    // below, even for points in the caption.
    SendMessageA(window, c.Down, HTCAPTIONBUTTON, ScreenParam(form->Handle(), inside));
    EXPECT_TRUE(button->Button().Pressed()) << c.Name << ": not pressed after the button went down";
    // Without the capture a release outside the window would never reach it and the button would
    // stay down.
    EXPECT_EQ(GetCapture(), window) << c.Name;
    if (c.MoveOut) {
      SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, ClientParam(form->Handle(), outside));
      EXPECT_FALSE(button->Button().Pressed()) << c.Name << ": still pressed with the mouse away";
      SendMessageA(window, WM_LBUTTONUP, 0, ClientParam(form->Handle(), outside));
    } else if (c.LoseCapture) {
      // Losing the capture has to end the press at once, since nothing is pumped before the check.
      // The button-up that follows then finds no press to complete and must not click.
      ReleaseCapture();
      EXPECT_FALSE(button->Button().Pressed()) << c.Name;
      SendMessageA(window, WM_LBUTTONUP, 0, ClientParam(form->Handle(), inside));
    } else {
      SendMessageA(window, WM_LBUTTONUP, 0, ClientParam(form->Handle(), inside));
    }
    EXPECT_FALSE(button->Button().Pressed()) << c.Name << ": still pressed after the release";
    EXPECT_NE(GetCapture(), window) << c.Name << ": the mouse is still captured";
    EXPECT_EQ(clicks, c.Clicks) << c.Name;
  }
  // The last two cases do not click, so this is the sender kept from the double click.
  EXPECT_EQ(sender, button);
}

TEST(CaptionButton, PressedButtonIsDrawnSunk) {
  TFormPtr form = ShownForm();
  TacCaptionButton* button = StarButton(*form);
  HWND window = form->Handle();
  const RECT r = button->Button().BoundsRect();
  // The corner pixel belongs to the button's edge, which is light or dark depending on whether the
  // button is raised or sunk.
  const unsigned raisedCorner = CaptureWindow(window).At(r.left, r.top);
  SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTIONBUTTON, ScreenParam(form->Handle(), Centre(r)));
  const unsigned sunkCorner = CaptureWindow(window).At(r.left, r.top);
  // Ends the press without a click. The snapshots are taken with no pumping between, so the button
  // must redraw itself directly on press and on release.
  ReleaseCapture();
  const unsigned releasedCorner = CaptureWindow(window).At(r.left, r.top);
  EXPECT_NE(raisedCorner, sunkCorner) << "the pressed button looks like the raised one";
  EXPECT_EQ(releasedCorner, raisedCorner) << "the button did not come up again";
}

TEST(CaptionButton, ShownOnlyWithACaptionAndBackAfterTheBorderReturns) {
  TFormPtr form = ShownForm();
  TacCaptionButton* button = StarButton(*form);
  HWND window = form->Handle();
  // window is used again after both border changes, so the test relies on SetBorderStyle keeping
  // the same handle.
  form->SetBorderStyle(bsNone);
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_FALSE(button->Button().Shown()) << "shown on a window without caption";
  RECT empty = button->Button().BoundsRect();
  EXPECT_TRUE(IsRectEmpty(&empty));
  // There is no button rectangle left to aim at, so a fixed point near the form's top edge is
  // asked instead.
  EXPECT_NE(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(form->Left() + 300, form->Top() + 5)),
            HTCAPTIONBUTTON);
  form->SetBorderStyle(bsSizeToolWin);
  PumpFor(std::chrono::milliseconds(50));
  ASSERT_TRUE(button->Button().Shown()) << "gone after the border came back";
  ExpectDrawn(window, button->Button().BoundsRect(), "after the border came back");
  // The window itself re-created keeps the button too.
  form->DestroyHandle();
  // Handle() gives a new window after DestroyHandle. From here window is stale, which is why the
  // last check asks the form again.
  ShowInactive(form->Handle());
  PumpFor(std::chrono::milliseconds(50));
  ASSERT_TRUE(button->Button().Shown());
  ExpectDrawn(form->Handle(), button->Button().BoundsRect(), "after the window was re-created");
}

TEST(CaptionButton, DrawnAgainAfterTheCaptionIsRepainted) {
  TFormPtr form = ShownForm();
  TacCaptionButton* button = StarButton(*form);
  HWND window = form->Handle();
  const struct {
    const char* Name;
    std::function<void()> Repaint;
  } cases[] = {
      {"caption text changed", [&] { form->SetCaption("Another caption"); }},
      {"deactivated", [&] { SendMessageA(window, WM_NCACTIVATE, FALSE, 0); }},
      {"activated", [&] { SendMessageA(window, WM_NCACTIVATE, TRUE, 0); }},
      {"frame repainted",
       [&] { RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); }},
  };
  for (const auto& c : cases) {
    c.Repaint();
    // Gives redrawing that was put off until after the caption's own painting time to happen.
    PumpFor(std::chrono::milliseconds(30));
    ExpectDrawn(window, button->Button().BoundsRect(), c.Name);
  }
}

// The tool tips of this thread's windows, by their text.
std::vector<std::string> ToolTexts() {
  std::vector<HWND> tips;
  // The callback must be a plain function pointer, so the lambda captures nothing and the list
  // travels through the LPARAM. Returning TRUE keeps the enumeration going past windows of other
  // classes.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND Window, LPARAM Param) {
        char name[64];
        GetClassNameA(Window, name, sizeof name);
        if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0)
          reinterpret_cast<std::vector<HWND>*>(Param)->push_back(Window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tips));
  std::vector<std::string> texts;
  for (HWND tip : tips) {
    const int count = static_cast<int>(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      TOOLINFOA info{};
      // The V2 size leaves out the structure's last member, so older common controls accept it as
      // well.
      info.cbSize = TTTOOLINFOA_V2_SIZE;
      // The control copies the tool's text into this buffer, so it has to be supplied before the
      // call.
      info.lpszText = text;
      if (SendMessageA(tip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&info)))
        texts.push_back(text);
    }
  }
  return texts;
}

TEST(CaptionButton, HintIsTheButtonsToolTipWhileItIsShown) {
  TFormPtr form = ShownForm();
  TacCaptionButton* button = StarButton(*form);
  auto has = [](const std::string& Text) {
    for (const std::string& t : ToolTexts())
      if (t == Text) return true;
    return false;
  };
  // The tip is made at the first mouse move over the caption, not before.
  EXPECT_FALSE(has("Click for popup")) << "a tool tip before any mouse move over the caption";
  RECT frame{};
  GetWindowRect(form->Handle(), &frame);
  // The point is near the window's corner, not over the button: a move anywhere on the caption is
  // enough to make the tip.
  SendMessageA(form->Handle(), WM_NCMOUSEMOVE, HTCAPTION,
               MAKELPARAM(frame.left + 8, frame.top + 8));
  EXPECT_TRUE(has("Click for popup"));
  button->SetHint("Another hint");
  EXPECT_TRUE(has("Another hint"));
  EXPECT_FALSE(has("Click for popup"));
  // Nothing is pumped before the next check, so the tool must be gone by the time SetBorderStyle
  // returns.
  form->SetBorderStyle(bsNone);
  EXPECT_FALSE(has("Another hint")) << "a tool tip is left for a button that is not shown";
}

TEST(CaptionButton, SystemMenuEntryOnlyWhenApplied) {
  TFormPtr form = ShownForm(bsSizeable);
  HWND window = form->Handle();
  // FALSE asks for the window's own copy of the menu, which can be changed; TRUE would reset it.
  HMENU menu = GetSystemMenu(window, FALSE);
  // Windows sends this message just before a menu drops down, with TRUE in the high word for the
  // system menu. The button's entry is brought up to date then, so counts are taken after open().
  auto open = [&] {
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
  };
  open();
  const int plain = GetMenuItemCount(menu);

  TacCaptionButton* button = StarButton(*form);
  open();
  EXPECT_EQ(GetMenuItemCount(menu), plain) << "ApplyToMenu false added an entry";

  int clicks = 0;
  button->OnButtonClick = [&](TObject*) { ++clicks; };
  button->SystemMenu().SetApplyToMenu(true);
  open();
  ASSERT_EQ(GetMenuItemCount(menu), plain + 1);
  // Positions count from 0: with 7 plain entries the added one makes 8 and sits at 7.
  const int last = GetMenuItemCount(menu) - 1;
  char text[64] = {};
  GetMenuStringA(menu, last, text, sizeof text, MF_BYPOSITION);
  // The entry takes its text from the hint, not from the sign.
  EXPECT_STREQ(text, "Click for popup");
  const UINT command = GetMenuItemID(menu, last);
  SendMessageA(window, WM_SYSCOMMAND, command, 0);
  EXPECT_EQ(clicks, 1) << "choosing the entry did not click the button";

  // open() is not called again, so freeing the button has to remove the entry by itself.
  TComponent::Free(button);
  EXPECT_EQ(GetMenuItemCount(menu), plain) << "the entry stayed after the button was freed";
}

TEST(CaptionButton, FreedButtonLeavesTheFormAndTheFormMayGoFirst) {
  TFormPtr form = ShownForm();
  TacCaptionButton* first = StarButton(*form, 0);
  StarButton(*form, 1);
  // Copied before first is freed, as the button cannot be asked afterwards.
  const RECT r = first->Button().BoundsRect();
  HWND window = form->Handle();
  TComponent::Free(first);
  // The second button must keep its place for this: if it moved into the gap, the point would
  // again answer HTCAPTIONBUTTON.
  EXPECT_NE(SendMessageA(window, WM_NCHITTEST, 0, ScreenParam(form->Handle(), Centre(r))),
            HTCAPTIONBUTTON)
      << "the freed button still answers the hit test";
  // The second button is freed with its form, after the form's window.
  form.reset();
  TFormPtr again = ShownForm();
  TacCaptionButton* next = StarButton(*again);
  EXPECT_TRUE(next->Button().Shown());
  // A form deleted without Free still lets its buttons go without touching it.
  auto* deleted = new TForm(nullptr);
  deleted->SetBorderStyle(bsSizeToolWin);
  ShowInactive(deleted->Handle());
  StarButton(*deleted);
  delete deleted;
  TFormPtr last = ShownForm();
  EXPECT_TRUE(StarButton(*last)->Button().Shown());
  // again and last are still alive here, so the list covers the teardown of the first form and of
  // deleted.
  EXPECT_TRUE(RecordedExceptions().empty());
}
}  // namespace
