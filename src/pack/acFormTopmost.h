#pragma once
// The stay-on-top switch of its owner form. Topmost is the window's present
// state; writing it records the requested state and changes the window only
// when the two differ. The recorded state is applied again whenever the
// form's frame is re-made or its window created anew.
#include <functional>
#include <string>

#include <windows.h>

#include "platform/Classes.h"

class TForm;

using TacFormTopmostChangedEvent = std::function<void(TObject* Sender, bool Topmost)>;

class TacFormTopmost : public TComponent {
 public:
  // The switch's own caption button. Only kept as settings: nothing shows it.
  class TCaptionButtonSettings {
   public:
    int BtnOrder() const { return FBtnOrder; }
    void SetBtnOrder(int Value) { FBtnOrder = Value; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }

   private:
    int FBtnOrder = 0;
    std::string FHint;
    bool FVisible = false;
  };
  // Its entry in the window's system menu, likewise only a setting.
  class TSystemMenuSettings {
   public:
    bool ApplyToMenu() const { return FApplyToMenu; }
    void SetApplyToMenu(bool Value) { FApplyToMenu = Value; }

   private:
    bool FApplyToMenu = false;
  };

  // AOwner is the form whose window the switch acts on.
  explicit TacFormTopmost(TComponent* AOwner);
  ~TacFormTopmost() override;

  // Whether the form's window holds WS_EX_TOPMOST; the recorded state while
  // there is no window.
  bool Topmost() const;
  // Records Value; when it differs from the window's state, moves the window
  // into or out of the topmost windows (without moving, sizing or
  // activating it) and raises OnTopmostChanged.
  void SetTopmost(bool Value);

  TCaptionButtonSettings& CaptionButton() { return FCaptionButton; }
  TSystemMenuSettings& SystemMenu() { return FSystemMenu; }

  TacFormTopmostChangedEvent OnTopmostChanged;

 private:
  HWND FormWindow() const;
  void ApplyRecordedState();

  TForm* FForm;
  bool FTopmost = false;
  bool FRecorded = false;
  TCaptionButtonSettings FCaptionButton;
  TSystemMenuSettings FSystemMenu;
};
