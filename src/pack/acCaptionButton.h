#pragma once
// TacCaptionButton: an extra button on its form's caption showing a sign,
// reporting clicks through OnButtonClick.
#include <string>

#include "pack/CaptionButtons.h"

// The font a caption button draws its sign in. The height is the font's
// character height in pixels when negative; the button fits it to the caption.
struct TacSignFont {
  std::string Name = "Arial";
  int Height = -11;
  TColor Color = clBtnText;
  bool Bold = false;
};

// The system-menu entry of a caption button.
class TacSystemMenu {
 public:
  explicit TacSystemMenu(TCaptionButton& Button) : FButton(Button) {}
  bool ApplyToMenu() const { return FButton.ApplyToMenu(); }
  void SetApplyToMenu(bool Value) { FButton.SetApplyToMenu(Value); }

 private:
  TCaptionButton& FButton;
};

class TacCaptionButton : public TComponent {
 public:
  // The button goes on the owner's caption when the owner is a form.
  explicit TacCaptionButton(TComponent* AOwner);
  ~TacCaptionButton() override;

  int BtnOrder() const { return FButton.BtnOrder(); }
  void SetBtnOrder(int Value) { FButton.SetBtnOrder(Value); }
  const std::string& Sign() const { return FSign; }
  void SetSign(const std::string& Value);
  const TacSignFont& SignFont() const { return FSignFont; }
  void SetSignFont(const TacSignFont& Value);
  const std::string& Hint() const { return FButton.Hint(); }
  void SetHint(const std::string& Value) { FButton.SetHint(Value); }
  bool Visible() const { return FButton.Visible(); }
  void SetVisible(bool Value) { FButton.SetVisible(Value); }
  TacSystemMenu& SystemMenu() { return FSystemMenu; }

  TNotifyEvent OnButtonClick;

  // The button as the caption shows it (for its rectangle and state).
  const TCaptionButton& Button() const { return FButton; }
  // What a click on the button does: OnButtonClick.
  void Click();

 private:
  void DrawSign(HDC DC, const RECT& Rect, bool Pressed) const;

  TCaptionButton FButton;
  TacSystemMenu FSystemMenu{FButton};
  std::string FSign;
  TacSignFont FSignFont;
};
