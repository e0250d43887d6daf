// The component pack's notification-area icon on a plain form: what it tells
// the notification area and when (watched on the way to the real one), hiding
// to the area and coming back, the icon's menu, the animation and what it
// leaves behind, the tool tip, and a re-created task bar.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ImgList.h"
#include "platform/Menus.h"
#include "pack/acCaptionButton.h"
#include "pack/acTrayIcon.h"
#include "support/GdiObjects.h"
#include "support/TestSupport.h"

namespace {
// One call to the notification area as the icon made it.
struct TShellCall {
  // The fields are filled by position, in Install and again in the lambda of
  // IconIsRemovedWhenTheFormGoes, so a field added, moved or removed here means changing both
  // initialisers.
  DWORD Message;
  UINT Flags;
  HWND Window;
  UINT Id;
  UINT CallbackMessage;
  // Only the handle is kept, and the icon behind it may be destroyed once the call is over. That
  // is why the colour is read during the call, and how HundredFramesLeaveNoObjectsBehind finds out
  // which recorded icons still exist.
  HICON Icon;
  unsigned IconColour;  // the middle pixel of the icon handed over, 0x00RRGGBB
  std::string Tip, InfoTitle, Info;
  UINT Timeout;
  DWORD InfoFlags;
  // What Shell_NotifyIconA answered. It stays FALSE when the recorder refused the call itself and
  // passed nothing on.
  BOOL RealResult;
};

// One pixel is enough to tell the test frames apart, as they are solid colours. Without a readable
// icon the result is 0xFFFFFFFF, which no picture can give because real results are cut to 24
// bits.
unsigned MiddlePixel(HICON Icon) {
  ICONINFO info{};
  if (!Icon || !GetIconInfo(Icon, &info)) return 0xFFFFFFFF;
  // GetIconInfo makes two new bitmaps that belong to the caller, so both get an owner at once, the
  // mask too although nothing reads it.
  TOwnedBitmap color(info.hbmColor), mask(info.hbmMask);
  BITMAP bm{};
  GetObjectA(color.Get(), sizeof bm, &bm);
  BITMAPINFO bi = TopDownBitmapInfo(bm.bmWidth, bm.bmHeight);
  std::vector<unsigned> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, color.Get(), 0, bm.bmHeight, pixels.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // For a 32 by 32 bitmap this is row 16, column 16: index 16 * 32 + 16 = 528. Masking drops the
  // alpha byte, so 0xFFC00000 compares equal to the frame colour 0xC00000.
  return pixels[static_cast<size_t>(bm.bmHeight / 2) * bm.bmWidth + bm.bmWidth / 2] & 0xFFFFFF;
}

// Watches what the icon sends, and passes it on to the real notification
// area unless told to fail.
struct TShellRecorder {
  std::vector<TShellCall> Calls;
  bool Fail = false;
  bool FailAdd = false;

  // The lambda holds this, so the recorder must neither move nor be destroyed while the icon can
  // still make a call. TTrayForm's destructor sees to the order.
  void Install(TacTrayIcon& Icon) {
    Icon.SetShellNotify([this](DWORD Message, NOTIFYICONDATAA& Data) {
      TShellCall call{Message,
                      Data.uFlags,
                      Data.hWnd,
                      Data.uID,
                      Data.uCallbackMessage,
                      Data.hIcon,
                      (Data.uFlags & NIF_ICON) ? MiddlePixel(Data.hIcon) : 0u,
                      Data.szTip,
                      Data.szInfoTitle,
                      Data.szInfo,
                      Data.uTimeout,
                      Data.dwInfoFlags,
                      FALSE};
      // A refused call is recorded as well, so a test can tell a failed attempt from no attempt.
      // The real notification area does not hear of it and keeps the state it had.
      if (Fail || (FailAdd && Message == NIM_ADD)) {
        Calls.push_back(call);
        return FALSE;
      }
      // The result has to be in the record before the copy goes into Calls, or the stored copy
      // would keep FALSE.
      call.RealResult = Shell_NotifyIconA(Message, &Data);
      Calls.push_back(call);
      return call.RealResult;
    });
  }
  // Counts calls with this message that carry all the bits of Flag. A Flag of 0 demands no bits,
  // so Count(NIM_ADD, 0) counts every add whatever it carried.
  int Count(DWORD Message, UINT Flag) const {
    int n = 0;
    for (const TShellCall& c : Calls)
      if (c.Message == Message && (c.Flags & Flag) == Flag) ++n;
    return n;
  }
};

// The frames: distinct solid colours, 0x00RRGGBB.
const unsigned kFrameColours[] = {0x00C000, 0xC00000, 0x0000C0};

// Count may be at most 3, the number of colours in kFrameColours. Picture i gets colour i, which
// lets a test name the expected picture by its index.
void AddFrames(TImageList& List, int Count) {
  for (int i = 0; i < Count; ++i) {
    unsigned* pixels = nullptr;
    TOwnedBitmap bitmap = CreateArgbBitmap(32, 32, &pixels);
    // The top byte makes the pixel opaque: 0x00C000 is stored as 0xFF00C000.
    for (int p = 0; p < 32 * 32; ++p) pixels[p] = 0xFF000000 | kFrameColours[i];
    List.Add(std::move(bitmap));
  }
}

// Where a menu would have opened, and for which component.
struct TMenuRecorder {
  std::vector<POINT> Points;
  TComponent* Component = nullptr;

