#pragma once
// TacTrayIcon: the form's icon in the notification area. Its own caption
// button sends the form there: the icon is added (with its balloon), the
// application's window and the form are hidden. A click or double click on
// the icon brings them back; a right click opens the popup menu. The icon
// animates over an image list, carries a tool tip, comes back when the task
// bar is re-created, and is removed when the component goes.
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <utility>

#include "pack/CaptionButtons.h"
#include "platform/Handles.h"
#include "platform/LateImports.h"
#include "platform/Window.h"

class TImageList;
class TPopupMenu;
class TacTrayIcon;

enum TacTrayIconOption : unsigned {
  oOneClickRestore = 1,
  oDblClickRestore = 2,
  oShowAtDesignTime = 4,  // only for a form designer
};
using TacTrayIconOptions = unsigned;

enum TacBalloonIcon { iiNone, iiInfo, iiWarning, iiError };

// The balloon shown each time the icon is added to the notification area.
struct TacInfoBalloon {
  bool Enabled = false;
  TacBalloonIcon Icon = iiNone;
  std::string Title;
  std::string Text;
  unsigned Timeout = 10000;  // ms
};

// The tray icon's own caption button, "send to the notification area".
class TacTrayCaptionButton {
 public:
  explicit TacTrayCaptionButton(TCaptionButton& Button) : FButton(Button) {}
  int BtnOrder() const { return FButton.BtnOrder(); }
  void SetBtnOrder(int Value) { FButton.SetBtnOrder(Value); }
  const std::string& Hint() const { return FButton.Hint(); }
  void SetHint(const std::string& Value) { FButton.SetHint(Value); }
  bool Visible() const { return FButton.Visible(); }
  void SetVisible(bool Value) { FButton.SetVisible(Value); }

 private:
  TCaptionButton& FButton;
};

class TacTraySystemMenu {
 public:
  explicit TacTraySystemMenu(TCaptionButton& Button) : FButton(Button) {}
  bool ApplyToMenu() const { return FButton.ApplyToMenu(); }
  void SetApplyToMenu(bool Value) { FButton.SetApplyToMenu(Value); }

 private:
  TCaptionButton& FButton;
};

// The hidden window that receives the notification area's callbacks, the
// animation timer and the task bar's "TaskbarCreated" broadcast.
class TTrayNotifyWindow : public TWindowTarget {
 public:
  explicit TTrayNotifyWindow(TacTrayIcon& Icon) : FIcon(Icon) {}
  HWND Handle();

 protected:
  LRESULT WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  TacTrayIcon& FIcon;
};

class TacTrayIcon : public TComponent {
 public:
  // The caption button goes on the owner's caption when the owner is a form.
  explicit TacTrayIcon(TComponent* AOwner);
  ~TacTrayIcon() override;

  bool Animate() const { return FAnimate; }
  void SetAnimate(bool Value);
  unsigned AnimateInterval() const { return FAnimateInterval; }
  void SetAnimateInterval(unsigned Value);
  TImageList* ImageList() const { return FImageList; }
  void SetImageList(TImageList* Value);
  // The picture of ImageList shown now; the animation moves it on.
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  // The icon shown when there is no image list; the program's icon when none.
  void SetIcon(TOwnedIcon Value);

  // The icon's tool tip; the notification area gets it only when it changed.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  TacTrayIconOptions Options() const { return FOptions; }
  void SetOptions(TacTrayIconOptions Value) { FOptions = Value; }
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value) { FPopupMenu = Value; }
  TacInfoBalloon& Win2kInfoBalloon() { return FBalloon; }
  // A tagged help text of the icon; nothing here shows it.
  const std::string& WhatsThisHint() const { return FWhatsThisHint; }
  void SetWhatsThisHint(const std::string& Value) { FWhatsThisHint = Value; }
  TacTrayCaptionButton& CaptionButton() { return FCaptionButtonProps; }
  TacTraySystemMenu& SystemMenu() { return FSystemMenu; }
  const TCaptionButton& Button() const { return FButton; }

  // Sends the form to the notification area (the caption button's click).
  void MinimizeToTray();
  // Brings the form back from the notification area.
  void Restore();
  // The form is hidden in the notification area.
  bool Minimized() const { return FMinimized; }
  // The icon is in the notification area.
  bool IconShown() const { return FIconShown; }
  // The window the notification area talks to (made when first needed).
  HWND NotifyWindow() { return FWindow.Handle(); }
  // The identifier of the icon, and the callback message it sends.
  static constexpr UINT kIconId = 1;
  static constexpr UINT kCallbackMessage = WM_APP + 1;
  static UINT TaskbarCreatedMessage();

  // The call that talks to the notification area: Shell_NotifyIconA, bound at
  // first use, unless replaced (a test watches what is sent).
  using TShellNotify = std::function<BOOL(DWORD Message, NOTIFYICONDATAA& Data)>;
  void SetShellNotify(TShellNotify Notify) { FShellNotify = std::move(Notify); }

 private:
  friend class TTrayNotifyWindow;
  LRESULT NotifyWindowMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
  void IconMessage(UINT MouseMessage);
  void AddIcon();
  void DeleteIcon();
  void NextFrame();
  void UpdateFrameIcon();
  HICON CurrentIcon() const;
  NOTIFYICONDATAA IconData();
  void UpdateTimer();
  void PopupAtCursor();
  void BringFormToFront();

  TForm* FForm;
  TTrayNotifyWindow FWindow{*this};
  TCaptionButton FButton;
  TacTrayCaptionButton FCaptionButtonProps{FButton};
  TacTraySystemMenu FSystemMenu{FButton};
  bool FAnimate = false;
  unsigned FAnimateInterval = 500;
  TImageList* FImageList = nullptr;
  int FImageIndex = 0;
  TOwnedIcon FIcon;       // the icon given with SetIcon
  TOwnedIcon FFrameIcon;  // the picture of ImageList shown now
  std::string FHint;
  TacTrayIconOptions FOptions = oDblClickRestore;
  TPopupMenu* FPopupMenu = nullptr;
  TacInfoBalloon FBalloon;
  std::string FWhatsThisHint;
  bool FIconShown = false;
  bool FMinimized = false;
  bool FApplicationWasVisible = false;
  bool FTimerRunning = false;
  TShellNotify FShellNotify = [](DWORD Message, NOTIFYICONDATAA& Data) {
    return LateShellNotifyIconA(Message, &Data);
  };
};
