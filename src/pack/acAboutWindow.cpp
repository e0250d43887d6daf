/*
 * Shows the about box as a modal window and paints its contents itself, apart from the OK button,
 * which is a child control. ShowModal first has Arrange compute the rectangles and text layouts
 * from the client width, which also yields the height, then creates the window and runs its own
 * message loop until Close sets FDone. Paint, the cursor choice and the link clicks all read what
 * Arrange stored. The fonts come first of all, because the arrangement is measured with them.
 */
#include "pack/acAboutWindow.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/Controls.h"
#include "platform/SysUtils.h"
#include "pack/acQuickAboutBox.h"

namespace {
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kPadding = 8;  // inside the description's frame
constexpr int kShadow = 3;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;
constexpr int kSmallestWidth = 240;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// The user's message box font, or the stock GUI font if the system does not give its metrics.
LOGFONTA MessageFont() {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    return metrics.lfMessageFont;
  LOGFONTA font{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  return font;
}

TOwnedFont MakeFont(LOGFONTA Font, int Weight, bool Italic, bool Underline, int Height) {
  Font.lfWeight = Weight;
  Font.lfItalic = Italic;
  Font.lfUnderline = Underline;
  // A height of 0 keeps the one of the base font.
  if (Height) Font.lfHeight = Height;
  return TOwnedFont(CreateFontIndirectA(&Font));
}

// Step runs from 0 to Steps - 1, and both end colours are met exactly: a channel going from 0 to
// 200 in 5 steps gives 0, 50, 100, 150, 200. A single step would divide by zero, so it returns A.
COLORREF Blend(COLORREF A, COLORREF B, int Step, int Steps) {
  if (Steps <= 1) return A;
  auto mix = [&](int a, int b) { return a + (b - a) * Step / (Steps - 1); };
  return RGB(mix(GetRValue(A), GetRValue(B)), mix(GetGValue(A), GetGValue(B)),
             mix(GetBValue(A), GetBValue(B)));
}

void Fill(HDC DC, const RECT& Rect, COLORREF Color) {
  TOwnedBrush brush(CreateSolidBrush(Color));
  FillRect(DC, &Rect, brush.Get());
}

bool Inside(const RECT& Rect, POINT Point) { return PtInRect(&Rect, Point) != FALSE; }

// The windows of this thread that the modal box takes input away from.
struct TDisabledWindows {
  HWND Box;
  std::vector<HWND> Windows;
  static BOOL CALLBACK Collect(HWND Window, LPARAM Param) {
    auto* self = reinterpret_cast<TDisabledWindows*>(Param);
    // Windows that are already disabled are left out, or the destructor would enable them although
    // something else had disabled them.
    if (Window != self->Box && IsWindowVisible(Window) && IsWindowEnabled(Window))
      self->Windows.push_back(Window);
    return TRUE;
  }
  explicit TDisabledWindows(HWND ABox) : Box(ABox) {
    // The enumeration is finished when this returns, and Collect reads Box, which is set by then.
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(this));
    for (HWND w : Windows) EnableWindow(w, FALSE);
  }
  // Enabled again before the box goes, so that activation returns to the owner.
  ~TDisabledWindows() {
    for (HWND w : Windows)
      if (IsWindow(w)) EnableWindow(w, TRUE);
  }
};
}  // namespace

TacAboutWindow::TacAboutWindow(const TacQuickAboutBox& Box) : FBox(Box) { MakeFonts(); }

TacAboutWindow::~TacAboutWindow() {
  // The button goes first, while its handle is still good; it is a child and would be destroyed
  // along with the box.
  FButton.Reset();
  DestroyBoundWindow();
}

void TacAboutWindow::MakeFonts() {
  const LOGFONTA base = MessageFont();
  // A negative height is a character height in pixels. The title is made five thirds as large, so
  // -12 becomes -20.
  const int height = base.lfHeight ? base.lfHeight : -12;
  FTitleFont = MakeFont(base, FW_BOLD, true, false, height * 5 / 3);
  FTextFont = MakeFont(base, FW_NORMAL, false, false, 0);
  FBoldFont = MakeFont(base, FW_BOLD, false, false, 0);
  FLinkFont = MakeFont(base, FW_NORMAL, false, true, 0);
  TWindowDC screen(nullptr);
  TEXTMETRICA metrics{};
  for (HFONT font : {FTextFont.Get(), FBoldFont.Get()}) {
    TSelectObject select(screen.Get(), font);
    GetTextMetricsA(screen.Get(), &metrics);
    // The taller of normal and bold text, so that lines mixing both fit in one line step.
    FLineHeight = std::max<int>(FLineHeight, metrics.tmHeight + metrics.tmExternalLeading);
  }
}

