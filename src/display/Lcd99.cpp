#include "display/Lcd99.h"

#include "platform/Dialogs.h"

namespace {
// Stores a changed value; true when it changed.
template <typename T>
bool Store(T& Field, const T& Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

bool Allowed(char C) {
  return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || C == '-' || C == ' ' || C == '.' ||
         C == ':';
}
}  // namespace

TLCD99::TLCD99(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(ControlStyle() | csOpaque | csCaptureMouse);
  SetColor(clBlack);
  // The fields start at their declared defaults in the class; no setter runs
  // for them, so nothing asks for a repaint.
  SetWidth(92);
  SetHeight(34);
}

void TLCD99::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.WinClassName = "TLCD99";
}

void TLCD99::WMEraseBkgnd(TMessage& Message) {
  // Every paint covers the whole client area itself.
  Message.Result = 1;
}

void TLCD99::SetAnimation(TLCDAnimation Value) { Store(FAnimation, Value); }
void TLCD99::SetAnimationDelay(int Value) { Store(FAnimationDelay, Value); }

void TLCD99::SetDigitNum(int Value) {
  if (Store(FDigitNum, Value)) Invalidate();
}
void TLCD99::SetDigitSpacing(int Value) {
  if (Store(FDigitSpacing, Value)) Invalidate();
}
void TLCD99::SetDotDisplay(bool Value) {
  if (Store(FDotDisplay, Value)) Invalidate();
}
void TLCD99::SetDotSpacing(int Value) {
  if (Store(FDotSpacing, Value)) Invalidate();
}
void TLCD99::SetDoubleBuffer(bool Value) {
  if (Store(FDoubleBuffer, Value)) Invalidate();
}
void TLCD99::SetGapX(int Value) {
  if (Store(FGapX, Value)) Invalidate();
}
void TLCD99::SetGapY(int Value) {
  if (Store(FGapY, Value)) Invalidate();
}
void TLCD99::SetOffColor(TColor Value) {
  if (Store(FOffColor, Value)) Invalidate();
}
void TLCD99::SetOnColor(TColor Value) {
  if (Store(FOnColor, Value)) Invalidate();
}
void TLCD99::SetSegmentSize(int Value) {
  if (Store(FSegmentSize, Value)) Invalidate();
}
void TLCD99::SetPreview(bool Value) {
  if (Store(FPreview, Value)) Invalidate();
}

void TLCD99::SetValue(const std::string& NewValue) {
  // The unfiltered text is compared: "ab" while "AB" is held still counts as
  // a change, so it is shown (and animated) again.
  if (NewValue == FValue) return;
  std::string text = NewValue;
  bool valid = true;
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!Allowed(c)) valid = false;
  }
  if (!valid) text.clear();
  if (!text.empty() && text.back() == '.') text.pop_back();
  std::string oldValue = std::move(FValue);
  FValue = std::move(text);
  if (OnChange) OnChange(this, std::move(oldValue), FValue);
  FValueChanged = true;
  Invalidate();
}

void TLCD99::SetAbout(TLCDAbout Value) {
  // The field always holds abNone: choosing abAbout only shows the message.
  if (Value == FAbout) return;
  ShowInformation(AboutText);
  Invalidate();
}
