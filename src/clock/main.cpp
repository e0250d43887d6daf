/*
 * Builds the clock window from a description written as code and carries it from start-up to
 * shutdown. The constructor creates the components, wires their events to methods of the form, and
 * links the menus and picture lists last, once both sides of each link exist. FormCreate then
 * points the placement store at the registry, loads the settings, and only afterwards starts the
 * two timers. Each show applies the marks of the stay-on-top and see-through items again. On the
 * way out, FormCloseQuery restores the border before FormDestroy stores the settings, the
 * autostart choice and the placement.
 */
#include "clock/main.h"

#include "clock/Pictures.h"
#include "display/Lcd99.h"
#include "placement/WinPlace.h"
#include "platform/ColorDialog.h"
#include "platform/ExtCtrls.h"
#include "platform/ImgList.h"
#include "platform/Registry.h"
#include "platform/XPMan.h"
#include "pack/acCaptionButton.h"
#include "pack/acTrayIcon.h"
#include "pack/acFormTopmost.h"
#include "pack/acOnlyOne.h"
#include "pack/acQuickAboutBox.h"

// Null until WinMain hands it to CreateForm. It does not own the form, which the application
// destroys with its other components.
TfrmMainTimer* frmMainTimer = nullptr;

namespace {
// Where every setting and the window placement live, below HKEY_CURRENT_USER.
constexpr const char* kSettingsKey = "Software\\Morvenix Corporation\\Vantora";

using TClickHandler = void (TfrmMainTimer::*)(TObject* Sender);

// One line of the popup menu as the description gives it. Parent is the index
// of the submenu's entry in the table, or -1 for the menu's top level.
struct TMenuEntry {
  // The form's field that receives the created item, so that one loop can fill the fields of the
  // whole menu.
  TMenuItem* TfrmMainTimer::*Item;
  const char* Name;
  // A parent must stand above its children in the table, because its field is still null until its
  // own row has been read. The numbers are plain row positions: TranslucentDigits1 is row 7 and
  // Colors row 11, counted from 0, so a row inserted above them means raising these values too.
  int Parent;
  const char* Caption;
  // True for items that flip their own mark when clicked. StayonTop1Click and
  // UseTranslucentDigits1Click depend on it: they read Checked() and do not change it.
  bool AutoCheck;
  // The mark before FormCreate loads the settings.
  bool Checked;
  TShortCut ShortCut;
  // Index into ImageList1, or -1 for no picture.
  int ImageIndex;
  // Null for separators and submenu headings, which then get no OnClick at all.
  TClickHandler Click;
};

// A shortcut is the virtual key code plus 16384 (hex 4000) for Ctrl: F1 is 112, giving 16496, and
// F4 is 115, giving 16499.
constexpr TShortCut kCtrlF1 = 16496, kCtrlF2 = 16497, kCtrlF3 = 16498, kCtrlF4 = 16499;

using T = TfrmMainTimer;
// clang-format off
const TMenuEntry kMenu[] = {
  {&T::StayonTop1,               "StayonTop1",               -1, "Stay on Top",                  true,  true,  0,       -1,           &T::StayonTop1Click},
  {&T::Transparent1,             "Transparent1",             -1, "Transparent Background",       true,  false, 0,       -1,           &T::Transparent1Click},
  {&T::ShowBorder1,              "ShowBorder1",              -1, "Show Border",                  true,  true,  0,       -1,           &T::ShowBorder1Click},
  {&T::N24HourFormat1,           "N24HourFormat1",           -1, "24 Hour Format",               false, false, 0,       -1,           &T::N24HourFormat1Click},
  {&T::Showseconds1,             "Showseconds1",             -1, "Show seconds",                 false, false, 0,       -1,           &T::Showseconds1Click},
  {&T::Runonreboot1,             "Runonreboot1",             -1, "Run on reboot?",               false, false, 0,       -1,           &T::Runonreboot1Click},
  {&T::N3,                       "N3",                       -1, "-",                            false, false, 0,       -1,           nullptr},
  {&T::TranslucentDigits1,       "TranslucentDigits1",       -1, "Translucent Digits",           false, false, 0,       -1,           nullptr},
  {&T::UseTranslucentDigits1,    "UseTranslucentDigits1",     7, "Use Translucent Digits",       true,  false, 0,       -1,           &T::UseTranslucentDigits1Click},
  {&T::Increaseopacity1,         "Increaseopacity1",          7, "Less Translucent",             false, false, kCtrlF3, -1,           &T::Increaseopacity1Click},
  {&T::LessTranslucent1,         "LessTranslucent1",          7, "More Translucent",             false, false, kCtrlF4, -1,           &T::LessTranslucent1Click},
  {&T::Colors,                   "Colors",                   -1, "Colors",                       false, false, 0,       mpEyedropper, nullptr},
  {&T::DigitColors1,             "DigitColors1",             11, "Digit Colors",                 false, false, 0,       -1,           &T::DigitColors1Click},
  {&T::BackgroundColor1,         "BackgroundColor1",         11, "Background Color",             false, false, 0,       -1,           &T::BackgroundColor1Click},
  {&T::Increasedigitsize1,       "Increasedigitsize1",       -1, "Increase digit size",          false, false, kCtrlF1, -1,           &T::Increasedigitsize1Click},
  {&T::Decreasedigitsize1,       "Decreasedigitsize1",       -1, "Decrease digit size",          false, false, kCtrlF2, -1,           &T::Decreasedigitsize1Click},
  {&T::N5,                       "N5",                       -1, "-",                            false, false, 0,       -1,           nullptr},
  {&T::About1,                   "About1",                   -1, "About",                        false, false, 0,       -1,           &T::About1Click},
  {&T::Signupfornewsandupdates1, "Signupfornewsandupdates1", -1, "Sign up for news and updates", false, false, 0,       -1,           &T::Signupfornewsandupdates1Click},
  {&T::Exit1,                    "Exit1",                    -1, "Exit",                         false, false, 0,       mpOpenDoor,   &T::Exit1Click},
};
// clang-format on

template <class C>
C* Create(TComponent* Owner, const char* Name) {
  // The owner frees the component, so the form's fields are plain references and must not be
  // deleted.
  C* component = new C(Owner);
  component->SetName(Name);
  return component;
}
}  // namespace

