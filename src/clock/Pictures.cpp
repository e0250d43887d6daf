#include "clock/Pictures.h"

#include <functional>

#include "platform/SysUtils.h"

namespace {
// GDI leaves the alpha byte of a 32-bit bitmap alone, so the pictures are drawn
// on a key colour that none of them uses; keyed pixels become transparent and
// every other pixel opaque.
constexpr COLORREF kKey = RGB(255, 0, 255);

TOwnedBitmap DrawPicture(int Size, const std::function<void(HDC Dc)>& Draw) {
  unsigned* pixels = nullptr;
  TOwnedBitmap bitmap = CreateArgbBitmap(Size, Size, &pixels);
  if (!bitmap || !pixels) throw EOutOfResources("Out of system resources");
  TOwnedDC dc(CreateCompatibleDC(nullptr));
  {
    TSelectObject selected(dc.Get(), bitmap.Get());
    TOwnedBrush key(CreateSolidBrush(kKey));
    RECT all{0, 0, Size, Size};
    FillRect(dc.Get(), &all, key.Get());
    Draw(dc.Get());
    GdiFlush();
  }
  const unsigned key = 0x00FF00FF;  // kKey as the DIB stores it (0x00RRGGBB)
  for (int i = 0; i < Size * Size; ++i)
    pixels[i] = (pixels[i] & 0x00FFFFFF) == key ? 0 : (pixels[i] | 0xFF000000);
  return bitmap;
}

// Fills a polygon in Fill with a one-pixel outline in Line.
void Shape(HDC Dc, const POINT* Points, int Count, COLORREF Fill, COLORREF Line) {
  TOwnedBrush brush(CreateSolidBrush(Fill));
  TOwnedPen pen(CreatePen(PS_SOLID, 1, Line));
  TSelectObject b(Dc, brush.Get());
  TSelectObject p(Dc, pen.Get());
  Polygon(Dc, Points, Count);
}

void Box(HDC Dc, int Left, int Top, int Right, int Bottom, COLORREF Fill, COLORREF Line) {
  TOwnedBrush brush(CreateSolidBrush(Fill));
  TOwnedPen pen(CreatePen(PS_SOLID, 1, Line));
  TSelectObject b(Dc, brush.Get());
  TSelectObject p(Dc, pen.Get());
  Rectangle(Dc, Left, Top, Right, Bottom);
}

void Fill(HDC Dc, int Left, int Top, int Right, int Bottom, COLORREF Colour) {
  TOwnedBrush brush(CreateSolidBrush(Colour));
  RECT r{Left, Top, Right, Bottom};
  FillRect(Dc, &r, brush.Get());
}

constexpr COLORREF kOutline = RGB(32, 32, 32);
constexpr COLORREF kPlayGreen = RGB(40, 170, 60);
constexpr COLORREF kPauseBlue = RGB(50, 90, 200);
constexpr COLORREF kRewindOrange = RGB(230, 140, 30);

void DrawPlay(HDC Dc) {
  const POINT p[] = {{4, 2}, {13, 8}, {4, 14}};
  Shape(Dc, p, 3, kPlayGreen, kOutline);
}

void DrawPause(HDC Dc) {
  Box(Dc, 3, 2, 7, 14, kPauseBlue, kOutline);
  Box(Dc, 9, 2, 13, 14, kPauseBlue, kOutline);
}

void DrawRewind(HDC Dc) {
  const POINT first[] = {{8, 3}, {1, 8}, {8, 13}};
  const POINT second[] = {{15, 3}, {8, 8}, {15, 13}};
  Shape(Dc, second, 3, kRewindOrange, kOutline);
  Shape(Dc, first, 3, kRewindOrange, kOutline);
}

// A door frame with the door swung open towards the viewer and light beyond.
void DrawOpenDoor(HDC Dc) {
  Box(Dc, 3, 1, 13, 15, RGB(120, 80, 40), kOutline);  // frame
  Fill(Dc, 4, 2, 12, 14, RGB(255, 240, 150));         // the light through the doorway
  const POINT door[] = {{4, 2}, {9, 4}, {9, 15}, {4, 14}};
  Shape(Dc, door, 4, RGB(170, 110, 50), kOutline);
  Fill(Dc, 7, 9, 8, 10, RGB(250, 220, 60));  // knob
  Fill(Dc, 1, 14, 15, 15, RGB(90, 90, 90));  // floor
}

// An eyedropper lying from the bottom left to the top right: a dark rubber
// bulb, a glass tube and a drop at its tip.
void DrawEyedropper(HDC Dc) {
  const POINT tube[] = {{3, 10}, {9, 4}, {11, 6}, {5, 12}};
  Shape(Dc, tube, 4, RGB(190, 220, 240), kOutline);
  const POINT tip[] = {{3, 10}, {5, 12}, {2, 14}, {1, 13}};
  Shape(Dc, tip, 4, RGB(190, 220, 240), kOutline);
  const POINT collar[] = {{8, 3}, {12, 7}, {11, 8}, {7, 4}};
  Shape(Dc, collar, 4, RGB(120, 120, 120), kOutline);
  TOwnedBrush bulb(CreateSolidBrush(RGB(200, 40, 40)));
  TOwnedPen pen(CreatePen(PS_SOLID, 1, kOutline));
  TSelectObject b(Dc, bulb.Get());
  TSelectObject p(Dc, pen.Get());
  Ellipse(Dc, 9, 0, 16, 7);
  Fill(Dc, 1, 14, 2, 16, RGB(60, 110, 230));  // the drop
}

// Segments of the digits drawn on the icon frames.
struct TSegments {
  bool Top, UpperLeft, UpperRight, Middle, LowerLeft, LowerRight, Bottom;
};
constexpr TSegments kDigitOne{false, false, true, false, false, true, false};
constexpr TSegments kDigitTwo{true, false, true, true, true, false, true};
constexpr TSegments kDigitZero{true, true, true, false, true, true, true};
constexpr TSegments kDigitFive{true, true, false, true, false, true, true};

void DrawDigit(HDC Dc, int X, int Y, const TSegments& S, COLORREF Lit) {
  // A 4 x 9 digit of one-pixel bars.
  if (S.Top) Fill(Dc, X, Y, X + 4, Y + 1, Lit);
  if (S.UpperLeft) Fill(Dc, X, Y, X + 1, Y + 5, Lit);
  if (S.UpperRight) Fill(Dc, X + 3, Y, X + 4, Y + 5, Lit);
  if (S.Middle) Fill(Dc, X, Y + 4, X + 4, Y + 5, Lit);
  if (S.LowerLeft) Fill(Dc, X, Y + 4, X + 1, Y + 9, Lit);
  if (S.LowerRight) Fill(Dc, X + 3, Y + 4, X + 4, Y + 9, Lit);
  if (S.Bottom) Fill(Dc, X, Y + 8, X + 4, Y + 9, Lit);
}

void DrawClockCase(HDC Dc, COLORREF Panel, COLORREF Lit) {
  Box(Dc, 1, 6, 31, 27, RGB(150, 150, 150), RGB(48, 48, 48));  // the grey case
  Fill(Dc, 2, 7, 30, 8, RGB(210, 210, 210));                   // its lit top edge
  Fill(Dc, 5, 27, 9, 29, RGB(48, 48, 48));                     // feet
  Fill(Dc, 23, 27, 27, 29, RGB(48, 48, 48));
  Box(Dc, 4, 10, 28, 23, Panel, RGB(70, 70, 70));  // the display
  DrawDigit(Dc, 6, 12, kDigitOne, Lit);
  DrawDigit(Dc, 11, 12, kDigitTwo, Lit);
  Fill(Dc, 16, 14, 17, 15, Lit);  // colon
  Fill(Dc, 16, 18, 17, 19, Lit);
  DrawDigit(Dc, 18, 12, kDigitZero, Lit);
  DrawDigit(Dc, 23, 12, kDigitFive, Lit);
}
}  // namespace

TOwnedBitmap DrawMenuPicture(TMenuPicture Picture) {
  static const std::function<void(HDC)> kDrawers[mpCount] = {DrawPlay, DrawPause, DrawRewind,
                                                             DrawOpenDoor, DrawEyedropper};
  return DrawPicture(16, kDrawers[Picture]);
}

TOwnedBitmap DrawIconFrame(int Frame) {
  if (Frame == 0)
    return DrawPicture(32, [](HDC Dc) { DrawClockCase(Dc, RGB(16, 24, 16), RGB(0, 255, 0)); });
  return DrawPicture(32, [](HDC Dc) { DrawClockCase(Dc, RGB(220, 30, 30), RGB(0, 0, 0)); });
}

void AddMenuPictures(TImageList& List) {
  for (int i = 0; i < mpCount; ++i) List.Add(DrawMenuPicture(static_cast<TMenuPicture>(i)));
}

void AddIconFrames(TImageList& List) {
  for (int frame = 0; frame < 2; ++frame) List.Add(DrawIconFrame(frame));
}
