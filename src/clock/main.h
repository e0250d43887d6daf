#pragma once
// The clock window: the main form with the display, the popup menu of every
// command, the timers, the placement store and the component pack.
#include <functional>
#include <string>
#include <utility>

#include "platform/Forms.h"

class TLCD99;
class TWinPlace;
class TTimer;
class TImageList;
class TColorDialog;
class TXPManifest;
class TacQuickAboutBox;
class TacCaptionButton;
class TacTrayIcon;
class TacFormTopmost;
class TacOnlyOne;

class TfrmMainTimer : public TForm {
 public:
  explicit TfrmMainTimer(TComponent* AOwner);

  // The components of the description, in its order.
  TLCD99* LCD991 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* StayonTop1 = nullptr;
  TMenuItem* Transparent1 = nullptr;
  TMenuItem* ShowBorder1 = nullptr;
  TMenuItem* N24HourFormat1 = nullptr;
  TMenuItem* Showseconds1 = nullptr;
  TMenuItem* Runonreboot1 = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* TranslucentDigits1 = nullptr;
  TMenuItem* UseTranslucentDigits1 = nullptr;
  TMenuItem* Increaseopacity1 = nullptr;  // "Less Translucent"
  TMenuItem* LessTranslucent1 = nullptr;  // "More Translucent"
  TMenuItem* Colors = nullptr;
  TMenuItem* DigitColors1 = nullptr;
  TMenuItem* BackgroundColor1 = nullptr;
  TMenuItem* Increasedigitsize1 = nullptr;
  TMenuItem* Decreasedigitsize1 = nullptr;
  TMenuItem* N5 = nullptr;
  TMenuItem* About1 = nullptr;
  TMenuItem* Signupfornewsandupdates1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TTimer* Timer1 = nullptr;
  TColorDialog* ColorDialog1 = nullptr;
  TImageList* ImageList1 = nullptr;
  TWinPlace* WinPlace1 = nullptr;
  TXPManifest* XPManifest1 = nullptr;
  TacQuickAboutBox* acQuickAboutBox1 = nullptr;
  TacCaptionButton* acCaptionButton1 = nullptr;
  TacTrayIcon* acTrayIcon1 = nullptr;
  TacFormTopmost* acFormTopmost1 = nullptr;
  TImageList* ImageList2 = nullptr;
  TTimer* Timer2 = nullptr;
  TacOnlyOne* acOnlyOne1 = nullptr;

  // Life of the form (main.cpp).
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormDestroy(TObject* Sender);
  void Exit1Click(TObject* Sender);
  // Whether the system has layered windows (see-through and translucency).
  bool SupportsLayeredWindows();

  // Clock tick and digit size (TickAndDigitSize.cpp).
  void Timer1Timer(TObject* Sender);
  void FormResize(TObject* Sender);
  void Increasedigitsize1Click(TObject* Sender);
  void Decreasedigitsize1Click(TObject* Sender);
  void N24HourFormat1Click(TObject* Sender);
  void Showseconds1Click(TObject* Sender);

  // Settings and start with Windows (SettingsStore.cpp).
  void SaveSettings();
  void LoadSettings();
  void writeAutostart(bool Enable);
  void Runonreboot1Click(TObject* Sender);
  // Runs just before each registry write of the settings save (the probe
  // "FirstTime" included, inside its guard) and of the start-with-Windows
  // value, with the value's name. Empty in the program; a test records the
  // order of the writes through it, or throws to stand for a registry that
  // refuses one.
  using TSettingsWriteObserver = std::function<void(const std::string& Name)>;
  void SetSettingsWriteObserver(TSettingsWriteObserver Observer) {
    FSettingsWriteObserver = std::move(Observer);
  }

  // The two colours as the settings and the colour commands left them.
  TColor ColorDigit() const { return FColorDigit; }
  TColor ColorBack() const { return FColorBack; }

  // Colour, about and web commands; the "*" caption button (ColourAboutWebCommands.cpp).
  void DigitColors1Click(TObject* Sender);
  void BackgroundColor1Click(TObject* Sender);
  void About1Click(TObject* Sender);
  void Signupfornewsandupdates1Click(TObject* Sender);
  void acCaptionButton1ButtonClick(TObject* Sender);

  // Border and window moving (BorderAndMoving.cpp).
  void DoTheBorder(bool Show);
  void ShowBorder1Click(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void LCD991MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // The see-through background, switched on the colour key (ColourKey.cpp).
  void Transparent1Click(TObject* Sender);

  // Translucency and stay on top (TranslucencyAndTopmost.cpp).
  void StayonTop1Click(TObject* Sender);
  void UseTranslucentDigits1Click(TObject* Sender);
  void Increaseopacity1Click(TObject* Sender);
  void LessTranslucent1Click(TObject* Sender);
  void acFormTopmost1TopmostChanged(TObject* Sender, bool Topmost);

 protected:
  std::string FormClassName() const override { return "TfrmMainTimer"; }
  void WndProc(TMessage& Message) override;

 private:
  void ReadFormDescription();
  // The notification-area icon's settings and its tool tip (TrayIcon.cpp).
  void ReadTrayIconDescription();
  void ShowTimeInTrayHint();
  // FColorBack into the form's colour and colour key and the display's two
  // background colours (ColourKey.cpp).
  void ApplyBackgroundColour();
  void WMNCHitTest(TMessage& Message);
  void BeforeSettingsWrite(const char* Name);

  TColor FColorDigit = 0;
  TColor FColorBack = 0;
  TSettingsWriteObserver FSettingsWriteObserver;
};

extern TfrmMainTimer* frmMainTimer;

// The tick's time text, HH:MM:SS; in 12-hour time 13 to 23 become 01 to 11.
std::string ClockTimeText(unsigned short Hour, unsigned short Minute, unsigned short Second,
                          bool Hour24);
// The segment size that the window's client width asks for; Current from 500 pixels up.
int SegmentSizeForClientWidth(int ClientWidth, int Current);