  // The call stands in for opening the menu, since a real one would wait for the user to choose or
  // dismiss it. PopupComponent is read at that moment, as the icon must have set it before the
  // menu opens.
  void Install(TPopupMenu& Menu) {
    Menu.SetPopupCall([this, &Menu](int X, int Y) {
      Points.push_back(POINT{X, Y});
      Component = Menu.PopupComponent();
    });
  }
};

// A form with the icon set up as the clock sets up its own.
struct TTrayForm {
  // Owns the image list, the menu and the tray icon, which are created with it as their owner. The
  // bare pointers below are therefore dangling once Form is reset.
  TFormPtr Form;
  TImageList* Frames = nullptr;
  TacTrayIcon* Tray = nullptr;
  TPopupMenu* Menu = nullptr;
  TMenuRecorder Popups;
  TShellRecorder Shell;
  int Shows = 0;

  // The long default interval keeps the icon's own timer from firing during a test, so the picture
  // changes only when Tick is called. AnimationRunsOnItsTimerWhileTheIconIsShown passes a short
  // one instead.
  explicit TTrayForm(int FrameCount = 2, unsigned Interval = 60000) : Form(new TForm(nullptr)) {
    Form->SetBorderStyle(bsSizeToolWin);
    Form->SetCaption("Tray test");
    Form->SetBounds(300, 200, 400, 200);
    Form->OnShow = [this](TObject*) { ++Shows; };
    Frames = new TImageList(Form.get());
    Frames->SetWidth(32);
    Frames->SetHeight(32);
    AddFrames(*Frames, FrameCount);
    Menu = new TPopupMenu(Form.get());
    Popups.Install(*Menu);
    Tray = new TacTrayIcon(Form.get());
    // Installed before any setting is made, so a call sent too early by one of the setters below
    // would be recorded and would fail NothingInTheNotificationAreaAtStart.
    Shell.Install(*Tray);
    Tray->CaptionButton().SetBtnOrder(1);
    Tray->CaptionButton().SetHint("Minimize to System Tray");
    Tray->CaptionButton().SetVisible(true);
    Tray->SystemMenu().SetApplyToMenu(false);
    Tray->SetAnimate(true);
    Tray->SetAnimateInterval(Interval);
    Tray->SetImageList(Frames);
    Tray->SetImageIndex(1);
    Tray->SetHint("Double click to view, right click for options");
    Tray->SetOptions(oOneClickRestore | oDblClickRestore | oShowAtDesignTime);
    Tray->SetPopupMenu(Menu);
    TacInfoBalloon& balloon = Tray->Win2kInfoBalloon();
    balloon.Enabled = true;
    balloon.Icon = iiInfo;
    balloon.Title = "Vantora";
    balloon.Text = "Vantora - displays the current time";
    balloon.Timeout = 2000;
    ShowInactive(Form->Handle());
    PumpFor(std::chrono::milliseconds(30));
  }
  // Members are destroyed in reverse order, which would take Shell and Popups away before Form.
  // The icon still sends its delete through the recorder while it is being freed, so the form has
  // to go first, here. The application window is shared by the tests and is left hidden for the
  // next one.
  ~TTrayForm() {
    Form.reset();
    ShowWindow(Application->Handle(), SW_HIDE);
  }
  // A click on the icon's own caption button, as the mouse gives it.
  void ClickCaptionButton() {
    HWND window = Form->Handle();
    const RECT r = Tray->Button().BoundsRect();
    const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The press is a non-client message and carries screen coordinates, the release is a client
    // message and carries client coordinates. The same middle point of the button is therefore
    // packed in two ways.
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTIONBUTTON, ScreenParam(window, p));
    SendMessageA(window, WM_LBUTTONUP, 0, ClientParam(window, p));
  }
  // Speaks to the icon as the notification area does, with the icon's id in WParam and the mouse
  // message in LParam. SendMessageA returns after the handler has run, so the effect can be
  // checked at once.
  void IconMessage(UINT Mouse) {
    SendMessageA(Tray->NotifyWindow(), TacTrayIcon::kCallbackMessage, TacTrayIcon::kIconId, Mouse);
  }
  // Plays a timer message without waiting for the timer. The 1 is the timer id and has to match
  // the one the icon handles.
  void Tick() { SendMessageA(Tray->NotifyWindow(), WM_TIMER, 1, 0); }
};

