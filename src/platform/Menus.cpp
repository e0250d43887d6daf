#include "platform/Menus.h"

#include <algorithm>

#include "platform/Handles.h"
#include "platform/ImgList.h"
#include "platform/SysUtils.h"
#include "platform/Window.h"

namespace {
struct TKeyName {
  WORD Key;
  const char* Name;
};
constexpr TKeyName kKeyNames[] = {
    {VK_F1, "F1"},   {VK_F2, "F2"},   {VK_F3, "F3"},      {VK_F4, "F4"},      {VK_F5, "F5"},
    {VK_F6, "F6"},   {VK_F7, "F7"},   {VK_F8, "F8"},      {VK_F9, "F9"},      {VK_F10, "F10"},
    {VK_F11, "F11"}, {VK_F12, "F12"}, {VK_DELETE, "Del"}, {VK_INSERT, "Ins"}, {VK_RETURN, "Enter"},
};

// The hidden window that owns an open popup menu.
class TMenuOwnerWindow : public TWindowTarget {
 public:
  HWND Handle() {
    // Made on first need, and again if the handle is gone; the style has no WS_VISIBLE.
    if (!WindowHandle()) CreateBoundWindow("TPUtilWindow", 0, WS_POPUP, 0, 0, 0, 0, nullptr);
    return WindowHandle();
  }
};

HMENU NewPopupMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) throw EOutOfResources("Error creating menu");
  return menu;
}

TMenuOwnerWindow& MenuOwner() {
  static TMenuOwnerWindow window;
  return window;
}

// Pictures collects the item pictures, drawn on the menu's colour, which
// must outlive the menu.
void AppendItems(HMENU Menu, const TMenuItem& Parent, TImageList* Images,
                 std::vector<TMenuItem*>& Commands, std::vector<TOwnedBitmap>& Pictures) {
  for (TMenuItem* item : Parent.Items()) {
    if (!item->Visible()) continue;
    if (item->IsLine()) {
      AppendMenuA(Menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::string text = item->Caption();
    if (item->ShortCut()) {
      text.push_back('\t');
      text.append(ShortCutToText(item->ShortCut()));
    }
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_STATE | MIIM_ID;
    info.dwTypeData = text.data();
    info.fState = (item->Checked() ? MFS_CHECKED : 0) | (item->Enabled() ? 0 : MFS_DISABLED);
    Commands.push_back(item);
    info.wID = static_cast<UINT>(Commands.size());
    if (!item->Items().empty()) {
      HMENU sub = NewPopupMenu();
      AppendItems(sub, *item, item->SubMenuImages() ? item->SubMenuImages() : Images, Commands,
                  Pictures);
      info.fMask |= MIIM_SUBMENU;
      info.hSubMenu = sub;  // destroyed with its parent menu
    }
    if (Images && item->ImageIndex() >= 0 && Images->Bitmap(item->ImageIndex())) {
      Pictures.push_back(Images->CreateBitmapOn(item->ImageIndex(), GetSysColor(COLOR_MENU)));
      info.fMask |= MIIM_BITMAP;
      info.hbmpItem = Pictures.back().Get();
    }
    InsertMenuItemA(Menu, GetMenuItemCount(Menu), TRUE, &info);
  }
}

TMenuItem* FindShortCut(const TMenuItem& Parent, TShortCut ShortCut) {
  for (TMenuItem* item : Parent.Items()) {
    // A hidden or disabled item is skipped with its whole submenu, so nothing below it is found
    // either.
    if (!item->Visible() || !item->Enabled()) continue;
    if (item->ShortCut() == ShortCut && item->Items().empty()) return item;
    if (TMenuItem* found = FindShortCut(*item, ShortCut)) return found;
  }
  return nullptr;
}
}  // namespace

std::string ShortCutToText(TShortCut ShortCut) {
  std::string text;
  if (ShortCut & scShift) text += "Shift+";
  if (ShortCut & scCtrl) text += "Ctrl+";
  if (ShortCut & scAlt) text += "Alt+";
  // The low byte is the virtual key, the bits above are modifiers: 0x4070 is scCtrl plus VK_F1
  // (0x70) and gives "Ctrl+F1".
  const WORD key = ShortCut & 0xFF;
  for (const TKeyName& name : kKeyNames)
    if (name.Key == key) return text + name.Name;
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    return text + static_cast<char>(key);
  return text + Format("#%u", key);
}

TShortCut ShortCutFromKey(WORD Key) {
  TShortCut shortcut = Key & 0xFF;
  // A negative result has the high bit set, which means the key is down.
  if (GetKeyState(VK_SHIFT) < 0) shortcut |= scShift;
  if (GetKeyState(VK_CONTROL) < 0) shortcut |= scCtrl;
  if (GetKeyState(VK_MENU) < 0) shortcut |= scAlt;
  return shortcut;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Children are detached here, not deleted, so one that outlives this item does not reach into
  // its freed list.
  for (TMenuItem* item : FItems) item->FParent = nullptr;
  if (FParent) {
    auto& siblings = FParent->FItems;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TMenuItem::Add(TMenuItem* Item) {
  Item->FParent = this;
  FItems.push_back(Item);
}

void TMenuItem::Click() {
  // The mark flips first, so OnClick already sees the new state.
  if (FAutoCheck) FChecked = !FChecked;
  if (OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int X, int Y) {
  if (FPopupCall) {
    FPopupCall(X, Y);
    return;
  }
  std::vector<TMenuItem*> commands;
  std::vector<TOwnedBitmap> pictures;  // destroyed after the menu
  TOwnedMenu menu(NewPopupMenu());
  AppendItems(menu.Get(), *FItems, FImages, commands, pictures);
  UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD;
  if (FMenuAnimation & maTopToBottom) flags |= TPM_VERPOSANIMATION;
  if (FMenuAnimation & maBottomToTop) flags |= TPM_VERNEGANIMATION;
  if (FMenuAnimation & maLeftToRight) flags |= TPM_HORPOSANIMATION;
  if (FMenuAnimation & maRightToLeft) flags |= TPM_HORNEGANIMATION;
  if (FMenuAnimation & maNone) flags |= TPM_NOANIMATION;
  HWND owner = MenuOwner().Handle();
  const UINT command = static_cast<UINT>(TrackPopupMenuEx(menu.Get(), flags, X, Y, owner, nullptr));
  PostMessageA(owner, WM_NULL, 0, 0);
  if (command >= 1 && command <= commands.size()) commands[command - 1]->Click();
}

bool TPopupMenu::IsShortCut(TShortCut ShortCut) {
  TMenuItem* item = FindShortCut(*FItems, ShortCut);
  if (!item) return false;
  item->Click();
  return true;
}
