#pragma once
// The application object with its hidden window and message loop, and forms.
#include <functional>
#include <new>
#include <string>

#include "platform/Controls.h"
#include "platform/Menus.h"

class TForm;

class TApplication : public TComponent, protected TWindowTarget {
 public:
  TApplication();
  ~TApplication() override;

  void Initialize() {}
  // The hidden application window, which owns the forms.
  HWND Handle() const { return WindowHandle(); }
  // The executable's name without folder, cut at its first dot, lower case
  // after the first character, unless set otherwise.
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value);
  const std::string& ExeName() const { return FExeName; }
  TForm* MainForm() const { return FMainForm; }
  bool ShowMainForm() const { return FShowMainForm; }
  void SetShowMainForm(bool Value) { FShowMainForm = Value; }
  // Told not to show its main form (a later copy on its way out), the
  // application keeps its own window and its forms that were not shown on
  // purpose hidden, whatever else asks to show them. Form nullptr stands
  // for the application's own window.
  bool KeepsHidden(const TForm* Form) const;
  bool Terminated() const { return FTerminated; }

  // Creates a form owned by the application; Reference is set before the
  // form's construction begins. The first form becomes the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    void* memory = ::operator new(sizeof(T));
    Reference = static_cast<T*>(memory);
    try {
      new (memory) T(this);
    } catch (...) {
      ::operator delete(memory);
      Reference = nullptr;
      throw;
    }
    FormCreated(Reference);
  }

  // Shows the main form unless told not to, then runs the message loop
  // until the application is terminated.
  void Run();
  void Terminate();
  // Handles the messages waiting now, then returns.
  void ProcessMessages();
  // Destroys the forms and the other components of the application.
  void DestroyComponents();

  // Shows an exception's message in a message box; nothing for EAbort.
  void HandleException(const std::exception& E);
  // Replaces the message box, for a host or a test.
  std::function<void(const std::exception& E)> OnException;

 protected:
  LRESULT WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  static constexpr UINT kActivateMainForm = WM_APP + 0x101;
  static constexpr UINT_PTR kActivateCheckTimer = 1;
  // How long a handed-on activation waits at most for the form to show and
  // take the foreground; it ends as soon as the form has it.
  static constexpr DWORD kActivateLimit = 30000;
  void ActivateMainForm();
  void EndActivation();
  bool FActivating = false;
  DWORD FActivateStart = 0;
  void FormCreated(TForm* Form);
  bool ProcessMessage(MSG& Msg);
  bool IsShortCut(const MSG& Msg);

  std::string FTitle;
  std::string FExeName;
  TForm* FMainForm = nullptr;
  bool FShowMainForm = true;
  bool FTerminated = false;
};

// The application object of the process.
extern TApplication* Application;

// Moves a top-level window into or out of the topmost windows without moving,
// sizing or activating it.
void SetWindowTopmost(HWND Window, bool Topmost);

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TFormStyle { fsNormal, fsStayOnTop };
enum TPosition { poDesigned, poScreenCenter };

struct TSizeConstraints {
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
};

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TSizeConstraints& Constraints() { return FConstraints; }
  bool ScreenSnap() const { return FScreenSnap; }
  void SetScreenSnap(bool Value) { FScreenSnap = Value; }
  int SnapBuffer() const { return FSnapBuffer; }
  void SetSnapBuffer(int Value) { FSnapBuffer = Value; }
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }

  // Layered-window attributes: each setter acts only on a change and then
  // applies them at once when the window exists; re-applied whenever the
  // window is created or its frame re-made.
  bool TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(bool Value);
  TColor TransparentColorValue() const { return FTransparentColorValue; }
  void SetTransparentColorValue(TColor Value);
  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool Value);
  std::uint8_t AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(std::uint8_t Value);

  // Sets the client area's size, keeping Left and Top.
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  void SetVisible(bool Value) override;
  void Show();
  void Hide();
  // Asks OnCloseQuery; closing the main form terminates the application.
  void Close();
  bool CloseQuery();

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnResize;
  // Runs after the window's frame was re-made (a border change), so that
  // components can apply their state to it again.
  void AddFrameChangedListener(TObject* Owner, TNotifyEvent Listener);
  void RemoveFrameChangedListeners(TObject* Owner);

  // A key press while this form is active: a menu of the form with that shortcut runs it.
  bool IsShortCut(TShortCut ShortCut);

  void BeforeDestruction() override;

 protected:
  // Reads the form's description: components are created and their stored
  // properties set while the form is loading; each is then told that loading
  // is over (Loaded), and OnCreate runs last.
  void ReadDescription(const std::function<void()>& Read);
  // The window class of the form (the form class's name).
  virtual std::string FormClassName() const { return "TForm"; }

  void CreateParams(TCreateParams& Params) override;
  void HandleCreated() override;
  void Resize() override;
  void WndProc(TMessage& Message) override;

 private:
  void ApplyLayeredAttributes();
  void ApplyFrameStyle();
  void SnapToWorkArea(WINDOWPOS& Pos) const;
  void ClampSize(int& AWidth, int& AHeight) const;
  void DoShow();

  std::string FCaption;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDesigned;
  TSizeConstraints FConstraints;
  bool FScreenSnap = false;
  int FSnapBuffer = 10;
  bool FScaled = true;
  bool FTransparentColor = false;
  TColor FTransparentColorValue = 0;
  bool FAlphaBlend = false;
  std::uint8_t FAlphaBlendValue = 255;
  bool FShownOnce = false;
  struct TListener {
    TObject* Owner;
    TNotifyEvent Listener;
  };
  std::vector<TListener> FFrameChangedListeners;
};