TEST(TrayIcon, NothingInTheNotificationAreaAtStart) {
  TTrayForm f;
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(f.Shell.Calls.empty())
      << f.Shell.Calls.size() << " calls before the window was sent away";
  EXPECT_FALSE(f.Tray->IconShown());
  EXPECT_TRUE(IsWindowVisible(f.Form->Handle()));
}

TEST(TrayIcon, CaptionButtonAddsTheIconWithItsBalloonAndHidesBothWindows) {
  TTrayForm f;
  HWND application = Application->Handle();
  // The application window is normally hidden in these tests. It is shown here so that hiding it
  // and bringing it back can be seen at all.
  ShowWindow(application, SW_SHOWNA);
  auto* star = new TacCaptionButton(f.Form.get());
  star->SetSign("*");
  ASSERT_TRUE(f.Tray->Button().Shown());
  EXPECT_LE(f.Tray->Button().BoundsRect().right, star->Button().BoundsRect().left)
      << "order 1 is not left of the \"*\" button";

  f.ClickCaptionButton();
  ASSERT_EQ(f.Shell.Calls.size(), 1u);
  const TShellCall& add = f.Shell.Calls[0];
  EXPECT_EQ(add.Message, static_cast<DWORD>(NIM_ADD));
  // Only these four flags are compared, so others may be set too, but none of the four may be
  // missing.
  EXPECT_EQ(add.Flags & (NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO),
            static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO));
  EXPECT_TRUE(add.RealResult) << "the notification area refused the icon";
  EXPECT_EQ(add.Window, f.Tray->NotifyWindow());
  EXPECT_EQ(add.CallbackMessage, TacTrayIcon::kCallbackMessage);
  EXPECT_EQ(add.IconColour, kFrameColours[1]) << "not the picture of ImageIndex 1";
  EXPECT_EQ(add.Tip, "Double click to view, right click for options");
  EXPECT_EQ(add.InfoTitle, "Vantora");
  EXPECT_EQ(add.Info, "Vantora - displays the current time");
  EXPECT_EQ(add.Timeout, 2000u);
  EXPECT_EQ(add.InfoFlags, static_cast<DWORD>(NIIF_INFO));
  EXPECT_TRUE(f.Tray->Minimized());
  EXPECT_FALSE(IsWindowVisible(f.Form->Handle())) << "the form is still visible";
  EXPECT_FALSE(IsWindowVisible(application)) << "the application's window is still visible";

  f.IconMessage(WM_LBUTTONUP);
  EXPECT_TRUE(IsWindowVisible(application)) << "the application's window did not come back";
  // A second trip: the icon is there already, so it is not added again.
  f.ClickCaptionButton();
  EXPECT_EQ(f.Shell.Count(NIM_ADD, 0), 1);
  EXPECT_EQ(f.Shell.Count(NIM_DELETE, 0), 0) << "the icon went when the window came back";
}

TEST(TrayIcon, CaptionButtonOnlyWithTheCaption) {
  TTrayForm f;
  EXPECT_TRUE(f.Tray->Button().Shown());
  EXPECT_EQ(f.Tray->CaptionButton().Hint(), "Minimize to System Tray");
  f.Form->SetBorderStyle(bsNone);
  EXPECT_FALSE(f.Tray->Button().Shown()) << "shown on a window without caption";
  f.Form->SetBorderStyle(bsSizeToolWin);
  EXPECT_TRUE(f.Tray->Button().Shown()) << "not back with the caption";
  f.Tray->CaptionButton().SetVisible(false);
  EXPECT_FALSE(f.Tray->Button().Shown());
}