TfrmMainTimer::TfrmMainTimer(TComponent* AOwner) : TForm(AOwner) {
  ReadDescription([this] { ReadFormDescription(); });
}

// The stored description: the form's own properties first, then every
// component in its order. References to components later in the description
// (the menu's pictures, the popup menus) are resolved at its end.
void TfrmMainTimer::ReadFormDescription() {
  SetName("frmMainTimer");
  SetBounds(418, 268, 590, 330);
  SetBorderStyle(bsSizeToolWin);
  SetCaption("Vantora");
  SetColor(clNavy);
  SetTransparentColor(false);
  // The key colour has to equal the window's colour for the background to be seen through. Both
  // start as navy, like the display's two background colours below, and ApplyBackgroundColour
  // later changes them together.
  SetTransparentColorValue(clNavy);
  SetAlphaBlend(false);
  SetAlphaBlendValue(10);
  Constraints().MinWidth = 120;
  Constraints().MinHeight = 40;
  // Just the starting state; FormShow applies the mark of StayonTop1 over it.
  SetFormStyle(fsStayOnTop);
  SetScreenSnap(true);
  SetSnapBuffer(20);
  SetScaled(false);
  SetCursor(crHandPoint);
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
  OnResize = [this](TObject* Sender) { FormResize(Sender); };

  LCD991 = Create<TLCD99>(this, "LCD991");
  LCD991->SetParent(this);
  LCD991->SetAlign(alClient);
  LCD991->SetCursor(crHandPoint);
  LCD991->SetColor(clNavy);
  LCD991->SetOffColor(clNavy);
  // Eight places hold HH:MM:SS: six digits and two colons.
  LCD991->SetDigitNum(8);
  LCD991->SetDigitSpacing(10);
  LCD991->SetSegmentSize(15);
  LCD991->SetValue("00:00:00");
  LCD991->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y) { LCD991MouseDown(Sender, Button, Shift, X, Y); };

  PopupMenu1 = Create<TPopupMenu>(this, "PopupMenu1");
  PopupMenu1->SetMenuAnimation(maTopToBottom);
  for (const TMenuEntry& entry : kMenu) {
    TMenuItem* item = Create<TMenuItem>(this, entry.Name);
    // Stored before the parent lookup below, so that later rows can find this item through its
    // field.
    this->*entry.Item = item;
    item->SetCaption(entry.Caption);
    item->SetAutoCheck(entry.AutoCheck);
    item->SetChecked(entry.Checked);
    item->SetShortCut(entry.ShortCut);
    item->SetImageIndex(entry.ImageIndex);
    if (entry.Click)
      item->OnClick = [this, click = entry.Click](TObject* Sender) { (this->*click)(Sender); };
    // For example, Increaseopacity1 has Parent 7, so it goes under the item that row 7 stored in
    // TranslucentDigits1. Rows are added in table order, which therefore sets the order within
    // each menu.
    TMenuItem* parent = entry.Parent < 0 ? PopupMenu1->Items() : this->*kMenu[entry.Parent].Item;
    parent->Add(item);
  }

  Timer1 = Create<TTimer>(this, "Timer1");
  // Stays off until FormCreate has loaded the settings and shown the first time.
  Timer1->SetEnabled(false);
  Timer1->SetOnTimer([this](TObject* Sender) { Timer1Timer(Sender); });

  ColorDialog1 = Create<TColorDialog>(this, "ColorDialog1");

  ImageList1 = Create<TImageList>(this, "ImageList1");
  ImageList1->SetMasked(false);
  AddMenuPictures(*ImageList1);

  WinPlace1 = Create<TWinPlace>(this, "WinPlace1");
  // FormCreate replaces this name with the registry key before the placement is first looked up.
  WinPlace1->SetIniFileName("WinPlace.INI");
  WinPlace1->SetSection("Options");
  // Section and identifier together name the stored value that FormCreate probes to recognise a
  // first run.
  WinPlace1->SetIdentifier("frmMainTimer");
  WinPlace1->SetDelimiter(" ");

  XPManifest1 = Create<TXPManifest>(this, "XPManifest1");

  acQuickAboutBox1 = Create<TacQuickAboutBox>(this, "acQuickAboutBox1");
  acQuickAboutBox1->SetCaption("Vantora v 1.3");
  acQuickAboutBox1->SetCopyright("Copyright (c) Morvenix Corporation");
  acQuickAboutBox1->SetDescription(
      "[B][BLUE]Vantora [][BLACK]- Simply displays the clock in 12 or 24 hour mode\n"
      "Right-click the digits for every command: colours, digit size, border, see-through "
      "background, translucency and stay on top.\n"
      "Drag the digits to move the window. Your choices are kept for the next start.");
  acQuickAboutBox1->SetDescriptionColor(clWindow);
  acQuickAboutBox1->GradientBackground().SetColor1(15660535);
  acQuickAboutBox1->GradientBackground().SetColor2(13230308);
  acQuickAboutBox1->GradientBackground().SetDirection(gdVertical);
  acQuickAboutBox1->SetShowBevels(false);
  acQuickAboutBox1->SetShowFrames(true);
  acQuickAboutBox1->SetWidth(400);
  acQuickAboutBox1->Localization().SetstAbout("About");
  acQuickAboutBox1->Localization().SetstOK("OK");
  acQuickAboutBox1->Cursors().SetCaption(crDefault);
  // LoadIconA returns a shared icon, which must not be passed to DestroyIcon.
  acQuickAboutBox1->SetIcon(LoadIconA(GetModuleHandleA(nullptr), "MAINICON"));
  acQuickAboutBox1->SetEmail("support@example.com");
  // The host macro has to be a string literal, because the two parts are joined at compile time.
  acQuickAboutBox1->SetWebSite("http://" VANTORA_WEB_HOST);

  acCaptionButton1 = Create<TacCaptionButton>(this, "acCaptionButton1");
  // The caption buttons share one numbering: 0 here, 1 for the tray icon and 2 for the topmost
  // button, so a new button needs a number that fits among these.
  acCaptionButton1->SetBtnOrder(0);
  acCaptionButton1->SetSign("*");
  acCaptionButton1->SetSignFont(TacSignFont{"Arial", -18, clBtnText, false});
  acCaptionButton1->SetHint("Click for popup");
  acCaptionButton1->SystemMenu().SetApplyToMenu(false);
  acCaptionButton1->OnButtonClick = [this](TObject* Sender) {
    acCaptionButton1ButtonClick(Sender);
  };

  ReadTrayIconDescription();

  acFormTopmost1 = Create<TacFormTopmost>(this, "acFormTopmost1");
  acFormTopmost1->CaptionButton().SetBtnOrder(2);
  acFormTopmost1->CaptionButton().SetHint("Always on top");
  acFormTopmost1->CaptionButton().SetVisible(false);
  acFormTopmost1->SystemMenu().SetApplyToMenu(false);
  acFormTopmost1->OnTopmostChanged = [this](TObject* Sender, bool Topmost) {
    acFormTopmost1TopmostChanged(Sender, Topmost);
  };

  ImageList2 = Create<TImageList>(this, "ImageList2");
  // The size is set before the frames go in, since an image list holds pictures of one size.
  ImageList2->SetWidth(32);
  ImageList2->SetHeight(32);
  AddIconFrames(*ImageList2);

  Timer2 = Create<TTimer>(this, "Timer2");
  Timer2->SetEnabled(false);
  // In milliseconds, so about ten ticks a second once FormCreate enables it.
  Timer2->SetInterval(100);
  Timer2->SetOnTimer([this](TObject* Sender) { Timer2Timer(Sender); });

  // Keeps its defaults: CloseSecond and SwitchToPrevious on, OnAlreadyExist not handled.
  acOnlyOne1 = Create<TacOnlyOne>(this, "acOnlyOne1");

  SetPopupMenu(PopupMenu1);
  // The display fills the client area and receives the right clicks there, so it needs the menu
  // itself as well as the form.
  LCD991->SetPopupMenu(PopupMenu1);
  acTrayIcon1->SetPopupMenu(PopupMenu1);
  acTrayIcon1->SetImageList(ImageList2);
  PopupMenu1->SetImages(ImageList1);
  Colors->SetSubMenuImages(ImageList1);
}

