#pragma once
// Extra buttons on a form's caption, left of the window's own buttons. The
// components of the pack each hold a TCaptionButton; all the buttons of one
// form share one host, which sees the form's messages through a hook, draws
// the buttons after the frame was drawn, hit-tests, presses and releases them
// like the caption's own buttons, shows their hints and their system-menu
// entries. A button is shown only while the window has a caption.
#include <functional>
#include <string>

#include "platform/Forms.h"

class TCaptionButtonHost;

class TCaptionButton : public TObject {
 public:
  TCaptionButton() = default;
  ~TCaptionButton() override;

  // Puts the button on the form's caption (none for a null form).
  void Attach(TForm* Form);
  // Takes it off; FormAlive false when the form is being destroyed and must
  // not be touched any more.
  void Detach(bool FormAlive = true);
  TForm* Form() const { return FForm; }

  // 0 next to the window's own buttons, higher numbers further left.
  int BtnOrder() const { return FBtnOrder; }
  void SetBtnOrder(int Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // An entry in the window's system menu, captioned with the hint, that clicks the button.
  bool ApplyToMenu() const { return FApplyToMenu; }
  void SetApplyToMenu(bool Value) { FApplyToMenu = Value; }

  // Draws the button's face (sign or picture) into its rectangle.
  std::function<void(HDC DC, const RECT& Rect, bool Pressed)> OnDrawGlyph;
  // The button was clicked: pressed and released over it, or chosen from the system menu.
  std::function<void()> OnClick;

  // On the caption now: visible, and the form's window exists with a caption.
  bool Shown() const;
  // The button's rectangle in the form's window coordinates; empty when not shown.
  RECT BoundsRect() const;
  bool Pressed() const { return FPressed; }
  // Draws the button again.
  void Refresh();

 private:
  friend class TCaptionButtonHost;
  TForm* FForm = nullptr;
  TCaptionButtonHost* FHost = nullptr;
  int FBtnOrder = 0;
  std::string FHint;
  bool FVisible = true;
  bool FApplyToMenu = true;
  bool FPressed = false;
};

// The hit-test code the host answers for a point over one of its buttons.
constexpr LRESULT HTCAPTIONBUTTON = HTOBJECT;

// The rectangle of the caption button slot Order in a window's coordinates;
// false when the window has no caption.
bool CaptionButtonSlot(HWND Window, int Order, RECT& Rect);
// Draws a button face as the caption's own buttons have it (raised, or sunk when pressed).
void DrawCaptionButtonFrame(HDC DC, const RECT& Rect, bool Pressed);