TEST(TrayIcon, ClickAndDoubleClickRestoreAsTheOptionsSay) {
  const unsigned both = oOneClickRestore | oDblClickRestore;
  const struct {
    const char* Name;
    unsigned Options;
    UINT Mouse;
    bool Restores;
  } cases[] = {
      {"click, both options", both, WM_LBUTTONUP, true},
      {"double click, both options", both, WM_LBUTTONDBLCLK, true},
      {"click, double click only", oDblClickRestore, WM_LBUTTONUP, false},
      {"double click, click only", oOneClickRestore, WM_LBUTTONDBLCLK, false},
      {"button down", both, WM_LBUTTONDOWN, false},
      {"mouse move", both, WM_MOUSEMOVE, false},
  };
  TTrayForm f;
  HWND window = f.Form->Handle();
  for (const auto& c : cases) {
    f.Tray->SetOptions(c.Options);
    // The count is compared as a difference, because showing the form in the constructor and the
    // earlier cases may have raised it already.
    const int showsBefore = f.Shows;
    f.Tray->MinimizeToTray();
    ASSERT_FALSE(IsWindowVisible(window)) << c.Name;
    f.IconMessage(c.Mouse);
    EXPECT_EQ(IsWindowVisible(window) != FALSE, c.Restores) << c.Name;
    EXPECT_EQ(f.Tray->Minimized(), !c.Restores) << c.Name;
    EXPECT_EQ(f.Shows - showsBefore, c.Restores ? 1 : 0)
        << c.Name << ": OnShow runs at each return";
    // Brings the window back for the next case when the mouse message did not. The counts above
    // are taken before it, so this call cannot hide a missing restore.
    f.Tray->Restore();
    ASSERT_TRUE(IsWindowVisible(window)) << c.Name;
  }
  EXPECT_FALSE(IsWindowVisible(Application->Handle()))
      << "the application's window was shown though it was hidden before";
}

TEST(TrayIcon, RightClickOpensThePopupMenuAtTheCursor) {
  TTrayForm f;
  f.Tray->MinimizeToTray();
  // The position is read back instead of assumed, as the system may keep the cursor within a
  // smaller screen.
  SetCursorPos(517, 433);
  POINT cursor;
  GetCursorPos(&cursor);
  f.IconMessage(WM_RBUTTONUP);
  ASSERT_EQ(f.Popups.Points.size(), 1u);
  EXPECT_EQ(f.Popups.Points[0].x, cursor.x);
  EXPECT_EQ(f.Popups.Points[0].y, cursor.y);
  EXPECT_EQ(f.Popups.Component, f.Tray);
  EXPECT_TRUE(f.Tray->Minimized()) << "the menu brought the window back";
}

TEST(TrayIcon, AnimationStepsThroughThePicturesAndWraps) {
  TTrayForm f(3);
  f.Tray->MinimizeToTray();
  // The icon starts at picture 1 of three, so the first tick gives (1 + 1) % 3 = 2, the second
  // wraps to 0, and so on.
  const int expected[] = {2, 0, 1, 2, 0};
  for (int step = 0; step < 5; ++step) {
    f.Tick();
    EXPECT_EQ(f.Tray->ImageIndex(), expected[step]) << "after tick " << step + 1;
    const TShellCall& last = f.Shell.Calls.back();
    EXPECT_EQ(last.Message, static_cast<DWORD>(NIM_MODIFY)) << "tick " << step + 1;
    EXPECT_TRUE(last.Flags & NIF_ICON) << "tick " << step + 1;
    EXPECT_EQ(last.IconColour, kFrameColours[expected[step]])
        << "tick " << step + 1 << ": wrong picture";
  }
}

TEST(TrayIcon, AnimationRunsOnItsTimerWhileTheIconIsShown) {
  TTrayForm f(2, 20);
  // Several 20 ms intervals pass here, so a timer already running would have changed the picture.
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(f.Tray->ImageIndex(), 1) << "animated before the icon was shown";
  f.Tray->MinimizeToTray();
  // Picture 1, then 0 after the wrap, then 1 again. Each frame goes through
  // the notification area's process, which is slow while many tests run.
  std::vector<int> seen;
  EXPECT_TRUE(PumpUntil(
      [&] {
        // Notes a picture only when it differs from the last one noted. Three entries thus mean
        // two changes, such as 1, 0, 1, the second or first of which is the wrap.
        if (seen.empty() || seen.back() != f.Tray->ImageIndex())
          seen.push_back(f.Tray->ImageIndex());
        return seen.size() >= 3;
      },
      std::chrono::seconds(30)))
      << "the picture changed only " << seen.size() - 1 << " times";
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 2);
}

