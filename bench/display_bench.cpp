// Paints the clock window's display many times and prints how long a paint
// takes: median and 95th percentile in segment and in dot-matrix mode, and
// the same for a bare paint of that size (fill a bitmap, copy it to the
// window) as the floor. With segment sizes as arguments it prints instead
// the time of a few paints at each of those sizes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include "display/Lcd99.h"
#include "platform/Forms.h"

namespace {

constexpr int kClientWidth = 582;
constexpr int kClientHeight = 296;
constexpr int kWarmUp = 50;
constexpr int kPaints = 2000;

// What a paint costs at the least: a bitmap of the client area filled with
// the background and copied to the window, as the display's own paint does.
class TBarePaint : public TCustomControl {
 public:
  explicit TBarePaint(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() | csOpaque);
  }

 protected:
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    Params.WinClassName = "TBarePaint";
  }
  void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }
  void Paint() override {
    const RECT client = ClientRect();
    TBitmap bitmap;
    bitmap.SetWidth(client.right);
    bitmap.SetHeight(client.bottom);
    bitmap.Canvas().SetBrushColor(clBlack);
    bitmap.Canvas().SetBrushStyle(TBrushStyle::bsSolid);
    bitmap.Canvas().FillRect(client);
    Canvas().CopyRect(client, bitmap.Canvas(), client);
  }
};

double Microseconds(LARGE_INTEGER From, LARGE_INTEGER To) {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  return 1e6 * static_cast<double>(To.QuadPart - From.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

struct TFigures {
  double Median;
  double P95;
};

TFigures Summary(std::vector<double> Times) {
  std::sort(Times.begin(), Times.end());
  return {Times[Times.size() / 2], Times[(Times.size() * 95) / 100]};
}

// One paint of Control through the window system's paint message, in microseconds.
double TimePaint(TWinControl& Control) {
  Control.Invalidate();
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  UpdateWindow(Control.Handle());
  QueryPerformanceCounter(&end);
  return Microseconds(start, end);
}

std::string TimeText(int Second) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", (Second / 3600) % 24, (Second / 60) % 60,
                Second % 60);
  return text;
}

// A borderless window of the clock's client size, at the given height on the screen.
TForm* MakeForm(TComponent* Owner, int Top) {
  TForm* form = new TForm(Owner);
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, Top, kClientWidth, kClientHeight);
  return form;
}

TLCD99* MakeDisplay(TForm* Form, bool Dots) {
  TLCD99* lcd = new TLCD99(Form);
  lcd->SetParent(Form);
  lcd->SetAlign(alClient);
  lcd->SetDigitNum(8);
  lcd->SetDigitSpacing(10);
  lcd->SetSegmentSize(15);
  lcd->SetDotDisplay(Dots);
  return lcd;
}

// A few paints at each size in both modes: the slowest and the median.
void TimeSizes(TLCD99& Segments, TLCD99& Dots, const std::vector<int>& Sizes) {
  constexpr int kSizePaints = 5;
  std::printf("%-14s %16s %16s %16s %16s\n", "SegmentSize", "segment med us", "segment max us",
              "dot med us", "dot max us");
  for (const int size : Sizes) {
    std::vector<double> segmentTimes, dotTimes;
    for (int i = 0; i < kSizePaints; ++i) {
      const std::string text = TimeText(43200 + i * 7);
      for (TLCD99* lcd : {&Segments, &Dots}) {
        lcd->SetSegmentSize(size);
        lcd->SetValue(text);
      }
      segmentTimes.push_back(TimePaint(Segments));
      dotTimes.push_back(TimePaint(Dots));
      Application->ProcessMessages();
    }
    const auto [segmentMedian, segmentMax] = std::pair{
        Summary(segmentTimes).Median, *std::max_element(segmentTimes.begin(), segmentTimes.end())};
    const auto [dotMedian, dotMax] =
        std::pair{Summary(dotTimes).Median, *std::max_element(dotTimes.begin(), dotTimes.end())};
    std::printf("%-14d %16.1f %16.1f %16.1f %16.1f\n", size, segmentMedian, segmentMax, dotMedian,
                dotMax);
  }
}

}  // namespace

int main(int argc, char** argv) {
  TApplication application;
  TForm* segmentForm = MakeForm(&application, 0);
  TForm* dotForm = MakeForm(&application, kClientHeight + 10);
  TForm* bareForm = MakeForm(&application, 2 * (kClientHeight + 10));
  TLCD99* segments = MakeDisplay(segmentForm, false);
  TLCD99* dots = MakeDisplay(dotForm, true);
  TBarePaint* bare = new TBarePaint(bareForm);
  bare->SetParent(bareForm);
  bare->SetAlign(alClient);
  for (TForm* form : {segmentForm, dotForm, bareForm}) form->Show();
  Application->ProcessMessages();
  if (argc > 1) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
      sizes.push_back(static_cast<int>(std::strtoll(argv[i], nullptr, 10)));
    TimeSizes(*segments, *dots, sizes);
    application.DestroyComponents();
    return 0;
  }

  // The three kinds take turns, so that whatever else the machine does
  // meets them alike. The time moves on by seconds that change a different
  // number of cells each time, as a clock's does.
  std::vector<double> segmentTimes, dotTimes, bareTimes;
  for (int i = 0; i < kWarmUp + kPaints; ++i) {
    const std::string text = TimeText(43200 + i * 7);
    segments->SetValue(text);
    dots->SetValue(text);
    const double s = TimePaint(*segments);
    const double d = TimePaint(*dots);
    const double b = TimePaint(*bare);
    Application->ProcessMessages();
    if (i < kWarmUp) continue;
    segmentTimes.push_back(s);
    dotTimes.push_back(d);
    bareTimes.push_back(b);
  }
  const TFigures segment = Summary(segmentTimes), dot = Summary(dotTimes),
                 floor = Summary(bareTimes);

  std::printf(
      "display paint, %d x %d client, 8 cells, DigitSpacing 10, SegmentSize 15, "
      "double-buffered, %d paints each\n",
      segments->ClientWidth(), segments->ClientHeight(), kPaints);
  std::printf("%-22s %12s %12s %14s %14s\n", "", "median us", "p95 us", "median/floor",
              "p95/floor");
  const auto row = [&](const char* Name, const TFigures& F) {
    std::printf("%-22s %12.1f %12.1f %14.2f %14.2f\n", Name, F.Median, F.P95,
                F.Median / floor.Median, F.P95 / floor.P95);
  };
  row("segment mode", segment);
  row("dot-matrix mode", dot);
  row("bare paint (floor)", floor);
  application.DestroyComponents();
  return 0;
}
