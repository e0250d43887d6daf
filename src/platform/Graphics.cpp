#include "platform/Graphics.h"

#include <utility>

#include "platform/SysUtils.h"
#include "platform/TestPoints.h"

COLORREF ColorToRGB(TColor Color) {
  // A negative value names a system colour by its low byte: -241 gives index 15. Other values pass
  // through unchanged.
  if (Color < 0) return GetSysColor(Color & 0xFF);
  return static_cast<COLORREF>(Color);
}

namespace {
TCanvasTracer& Tracer() {
  static TCanvasTracer tracer;
  return tracer;
}
}  // namespace

void SetCanvasTracer(TCanvasTracer Value) { Tracer() = std::move(Value); }

void TCanvas::Trace(TCanvasOp::TKind Kind, const POINT* Points, int Count, const RECT& Rect,
                    const TCanvas* Source) const {
  const TCanvasTracer& tracer = Tracer();
  if (!tracer) return;
  TCanvasOp op{Kind, this, FBrushColor, FBrushStyle, FPenColor, {}, Rect, Source};
  if (Points) op.Points.assign(Points, Points + Count);
  tracer(op);
}

TCanvas::~TCanvas() { Detach(); }

void TCanvas::Attach(HDC DC) {
  Detach();
  FDC = DC;
}

void TCanvas::Detach() {
  // The context's own pen and brush go back first, because GDI will not delete an object that is
  // still selected. Colours and cached objects stay for the next Attach, and the stale marks below
  // make it select them afresh.
  if (FDC) {
    if (FPenSelected) SelectObject(FDC, FOldPen);
    if (FBrushSelected) SelectObject(FDC, FOldBrush);
  }
  FPenSelected = FBrushSelected = false;
  FSelectedPen = FSelectedBrush = nullptr;
  FPenDirty = FBrushDirty = true;
  FOldPen = FOldBrush = nullptr;
  FDC = nullptr;
}

void TCanvas::SetBrushColor(TColor Value) {
  if (Value == FBrushColor) return;
  FBrushColor = Value;
  FBrushDirty = true;
}

void TCanvas::SetBrushStyle(TBrushStyle Value) {
  if (Value == FBrushStyle) return;
  FBrushStyle = Value;
  FBrushDirty = true;
}

void TCanvas::SetPenColor(TColor Value) {
  if (Value == FPenColor) return;
  FPenColor = Value;
  FPenDirty = true;
}

HPEN TCanvas::CachedPen(TColor Colour) {
  for (TPenEntry& e : FPens)
    if (e.Pen && e.Colour == Colour) return e.Pen.Get();
  // The slot to reuse is never the pen selected now, so no selected object dies.
  int slot = FNextPen;
  // With slot 3 next but holding the selected pen, slot 0 is reused and slot 1 comes next.
  if (FPens[slot].Pen && FPens[slot].Pen.Get() == FSelectedPen) slot = (slot + 1) % kCachedObjects;
  FNextPen = (slot + 1) % kCachedObjects;
  FPens[slot].Pen.Reset(CreatePen(PS_SOLID, 1, ColorToRGB(Colour)));
  FPens[slot].Colour = Colour;
  return FPens[slot].Pen.Get();
}

HBRUSH TCanvas::CachedBrush(TColor Colour) {
  for (TBrushEntry& e : FBrushes)
    if (e.Brush && e.Colour == Colour) return e.Brush.Get();
  int slot = FNextBrush;
  if (FBrushes[slot].Brush && FBrushes[slot].Brush.Get() == FSelectedBrush)
    slot = (slot + 1) % kCachedObjects;
  FNextBrush = (slot + 1) % kCachedObjects;
  FBrushes[slot].Brush.Reset(CreateSolidBrush(ColorToRGB(Colour)));
  FBrushes[slot].Colour = Colour;
  return FBrushes[slot].Brush.Get();
}

void TCanvas::RequirePen() {
  if (FPenSelected && !FPenDirty) return;
  HPEN pen = CachedPen(FPenColor);
  HGDIOBJ old = SelectObject(FDC, pen);
  // Only the first selection returns the context's own pen. Later ones return a cached pen, which
  // must not replace the one kept for Detach.
  if (!FPenSelected) {
    FOldPen = old;
    FPenSelected = true;
  }
  FSelectedPen = pen;
  FPenDirty = false;
}

void TCanvas::RequireBrush() {
  if (FBrushSelected && !FBrushDirty) return;
  HGDIOBJ object = FBrushStyle == TBrushStyle::bsClear
                       ? GetStockObject(NULL_BRUSH)
                       : static_cast<HGDIOBJ>(CachedBrush(FBrushColor));
  HGDIOBJ old = SelectObject(FDC, object);
  if (!FBrushSelected) {
    FOldBrush = old;
    FBrushSelected = true;
  }
  FSelectedBrush = object;
  FBrushDirty = false;
}

