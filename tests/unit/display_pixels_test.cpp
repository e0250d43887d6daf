// Real paints under GDI, checked by their pixels: lit and unlit segments,
// outlines, background and points; what a text looks like; dot squares that
// never keep a stale colour; GDI objects over many paints; the paint on a
// real window; and screenshots to look at.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "display/CellLayout.h"
#include "display/SegmentTable.h"
#include "display_testing.h"
#include "platform/Forms.h"
#include "support/GdiObjects.h"
#include "support/TestSupport.h"

namespace {

constexpr COLORREF kOn = 65280;       // green
constexpr COLORREF kOff = 0x404040;   // dark grey
constexpr COLORREF kBack = 0x800000;  // navy
constexpr COLORREF kBlack = 0;

// A 300 by 100 display with broad segments, painted into a bitmap.
struct TBigDisplay {
  explicit TBigDisplay(bool Dots = false) {
    Lcd.SetBounds(0, 0, 300, 100);
    Lcd.SetDigitSpacing(10);
    Lcd.SetSegmentSize(Dots ? 6 : 8);
    Lcd.SetDotDisplay(Dots);
    Lcd.SetOnColor(kOn);
    Lcd.SetOffColor(kOff);
    Lcd.SetColor(kBack);
  }
  void Show(const std::string& Value) {
    Lcd.SetValue(Value);
    Lcd.PaintInto(Target.DC());
  }
  COLORREF At(int X, int Y) const { return Target.Pixel(X, Y); }

