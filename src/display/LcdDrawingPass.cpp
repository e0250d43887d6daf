// The drawing pass of TLCD99: the decimal points, then eight frames of one
// segment each in every cell, shown one by one with pauses when animated.
#include <algorithm>
#include <cstdint>

#include "display/Lcd99.h"
#include "display/SegmentShapes.h"
#include "display/SegmentTable.h"
#include "platform/Forms.h"
#include "platform/TickCount.h"

void TLCD99::DrawDigits(int Mode, int Delay, bool OnlyChanged) {
  TLayoutInput input;
  input.Width = Width();
  input.Height = Height();
  input.DigitNum = FDigitNum;
  input.DigitSpacing = FDigitSpacing;
  input.SegmentSize = FSegmentSize;
  input.DotSpacing = FDotSpacing;
  input.GapX = FGapX;
  input.GapY = FGapY;
  input.DotDisplay = FDotDisplay;
  const TCellLayout64 layout = ComputeCellLayout64(input);
  if (!layout.HasCells) return;
  const int n = layout.n;
  const TClipBand band = TClipBand::Around(ClientRect());
  FDrawCanvas->SetBrushStyle(TBrushStyle::bsSolid);

  for (int i = 1; i <= n; ++i) {
    if (OnlyChanged && FPaint.NewDots[i - 1] == FPaint.OldDots[i - 1]) continue;
    DrawPoint(layout, band, i, FPaint.NewDots[i - 1] == '.');
  }

  // What is left of the delay after the time already spent, shared among the
  // seven pauses.
  const std::int64_t spent = static_cast<DWORD>(TickCount() - FPaint.PaintStart);
  const int stepDelay = static_cast<int>(std::max<std::int64_t>(0, (Delay - spent) / 7));
  int overshoot = 0;

  for (int frame = 1; frame <= SegmentCount; ++frame) {
    const DWORD frameStart = TickCount();
    const int segment = FrameSegment(Mode, frame);
    for (int i = 1; i <= n; ++i) {
      if (OnlyChanged && FPaint.NewChars[i - 1] == FPaint.OldChars[i - 1]) continue;
      const TRowChoice choice = ChooseRow(FPaint.NewChars[i - 1]);
      DrawCellSegment(layout, band, i, segment, choice.Row,
                      SegmentLit(choice, segment) ? FOnColor : FOffColor);
    }
    if (Mode != 0 && stepDelay > 0) {
      ShowFrame();
      if (frame < SegmentCount) PauseFrame(frameStart, stepDelay, overshoot);
    }
  }
}

void TLCD99::DrawPoint(const TCellLayout64& Layout, const TClipBand& Band, int Cell, bool Lit) {
  const TColor colour = Lit ? FOnColor : FOffColor;
  FDrawCanvas->SetBrushColor(colour);
  FDrawCanvas->SetPenColor(colour);
  const TCoord ds = Layout.ds, dx = Layout.PointX(Cell), bottom = Layout.CH;
  const TBandCanvas canvas(*FDrawCanvas, Band);
  if (Layout.DotDisplay)
    canvas.Ellipse(dx, bottom - ds, dx + ds, bottom);
  else
    canvas.Rectangle(dx, bottom - ds, dx + ds, bottom);
}

void TLCD99::DrawCellSegment(const TCellLayout64& L, const TClipBand& Band, int Cell, int Segment,
                             int Row, TColor Colour) {
  // Positions come from the layout of the pass; the look of the dots and the
  // outline test follow the properties as they are now.
  const TSegmentContext c{*FDrawCanvas, static_cast<int>(L.S), Segment,     SegmentTable[Row],
                          FDotDisplay,  FSegmentSize,          FDotSpacing, FOnColor,
                          Band};
  DrawSegmentAt(c, L, Cell, Segment, Colour);
}

void TLCD99::ShowFrame() {
  if (!FBuffering) return;
  const RECT client = ClientRect();
  Canvas().CopyRect(client, *FDrawCanvas, client);
}

void TLCD99::PauseFrame(DWORD FrameStart, int StepDelay, int& Overshoot) {
  // Each pause counts from its frame's start, less what the last one ran
  // over, so the frames keep to a grid of one step delay.
  const DWORD wait = static_cast<DWORD>(StepDelay - Overshoot);
  const bool designing = IsDesigning();
  DWORD elapsed;
  for (;;) {
    if (!designing && Application) Application->ProcessMessages();
    elapsed = TickCount() - FrameStart;
    if (elapsed >= wait) break;
    WaitTicks(wait - elapsed, !designing);
  }
  const DWORD over = elapsed - wait;
  Overshoot = over > static_cast<DWORD>(StepDelay) ? StepDelay : static_cast<int>(over);
}