void TCanvas::FillRect(const RECT& Rect) {
  if (FBrushStyle == TBrushStyle::bsClear) return;
  // The brush is passed directly and never selected, so the cache and the current selection stay
  // untouched.
  TOwnedBrush brush(CreateSolidBrush(ColorToRGB(FBrushColor)));
  ::FillRect(FDC, &Rect, brush.Get());
  Trace(TCanvasOp::opFillRect, nullptr, 0, Rect);
}

void TCanvas::Polygon(const POINT* Points, int Count) {
  RequirePen();
  RequireBrush();
  ::Polygon(FDC, Points, Count);
  Trace(TCanvasOp::opPolygon, Points, Count, RECT{});
}

void TCanvas::Polyline(const POINT* Points, int Count) {
  RequirePen();
  ::Polyline(FDC, Points, Count);
  Trace(TCanvasOp::opPolyline, Points, Count, RECT{});
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  RequirePen();
  RequireBrush();
  ::Ellipse(FDC, X1, Y1, X2, Y2);
  Trace(TCanvasOp::opEllipse, nullptr, 0, RECT{X1, Y1, X2, Y2});
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  RequirePen();
  RequireBrush();
  ::Rectangle(FDC, X1, Y1, X2, Y2);
  Trace(TCanvasOp::opRectangle, nullptr, 0, RECT{X1, Y1, X2, Y2});
}

void TCanvas::CopyRect(const RECT& Dest, TCanvas& Source, const RECT& SourceRect) {
  StretchBlt(FDC, Dest.left, Dest.top, Dest.right - Dest.left, Dest.bottom - Dest.top,
             Source.Handle(), SourceRect.left, SourceRect.top, SourceRect.right - SourceRect.left,
             SourceRect.bottom - SourceRect.top, SRCCOPY);
  Trace(TCanvasOp::opCopyRect, nullptr, 0, Dest, &Source);
}

namespace {
int gFailNext = 0;
int gFailAfter = 0;
bool ShouldFail() {
  if (gFailNext <= 0) return false;
  // FailNext(1, 2) lets two calls pass, fails the third and lets the later ones through.
  if (gFailAfter > 0) {
    --gFailAfter;
    return false;
  }
  --gFailNext;
  return true;
}
[[noreturn]] void RaiseOutOfResources() { throw EOutOfResources("Out of system resources"); }
}  // namespace

void FailBitmapsAfter(int After, int Count) {
  gFailNext = Count;
  gFailAfter = After;
}

TBitmap::TBitmap() {
  if (ShouldFail()) RaiseOutOfResources();
  FDC.Reset(CreateCompatibleDC(nullptr));
  if (!FDC) RaiseOutOfResources();
  FCanvas.Attach(FDC.Get());
}

TBitmap::~TBitmap() {
  // The canvas lets go while the context exists, and the bitmap is then selected out so that its
  // owner can delete it.
  FCanvas.Detach();
  if (FOldBitmap) SelectObject(FDC.Get(), FOldBitmap);
}

void TBitmap::SetWidth(int Value) {
  if (Value != FWidth) Resize(Value, FHeight);
}

void TBitmap::SetHeight(int Value) {
  if (Value != FHeight) Resize(FWidth, Value);
}

void TBitmap::Resize(int Width, int Height) {
  if (ShouldFail()) RaiseOutOfResources();
  TOwnedBitmap bitmap;
  // Without an area there is no bitmap, yet the size is kept: from 0 by 0, SetWidth(10) stores 10
  // by 0 and SetHeight(5) then creates 10 by 5.
  if (Width > 0 && Height > 0) {
    // A new memory context holds a monochrome bitmap, so the colour format is taken from the
    // screen.
    TWindowDC screen(nullptr);
    bitmap.Reset(CreateCompatibleBitmap(screen.Get(), Width, Height));
    if (!bitmap) RaiseOutOfResources();
  }
  // The failures are raised above, so a throw leaves the old bitmap and size in place. The old
  // bitmap must leave the context before the move assignment deletes it.
  if (FOldBitmap) {
    SelectObject(FDC.Get(), FOldBitmap);
    FOldBitmap = nullptr;
  }
  FBitmap = std::move(bitmap);
  if (FBitmap) FOldBitmap = SelectObject(FDC.Get(), FBitmap.Get());
  FWidth = Width;
  FHeight = Height;
}
