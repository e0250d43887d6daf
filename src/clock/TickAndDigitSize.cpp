// The clock tick, the segment size that follows the window's width, and the
// commands for the digit size and the time format.
#include "clock/main.h"
#include "display/Lcd99.h"
#include "platform/SysUtils.h"

std::string ClockTimeText(unsigned short Hour, unsigned short Minute, unsigned short Second,
                          bool Hour24) {
  // 12-hour time maps 13..23 to 01..11; midnight stays 00 and nothing marks the afternoon.
  if (!Hour24 && Hour > 12) Hour -= 12;
  return Format("%.2d", Hour) + ":" + Format("%.2d", Minute) + ":" + Format("%.2d", Second);
}

int SegmentSizeForClientWidth(int ClientWidth, int Current) {
  if (ClientWidth < 100) return 2;
  if (ClientWidth < 200) return 4;
  if (ClientWidth < 300) return 6;
  if (ClientWidth < 500) return 8;
  return Current;
}

void TfrmMainTimer::Timer1Timer(TObject*) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  LCD991->SetDigitNum(Showseconds1->Checked() ? 8 : 5);
  // The text always carries the seconds; with five cells the display shows HH:MM.
  LCD991->SetValue(ClockTimeText(now.wHour, now.wMinute, now.wSecond, N24HourFormat1->Checked()));
  ShowTimeInTrayHint();
}

void TfrmMainTimer::FormResize(TObject*) {
  // A minimised window's client area is empty; the digits keep the size they
  // have for the window's real one, which comes back when it is restored.
  if (HandleAllocated() && IsIconic(Handle())) return;
  LCD991->SetSegmentSize(SegmentSizeForClientWidth(ClientWidth(), LCD991->SegmentSize()));
}

void TfrmMainTimer::Increasedigitsize1Click(TObject*) {
  // No upper limit; a size stored by hand at the top of the range wraps as
  // 32-bit arithmetic does instead of overflowing.
  LCD991->SetSegmentSize(static_cast<int>(static_cast<unsigned>(LCD991->SegmentSize()) + 2u));
}

void TfrmMainTimer::Decreasedigitsize1Click(TObject*) {
  if (LCD991->SegmentSize() > 5) LCD991->SetSegmentSize(LCD991->SegmentSize() - 2);
}

void TfrmMainTimer::N24HourFormat1Click(TObject*) {
  N24HourFormat1->SetChecked(!N24HourFormat1->Checked());
}

void TfrmMainTimer::Showseconds1Click(TObject*) {
  Showseconds1->SetChecked(!Showseconds1->Checked());
}
