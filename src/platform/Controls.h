#pragma once
// Controls: a windowed control with its own window, bounds, alignment,
// colour, cursor, popup menu and mouse events; the custom control that paints
// itself on its own canvas.
#include <functional>
#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/Window.h"

class TPopupMenu;
class TWinControl;

// alClient fills the parent's whole client area.
enum TAlign { alNone, alClient };

// dmAutomatic: a left press starts a drag; dmManual: only BeginDrag does.
enum TDragMode { dmManual, dmAutomatic };
// What OnDragOver is told: the drag came over the control, moves on it, or
// left it (also just before a drop or a cancel; Accept is ignored then).
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// Points are in the client coordinates of Sender (OnDragOver, OnDragDrop) or
// of Target, or of the source when there is no target (OnEndDrag).
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

enum TControlStyleFlag : unsigned {
  csOpaque = 1,        // paints its whole client area: repaints ask for no erase
  csCaptureMouse = 2,  // captures the mouse while the left button is down
};

struct TCreateParams {
  std::string WinClassName;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  UINT WindowClassStyle = CS_DBLCLKS;
};

// A hook on a control's messages: return true when the message was handled
// (its Result set); false passes it on. Components such as caption buttons
// use hooks in place of subclassing their owner's window.
using TMessageHook = std::function<bool(TMessage& Message)>;

class TWinControl : public TComponent, protected TWindowTarget {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // Bounds, in the parent's client coordinates (screen for top-level windows).
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  int ClientWidth() const;
  int ClientHeight() const;
  RECT ClientRect() const;

  TWinControl* Parent() const { return FParent; }
  void SetParent(TWinControl* Value);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  TColor Color() const { return FColor; }
  // Ignores an unchanged colour; otherwise stores it and requests a repaint.
  void SetColor(TColor Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value) { FPopupMenu = Value; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  // Follows the parent's while ParentShowHint holds; setting it ends that.
  bool ShowHint() const;
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value) { FParentShowHint = Value; }
  unsigned ControlStyle() const { return FControlStyle; }
  void SetControlStyle(unsigned Value) { FControlStyle = Value; }

  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

  // The drag of controls (Dragging.cpp holds the running drag).
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  // Starts a drag of this control now, or once the mouse has moved Threshold
  // pixels from where it is (the system's drag distance for -1).
  void BeginDrag(bool Immediate, int Threshold = -1);
  // Ends this control's drag: a drop where the mouse is, or a cancel.
  void EndDrag(bool Drop);
  bool Dragging() const;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;

  // The window, created (with its parent's) when it does not exist yet.
  HWND Handle();
  bool HandleAllocated() const { return WindowHandle() != nullptr; }
  void HandleNeeded() { Handle(); }
  void DestroyHandle();

  // The repaint request: the whole client area is marked for the next paint,
  // without erasing for an opaque control; ignored while there is no window.
  void Invalidate();
  // Paints pending invalid areas now.
  void Update();

  void AddMessageHook(TObject* Owner, TMessageHook Hook);
  void RemoveMessageHooks(TObject* Owner);
  // The handling a message gets without the hooks (hooks call it to add to it).
  LRESULT DefaultHandling(TMessage& Message);
  // Sends a message to the control's window.
  LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);

  const std::vector<TWinControl*>& Controls() const { return FControls; }
  // The control bound to a window of this thread; none for any other window.
  static TWinControl* FromHandle(HWND Window);

 protected:
  virtual void CreateParams(TCreateParams& Params);
  void CreateHandle();
  // The window exists; children are created next.
  void CreateWnd();
  // Called once the window (and its children) exist.
  virtual void HandleCreated() {}
  void Realign();
  virtual void Resize() {}
  void UpdateBoundsFromWindow();

  // The message handling of this control: the named handlers below, then
  // DefaultHandler. Override as the escape hatch; call the base for the rest.
  virtual void WndProc(TMessage& Message);
  void DefaultHandler(TMessage& Message);
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void MouseMove(TShiftState Shift, int X, int Y);
  virtual void WMEraseBkgnd(TMessage& Message);
  virtual void WMPaint(TMessage& Message);
  bool DoContextPopup(int ScreenX, int ScreenY);

  LRESULT WindowProc(UINT Msg, WPARAM WParam, LPARAM LParam) final;
  void WindowDestroyed() override;
  TWinControl* AsWinControl() override { return this; }

  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;

 private:
  bool RunHooks(TMessage& Message);
  void HandleMouse(UINT Msg, WPARAM WParam, LPARAM LParam);

  TWinControl* FParent = nullptr;
  std::vector<TWinControl*> FControls;
  TAlign FAlign = alNone;
  TColor FColor = clBtnFace;
  TCursor FCursor = crDefault;
  bool FEnabled = true;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TDragMode FDragMode = dmManual;
  TCursor FDragCursor = crDrag;
  std::string FHint;
  TPopupMenu* FPopupMenu = nullptr;
  unsigned FControlStyle = 0;
  struct THookEntry {
    TObject* Owner;
    TMessageHook Hook;
  };
  std::vector<THookEntry> FHooks;
};

// A windowed control that paints itself on its own canvas.
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  TCanvas& Canvas() { return FCanvas; }

 protected:
  virtual void Paint() {}
  void WMPaint(TMessage& Message) override;

 private:
  TCanvas FCanvas;
};

// The shift state Windows reports with a mouse message.
TShiftState ShiftStateFromKeys(WPARAM Keys);
// The cursor handle of a cursor value.
HCURSOR CursorHandle(TCursor Cursor);
