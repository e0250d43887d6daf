#pragma once
// A canvas over a device context, and an off-screen bitmap with its canvas.
#include <windows.h>

#include "platform/Handles.h"
#include "platform/Types.h"

enum class TBrushStyle { bsSolid, bsClear };

// Draws on a borrowed DC with a pen (width 1) and a brush of its own. A pen or
// brush is made once per colour change; whatever the canvas selected into
// the DC is selected back out before the DC is let go or the object freed.
class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas();

  void Attach(HDC DC);
  void Detach();
  HDC Handle() const { return FDC; }

  TColor BrushColor() const { return FBrushColor; }
  void SetBrushColor(TColor Value);
  TBrushStyle BrushStyle() const { return FBrushStyle; }
  void SetBrushStyle(TBrushStyle Value);
  TColor PenColor() const { return FPenColor; }
  void SetPenColor(TColor Value);

  // The drawing operations are virtual so that a tracing canvas can record them.
  virtual void FillRect(const RECT& Rect);
  virtual void Polygon(const POINT* Points, int Count);
  virtual void Polyline(const POINT* Points, int Count);
  virtual void Ellipse(int X1, int Y1, int X2, int Y2);
  virtual void Rectangle(int X1, int Y1, int X2, int Y2);
  virtual void CopyRect(const RECT& Dest, TCanvas& Source, const RECT& SourceRect);

 protected:
  void RequirePen();
  void RequireBrush();

 private:
  HDC FDC = nullptr;
  TColor FBrushColor = clWhite;
  TBrushStyle FBrushStyle = TBrushStyle::bsSolid;
  TColor FPenColor = clBlack;
  TOwnedPen FPen;
  TOwnedBrush FBrush;
  bool FPenSelected = false;
  bool FPenDirty = true;
  bool FBrushDirty = true;
  bool FBrushSelected = false;
  HGDIOBJ FOldPen = nullptr;
  HGDIOBJ FOldBrush = nullptr;
};

// An off-screen bitmap compatible with the screen, with a canvas on it.
// Creating or sizing it raises EOutOfResources when the system refuses.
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

  // Test seam: the next Count creations or sizings fail as the system would.
  static void FailNext(int Count);

 private:
  void Resize(int Width, int Height);

  TOwnedDC FDC;
  TOwnedBitmap FBitmap;
  HGDIOBJ FOldBitmap = nullptr;
  TCanvas FCanvas;
  int FWidth = 0;
  int FHeight = 0;
};