TEST(TrayIcon, HundredFramesLeaveNoObjectsBehind) {
  // The counter itself must see a leak, or the test below proves nothing.
  const long probeBefore = GdiObjectCount();
  std::vector<TOwnedBrush> probe;
  for (int i = 0; i < 5; ++i) probe.emplace_back(CreateSolidBrush(RGB(i, 1, 2)));
  ASSERT_EQ(GdiObjectCount(), probeBefore + 5) << "the GDI object count does not see new objects";
  probe.clear();

  TTrayForm f;
  f.Tray->MinimizeToTray();
  // One frame is drawn before the counts are taken, so whatever the first frame creates and keeps
  // is part of the baseline and only growth per frame shows.
  f.Tick();
  const long gdi = GdiObjectCount();
  const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  for (int i = 0; i < 100; ++i) f.Tick();
  EXPECT_EQ(GdiObjectCount(), gdi) << "GDI objects after 100 frames, against after the first";
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user)
      << "USER objects after 100 frames, against after the first";
  // Where the USER count is not kept (Wine), every icon but the one shown
  // now must be gone.
  int alive = 0;
  for (const TShellCall& c : f.Shell.Calls) {
    ICONINFO info{};
    // GetIconInfo fails for a destroyed icon, which makes it the test for being alive. When it
    // succeeds it has made two bitmaps, which are deleted here.
    if (c.Icon && GetIconInfo(c.Icon, &info)) {
      ++alive;
      DeleteObject(info.hbmColor);
      DeleteObject(info.hbmMask);
    }
  }
  EXPECT_LE(alive, 2) << "icons of earlier frames are still alive";
}

