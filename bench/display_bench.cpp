// Paints the clock window's display many times and prints how long a paint
// takes: median and 95th percentile in segment and in dot-matrix mode, and
// the same for a bare paint of that size (fill a bitmap, copy it to the
// window) as the floor.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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

// Times Count paints of Control through the window system's paint message.
TFigures TimePaints(TWinControl& Control, const std::function<void(int)>& Prepare) {
  std::vector<double> times;
  times.reserve(kPaints);
  for (int i = 0; i < kWarmUp + kPaints; ++i) {
    Prepare(i);
    Control.Invalidate();
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    UpdateWindow(Control.Handle());
    QueryPerformanceCounter(&end);
    Application->ProcessMessages();
    if (i >= kWarmUp) times.push_back(Microseconds(start, end));
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[(times.size() * 95) / 100]};
}

std::string TimeText(int Second) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", (Second / 3600) % 24, (Second / 60) % 60,
                Second % 60);
  return text;
}

}  // namespace

int main() {
  TApplication application;
  TForm* form = new TForm(&application);
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, 0, kClientWidth, kClientHeight);

  TLCD99* lcd = new TLCD99(form);
  lcd->SetParent(form);
  lcd->SetAlign(alClient);
  lcd->SetDigitNum(8);
  lcd->SetDigitSpacing(10);
  lcd->SetSegmentSize(15);
  form->Show();
  Application->ProcessMessages();

  // Seconds that change a different number of cells each time, as a clock does.
  const auto tick = [&](int i) { lcd->SetValue(TimeText(43200 + i * 7)); };
  lcd->SetDotDisplay(false);
  const TFigures segments = TimePaints(*lcd, tick);
  lcd->SetDotDisplay(true);
  const TFigures dots = TimePaints(*lcd, tick);
  lcd->SetVisible(false);

  TBarePaint* bare = new TBarePaint(form);
  bare->SetParent(form);
  bare->SetAlign(alClient);
  Application->ProcessMessages();
  const TFigures floor = TimePaints(*bare, [](int) {});

  std::printf(
      "display paint, %d x %d client, 8 cells, DigitSpacing 10, SegmentSize 15, "
      "double-buffered, %d paints each\n",
      lcd->ClientWidth(), lcd->ClientHeight(), kPaints);
  std::printf("%-22s %12s %12s %14s %14s\n", "", "median us", "p95 us", "median/floor",
              "p95/floor");
  const auto row = [&](const char* Name, const TFigures& F) {
    std::printf("%-22s %12.1f %12.1f %14.2f %14.2f\n", Name, F.Median, F.P95,
                F.Median / floor.Median, F.P95 / floor.P95);
  };
  row("segment mode", segments);
  row("dot-matrix mode", dots);
  row("bare paint (floor)", floor);
  TComponent::Free(form);
  return 0;
}
