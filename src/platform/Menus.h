#pragma once
// Popup menus: items with captions, separators, submenus, check marks,
// AutoCheck, shortcuts shown beside the caption, pictures from an image list.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Classes.h"
#include "platform/Types.h"

class TImageList;
class TWinControl;

// A shortcut code: the virtual key plus scShift, scCtrl and scAlt.
using TShortCut = unsigned short;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
// "Ctrl+F1" and the like, as the menu shows it.
std::string ShortCutToText(TShortCut ShortCut);
// The shortcut of a key press, with the modifier keys held now.
TShortCut ShortCutFromKey(WORD Key);

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value) { FCaption = Value; }
  bool IsLine() const { return FCaption == "-"; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value) { FChecked = Value; }
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value) { FAutoCheck = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value) { FShortCut = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value) { FImageIndex = Value; }
  // The pictures of this item's submenu; the menu's own when not set.
  TImageList* SubMenuImages() const { return FSubMenuImages; }
  void SetSubMenuImages(TImageList* Value) { FSubMenuImages = Value; }

  TNotifyEvent OnClick;

  // Submenu items, in menu order.
  void Add(TMenuItem* Item);
  const std::vector<TMenuItem*>& Items() const { return FItems; }
  TMenuItem* Parent() const { return FParent; }

  // What choosing the item does: an AutoCheck item flips its check mark, then OnClick runs.
  void Click();

 private:
  std::string FCaption;
  bool FChecked = false;
  bool FAutoCheck = false;
  bool FVisible = true;
  bool FEnabled = true;
  TShortCut FShortCut = 0;
  int FImageIndex = -1;
  TImageList* FSubMenuImages = nullptr;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
};

enum TMenuAnimation : unsigned {
  maLeftToRight = 1,
  maRightToLeft = 2,
  maTopToBottom = 4,
  maBottomToTop = 8,
  maNone = 16
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  // The root item whose Items are the menu's entries.
  TMenuItem* Items() { return FItems; }
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value) { FImages = Value; }
  unsigned MenuAnimation() const { return FMenuAnimation; }
  void SetMenuAnimation(unsigned Value) { FMenuAnimation = Value; }
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }

  // Opens the menu with its top-left corner at the screen point and runs the
  // chosen item's Click once the menu has closed.
  void Popup(int X, int Y);
  // What Popup does in place of opening the menu; empty, the menu opens (a
  // test records where it would have opened).
  using TPopupCall = std::function<void(int X, int Y)>;
  void SetPopupCall(TPopupCall Call) { FPopupCall = std::move(Call); }
  // Runs the item with this shortcut, if any (visible and enabled); true if one ran.
  bool IsShortCut(TShortCut ShortCut);

 private:
  TMenuItem* FItems;
  TImageList* FImages = nullptr;
  unsigned FMenuAnimation = 0;
  TComponent* FPopupComponent = nullptr;
  TPopupCall FPopupCall;
};
