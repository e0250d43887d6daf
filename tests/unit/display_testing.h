#pragma once
// Helpers of the display's tests: a control whose paint can be run into any
// device context, a clock the test drives, a recorder of canvas operations
// and a bitmap whose pixels can be read.
#include <windows.h>

#include "support/ImageFiles.h"
#include "support/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "display/CellLayout.h"
#include "display/Lcd99.h"
#include "platform/Graphics.h"
#include "platform/Handles.h"
#include "platform/TestPoints.h"
#include "platform/TickCount.h"

// The control with its paint state open to the test.
class TTestLCD : public TLCD99 {
 public:
  explicit TTestLCD(TComponent* AOwner = nullptr) : TLCD99(AOwner) {}
  using TLCD99::BufferAllocated;
  using TLCD99::ShownValue;
  using TLCD99::ValueChanged;

  // Runs one paint with the control's canvas on DC, as WM_PAINT does: a
  // nested paint gives the running one its DC back.
  void PaintInto(HDC DC) {
    struct TDetach {
      TCanvas& Canvas;
      HDC Outer;
      ~TDetach() {
        Canvas.Detach();
        if (Outer) Canvas.Attach(Outer);
      }
    } detach{Canvas(), Canvas().Handle()};
    Canvas().Attach(DC);
    Paint();
  }
  TCanvas& OwnCanvas() { return Canvas(); }
};

// A clock that only moves when told to: every reading adds Step, and a wait
// moves it on by the time waited. OnRead sees the reading number (from 1)
// and the tick about to be returned, and may change Now.
class TFakeClock {
 public:
  explicit TFakeClock(DWORD Start = 1000, DWORD Step = 0)
      : Now(Start), Step(Step), FPrevious(Active()) {
    Active() = this;
    Install();
  }
  // The clock made before this one is the clock again.
  ~TFakeClock() {
    Active() = FPrevious;
    if (FPrevious)
      FPrevious->Install();
    else
      SetTickSource({});
  }
  void Install() {
    SetTickSource([this] { return Read(); }, [this](DWORD Ms) { Now += Ms; });
  }
  TFakeClock(const TFakeClock&) = delete;
  TFakeClock& operator=(const TFakeClock&) = delete;

  DWORD Now;
  DWORD Step;
  int Reads = 0;
  std::function<void(int Read, DWORD& Tick)> OnRead;

 private:
  static TFakeClock*& Active() {
    static TFakeClock* active = nullptr;
    return active;
  }
  TFakeClock* FPrevious;
  DWORD Read() {
    ++Reads;
    DWORD tick = Now;
    if (OnRead) OnRead(Reads, tick);
    Now = tick + Step;
    return tick;
  }
};

// Records every canvas operation while it lives, with the tick of the given
// clock at that moment.
struct TRecordedOp {
  TCanvasOp Op;
  DWORD Tick;
};
class TOpRecorder {
 public:
  explicit TOpRecorder(const TFakeClock* Clock = nullptr) : FClock(Clock), FPrevious(Active()) {
    Active() = this;
    Install();
  }
  // The recorder made before this one records again.
  ~TOpRecorder() {
    Active() = FPrevious;
    if (FPrevious)
      FPrevious->Install();
    else
      SetCanvasTracer({});
  }
  TOpRecorder(const TOpRecorder&) = delete;
  TOpRecorder& operator=(const TOpRecorder&) = delete;

  std::vector<TRecordedOp> Ops;
  // Runs after each operation was recorded.
  std::function<void(const TCanvasOp& Op)> OnOp;

  std::vector<TCanvasOp> OfKind(TCanvasOp::TKind Kind, const TCanvas* On = nullptr) const {
    std::vector<TCanvasOp> out;
    for (const TRecordedOp& r : Ops)
      if (r.Op.Kind == Kind && (!On || r.Op.Canvas == On)) out.push_back(r.Op);
    return out;
  }

 private:
  static TOpRecorder*& Active() {
    static TOpRecorder* active = nullptr;
    return active;
  }
  void Install() {
    SetCanvasTracer([this](const TCanvasOp& Op) {
      Ops.push_back({Op, FClock ? FClock->Now : 0});
      if (OnOp) OnOp(Op);
    });
  }
  const TFakeClock* FClock;
  TOpRecorder* FPrevious;
};