bool TfrmMainTimer::SupportsLayeredWindows() {
  // The system's version, read once as the program starts; 0 and 0 when the call fails.
  static const OSVERSIONINFOA version = [] {
    OSVERSIONINFOA info{};
    // GetVersionExA fails unless the structure's size is filled in beforehand.
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) info = OSVERSIONINFOA{};
    return info;
  }();
  // Layered windows came with Windows 2000, which is NT 5.0. NT 4 fails on the major version and
  // Windows 98 on the platform, while XP (5.1) passes; a failed query leaves zeros and so also
  // gives false.
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5;
}

void TfrmMainTimer::FormCreate(TObject*) {
  // Full-window dragging for this session only: flags 0 neither store nor broadcast it.
  SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, 1, nullptr, 0);
  // Must precede the first-run probe below, which opens the key under this name; with the
  // description's name it would look in the wrong place.
  WinPlace1->SetIniFileName(kSettingsKey);
  // As a tool window the hidden application window has no task-bar button, and
  // the form, which it owns, has none of its own either.
  HWND application = Application->Handle();
  // The task bar takes account of the tool-window style when a window is shown, so the window is
  // hidden while the style changes.
  ShowWindow(application, SW_HIDE);
  SetWindowLongA(application, GWL_EXSTYLE,
                 GetWindowLongA(application, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  ShowWindow(application, SW_SHOW);
  if (!SupportsLayeredWindows()) {
    Transparent1->SetVisible(false);
    // Hiding the heading takes its three commands out of the menu with it.
    TranslucentDigits1->SetVisible(false);
  }
  {
    // Only a placement that was never stored counts as a first run.
    TRegIniFile ini(WinPlace1->IniFileName());
    if (ini.ReadString(WinPlace1->Section(), WinPlace1->Identifier(), "").empty())
      SetPosition(poScreenCenter);
  }
  // Comes before the tick and the background colour, which depend on the settings: FColorBack is
  // 0, black, until it has been set.
  LoadSettings();
  // Called directly so that the window does not open with 00:00:00 and wait for the timer's first
  // interval.
  Timer1Timer(this);
  ApplyBackgroundColour();
  Timer1->SetEnabled(true);
  WinPlace1->RestorePlacement();
  // Started last, so that its handler first runs with the settings and the placement in place.
  Timer2->SetEnabled(true);
}

// The stay-on-top and see-through choices are applied anew at every show,
// also when the window comes back from the notification area.
void TfrmMainTimer::FormShow(TObject*) {
  // Calling the handlers directly applies the current marks; a simulated click would flip them
  // first.
  StayonTop1Click(this);
  Transparent1Click(this);
}

void TfrmMainTimer::FormCloseQuery(TObject*, bool& CanClose) {
  CanClose = true;
  // The placement saved at the end is always that of the bordered window.
  if (!ShowBorder1->Checked()) {
    // Done here because FormDestroy, which stores the placement, runs later.
    DoTheBorder(false);
    DoTheBorder(true);
  }
}

// Close leads through FormCloseQuery, so leaving by the menu restores the border just as closing
// the window does.
void TfrmMainTimer::Exit1Click(TObject*) { Close(); }

// Each step runs whatever the one before it did: a Run key that cannot be
// written (no right to HKEY_LOCAL_MACHINE) must not cost the user the window
// placement at every exit. Each failure is shown as the application shows any.
void TfrmMainTimer::FormDestroy(TObject*) {
  GuardedCall([this] { SaveSettings(); });
  // Called for either state of the mark, so switching the choice off is carried through as well.
  GuardedCall([this] { writeAutostart(Runonreboot1->Checked()); });
  // WinPlace1 and the menu items are still alive here, as the components are freed only after
  // OnDestroy has run.
  GuardedCall([this] { WinPlace1->SavePlacement(); });
}

void TfrmMainTimer::WndProc(TMessage& Message) {
  if (Message.Msg == WM_NCHITTEST) {
    // The base class is not called from here for this message, so WMNCHitTest alone has to see
    // that the result is set. Windows sends it at every mouse movement over the window, so the
    // work there must stay short.
    WMNCHitTest(Message);
    return;
  }
  TForm::WndProc(Message);
}
