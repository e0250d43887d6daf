#pragma once
// The quick about box: a modal dialog centred on the screen, built from the
// component's caption, tagged texts, icon, links and colours. Its window
// caption is stAbout, a blank, Caption and ". . ."; Caption is the bold
// italic title beside the icon, Copyright stands below it, then Description
// on DescriptionColor (framed and shadowed with ShowFrames), the mail and
// web links, which open with the shell, and the OK button, all on a gradient
// from Color1 to Color2. Copyright and Description are tagged texts (see
// TaggedText.h). While the owner form is topmost the box is too, and the
// form is made topmost again once the box has closed. It comes and goes with
// the system's window animation (AnimationEffect, AnimationTime).
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/Classes.h"
#include "platform/Handles.h"
#include "platform/Types.h"

enum TGradientDirection { gdHorizontal, gdVertical };

// How the box appears and goes: at once, fading in and out, sliding down
// from its top edge, or unrolling downwards. A slide or a roll goes back up
// the way it came when the box closes.
enum TacAnimationEffect { aeNone, aeBlend, aeSlide, aeRoll };

class TacGradientBackground {
 public:
  TColor Color1() const { return FColor1; }
  void SetColor1(TColor Value) { FColor1 = Value; }
  TColor Color2() const { return FColor2; }
  void SetColor2(TColor Value) { FColor2 = Value; }
  // gdVertical runs from Color1 at the top to Color2 at the bottom,
  // gdHorizontal from the left to the right.
  TGradientDirection Direction() const { return FDirection; }
  void SetDirection(TGradientDirection Value) { FDirection = Value; }

 private:
  TColor FColor1 = clWhite;
  TColor FColor2 = clBtnFace;
  TGradientDirection FDirection = gdVertical;
};

class TacAboutLocalization {
 public:
  const std::string& stAbout() const { return FAbout; }
  void SetstAbout(const std::string& Value) { FAbout = Value; }
  const std::string& stOK() const { return FOK; }
  void SetstOK(const std::string& Value) { FOK = Value; }

 private:
  std::string FAbout = "About";
  std::string FOK = "OK";
};

class TacAboutCursors {
 public:
  // The cursor over the title.
  TCursor Caption() const { return FCaption; }
  void SetCaption(TCursor Value) { FCaption = Value; }

 private:
  TCursor FCaption = crDefault;
};

class TacAboutWindow;

class TacQuickAboutBox : public TComponent {
 public:
  explicit TacQuickAboutBox(TComponent* AOwner);
  ~TacQuickAboutBox() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value) { FCaption = Value; }
  // Tagged texts; lines are separated by "\n".
  const std::string& Copyright() const { return FCopyright; }
  void SetCopyright(const std::string& Value) { FCopyright = Value; }
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value) { FDescription = Value; }
  TColor DescriptionColor() const { return FDescriptionColor; }
  void SetDescriptionColor(TColor Value) { FDescriptionColor = Value; }
  TacGradientBackground& GradientBackground() { return FGradientBackground; }
  const TacGradientBackground& GradientBackground() const { return FGradientBackground; }
  // An etched line above the button.
  bool ShowBevels() const { return FShowBevels; }
  void SetShowBevels(bool Value) { FShowBevels = Value; }
  // A frame and a shadow around the description.
  bool ShowFrames() const { return FShowFrames; }
  void SetShowFrames(bool Value) { FShowFrames = Value; }
  // The dialog's outer width in pixels.
  int Width() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value; }
  TacAboutLocalization& Localization() { return FLocalization; }
  const TacAboutLocalization& Localization() const { return FLocalization; }
  TacAboutCursors& Cursors() { return FCursors; }
  const TacAboutCursors& Cursors() const { return FCursors; }
  // The picture beside the title (32 x 32); the box keeps a copy. Without
  // one the program's own icon is shown.
  HICON Icon() const { return FIcon.Get(); }
  void SetIcon(HICON Value);
  // Shown as they stand; empty ones are left out.
  const std::string& Email() const { return FEmail; }
  void SetEmail(const std::string& Value) { FEmail = Value; }
  const std::string& WebSite() const { return FWebSite; }
  void SetWebSite(const std::string& Value) { FWebSite = Value; }
  // aeBlend unless set: a short fade, as the system fades its menus and tips.
  TacAnimationEffect AnimationEffect() const { return FAnimationEffect; }
  void SetAnimationEffect(TacAnimationEffect Value) { FAnimationEffect = Value; }
  // How long the opening and the closing effect each take, in milliseconds.
  int AnimationTime() const { return FAnimationTime; }
  void SetAnimationTime(int Value) { FAnimationTime = Value; }

  // The localised "About", a blank, the caption and ". . .".
  std::string WindowCaption() const;
  // What the links open: "mailto:" and the address; the site, with
  // "http://" in front when it names no scheme.
  std::string MailAddress() const;
  std::string WebAddress() const;

  // Shows the box and returns when it is closed (OK, Esc, Enter or its close
  // button). While it is open the program's other windows take no input;
  // messages, timers among them, go on being handled.
  void Execute();
  // Closes the box if it is open.
  void Close();

  // The box's window while it is open, else nullptr.
  HWND Window() const;
  // Where the links lie in the box's client area while it is open (empty
  // rectangles otherwise, and for a link that is not shown).
  RECT MailLinkRect() const;
  RECT WebLinkRect() const;

  // How a link is opened: the shell's "open" unless replaced (a test
  // records what would be opened); an empty opener gives the shell's back.
  using TAddressOpener = std::function<void(HWND Parent, const std::string& Address)>;
  void SetAddressOpener(TAddressOpener Opener) { FAddressOpener = std::move(Opener); }
  void OpenAddress(HWND Parent, const std::string& Address) const;

  // How the box's window is animated: the system's AnimateWindow unless
  // replaced (a test records the effect asked for, or makes it fail); an
  // empty call gives the system's back.
  using TAnimateWindowCall = std::function<BOOL(HWND Window, DWORD Time, DWORD Flags)>;
  void SetAnimateWindowCall(TAnimateWindowCall Call);
  // Shows (activated) or hides the box's window with the effect; plainly
  // with aeNone, and when the animation fails, so that the box is never left
  // unseen while it waits for the user, nor on the screen once closed.
  void ShowWindowAnimated(HWND Window, bool Show) const;

 private:
  std::string FCaption;
  std::string FCopyright;
  std::string FDescription;
  TColor FDescriptionColor = clWindow;
  TacGradientBackground FGradientBackground;
  bool FShowBevels = true;
  bool FShowFrames = true;
  int FWidth = 400;
  TacAboutLocalization FLocalization;
  TacAboutCursors FCursors;
  TOwnedIcon FIcon;
  std::string FEmail;
  std::string FWebSite;
  std::unique_ptr<TacAboutWindow> FWindow;
  TAddressOpener FAddressOpener;
  TacAnimationEffect FAnimationEffect = aeBlend;
  int FAnimationTime = 200;
  TAnimateWindowCall FAnimateWindow = AnimateWindow;
};
