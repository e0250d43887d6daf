#pragma once
// TLCD99: a control that shows a short text of digits, upper-case letters,
// blanks, dashes and colons as a row of seven-segment cells, with decimal
// points in the gaps between cells, solid or dot-matrix segments, double
// buffering and an animation of value changes.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/BandCanvas.h"
#include "display/CellLayout.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"

enum TLCDAnimation : std::uint8_t { anNone, anSpiral, anUp, anDown, anLeft, anRight, anRandom };
enum TLCDAbout : std::uint8_t { abNone, abAbout };

using TLCDChangeProc =
    std::function<void(TObject* Sender, std::string OldValue, std::string NewValue)>;

// The text of the about message.
inline constexpr char AboutText[] = "";

// What one running paint works on: its start ticks and the cells of the two
// texts its passes compare. Each string holds at least DigitNum entries when
// a pass starts.
struct TLCDPaintState {
  DWORD PaintStart = 0;
  DWORD DurationStart = 0;
  std::string NewChars, NewDots;
  std::string OldChars, OldDots;
};

// Besides its own properties the display publishes the base's Align, Color,
// Enabled, PopupMenu, ShowHint, ParentShowHint (true), Visible, DragCursor
// (crDrag), DragMode (dmManual) and its click, mouse and drag events, with
// the base's defaults.
class TLCD99 : public TCustomControl {
 public:
  explicit TLCD99(TComponent* AOwner);

  TLCDAbout About() const { return FAbout; }
  void SetAbout(TLCDAbout Value);
  TLCDAnimation Animation() const { return FAnimation; }
  void SetAnimation(TLCDAnimation Value);
  int AnimationDelay() const { return FAnimationDelay; }
  void SetAnimationDelay(int Value);
  int DigitNum() const { return FDigitNum; }
  void SetDigitNum(int Value);
  int DigitSpacing() const { return FDigitSpacing; }
  void SetDigitSpacing(int Value);
  bool DotDisplay() const { return FDotDisplay; }
  void SetDotDisplay(bool Value);
  int DotSpacing() const { return FDotSpacing; }
  void SetDotSpacing(int Value);
  bool DoubleBuffer() const { return FDoubleBuffer; }
  void SetDoubleBuffer(bool Value);
  int GapX() const { return FGapX; }
  void SetGapX(int Value);
  int GapY() const { return FGapY; }
  void SetGapY(int Value);
  bool IsPainting() const { return FIsPainting; }
  TColor OffColor() const { return FOffColor; }
  void SetOffColor(TColor Value);
  TColor OnColor() const { return FOnColor; }
  void SetOnColor(TColor Value);
  DWORD PaintDuration() const { return FPaintDuration; }
  bool Preview() const { return FPreview; }
  void SetPreview(bool Value);
  int SegmentSize() const { return FSegmentSize; }
  void SetSegmentSize(int Value);
  const std::string& Value() const { return FValue; }
  // Filters the text (letters to upper case; a text with any character
  // outside digits, letters, blank, "-", "." and ":" becomes empty; one final
  // point dropped), stores it, raises OnChange and marks the change for
  // animation, then requests a repaint.
  void SetValue(const std::string& NewValue);

  TLCDChangeProc OnChange;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WMEraseBkgnd(TMessage& Message) override;
  void Paint() override;

  // The paint's private state, for controls built on this one.
  const std::string& ShownValue() const { return FShownValue; }
  bool ValueChanged() const { return FValueChanged; }
  bool BufferAllocated() const { return FBufferBitmap != nullptr; }

 private:
  void DrawDigits(int Mode, int Delay, bool OnlyChanged);
  void DrawPoint(const TCellLayout64& Layout, const TClipBand& Band, int Cell, bool Lit);
  void DrawCellSegment(const TCellLayout64& Layout, const TClipBand& Band, int Cell, int Segment,
                       int Row, TColor Colour);
  void ShowFrame();
  void PauseFrame(DWORD FrameStart, int StepDelay, int& Overshoot);
  void PreparePass(const std::string& NewText, const std::string& OldText);

  TLCDAbout FAbout = abNone;
  TLCDAnimation FAnimation = anNone;
  int FAnimationDelay = 0;
  std::unique_ptr<TBitmap> FBufferBitmap;
  int FDigitNum = 4;
  int FDigitSpacing = 5;
  bool FBuffering = false;
  bool FDotDisplay = false;
  int FDotSpacing = 2;
  bool FDoubleBuffer = true;
  int FGapX = 2;
  int FGapY = 2;
  bool FValueChanged = false;
  bool FIsPainting = false;
  TColor FOffColor = clBlack;
  std::string FShownValue;
  TColor FOnColor = clLime;
  DWORD FPaintDuration = 0;
  bool FPreview = false;
  int FSegmentSize = 2;
  std::string FValue;
  TCanvas* FDrawCanvas = nullptr;
  TLCDPaintState FPaint;
};