  TTestLCD Lcd;
  TPixelBitmap Target{300, 100};
};

// Where to look for each segment of cell I in segment mode: inside the bar.
POINT SegmentProbe(const TCellLayout& L, int I, int Segment) {
  const int X = L.CellX(I), S = L.S, midX = X + L.gx + L.hl / 2;
  switch (Segment) {
    case 1:
      return {midX, S / 2};
    case 2:
      return {X + S / 2, L.gy + L.vl / 2};
    case 3:
      return {X + L.CW - S / 2 - 1, L.gy + L.vl / 2};
    case 4:
      return {midX, L.MiddleY() + S / 2};
    case 5:
      return {X + S / 2, L.y5 + L.vl / 2};
    case 6:
      return {X + L.CW - S / 2 - 1, L.y5 + L.vl / 2};
    case 7:
      return {midX, L.CH - S / 2 - 1};
    default:
      return {L.ColonX(I) + L.dw / 2, L.ColonY1() + L.dh / 2};
  }
}

// Reads the cells back from the picture: a lit point as "." before its cell,
// each cell as the first character whose pattern its lit segments show.
std::string Decode(const TBigDisplay& D) {
  const TCellLayout L = LayoutOf(D.Lcd);
  static const char kChars[] = " 0123456789-:ABCDEFHJLOPRTU";
  std::string out;
  for (int i = 1; i <= L.n; ++i) {
    const int px = L.PointX(i) + L.ds / 2, py = L.CH - L.ds / 2 - 1;
    if (D.At(px, py) == kOn) out += '.';
    std::string lit;
    for (int s = 1; s <= 8; ++s) {
      const POINT p = SegmentProbe(L, i, s);
      if (D.At(p.x, p.y) == kOn) lit += static_cast<char>('0' + s);
    }
    char found = '?';
    for (const char* c = kChars; *c; ++c) {
      std::string pattern;
      for (int s = 1; s <= 8; ++s)
        if (SegmentLit(ChooseRow(*c), s)) pattern += static_cast<char>('0' + s);
      if (pattern == lit) {
        found = *c;
        break;
      }
    }
    out += found;
  }
  return out;
}

TEST(DisplayPixels, SegmentModeColours) {
  TBigDisplay d;
  d.Show("1.8");  // cells: blank, blank, 1, 8 with a point before the 8
  const TCellLayout L = LayoutOf(d.Lcd);
  ASSERT_EQ(L.CW, 61);
  struct TCase {
    const char* Name;
    POINT At;
    COLORREF Expected;
  };
  const int X3 = L.CellX(3), X4 = L.CellX(4);
  const TCase cases[] = {
      {"lit top bar of the 8, inside", SegmentProbe(L, 4, 1), kOn},
      {"lit top bar of the 8, its outer edge", {X4 + L.gx + L.hl / 2, 0}, kBlack},
      {"lit upper-right bar of the 1, inside", SegmentProbe(L, 3, 3), kOn},
      {"lit upper-right bar of the 1, its outer edge", {X3 + L.CW, L.gy + L.vl / 2}, kBlack},
      {"unlit top bar of the 1, inside", SegmentProbe(L, 3, 1), kOff},
      {"unlit top bar of the 1, its edge", {X3 + L.gx + L.hl / 2, 0}, kOff},
      {"unlit bar of a blank cell", SegmentProbe(L, 1, 4), kOff},
      {"unlit colon of the 8", SegmentProbe(L, 4, 8), kOff},
      {"lit point before the 8", {L.PointX(4) + L.ds / 2, L.CH - L.ds / 2 - 1}, kOn},
      {"unlit point before the 1", {L.PointX(3) + L.ds / 2, L.CH - L.ds / 2 - 1}, kOff},
      {"background in a gap", {X4 - L.sp / 2, 20}, kBack},
      // Between the top bar and the colon's upper dot.
      {"background inside a cell", {X4 + L.CW / 2, (L.S + L.ColonY1()) / 2}, kBack},
      {"background right of the last cell", {298, 50}, kBack},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(d.At(c.At.x, c.At.y), c.Expected)
        << c.Name << " at (" << c.At.x << "," << c.At.y << ")";
}

TEST(DisplayPixels, DotModeColours) {
  TBigDisplay d(true);
  d.Show("1");
  const TCellLayout L = LayoutOf(d.Lcd);
  ASSERT_EQ(L.q, 8);
  ASSERT_EQ(L.q2, 5);
  const int step = L.S + L.DS, X4 = L.CellX(4), X1 = L.CellX(1);
  struct TCase {
    const char* Name;
    POINT At;
    COLORREF Expected;
  };
  const TCase cases[] = {
      {"lit dot of the 1's right column", {X4 + L.CW - L.S / 2, 2 * step + L.S / 2}, kOn},
      {"unlit dot of the 1's top row", {X4 + 2 * step + L.S / 2, L.S / 2}, kOff},
      {"top-right corner of the 1: lit", {X4 + L.CW - L.S / 2, L.S / 2}, kOn},
      {"bottom-right corner of the 1: lit", {X4 + L.CW - L.S / 2, L.CH - L.S / 2}, kOn},
      {"unlit dot of a blank cell", {X1 + L.S / 2, step + L.S / 2}, kOff},
      {"between two dots", {X4 + 2 * step + L.S + L.DS / 2, L.S / 2}, kBack},
      {"inside the cell, off the colon", {X4 + step + L.S / 2, 2 * step + L.S / 2}, kBack},
      {"below the cells", {X4 + L.S / 2, L.CH + 3}, kBack},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(d.At(c.At.x, c.At.y), c.Expected)
        << c.Name << " at (" << c.At.x << "," << c.At.y << ")";
}

TEST(DisplayPixels, TextsAsShown) {
  struct TCase {
    int Cells;
    const char* Value;
    const char* Shown;
  };
  const TCase cases[] = {
      {5, "12:34:56", "12:34"},  // the left part of a longer text
      {4, "7", "   7"},
      {4, "", "    "},
      {4, "1.2", "  1.2"},
      {4, "1.2.3", " 1.2.3"},
      {4, "1..2", " 1. .2"},  // two points put a blank cell between them
      {4, "1..", "  1. "},    // a final point gets a blank cell of its own
      {6, "8.8.:AB-", "8.8.:AB-"},
      {4, "-12", " -12"},
      {4, "hELP", "HELP"},
  };
  for (const TCase& c : cases) {
    TBigDisplay d;
    d.Lcd.SetDigitNum(c.Cells);
    d.Show(c.Value);
    EXPECT_EQ(Decode(d), c.Shown) << "value \"" << c.Value << "\" in " << c.Cells << " cells";
  }
}

TEST(DisplayPixels, ChangesAreDrawnOverTheTextShownBefore) {
  // Each value is shown after the one before it; the picture must be the one
  // a fresh display shows.
  const char* const values[] = {"88:88", "12:34", "12:35", "", "1.2", "E-", "-.-.", "0000"};
  TBigDisplay d;
  d.Lcd.SetDigitNum(5);
  for (const char* v : values) {
    d.Show(v);
    TBigDisplay fresh;
    fresh.Lcd.SetDigitNum(5);
    fresh.Show(v);
    fresh.Lcd.PaintInto(fresh.Target.DC());
    EXPECT_TRUE(d.Target.Pixels() == fresh.Target.Pixels()) << "after \"" << v << "\"";
  }
}

// The colour of each dot square after a paint, as the ellipses drawn on the
// off-screen bitmap leave it: squares are keyed by their box's top-left
// corner; the colons are left out.
using TSquares = std::map<std::pair<int, int>, TColor>;
void ApplyDots(const TOpRecorder& Recorder, const TCanvas* Own, int S, TSquares& Squares) {
  for (const TRecordedOp& r : Recorder.Ops) {
    if (r.Op.Canvas == Own) continue;
    if (r.Op.Kind == TCanvasOp::opFillRect) Squares.clear();
    if (r.Op.Kind != TCanvasOp::opEllipse) continue;
    const RECT& b = r.Op.Rect;
    const int w = b.right > b.left ? b.right - b.left : b.left - b.right;
    const int h = b.bottom > b.top ? b.bottom - b.top : b.top - b.bottom;
    if (w != S || h != S) continue;  // a colon dot or a decimal point
    Squares[{std::min(b.left, b.right), std::min(b.top, b.bottom)}] = r.Op.BrushColor;
  }
}

TEST(DisplayPixels, DotSquaresNeverKeepAStaleColour) {
  // Every change from any character to any other must leave each dot square
  // as a fresh paint of the new character leaves it, and every square on a
  // bar's path must be drawn. One-pixel dots (S 1) included: there the side
  // bars run on to the middle and bottom rows.
  const std::string chars = " 0123456789-:ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (const int S : {1, 2, 3}) {
    auto make = [S](TTestLCD& L) {
      L.SetBounds(0, 0, 40, 60);
      L.SetDigitNum(1);
      L.SetDigitSpacing(3);
      L.SetDotDisplay(true);
      L.SetSegmentSize(S);
      L.SetDotSpacing(1);
      L.SetOnColor(kOn);
      L.SetOffColor(kOff);
    };
    // The squares of each character drawn in full.
    std::map<char, TSquares> fresh;
    TCellLayout L;
    {
      TTestLCD lcd;
      make(lcd);
      L = LayoutOf(lcd);
      TPixelBitmap target(40, 60);
      for (const char c : chars) {
        lcd.SetValue(std::string(1, c));
        lcd.PaintInto(target.DC());
        TOpRecorder recorder;
        lcd.PaintInto(target.DC());  // ShownValue is c: the first pass draws it in full
        ApplyDots(recorder, &lcd.OwnCanvas(), S, fresh[c]);
      }
    }
    ASSERT_GE(L.q, 2) << "S " << S;
    ASSERT_GE(L.q2, 1) << "S " << S;
    const int step = S + 1, X = L.CellX(1);
    // Every square of the outer ring and of the middle row.
    std::vector<std::pair<int, int>> path;
    for (int k = 0; k < L.q; ++k)
      for (int j : {0, L.q2, 2 * L.q2}) path.push_back({X + k * step, j * step});
    for (int j = 0; j <= 2 * L.q2; ++j)
      for (int k : {0, L.q - 1}) path.push_back({X + k * step, j * step});
    for (const char c : chars)
      for (const auto& square : path)
        EXPECT_TRUE(fresh[c].count(square))
            << "S " << S << ", '" << c << "': square (" << square.first << "," << square.second
            << ") never drawn";

    TTestLCD lcd;
    make(lcd);
    TPixelBitmap target(40, 60);
    for (const char from : chars)
      for (const char to : chars) {
        if (from == to) continue;
        lcd.SetValue(std::string(1, from));
        lcd.PaintInto(target.DC());
        lcd.SetValue(std::string(1, to));
        TOpRecorder recorder;
        lcd.PaintInto(target.DC());
        TSquares squares;
        ApplyDots(recorder, &lcd.OwnCanvas(), S, squares);
        if (squares != fresh[to]) {
          for (const auto& [square, colour] : fresh[to])
            if (squares[square] != colour) {
              ADD_FAILURE() << "S " << S << ", '" << from << "' to '" << to << "': square ("
                            << square.first << "," << square.second << ") is "
                            << (squares[square] == kOn ? "lit" : "unlit")
                            << ", a fresh paint makes it " << (colour == kOn ? "lit" : "unlit");
              break;
            }
        }
      }
  }
}

// A form with one display filling its client area, shown on the screen.
class TShownForm {
 public:
  TShownForm(int ClientW, int ClientH) : Form(new TForm(nullptr)) {
    Form->SetBounds(20, 20, ClientW + 40, ClientH + 60);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(20, 20, ClientW, ClientH);
    Lcd = new TTestLCD(Form);
    Lcd->SetParent(Form);
    Lcd->SetAlign(alClient);
    Form->Show();
  }
  ~TShownForm() { TComponent::Free(Form); }
  TShownForm(const TShownForm&) = delete;
  TShownForm& operator=(const TShownForm&) = delete;

  void Repaint() {
    Lcd->Invalidate();
    UpdateWindow(Lcd->Handle());
    Application->ProcessMessages();
  }
  bool Pending() const {
    RECT r;
    return GetUpdateRect(Lcd->Handle(), &r, FALSE) != 0;
  }
  TForm* Form;
  TTestLCD* Lcd;
};

TEST(DisplayPixels, GdiObjectsStayTheSameOverAThousandPaints) {
  for (const bool dots : {false, true}) {
    TShownForm shown(300, 100);
    shown.Lcd->SetDotDisplay(dots);
    shown.Lcd->SetSegmentSize(5);
    shown.Lcd->SetValue("12:00");
    shown.Repaint();
    const long first = GdiObjectCount();
    ASSERT_GT(first, 0) << "cannot count GDI objects";
    for (int i = 0; i < 1000; ++i) {
      shown.Lcd->SetValue(i % 2 ? "12:34" : "8.8:88");
      shown.Repaint();
    }
    EXPECT_EQ(GdiObjectCount(), first) << (dots ? "dot mode" : "segment mode");
    EXPECT_EQ(shown.Lcd->ShownValue(), "12:34") << "the paints did not run";
  }
}

// What the window shows, read back from the screen.
std::vector<COLORREF> OnScreen(TTestLCD& Lcd, TPixelBitmap& Into) {
  Into.CopyFromWindow(Lcd.Handle());
  return Into.Pixels();
}

// The same display painted off the screen.
std::vector<COLORREF> OffScreen(TTestLCD& Like, const std::string& Value) {
  TTestLCD lcd;
  lcd.SetBounds(0, 0, Like.Width(), Like.Height());
  lcd.SetDigitNum(Like.DigitNum());
  lcd.SetDigitSpacing(Like.DigitSpacing());
  lcd.SetSegmentSize(Like.SegmentSize());
  lcd.SetDotDisplay(Like.DotDisplay());
  lcd.SetOnColor(Like.OnColor());
  lcd.SetOffColor(Like.OffColor());
  lcd.SetColor(Like.Color());
  lcd.SetValue(Value);
  TPixelBitmap target(Like.Width(), Like.Height());
  lcd.PaintInto(target.DC());
  lcd.PaintInto(target.DC());
  return target.Pixels();
}

TEST(DisplayPixels, Screenshots) {
  struct TCase {
    const char* File;
    const char* Value;
    int Cells;
    bool Dots;
  };
  const TCase cases[] = {
      {"display_segments_time.bmp", "12:34:56", 8, false},
      {"display_dots_time.bmp", "12:34:56", 8, true},
      {"display_segments_mixed.bmp", "8.8.:AB-", 6, false},
      {"display_dots_mixed.bmp", "8.8.:AB-", 6, true},
  };
  for (const TCase& c : cases) {
    // The clock window's display: 582 by 296, gaps of 10, segments of 15.
    TShownForm shown(582, 296);
    TTestLCD& lcd = *shown.Lcd;
    ASSERT_EQ(lcd.Width(), 582);
    ASSERT_EQ(lcd.Height(), 296);
    lcd.SetDigitNum(c.Cells);
    lcd.SetDigitSpacing(10);
    lcd.SetSegmentSize(15);
    lcd.SetDotDisplay(c.Dots);
    lcd.SetOffColor(0x202020);
    lcd.SetValue(c.Value);
    shown.Repaint();
    ASSERT_TRUE(PumpUntil([&] { return !shown.Pending(); }));
    TPixelBitmap shot(582, 296);
    const auto screen = OnScreen(lcd, shot);
    EXPECT_TRUE(screen == OffScreen(lcd, c.Value))
        << c.File << ": the screen shows another picture";
    EXPECT_TRUE(shot.SaveBmp(ArtifactPath(c.File))) << c.File;
  }
}

TEST(DisplayPixels, AFailingPaintGoesToThePlatform) {
  TShownForm shown(200, 60);
  shown.Lcd->SetValue("12");
  shown.Repaint();
  const std::size_t before = RecordedExceptions().size();
  {
    TFakeClock clock;
    clock.OnRead = [](int Read, DWORD&) {
      if (Read == 3) throw std::runtime_error("clock failure in a paint");
    };
    shown.Lcd->SetValue("34");
    shown.Repaint();
  }
  ASSERT_EQ(RecordedExceptions().size(), before + 1);
  EXPECT_EQ(RecordedExceptions().back(), "clock failure in a paint");
  EXPECT_FALSE(shown.Lcd->IsPainting());
  EXPECT_FALSE(shown.Lcd->BufferAllocated());
  EXPECT_FALSE(shown.Pending()) << "the failed paint left the window marked";
  shown.Repaint();
  EXPECT_EQ(shown.Lcd->ShownValue(), "34");
  TPixelBitmap shot(200, 60);
  EXPECT_TRUE(OnScreen(*shown.Lcd, shot) == OffScreen(*shown.Lcd, "34"));
}

TEST(DisplayPixels, APaintRequestDuringAnAnimationIsRefused) {
  TShownForm shown(200, 60);
  TTestLCD& lcd = *shown.Lcd;
  lcd.SetValue("12");
  shown.Repaint();
  int paints = 0;
  lcd.AddMessageHook(shown.Form, [&](TMessage& M) {
    if (M.Msg == WM_PAINT) ++paints;
    return false;
  });
  TFakeClock clock;
  int waits = 0;
  SetTickSource([&] { return clock.Now; },
                [&](DWORD Ms) {
                  clock.Now += Ms;
                  // A request while the paint pauses: the next pause delivers it.
                  if (++waits == 1) lcd.Invalidate();
                });
  lcd.SetAnimation(anSpiral);
  lcd.SetAnimationDelay(350);
  lcd.SetValue("47");
  UpdateWindow(lcd.Handle());
  EXPECT_EQ(paints, 2) << "the nested request did not reach the control during the paint";
  EXPECT_EQ(lcd.PaintDuration(), 350u);
  EXPECT_FALSE(shown.Pending()) << "a repaint follows the refused request";
  TPixelBitmap shot(200, 60);
  EXPECT_TRUE(OnScreen(lcd, shot) == OffScreen(lcd, "47"))
      << "the animated paint did not finish on the screen";
}

}  // namespace
