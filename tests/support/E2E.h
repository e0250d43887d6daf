#pragma once
// End-to-end support: the real Vantora.exe started as a process of its own,
// its window found, the screen captured and the seven-segment digits read
// back from the pixels, keys and menu commands sent as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The clock's settings key below HKEY_CURRENT_USER, and its section.
extern const char* const kClockSettingsKey;
extern const char* const kClockSection;
// Removes the settings key with everything below it.
void DeleteClockSettings();
// A text value of the settings section; false when it is missing or not text.
bool ReadClockSetting(const std::string& Name, std::string& Value);
void WriteClockSetting(const std::string& Name, const std::string& Value);

// Screen pixels as 0x00RRGGBB, row by row from the top.
struct TPixels {
  int Left = 0, Top = 0;  // screen position of the first pixel
  int Width = 0, Height = 0;
  std::vector<unsigned> Data;

  // The pixel at a screen point; 0xFFFFFFFF outside.
  unsigned AtScreen(int X, int Y) const;
  bool SaveBmp(const std::string& Path) const;
  bool SavePng(const std::string& Path) const;
};
// Copies a rectangle of the screen (BitBlt from the screen's DC).
TPixels CaptureScreen(const RECT& Area);
TPixels CaptureWholeScreen();

// How the clock's display lays out its cells and segments.
struct TDisplayGeometry {
  int Width = 0, Height = 0;  // the display's client size
  int DigitNum = 8;
  int DigitSpacing = 10;
  int SegmentSize = 15;
  int GapX = 2, GapY = 2;
};
// Reads the display's cells from the screen: a digit, ":" for a lit colon,
// " " for a cell with nothing lit, "?" for a pattern that is no character.
// Origin is the screen point of the display's top-left client pixel.
std::string ReadDisplay(const TPixels& Shot, POINT Origin, const TDisplayGeometry& Geometry,
                        unsigned OnColor);
// The drawn thickness of a horizontal segment (1 top, 4 middle, 7 bottom) of
// a cell (from 0): the lit pixels on a vertical line through its middle,
// within the quarter of the cell's height around it.
int SegmentThickness(const TPixels& Shot, POINT Origin, const TDisplayGeometry& Geometry, int Cell,
                     int Segment, unsigned OnColor);
// The horizontal segment (1, 4 or 7) that a character lights first; 0 for none.
int LitHorizontalSegment(char Character);
// Whether a pixel is within a small distance of a colour (0x00RRGGBB).
bool NearColor(unsigned Pixel, unsigned Color, int Tolerance = 48);

// The current local time as the clock's tick formats it.
std::string TimeText(const SYSTEMTIME& Time, bool Hour24);

// One run of Vantora.exe.
class TClockProcess {
 public:
  TClockProcess() = default;
  TClockProcess(const TClockProcess&) = delete;
  TClockProcess& operator=(const TClockProcess&) = delete;
  // Ends the program when it still runs: Exit first, then by force.
  ~TClockProcess();

  // Starts the program; Environment holds extra "NAME=value" entries of its
  // Unix environment (TZ, for instance).
  bool Start(const std::vector<std::string>& Environment = {});
  // Waits until the program's "TfrmMainTimer" window is visible.
  bool WaitForWindow(std::chrono::milliseconds Timeout = std::chrono::seconds(20));
  HWND Window() const { return FWindow; }
  DWORD ProcessId() const { return FProcessId; }
  HANDLE Process() const { return FProcess; }
  RECT WindowRect() const;
  // The client area on the screen: where the display's pixels are.
  RECT ClientRectOnScreen() const;
  TDisplayGeometry Geometry(int DigitNum, int SegmentSize) const;

  bool Running() const;
  bool WaitForExit(std::chrono::milliseconds Timeout = std::chrono::seconds(20));
  DWORD ExitCode() const;

  // Brings the clock window to the front and makes it the active window.
  bool Activate();
  // Sends a key press with Ctrl held (SendInput, as the keyboard would).
  void SendCtrlKey(WORD Key);
  // A screen point on the lit digits, found on the screen: a dot of the
  // colon after the hours. False while the screen shows none there.
  bool DigitsPoint(POINT& Point) const;
  // Right-clicks the digits and waits for the popup menu; nullptr when none opens.
  HWND OpenMenuOnTheDigits();
  // Opens the popup menu with a right click on the digits and chooses the
  // top-level item at Index (separators not counted), or with SubIndex an
  // item of its submenu, with the keys; true once the menu has closed.
  bool ChooseMenuItem(int Index, int SubIndex = -1);
  // Chooses "Exit" and waits for the program to end.
  bool Exit();
  // Clicks the caption's close button, a minimised window's too.
  bool ClickCloseButton();

 private:
  HANDLE FProcess = nullptr;
  DWORD FProcessId = 0;
  HWND FWindow = nullptr;
};

// The top-level items of the clock's popup menu, in menu order, without the
// separators: the index ChooseMenuItem takes.
enum TClockMenu {
  cmStayOnTop,
  cmTransparent,
  cmShowBorder,
  cm24Hour,
  cmShowSeconds,
  cmRunOnReboot,
  cmTranslucentDigits,
  cmColors,
  cmIncreaseDigitSize,
  cmDecreaseDigitSize,
  cmAbout,
  cmSignUp,
  cmExit,
};

// The open popup menu of a process: a visible "#32768" window of its thread.
HWND FindOpenMenu(DWORD ProcessId);
// In a process's open popup menu, chooses the top-level item at Index
// (separators not counted), or with SubIndex an item of its submenu, with the
// keys a user presses; true once the menu has closed.
bool ChooseFromOpenMenu(DWORD ProcessId, int Index, int SubIndex = -1);

// Input through the system's queue (SendInput), as the devices send it: the
// pointer moved to a screen point with Flags, the MOUSEEVENTF_ presses and
// releases of buttons there (none for a move alone); a key pressed and released.
void SendMouse(POINT Screen, DWORD Flags = 0);
void PressKey(WORD Key);
// A click at a screen point: Down and Up, the button's MOUSEEVENTF_ flags.
void ClickOnScreen(POINT Screen, DWORD Down, DWORD Up);
// Presses a button at From (Down, a MOUSEEVENTF_ flag), moves the pointer to
// To in steps at a hand's pace and releases the button there (Up).
void DragOnScreen(POINT From, POINT To, DWORD Down, DWORD Up);

// Pumps nothing; sleeps the test until Done or the time runs out.
bool WaitUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout,
               std::chrono::milliseconds Step = std::chrono::milliseconds(50));

// What the clock shows: the cells read with 8 cells when they make a time
// with seconds, else with 5 cells (hours and minutes).
struct TClockReading {
  int Cells = 0;
  std::string Text;
};
TClockReading ReadClock(const TClockProcess& Clock, int SegmentSize = 15,
                        unsigned OnColor = 0x00FF00, TPixels* Shot = nullptr);
// Whether a reading shows a local time between From (less the one second a
// tick may lag) and To, in 12- or 24-hour form. Offset shifts the local
// time, for a clock started in another time zone.
bool ShowsTimeBetween(const TClockReading& Reading, const SYSTEMTIME& From, const SYSTEMTIME& To,
                      bool Hour24, int OffsetMinutes = 0);

// A test that runs Vantora.exe with no settings stored, and ends it through
// Exit (which must work) if it still runs at the end.
class TClockTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs before that last Exit, for a test that may leave the window hidden.
  virtual void BeforeExit() {}

  void StartClock(const std::vector<std::string>& Environment = {});
  void SaveScreenshot(const std::string& Name);

  TClockProcess Clock;
};
