// The paint cycle of TLCD99: the guard against a nested paint, the off-screen
// bitmap, the background, the animation mode and the passes.
#include "display/Lcd99.h"
#include "display/SegmentTable.h"
#include "platform/Random.h"
#include "platform/TickCount.h"

namespace {
void FillLeft(std::string& Text, int Count) {
  if (static_cast<int>(Text.size()) < Count) Text.insert(0, Count - Text.size(), ' ');
}
}  // namespace

void TLCD99::PreparePass(const std::string& NewText, const std::string& OldText) {
  SplitDots(NewText, FPaint.NewChars, FPaint.NewDots);
  SplitDots(OldText, FPaint.OldChars, FPaint.OldDots);
  for (std::string* s : {&FPaint.NewChars, &FPaint.NewDots, &FPaint.OldChars, &FPaint.OldDots})
    FillLeft(*s, FDigitNum);
}

void TLCD99::Paint() {
  if (FIsPainting) return;
  FIsPainting = true;
  // The working strings live for this paint only, whatever happens in it.
  struct TReleaseWorkingState {
    TLCDPaintState& State;
    ~TReleaseWorkingState() { State = TLCDPaintState{}; }
  } release{FPaint};
  FPaint.PaintStart = TickCount();
  FPaint.DurationStart = TickCount();
  try {
    FDrawCanvas = &Canvas();
    FBuffering = FDoubleBuffer;
    if (IsDesigning()) FValueChanged = FPreview;
    const RECT client = ClientRect();
    if (FBuffering) {
      try {
        if (!FBufferBitmap) FBufferBitmap = std::make_unique<TBitmap>();
        FDrawCanvas = &FBufferBitmap->Canvas();
        FBufferBitmap->SetWidth(client.right - client.left);
        FBufferBitmap->SetHeight(client.bottom - client.top);
      } catch (...) {
        // Without a bitmap this paint draws straight onto the control.
        FBufferBitmap.reset();
        FBuffering = false;
        FDrawCanvas = &Canvas();
      }
    }
    FDrawCanvas->SetBrushColor(Color());
    FDrawCanvas->SetBrushStyle(TBrushStyle::bsSolid);
    FDrawCanvas->FillRect(client);

    int mode = 0;
    if (FAnimation == anRandom)
      mode = 1 + Random(5);
    else if (FAnimation >= anSpiral && FAnimation <= anRight)
      mode = FAnimation;

    if (FValue.empty()) {
      PreparePass(std::string(), FShownValue);
      DrawDigits(FValueChanged ? mode : 0, FValueChanged ? FAnimationDelay : 0, false);
    } else {
      PreparePass(FShownValue, std::string());
      DrawDigits(0, 0, false);
      PreparePass(FValue, FShownValue);
      DrawDigits(FValueChanged ? mode : 0, FValueChanged ? FAnimationDelay : 0, true);
    }
    FShownValue = FValue;

    if (FBuffering) {
      Canvas().CopyRect(client, *FDrawCanvas, client);
      FDrawCanvas = nullptr;
      FBufferBitmap.reset();
    }
    FDrawCanvas = nullptr;
    FValueChanged = false;
    FIsPainting = false;
    FPaintDuration = TickCount() - FPaint.DurationStart;
  } catch (...) {
    // A failed paint leaves nothing behind: the next paint starts afresh,
    // and the failure goes on to the platform's paint handling.
    FDrawCanvas = nullptr;
    FBufferBitmap.reset();
    FBuffering = false;
    FIsPainting = false;
    throw;
  }
}
