#pragma once
// The about box's window: lays out and paints what the component holds, and
// runs its own modal loop until it is closed.
#include <string>
#include <vector>

#include "platform/Handles.h"
#include "pack/TaggedText.h"
#include "platform/Window.h"

class TacQuickAboutBox;

class TacAboutWindow : public TWindowTarget {
 public:
  explicit TacAboutWindow(const TacQuickAboutBox& Box);
  ~TacAboutWindow() override;

  // Creates the window over Owner (topmost when Topmost), shows it with the
  // box's effect, disables the thread's other windows and handles messages
  // until the box is closed, then hides it with the effect.
  void ShowModal(HWND Owner, bool Topmost);
  void Close();

  HWND Handle() const { return WindowHandle(); }
  RECT MailRect() const { return FMailLink.Rect; }
  RECT WebRect() const { return FWebLink.Rect; }

 protected:
  LRESULT WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  // The button went with the window.
  void WindowDestroyed() override;

 private:
  struct TLink {
    std::string Label;  // "E-mail: "
    std::string Text;   // as shown
    std::string Address;
    RECT LabelRect{};
    RECT Rect{};
  };
  struct TTextBlock {
    TTaggedLayout Layout;
    int X = 0, Y = 0;
  };

  void MakeFonts();
  // Places everything and gives the client size the content needs.
  SIZE Arrange(int ClientWidth);
  TTaggedLayout Lay(const std::string& Text, int MaxWidth);
  int TextWidth(HFONT Font, const std::string& Text) const;
  void Paint(HDC DC);
  void PaintGradient(HDC DC, const RECT& Client);
  void PaintBlock(HDC DC, const TTextBlock& Block);
  void PaintLink(HDC DC, const TLink& Link);
  bool SetCursorFor(POINT Client);
  const TLink* LinkAt(POINT Client) const;

  const TacQuickAboutBox& FBox;
  TOwnedFont FTitleFont, FTextFont, FBoldFont, FLinkFont;
  int FLineHeight = 16;
  RECT FIconRect{}, FTitleRect{}, FDescriptionRect{}, FButtonRect{};
  int FBevelY = -1;
  TTextBlock FCopyright, FDescription;
  TLink FMailLink, FWebLink;
  TOwnedWindow FButton;
  bool FDone = false;
};
