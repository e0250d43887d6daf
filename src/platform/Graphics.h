#pragma once
// A canvas over a device context, and an off-screen bitmap with its canvas.
#include <windows.h>

#include <vector>

#include "platform/Handles.h"
#include "platform/Types.h"

enum class TBrushStyle { bsSolid, bsClear };

class TCanvas;

// One drawing operation of a canvas as a tracer sees it: the canvas, the
// colours in effect, and the points or rectangles given.
struct TCanvasOp {
  enum TKind { opFillRect, opPolygon, opPolyline, opEllipse, opRectangle, opCopyRect };
  TKind Kind;
  const TCanvas* Canvas;
  TColor BrushColor;
  TBrushStyle BrushStyle;
  TColor PenColor;
  std::vector<POINT> Points;  // Polygon, Polyline
  RECT Rect;                  // FillRect, Ellipse and Rectangle (as given), CopyRect's target
  const TCanvas* Source;      // CopyRect
};

// Draws on a borrowed DC with a pen (width 1) and a brush of its own. A pen or
// brush is made once per colour change; whatever the canvas selected into
// the DC is selected back out before the DC is let go or the object freed.
class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  ~TCanvas();

  void Attach(HDC DC);
  void Detach();
  HDC Handle() const { return FDC; }

  TColor BrushColor() const { return FBrushColor; }
  void SetBrushColor(TColor Value);
  TBrushStyle BrushStyle() const { return FBrushStyle; }
  void SetBrushStyle(TBrushStyle Value);
  TColor PenColor() const { return FPenColor; }
  void SetPenColor(TColor Value);

  // Each drawing operation is reported to the canvas tracer (platform/TestPoints.h).
  void FillRect(const RECT& Rect);
  void Polygon(const POINT* Points, int Count);
  void Polyline(const POINT* Points, int Count);
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void CopyRect(const RECT& Dest, TCanvas& Source, const RECT& SourceRect);

 private:
  void RequirePen();
  void RequireBrush();
  void Trace(TCanvasOp::TKind Kind, const POINT* Points, int Count, const RECT& Rect,
             const TCanvas* Source = nullptr) const;

  HDC FDC = nullptr;
  TColor FBrushColor = clWhite;
  TBrushStyle FBrushStyle = TBrushStyle::bsSolid;
  TColor FPenColor = clBlack;
  // A few pens and brushes kept by colour, so that drawing that goes back
  // and forth between colours (lit, unlit, outline) makes each only once.
  static constexpr int kCachedObjects = 4;
  struct TPenEntry {
    TColor Colour = 0;
    TOwnedPen Pen;
  };
  struct TBrushEntry {
    TColor Colour = 0;
    TOwnedBrush Brush;
  };
  HPEN CachedPen(TColor Colour);
  HBRUSH CachedBrush(TColor Colour);
  TPenEntry FPens[kCachedObjects];
  TBrushEntry FBrushes[kCachedObjects];
  int FNextPen = 0;
  int FNextBrush = 0;
  HGDIOBJ FSelectedPen = nullptr;
  HGDIOBJ FSelectedBrush = nullptr;
  bool FPenSelected = false;
  bool FPenDirty = true;
  bool FBrushDirty = true;
  bool FBrushSelected = false;
  HGDIOBJ FOldPen = nullptr;
  HGDIOBJ FOldBrush = nullptr;
};

// An off-screen bitmap compatible with the screen, with a canvas on it.
// Creating or sizing it raises EOutOfResources when the system refuses (or
// when a test says so: FailBitmapsAfter, platform/TestPoints.h).
class TBitmap {
 public:
  TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  ~TBitmap();

  TCanvas& Canvas() { return FCanvas; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetWidth(int Value);
  void SetHeight(int Value);
  HBITMAP Handle() const { return FBitmap.Get(); }

 private:
  void Resize(int Width, int Height);

  TOwnedDC FDC;
  TOwnedBitmap FBitmap;
  HGDIOBJ FOldBitmap = nullptr;
  TCanvas FCanvas;
  int FWidth = 0;
  int FHeight = 0;
};