TEST(TrayIcon, WithoutImagesItShowsItsOwnIconOrTheProgramsIcon) {
  TTrayForm f;
  f.Tray->SetImageList(nullptr);
  f.Tray->MinimizeToTray();
  ASSERT_EQ(f.Shell.Calls.size(), 1u);
  EXPECT_NE(f.Shell.Calls[0].Icon, nullptr) << "added without an icon";
  EXPECT_TRUE(f.Shell.Calls[0].RealResult);
  TImageList own(nullptr);
  own.SetWidth(32);
  own.SetHeight(32);
  AddFrames(own, 3);
  f.Tray->SetIcon(own.CreateIcon(2));
  ASSERT_EQ(f.Shell.Calls.size(), 2u);
  EXPECT_EQ(f.Shell.Calls[1].Message, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(f.Shell.Calls[1].IconColour, kFrameColours[2]) << "not the icon given";
}

TEST(TrayIcon, ToolTipIsSentOnlyWhenItChanged) {
  TTrayForm f;
  f.Tray->SetHint(" 10:00:00");
  EXPECT_TRUE(f.Shell.Calls.empty()) << "a tool tip was sent for an icon not shown";
  f.Tray->MinimizeToTray();
  ASSERT_EQ(f.Shell.Calls.size(), 1u);
  EXPECT_EQ(f.Shell.Calls[0].Tip, " 10:00:00") << "the icon was added without the latest tool tip";

  // Each step is judged against the text before it, the first one against " 10:00:00". An empty
  // text counts as a change and is sent once.
  const struct {
    const char* Text;
    int Sent;
  } steps[] = {{" 10:00:01", 1}, {" 10:00:01", 0}, {" 10:00:01", 0},
               {" 10:00:02", 1}, {"", 1},          {"", 0}};
  for (const auto& s : steps) {
    const int before = f.Shell.Count(NIM_MODIFY, NIF_TIP);
    f.Tray->SetHint(s.Text);
    EXPECT_EQ(f.Shell.Count(NIM_MODIFY, NIF_TIP) - before, s.Sent) << "hint \"" << s.Text << "\"";
    if (s.Sent) {
      EXPECT_EQ(f.Shell.Calls.back().Tip, s.Text);
    }
  }
  // The notification area keeps 127 characters and a terminating zero.
  f.Tray->SetHint(std::string(300, 'x'));
  EXPECT_EQ(f.Shell.Calls.back().Tip, std::string(127, 'x'));
}

TEST(TrayIcon, NewTaskBarGetsTheIconAgain) {
  TTrayForm f;
  const UINT taskbarCreated = TacTrayIcon::TaskbarCreatedMessage();
  ASSERT_NE(taskbarCreated, 0u);
  SendMessageA(f.Tray->NotifyWindow(), taskbarCreated, 0, 0);
  EXPECT_TRUE(f.Shell.Calls.empty()) << "an icon never shown was added for a new task bar";

  f.Tray->MinimizeToTray();
  f.Tray->Restore();
  // The notification area of a new task bar is empty: the add succeeds.
  NOTIFYICONDATAA gone{};
  // Window and id together name the icon. The call goes straight to the system, past the recorder,
  // so the icon under test does not learn that its entry is gone.
  gone.cbSize = sizeof gone;
  gone.hWnd = f.Tray->NotifyWindow();
  gone.uID = TacTrayIcon::kIconId;
  Shell_NotifyIconA(NIM_DELETE, &gone);
  SendMessageA(f.Tray->NotifyWindow(), taskbarCreated, 0, 0);
  ASSERT_EQ(f.Shell.Count(NIM_ADD, 0), 2) << "the icon was not added again";
  const TShellCall& again = f.Shell.Calls.back();
  EXPECT_TRUE(again.RealResult);
  EXPECT_EQ(again.Flags & (NIF_ICON | NIF_TIP | NIF_MESSAGE | NIF_INFO),
            static_cast<UINT>(NIF_ICON | NIF_TIP | NIF_MESSAGE | NIF_INFO));
  EXPECT_EQ(again.Info, "Vantora - displays the current time") << "no balloon with the new icon";
  EXPECT_TRUE(f.Tray->IconShown());

  // A task bar that claims to be new but still holds the icon: it stays shown.
  SendMessageA(f.Tray->NotifyWindow(), taskbarCreated, 0, 0);
  // Adding an icon that is already there fails, so a failed add after this message does not prove
  // that the icon is missing.
  EXPECT_TRUE(f.Tray->IconShown()) << "the icon was taken for lost";
}

TEST(TrayIcon, WindowStaysWhenTheIconCannotBeAdded) {
  TTrayForm f;
  f.Shell.Fail = true;
  f.Tray->MinimizeToTray();
  EXPECT_TRUE(IsWindowVisible(f.Form->Handle())) << "hidden with no icon to bring it back";
  EXPECT_FALSE(f.Tray->Minimized());
  EXPECT_FALSE(f.Tray->IconShown());
  // Once the notification area takes icons again the trip works.
  f.Shell.Fail = false;
  f.Tray->MinimizeToTray();
  EXPECT_TRUE(f.Tray->Minimized());
  EXPECT_FALSE(IsWindowVisible(f.Form->Handle()));
}

TEST(TrayIcon, IconIsRemovedWhenTheFormGoes) {
  const struct {
    const char* Name;
    bool FreeTheFormItself;
  } cases[] = {{"icon freed", false}, {"form freed with its icon", true}};
  for (const auto& c : cases) {
    TTrayForm f;
    f.Tray->MinimizeToTray();
    // Taken now, because the icon that knows its window no longer exists when the handle is
    // compared.
    const HWND notifyWindow = f.Tray->NotifyWindow();
    // The recorder must outlive the icon that calls it.
    std::vector<TShellCall> calls;
    // Replaces the recorder of f, which could not be read after the icon is gone in a fixed place
    // of its own. The vector is declared after f and so dies before it, which is fine only because
    // both branches below free the icon within this round.
    f.Tray->SetShellNotify([&calls](DWORD Message, NOTIFYICONDATAA& Data) {
      calls.push_back(TShellCall{Message, Data.uFlags, Data.hWnd, Data.uID, 0, nullptr, 0, "", "",
                                 "", 0, 0, FALSE});
      return Shell_NotifyIconA(Message, &Data);
    });
    if (c.FreeTheFormItself)
      f.Form.reset();
    else
      TComponent::Free(f.Tray);
    ASSERT_EQ(calls.size(), 1u) << c.Name;
    EXPECT_EQ(calls[0].Message, static_cast<DWORD>(NIM_DELETE)) << c.Name;
    EXPECT_EQ(calls[0].Window, notifyWindow) << c.Name;
    EXPECT_EQ(calls[0].Id, TacTrayIcon::kIconId) << c.Name;
  }
  EXPECT_TRUE(RecordedExceptions().empty());
}
}  // namespace