int TacAboutWindow::TextWidth(HFONT Font, const std::string& Text) const {
  TWindowDC screen(nullptr);
  TSelectObject select(screen.Get(), Font);
  SIZE size{};
  GetTextExtentPoint32A(screen.Get(), Text.c_str(), static_cast<int>(Text.size()), &size);
  return size.cx;
}

// Measures with the same two fonts that PaintBlock draws with. If they differed, neighbouring runs
// would overlap or leave gaps.
TTaggedLayout TacAboutWindow::Lay(const std::string& Text, int MaxWidth) {
  return LayoutTaggedText(ParseTaggedText(Text), MaxWidth,
                          [this](const std::string& Piece, const TTaggedStyle& Style) {
                            return TextWidth(Style.Bold ? FBoldFont.Get() : FTextFont.Get(), Piece);
                          });
}

SIZE TacAboutWindow::Arrange(int ClientWidth) {
  FIconRect = {kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
  const int textLeft = FIconRect.right + 10;
  const int right = ClientWidth - kMargin;

  // The title beside the icon, centred on it when it is not taller.
  {
    TWindowDC screen(nullptr);
    TSelectObject select(screen.Get(), FTitleFont.Get());
    SIZE size{};
    GetTextExtentPoint32A(screen.Get(), FBox.Caption().c_str(),
                          static_cast<int>(FBox.Caption().size()), &size);
    // A title 20 high starts at 12 + 6 = 18; one taller than the icon starts at the margin.
    const int top = kMargin + std::max(0, (kIconSize - static_cast<int>(size.cy)) / 2);
    FTitleRect = {textLeft, top, textLeft + size.cx, top + size.cy};
  }
  int y = std::max<int>(FIconRect.bottom, FTitleRect.bottom) + 4;
  FCopyright.Layout = Lay(FBox.Copyright(), right - textLeft);
  FCopyright.X = textLeft;
  FCopyright.Y = y;
  y += FCopyright.Layout.LineCount * FLineHeight + 10;

  // The shadow sticks out to the right of and below the box, so its width is taken off here and
  // added again below.
  const int boxRight = right - (FBox.ShowFrames() ? kShadow : 0);
  FDescription.Layout = Lay(FBox.Description(), boxRight - kMargin - 2 * kPadding);
  // An empty description still gets a box one line high.
  const int lines = std::max(1, FDescription.Layout.LineCount);
  FDescriptionRect = {kMargin, y, boxRight, y + lines * FLineHeight + 2 * kPadding};
  FDescription.X = kMargin + kPadding;
  FDescription.Y = y + kPadding;
  y = FDescriptionRect.bottom + (FBox.ShowFrames() ? kShadow : 0) + 10;

  auto placeLink = [&](TLink& Link, const char* Label, const std::string& Text,
                       const std::string& Address) {
    // Cleared first so that nothing remains of an earlier arrangement. A link without text takes
    // no height, and PaintLink and LinkAt pass over it.
    Link = TLink{};
    if (Text.empty()) return;
    Link.Label = Label;
    Link.Text = Text;
    Link.Address = Address;
    const int labelWidth = TextWidth(FTextFont.Get(), Link.Label);
    Link.LabelRect = {kMargin, y, kMargin + labelWidth, y + FLineHeight};
    const int textWidth = TextWidth(FLinkFont.Get(), Link.Text);
    // The clickable area stops at the right margin even when the text is wider.
    Link.Rect = {Link.LabelRect.right, y, std::min<LONG>(right, Link.LabelRect.right + textWidth),
                 y + FLineHeight};
    y += FLineHeight + 2;
  };
  placeLink(FMailLink, "E-mail: ", FBox.Email(), FBox.MailAddress());
  placeLink(FWebLink, "Web site: ", FBox.WebSite(), FBox.WebAddress());
  y += 6;
  // Minus one stands for no bevel, which Paint tests for.
  FBevelY = -1;
  if (FBox.ShowBevels()) {
    FBevelY = y;
    y += 8;
  }
  const int buttonLeft = (ClientWidth - kButtonWidth) / 2;
  FButtonRect = {buttonLeft, y, buttonLeft + kButtonWidth, y + kButtonHeight};
  y += kButtonHeight + kMargin;
  return SIZE{ClientWidth, y};
}

void TacAboutWindow::ShowModal(HWND Owner, bool Topmost) {
  const DWORD exStyle = kExStyle | (Topmost ? WS_EX_TOPMOST : 0);
  // The box's Width is that of the whole window, frame included, and so is the lower limit.
  const int width = std::max(FBox.Width(), kSmallestWidth);
  RECT frame{0, 0, 0, 0};
  // Adjusting an empty rectangle leaves just the frame: left -3 and right 3, for example, mean 6
  // pixels of width. Arrange gets what remains for the client area.
  AdjustWindowRectEx(&frame, kStyle, FALSE, exStyle);
  const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
  const SIZE client = Arrange(width - frameWidth);
  const int height = client.cy + frameHeight;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND box = CreateBoundWindow("TacQuickAboutBox", exStyle, kStyle, x, y, width, height, Owner);
  SetWindowTextA(box, FBox.WindowCaption().c_str());
  // The id IDOK makes a click arrive as the WM_COMMAND that closes the box.
  FButton.Reset(CreateWindowExA(0, "BUTTON", FBox.Localization().stOK().c_str(),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                FButtonRect.left, FButtonRect.top, kButtonWidth, kButtonHeight, box,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
                                GetModuleHandleA(nullptr), nullptr));
  if (FButton)
    SendMessageA(FButton.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(FTextFont.Get()), 0);

  FDone = false;
  {
    TDisabledWindows disabled(box);
    // Shown from a command of this program, which is the foreground one then.
    FBox.ShowWindowAnimated(box, true);
    if (FButton) SetFocus(FButton.Get());
    // Ends also when the window was destroyed by other means, since FDone is not set in that case.
    while (!FDone && WindowHandle()) {
      MSG msg;
      const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
      if (got <= 0) {
        // The program is ending: the box goes, and the main loop must see it too.
        if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      // Gives the box dialog keys such as Tab, Enter and Esc, which would otherwise need code of
      // their own. The handle is tested again because it can disappear while GetMessage waits.
      if (!WindowHandle() || !IsDialogMessageA(WindowHandle(), &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
  }
  // Closed by the user: it goes with its effect, once the owner can take the
  // activation back. A program that is ending does not wait for it.
  if (FDone && WindowHandle() && IsWindowVisible(WindowHandle()))
    FBox.ShowWindowAnimated(WindowHandle(), false);
  FButton.Reset();
  DestroyBoundWindow();
}

// Destroys nothing itself, because it is called from WindowProc, which still runs on the window.
// ShowModal takes the window down after its loop.
void TacAboutWindow::Close() {
  FDone = true;
  // Wakes the loop, which may be waiting for a message.
  if (WindowHandle()) PostMessageA(WindowHandle(), WM_NULL, 0, 0);
}

void TacAboutWindow::PaintGradient(HDC DC, const RECT& Client) {
  const TacGradientBackground& g = FBox.GradientBackground();
  const COLORREF from = ColorToRGB(g.Color1()), to = ColorToRGB(g.Color2());
  const bool vertical = g.Direction() == gdVertical;
  // One band for each pixel along the direction of the gradient.
  const int steps = vertical ? Client.bottom : Client.right;
  for (int i = 0; i < steps; ++i) {
    const RECT band = vertical ? RECT{0, i, Client.right, i + 1} : RECT{i, 0, i + 1, Client.bottom};
    Fill(DC, band, Blend(from, to, i, steps));
  }
}

void TacAboutWindow::PaintBlock(HDC DC, const TTextBlock& Block) {
  const COLORREF plain = ColorToRGB(clWindowText);
  for (const TPlacedRun& run : Block.Layout.Runs) {
    TSelectObject font(DC, run.Style.Bold ? FBoldFont.Get() : FTextFont.Get());
    // A run without a colour of its own is drawn in the system's window text colour.
    SetTextColor(DC, run.Style.Color ? ColorToRGB(*run.Style.Color) : plain);
    TextOutA(DC, Block.X + run.X, Block.Y + run.Line * FLineHeight, run.Text.c_str(),
             static_cast<int>(run.Text.size()));
  }
}

void TacAboutWindow::PaintLink(HDC DC, const TLink& Link) {
  if (Link.Text.empty()) return;
  {
    TSelectObject font(DC, FTextFont.Get());
    SetTextColor(DC, ColorToRGB(clWindowText));
    TextOutA(DC, Link.LabelRect.left, Link.LabelRect.top, Link.Label.c_str(),
             static_cast<int>(Link.Label.size()));
  }
  TSelectObject font(DC, FLinkFont.Get());
  SetTextColor(DC, ColorToRGB(clBlue));
  TextOutA(DC, Link.Rect.left, Link.Rect.top, Link.Text.c_str(),
           static_cast<int>(Link.Text.size()));
}

// Draws from back to front and covers the whole client area, which WM_ERASEBKGND relies on.
// Arrange must have run before. It serves both the screen and the animation's DC, so it takes the
// DC as given.
void TacAboutWindow::Paint(HDC DC) {
  RECT client;
  GetClientRect(WindowHandle(), &client);
  PaintGradient(DC, client);
  // Text must not paint a background of its own over the gradient.
  SetBkMode(DC, TRANSPARENT);

  HICON icon = FBox.Icon();
  // Takes the first icon found: the one set on the box, the program's own, then the system's
  // standard application icon.
  if (!icon) icon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
  if (!icon) icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  DrawIconEx(DC, FIconRect.left, FIconRect.top, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);

  {
    TSelectObject font(DC, FTitleFont.Get());
    SetTextColor(DC, ColorToRGB(clWindowText));
    TextOutA(DC, FTitleRect.left, FTitleRect.top, FBox.Caption().c_str(),
             static_cast<int>(FBox.Caption().size()));
  }
  PaintBlock(DC, FCopyright);

  if (FBox.ShowFrames()) {
    // Drawn before the box, which then covers all but a strip of 3 pixels at the right and bottom.
    RECT shadow = FDescriptionRect;
    OffsetRect(&shadow, kShadow, kShadow);
    Fill(DC, shadow, ColorToRGB(clGray));
  }
  Fill(DC, FDescriptionRect, ColorToRGB(FBox.DescriptionColor()));
  if (FBox.ShowFrames()) {
    // The frame follows the fill, which would otherwise paint over it.
    TOwnedBrush frame(CreateSolidBrush(ColorToRGB(clSystemColor | COLOR_BTNSHADOW)));
    FrameRect(DC, &FDescriptionRect, frame.Get());
  }
  PaintBlock(DC, FDescription);

  PaintLink(DC, FMailLink);
  PaintLink(DC, FWebLink);
  if (FBevelY >= 0) {
    RECT bevel{kMargin, FBevelY, client.right - kMargin, FBevelY + 2};
    DrawEdge(DC, &bevel, EDGE_ETCHED, BF_TOP);
  }
}

const TacAboutWindow::TLink* TacAboutWindow::LinkAt(POINT Client) const {
  for (const TLink* link : {&FMailLink, &FWebLink})
    if (!link->Text.empty() && Inside(link->Rect, Client)) return link;
  return nullptr;
}

// False leaves the cursor to the default handling.
bool TacAboutWindow::SetCursorFor(POINT Client) {
  if (LinkAt(Client)) {
    SetCursor(CursorHandle(crHandPoint));
    return true;
  }
  if (Inside(FTitleRect, Client)) {
    SetCursor(CursorHandle(FBox.Cursors().Caption()));
    return true;
  }
  return false;
}

// The button was destroyed as a child of the window, so its handle is given up without destroying
// it again.
void TacAboutWindow::WindowDestroyed() { FButton.Release(); }

LRESULT TacAboutWindow::WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_ERASEBKGND:
      // Reports the background as erased, since Paint fills it anyway and erasing first would
      // flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(WindowHandle(), &ps);
      // Ends the painting on both ways out of this case. It is declared before the memory DC and
      // bitmap and so runs after they are gone, while dc stays usable until then.
      struct TEnd {
        HWND W;
        PAINTSTRUCT* P;
        ~TEnd() { EndPaint(W, P); }
      } end{WindowHandle(), &ps};
      RECT client;
      GetClientRect(WindowHandle(), &client);
      // Drawn off the screen first, so that the gradient's bands never flicker.
      TOwnedDC memory(CreateCompatibleDC(dc));
      TOwnedBitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
      // Without memory for the buffer the box is painted directly.
      if (!memory || !bitmap) {
        Paint(dc);
        return 0;
      }
      {
        // The inner block puts the former bitmap back before this one is deleted, because GDI does
        // not delete a bitmap that is selected into a DC.
        TSelectObject select(memory.Get(), bitmap.Get());
        Paint(memory.Get());
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
      }
      return 0;
    }
    case WM_PRINTCLIENT: {
      // The system's animation draws the box's frames from what it prints;
      // the DC is the caller's, so its state goes back as it was.
      HDC dc = reinterpret_cast<HDC>(WParam);
      const int saved = SaveDC(dc);
      Paint(dc);
      RestoreDC(dc, saved);
      return 0;
    }
    case WM_COMMAND:
      // IDCANCEL is what Esc sends through IsDialogMessage; no control here has that id.
      if (LOWORD(WParam) == IDOK || LOWORD(WParam) == IDCANCEL) Close();
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_ACTIVATE:
      // The focus goes to the button, not to the box itself, so that the keyboard works after each
      // return to the box.
      if (LOWORD(WParam) != WA_INACTIVE && FButton) SetFocus(FButton.Get());
      return 0;
    case WM_SETCURSOR:
      // A child passes this message up with its own handle in WParam, so this leaves the button's
      // cursor alone.
      if (reinterpret_cast<HWND>(WParam) == WindowHandle() && LOWORD(LParam) == HTCLIENT) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(WindowHandle(), &p);
        if (SetCursorFor(p)) return TRUE;
      }
      break;
    case WM_LBUTTONUP:
      // A click counts where the mouse is released; where it was pressed is not checked.
      if (const TLink* link = LinkAt({GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)}))
        FBox.OpenAddress(WindowHandle(), link->Address);
      return 0;
    default:
      break;
  }
  return TWindowTarget::WindowProc(Msg, WParam, LParam);
}