// A screen-compatible bitmap selected into a DC of its own.
class TPixelBitmap {
 public:
  TPixelBitmap(int Width, int Height) : FWidth(Width), FHeight(Height) {
    TWindowDC screen(nullptr);
    FDC.Reset(CreateCompatibleDC(screen.Get()));
    FBitmap.Reset(CreateCompatibleBitmap(screen.Get(), Width, Height));
    FOld = SelectObject(FDC.Get(), FBitmap.Get());
    Fill(RGB(0x12, 0x34, 0x56));
  }
  ~TPixelBitmap() { SelectObject(FDC.Get(), FOld); }
  TPixelBitmap(const TPixelBitmap&) = delete;
  TPixelBitmap& operator=(const TPixelBitmap&) = delete;

  HDC DC() const { return FDC.Get(); }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  COLORREF Pixel(int X, int Y) const { return GetPixel(FDC.Get(), X, Y); }
  void Fill(COLORREF Colour) {
    TOwnedBrush brush(CreateSolidBrush(Colour));
    RECT r{0, 0, FWidth, FHeight};
    FillRect(FDC.Get(), &r, brush.Get());
  }
  // All pixels, row by row from the top, as COLORREF values.
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> out(static_cast<size_t>(FWidth) * FHeight);
    BITMAPINFO info = TopDownBitmapInfo(FWidth, FHeight);
    TWindowDC screen(nullptr);
    TOwnedBitmap copy = Copy(screen.Get());
    GetDIBits(screen.Get(), copy.Get(), 0, FHeight, out.data(), &info, DIB_RGB_COLORS);
    // DIB pixels come as 0x00RRGGBB; COLORREF is 0x00BBGGRR.
    for (COLORREF& p : out) p = RGB(GetBValue(p), GetGValue(p), GetRValue(p));
    return out;
  }
  // Copies what a window shows into the bitmap.
  void CopyFromWindow(HWND Window) {
    TWindowDC dc(Window);
    BitBlt(FDC.Get(), 0, 0, FWidth, FHeight, dc.Get(), 0, 0, SRCCOPY);
  }
  // Writes a BMP file of the pixels.
  bool SaveBmp(const std::string& Path) const {
    TPixels pixels;
    pixels.Width = FWidth;
    pixels.Height = FHeight;
    // The image files take 0x00RRGGBB.
    for (COLORREF p : Pixels())
      pixels.Data.push_back(RGB(GetBValue(p), GetGValue(p), GetRValue(p)));
    return ::SaveBmp(pixels, Path);
  }

 private:
  // GetDIBits wants the bitmap not selected; pixels are read through a copy.
  TOwnedBitmap Copy(HDC Screen) const {
    TOwnedBitmap copy(CreateCompatibleBitmap(Screen, FWidth, FHeight));
    TOwnedDC dc(CreateCompatibleDC(Screen));
    TSelectObject select(dc.Get(), copy.Get());
    BitBlt(dc.Get(), 0, 0, FWidth, FHeight, FDC.Get(), 0, 0, SRCCOPY);
    return copy;
  }

  int FWidth, FHeight;
  TOwnedDC FDC;
  TOwnedBitmap FBitmap;
  HGDIOBJ FOld = nullptr;
};

// The cells of a control as its paint lays them out.
inline TCellLayout LayoutOf(const TLCD99& L) {
  TLayoutInput in;
  in.Width = L.Width();
  in.Height = L.Height();
  in.DigitNum = L.DigitNum();
  in.DigitSpacing = L.DigitSpacing();
  in.SegmentSize = L.SegmentSize();
  in.DotSpacing = L.DotSpacing();
  in.GapX = L.GapX();
  in.GapY = L.GapY();
  in.DotDisplay = L.DotDisplay();
  return ComputeCellLayout(in);
}

// A control of the constructor's size painted into a bitmap, every canvas
// operation recorded with the tick of a clock the test drives.
struct TPaintRig {
  void Paint() {
    Recorder.Ops.clear();
    Lcd.PaintInto(Target.DC());
  }
  const TCanvas* Own() const { return &const_cast<TTestLCD&>(Lcd).OwnCanvas(); }
  // Operations drawn anywhere but on the control's own canvas.
  std::vector<TCanvasOp> Drawn(TCanvasOp::TKind Kind) const {
    std::vector<TCanvasOp> out;
    for (const TRecordedOp& r : Recorder.Ops)
      if (r.Op.Kind == Kind && r.Op.Canvas != Own()) out.push_back(r.Op);
    return out;
  }

  TFakeClock Clock;
  TTestLCD Lcd;
  TPixelBitmap Target{92, 34};
  TOpRecorder Recorder{&Clock};
};
