#include "pack/acCaptionButton.h"

#include <algorithm>

TacCaptionButton::TacCaptionButton(TComponent* AOwner) : TComponent(AOwner) {
  FButton.OnDrawGlyph = [this](HDC DC, const RECT& Rect, bool Pressed) {
    DrawSign(DC, Rect, Pressed);
  };
  FButton.OnClick = [this] { Click(); };
  FButton.Attach(dynamic_cast<TForm*>(AOwner));
}

TacCaptionButton::~TacCaptionButton() {
  // While the owning form is destroyed its window and hooks are gone already.
  const bool formAlive = Owner() && !(Owner()->ComponentState() & csDestroying);
  FButton.Detach(formAlive);
}

void TacCaptionButton::SetSign(const std::string& Value) {
  if (Value == FSign) return;
  FSign = Value;
  FButton.Refresh();
}

void TacCaptionButton::SetSignFont(const TacSignFont& Value) {
  FSignFont = Value;
  FButton.Refresh();
}

void TacCaptionButton::Click() {
  if (OnButtonClick) OnButtonClick(this);
}

// The sign's font is scaled down to the caption's height, and a sign of one
// character is centred on its drawn shape rather than on its text cell, so
// that a "*", which sits high in its cell, lands in the middle of the button.
void TacCaptionButton::DrawSign(HDC DC, const RECT& Rect, bool Pressed) const {
  if (FSign.empty()) return;
  const int room = Rect.bottom - Rect.top;
  const int wanted = FSignFont.Height < 0 ? -FSignFont.Height : FSignFont.Height;
  const int height = std::max(6, std::min(wanted > 0 ? wanted : room, room + 6));
  TOwnedFont font(CreateFontA(-height, 0, 0, 0, FSignFont.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                              FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              ANTIALIASED_QUALITY, DEFAULT_PITCH, FSignFont.Name.c_str()));
  TSelectObject selected(DC, font.Get());
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, ColorToRGB(FSignFont.Color));
  const int shift = Pressed ? 1 : 0;
  GLYPHMETRICS metrics{};
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  TEXTMETRICA text{};
  GetTextMetricsA(DC, &text);
  if (FSign.size() == 1 &&
      GetGlyphOutlineA(DC, static_cast<unsigned char>(FSign[0]), GGO_METRICS, &metrics, 0, nullptr,
                       &identity) != GDI_ERROR &&
      metrics.gmBlackBoxY > 0) {
    const int boxWidth = static_cast<int>(metrics.gmBlackBoxX);
    const int boxHeight = static_cast<int>(metrics.gmBlackBoxY);
    // The glyph's origin is on the base line; its box starts gmptGlyphOrigin above it.
    const int left =
        Rect.left + (Rect.right - Rect.left - boxWidth) / 2 - metrics.gmptGlyphOrigin.x;
    const int boxTop = Rect.top + (room - boxHeight + 1) / 2;
    const int top = boxTop - (text.tmAscent - metrics.gmptGlyphOrigin.y);
    TextOutA(DC, left + shift, top + shift, FSign.c_str(), 1);
    return;
  }
  RECT r = Rect;
  OffsetRect(&r, shift, shift);
  DrawTextA(DC, FSign.c_str(), static_cast<int>(FSign.size()), &r,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
