/*
 * Drives the real clock program from outside and reads its state from the screen and the registry.
 * TClockProcess keeps the process handle, the id and the window: Start comes first, then
 * WaitForWindow, whose window the clicking and measuring methods need. CaptureScreen fills a
 * TPixels, which ReadDisplay samples at points worked out by CellLayout. Menu commands begin with
 * a right click on a colon found by DigitsPoint and go on with key presses. TClockTest removes the
 * stored settings before and after each test.
 */
#include "support/E2E.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <thread>

#include "support/TestSupport.h"

const char* const kClockSettingsKey = "Software\\Morvenix Corporation\\Vantora";
const char* const kClockSection = "Options";

namespace {
std::string WindowsPath(const std::string& Path) {
  // The build passes Unix paths; Wine maps them through the Z: drive.
  if (!Path.empty() && Path[0] == '/') return "Z:" + Path;
  return Path;
}

std::string SectionKey() { return std::string(kClockSettingsKey) + "\\" + kClockSection; }

// The lit segments of the digits, as a bit set of segments 1 to 7 (bit 0 is
// segment 1, top; then upper left, upper right, middle, lower left, lower
// right, bottom).
struct TPattern {
  char Character;
  unsigned Segments;
};
// The first argument lands in bit 0, the last in bit 6: '7' lights segments 1, 3 and 6, which
// gives 1 + 4 + 32 = 37.
constexpr unsigned Bits(int a, int b, int c, int d, int e, int f, int g) {
  return a | b << 1 | c << 2 | d << 3 | e << 4 | f << 5 | g << 6;
}
constexpr TPattern kPatterns[] = {
    {'0', Bits(1, 1, 1, 0, 1, 1, 1)}, {'1', Bits(0, 0, 1, 0, 0, 1, 0)},
    {'2', Bits(1, 0, 1, 1, 1, 0, 1)}, {'3', Bits(1, 0, 1, 1, 0, 1, 1)},
    {'4', Bits(0, 1, 1, 1, 0, 1, 0)}, {'5', Bits(1, 1, 0, 1, 0, 1, 1)},
    {'6', Bits(1, 1, 0, 1, 1, 1, 1)}, {'7', Bits(1, 0, 1, 0, 0, 1, 0)},
    {'8', Bits(1, 1, 1, 1, 1, 1, 1)}, {'9', Bits(1, 1, 1, 1, 0, 1, 1)},
    {'-', Bits(0, 0, 0, 1, 0, 0, 0)}, {' ', 0},
};

struct TCell {
  int X, CW, CH, hl, vl, y5;
};

// Cells share what the gaps leave, rounded down, and the rest stays at the right. With a width of
// 400, 5 cells and spacing 10, CW = (400 - 1 - 11 - 55) / 5 = 66 with 3 pixels over, and cell 2
// starts at 2 * 77 + 11 = 165.
TCell CellLayout(const TDisplayGeometry& G, int Index) {
  const int sp = G.DigitSpacing + 1;
  TCell c{};
  c.CW = (G.Width - 1 - sp - G.DigitNum * sp) / G.DigitNum;
  c.CH = G.Height - 1;
  c.X = Index * (sp + c.CW) + sp;
  c.hl = c.CW - 2 * G.GapX;
  c.vl = c.CH / 2 - 2 * G.GapY;
  c.y5 = c.CH / 2 + G.GapY;
  return c;
}

// The middles of the colon's two dots in a cell: dw = hl / 3 wide, dh = vl / 3
// high, around CH / 2; in the display's coordinates.
void ColonDots(const TCell& C, POINT& Upper, POINT& Lower) {
  const int dw = C.hl / 3, dh = C.vl / 3;
  const int x = C.X + (C.CW - dw) / 2 + dw / 2;
  Upper = {x, C.CH / 2 - 2 * dh + dh / 2};
  Lower = {x, C.CH / 2 + dh + dh / 2};
}

// PNG lengths and checksums, and the zlib checksum, want the high byte first: 0x01020304 is
// written as 1, 2, 3, 4.
void PutBigEndian(std::string& Out, unsigned Value) {
  for (int shift = 24; shift >= 0; shift -= 8) Out.push_back(static_cast<char>(Value >> shift));
}

// The CRC-32 that PNG uses, with the low bit of each byte first. From lets PutChunk leave out what
// stands before the chunk's type. The table is filled on the first call and kept for later ones.
unsigned Crc32(const std::string& Data, size_t From) {
  static unsigned table[256];
  static bool ready = false;
  if (!ready) {
    for (unsigned n = 0; n < 256; ++n) {
      unsigned c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    ready = true;
  }
  unsigned crc = 0xFFFFFFFFu;
  for (size_t i = From; i < Data.size(); ++i)
    crc = table[(crc ^ static_cast<unsigned char>(Data[i])) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutChunk(std::string& Png, const char* Type, const std::string& Body) {
  PutBigEndian(Png, static_cast<unsigned>(Body.size()));
  // Taken after the length is written, because a chunk's checksum covers its type and body but not
  // its length. An empty IEND chunk thus ends in AE 42 60 82.
  const size_t start = Png.size();
  Png.append(Type, 4);
  Png.append(Body);
  PutBigEndian(Png, Crc32(Png, start));
}

bool WriteBytes(const std::string& Path, const std::string& Bytes) {
  FILE* f = std::fopen(WindowsPath(Path).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(Bytes.data(), 1, Bytes.size(), f) == Bytes.size();
  // The file is closed even after a short write, and a failing close counts as failure too, since
  // buffered bytes may reach the disk only then.
  return std::fclose(f) == 0 && ok;
}

void SendKey(WORD Key, bool Up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = Key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(Key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

// Without a foreground window pid stays 0, which matches no started process.
bool OwnsTheForeground(DWORD ProcessId) {
  DWORD pid = 0;
  GetWindowThreadProcessId(GetForegroundWindow(), &pid);
  return pid == ProcessId;
}

}  // namespace

void SendMouse(POINT Screen, DWORD Flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute mouse positions run from 0 to 65535 across the primary screen, whatever its size. On
  // a screen 1920 wide, x = 1919 becomes 65535 and x = 960 becomes 32785.
  input.mi.dx = MulDiv(Screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(Screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  // Each event carries its position, so a press or release happens at Screen and not where the
  // pointer was last. With no button flag the event is a plain move.
  input.mi.dwFlags = Flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

void PressKey(WORD Key) {
  SendKey(Key, false);
  SendKey(Key, true);
}

void ClickOnScreen(POINT Screen, DWORD Down, DWORD Up) {
  SendMouse(Screen);
  SendMouse(Screen, Down);
  SendMouse(Screen, Up);
}

void DragOnScreen(POINT From, POINT To, DWORD Down, DWORD Up) {
  SendMouse(From);
  SendMouse(From, Down);
  // The pointer moves in ten steps at least 40 ms apart, so the window sees motion while the
  // button is down. From x = 100 to x = 200, step 3 lands on 130 and step 10 exactly on 200, where
  // the button is released.
  for (int step = 1; step <= 10; ++step) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    SendMouse({From.x + (To.x - From.x) * step / 10, From.y + (To.y - From.y) * step / 10});
  }
  SendMouse(To, Up);
}

// "#32768" is the system's window class for popup menus. The search does not stop at the first
// hit, so with several menus open the last one found is returned, and null if the process shows
// none.
HWND FindOpenMenu(DWORD ProcessId) {
  HWND found = nullptr;
  for (HWND w = FindWindowExA(nullptr, nullptr, "#32768", nullptr); w;
       w = FindWindowExA(nullptr, w, "#32768", nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == ProcessId && IsWindowVisible(w)) found = w;
  }
  return found;
}

bool ChooseFromOpenMenu(DWORD ProcessId, int Index, int SubIndex) {
  using namespace std::chrono_literals;
  // The keyboard goes to the thread in the foreground; the menu's is once
  // the click that opened it has activated the window.
  if (!WaitUntil([&] { return OwnsTheForeground(ProcessId); }, 10s)) return false;
  // A menu opened by the mouse has no item selected, so item 0 needs one Down already and item 2
  // needs three.
  for (int i = 0; i <= Index; ++i) PressKey(VK_DOWN);
  if (SubIndex >= 0) {
    // Right opens the submenu with its first item selected, so SubIndex 0 needs no further Down. A
    // negative SubIndex skips this part.
    PressKey(VK_RIGHT);
    for (int i = 0; i < SubIndex; ++i) PressKey(VK_DOWN);
  }
  PressKey(VK_RETURN);
  // Success means that the menu has gone; what the chosen command did is left for the caller to
  // check.
  return WaitUntil([&] { return FindOpenMenu(ProcessId) == nullptr; }, 10s);
}

void DeleteClockSettings() { RegDeleteTreeA(HKEY_CURRENT_USER, kClockSettingsKey); }

bool ReadClockSetting(const std::string& Name, std::string& Value) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  char data[1024] = {};
  // One byte less than the buffer, so a zero always follows the data even if the stored text has
  // none. A value longer than 1023 bytes makes the query fail, and Value stays unchanged on every
  // failure.
  DWORD type = 0, size = sizeof data - 1;
  const LONG result =
      RegQueryValueExA(key, Name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_SZ) return false;
  Value.assign(data);
  return true;
}

void WriteClockSetting(const std::string& Name, const std::string& Value) {
  HKEY key = nullptr;
  // Creates the section's key if it is missing and opens it otherwise. A failure is not reported,
  // so a test notices it only by the setting's absence.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return;
  // The extra byte stores the final zero that a REG_SZ value should include.
  RegSetValueExA(key, Name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(Value.c_str()),
                 static_cast<DWORD>(Value.size() + 1));
  RegCloseKey(key);
}

// Takes screen coordinates and subtracts the capture's corner. Outside the capture it returns
// 0xFFFFFFFF, which no captured pixel can equal because CaptureScreen clears the top byte.
unsigned TPixels::AtScreen(int X, int Y) const {
  const int x = X - Left, y = Y - Top;
  if (x < 0 || y < 0 || x >= Width || y >= Height) return 0xFFFFFFFFu;
  return Data[static_cast<size_t>(y) * Width + x];
}

bool TPixels::SaveBmp(const std::string& Path) const {
  BITMAPFILEHEADER file{};
  const BITMAPINFOHEADER info = TopDownBitmapInfo(Width, Height).bmiHeader;
  const DWORD pixels = static_cast<DWORD>(Data.size() * 4);
  file.bfType = 0x4D42;
  // The pixels follow both headers directly, at byte 14 + 40 = 54. Four bytes per pixel make every
  // row a multiple of four, so the rows need no padding.
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + pixels;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  bytes.append(reinterpret_cast<const char*>(Data.data()), pixels);
  return WriteBytes(Path, bytes);
}

// An uncompressed PNG: the image data goes into stored deflate blocks, which
// every reader accepts and which need no compressor here.
bool TPixels::SavePng(const std::string& Path) const {
  std::string raw;
  raw.reserve(static_cast<size_t>(Height) * (Width * 3 + 1));
  for (int y = 0; y < Height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < Width; ++x) {
      const unsigned p = Data[static_cast<size_t>(y) * Width + x];
      // A pixel holds red in bits 16 to 23 and blue in the lowest byte, while PNG wants red first:
      // 0x112233 is written as 11, 22, 33 in hex.
      raw.push_back(static_cast<char>(p >> 16));
      raw.push_back(static_cast<char>(p >> 8));
      raw.push_back(static_cast<char>(p));
    }
  }
  // The zlib header: deflate with a 32 KB window. The two bytes read as one number, 0x7801, must
  // be divisible by 31, so they cannot be changed singly.
  std::string z("\x78\x01", 2);
  // Adler-32 over the uncompressed bytes, filter bytes included. It starts at a = 1 and b = 0, so
  // a single zero byte gives a = 1 and b = 1.
  unsigned a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes: 100000 bytes become blocks of 65535 and 34465. The
  // test for at == 0 still writes one empty final block when there is no image data, as the stream
  // needs a last block.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n >= raw.size();
    // Bit 0 marks the final block and the two bits above it, both 0, mean "stored". The rest of
    // the byte is padding, because the length starts on a byte boundary.
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    // The length is followed by its complement, both with the low byte first: 34465 is 0x86A1,
    // written as A1 86 5E 79.
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, at, n);
    if (last) break;
  }
  PutBigEndian(z, (b << 16) | a);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian(header, static_cast<unsigned>(Width));
  PutBigEndian(header, static_cast<unsigned>(Height));
  // The length 5 is needed because the literal contains zero bytes, which would otherwise end it
  // after two.
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", "");
  return WriteBytes(Path, png);
}

TPixels CaptureScreen(const RECT& Area) {
  // Only what lies on the screen: a copy from beyond its edge (a maximised
  // window's frame) copies nothing at all under Wine.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const RECT screenRect{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                        top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  RECT visible{};
  TPixels shot;
  // An area wholly off the screen gives a result without pixels, before any GDI object is created.
  if (!IntersectRect(&visible, &Area, &screenRect)) return shot;
  // The corner after clipping, not that of Area. If Area starts at -4 and the screen at 0, screen
  // column 10 is column 10 of the data, not 14.
  shot.Left = visible.left;
  shot.Top = visible.top;
  shot.Width = visible.right - visible.left;
  shot.Height = visible.bottom - visible.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = TopDownBitmapInfo(shot.Width, shot.Height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.Width, shot.Height, screen, shot.Left, shot.Top, SRCCOPY);
  // GDI may batch its drawing, so the copy must be finished before the bitmap's memory is read
  // directly.
  GdiFlush();
  const auto* pixels = static_cast<const unsigned*>(bits);
  // Copied out now, because the memory belongs to the bitmap and goes with DeleteObject below.
  shot.Data.assign(pixels, pixels + static_cast<size_t>(shot.Width) * shot.Height);
  // The fourth byte carries no colour; clearing it lets pixels be compared as whole numbers.
  for (unsigned& p : shot.Data) p &= 0x00FFFFFF;
  // A bitmap must be out of its device context before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return shot;
}

TPixels CaptureWholeScreen() {
  // These metrics cover the primary screen, whereas CaptureScreen itself accepts areas on the
  // whole virtual screen.
  return CaptureScreen(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

bool NearColor(unsigned Pixel, unsigned Color, int Tolerance) {
  // Each channel is compared by itself: 0x00FA05 is near 0x00FF00 from a tolerance of 5 on, since
  // green and blue both differ by 5.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = (Pixel >> shift) & 0xFF, b = (Color >> shift) & 0xFF;
    if (std::abs(a - b) > Tolerance) return false;
  }
  return true;
}

std::string ReadDisplay(const TPixels& Shot, POINT Origin, const TDisplayGeometry& G,
                        unsigned OnColor) {
  std::string text;
  const int S = G.SegmentSize;
  for (int i = 0; i < G.DigitNum; ++i) {
    const TCell c = CellLayout(G, i);
    auto lit = [&](int x, int y) {
      return NearColor(Shot.AtScreen(Origin.x + x, Origin.y + y), OnColor);
    };
    // One point in the middle of each stroke stands for the whole segment. With S = 15, CW = 37
    // and CH = 100, the top is sampled in row 7, the bottom in row 92, and the sides 7 and 29
    // pixels from the cell's left edge. A wrong segment size moves these points off thin strokes.
    const int midX = c.X + G.GapX + c.hl / 2;
    const int leftX = c.X + S / 2, rightX = c.X + c.CW - S / 2 - 1;
    const int upperY = G.GapY + c.vl / 2, lowerY = c.y5 + c.vl / 2;
    const bool segments[7] = {lit(midX, S / 2),           lit(leftX, upperY), lit(rightX, upperY),
                              lit(midX, c.CH / 2),        lit(leftX, lowerY), lit(rightX, lowerY),
                              lit(midX, c.CH - S / 2 - 1)};
    unsigned bits = 0;
    for (int s = 0; s < 7; ++s)
      if (segments[s]) bits |= 1u << s;
    POINT upper, lower;
    ColonDots(c, upper, lower);
    const bool colon = lit(upper.x, upper.y) && lit(lower.x, lower.y);
    char ch = '?';
    // A colon counts only with no segment lit. Dots and segments lit together leave '?', so a
    // wrong cell count does not pass as a digit.
    if (colon && bits == 0)
      ch = ':';
    else if (!colon)
      for (const TPattern& p : kPatterns)
        if (p.Segments == bits) ch = p.Character;
    text.push_back(ch);
  }
  return text;
}

int SegmentThickness(const TPixels& Shot, POINT Origin, const TDisplayGeometry& G, int Cell,
                     int Segment, unsigned OnColor) {
  const TCell c = CellLayout(G, Cell);
  const int x = Origin.x + c.X + G.GapX + c.hl / 2;
  const int quarter = c.CH / 4;
  const int centre = Segment == 1 ? 0 : Segment == 4 ? c.CH / 2 : c.CH;
  int count = 0;
  // Row CH is included, since it is the last row of the client area. For the bottom segment with
  // CH = 100 the rows 75 to 100 are counted.
  for (int y = std::max(0, centre - quarter); y <= std::min(c.CH, centre + quarter); ++y)
    if (NearColor(Shot.AtScreen(x, Origin.y + y), OnColor)) ++count;
  return count;
}

int LitHorizontalSegment(char Character) {
  for (const TPattern& p : kPatterns) {
    if (p.Character != Character) continue;
    // The order makes '0' answer 1, although its bottom segment is lit as well; an unknown
    // character falls through to 0.
    if (p.Segments & 1) return 1;
    if (p.Segments & 8) return 4;
    if (p.Segments & 64) return 7;
  }
  return 0;
}

std::string TimeText(const SYSTEMTIME& Time, bool Hour24) {
  int hour = Time.wHour;
  if (!Hour24 && hour > 12) hour -= 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, Time.wMinute, Time.wSecond);
  return text;
}

bool WaitUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout,
               std::chrono::milliseconds Step) {
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  for (;;) {
    // Done is tested before the deadline, so it runs at least once even with a zero timeout. The
    // steady clock keeps the wait independent of changes to the system time.
    if (Done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(Step);
  }
}

TClockProcess::~TClockProcess() {
  if (!FProcess) return;
  // Exit through the menu is tried first and force is the fallback. The handle is closed last,
  // because the wait for the end still needs it.
  if (Running() && !Exit()) TerminateProcess(FProcess, 1);
  WaitForSingleObject(FProcess, 10000);
  CloseHandle(FProcess);
}

bool TClockProcess::Start(const std::vector<std::string>& Environment) {
#ifdef VANTORA_EXE
  const std::string exe = VANTORA_EXE;
#else
  const std::string exe;
#endif
  // Without VANTORA_EXE in the build there is no program to start, and each Start fails here.
  if (exe.empty()) return false;
  std::string application = WindowsPath(exe);
  std::string command;
  // The quotes keep a path with spaces together as one argument.
  command.append(1, '"').append(application).append(1, '"');
  if (!Environment.empty()) {
    // Wine gives a new process the Unix environment of its parent, not the
    // Windows one passed to CreateProcess; variables that Wine itself reads
    // (TZ for the local time) therefore go through env(1), which Wine can
    // start as it starts any Unix program.
    application = "/usr/bin/env";
    command = application;
    // Each entry has the form NAME=value and goes in unquoted, so it must not contain spaces.
    // "TZ=UTC" gives "/usr/bin/env TZ=UTC /usr/bin/wine" and then the program.
    for (const std::string& e : Environment) command += " " + e;
    command += " /usr/bin/wine " + exe;
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(application.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info))
    return false;
  CloseHandle(info.hThread);
  if (Environment.empty()) {
    FProcess = info.hProcess;
    FProcessId = info.dwProcessId;
  } else {
    // The clock is a process of its own below env and wine: found by its window.
    CloseHandle(info.hProcess);
    // WaitForWindow later takes the real id from the window and opens the handle. Until then
    // Running has no process to ask about.
    FProcessId = 0;
  }
  return true;
}

bool TClockProcess::WaitForWindow(std::chrono::milliseconds Timeout) {
  return WaitUntil(
      [&] {
        FWindow = FindTopLevelWindow(FProcessId, "TfrmMainTimer");
        // Done once, when Start kept no handle. The rights match later uses: SYNCHRONIZE for the
        // waits, query for the exit code, terminate for the destructor.
        if (FWindow && !FProcess) {
          GetWindowThreadProcessId(FWindow, &FProcessId);
          FProcess = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE,
                                 FProcessId);
        }
        return FWindow != nullptr;
      },
      Timeout);
}

RECT TClockProcess::WindowRect() const {
  RECT r{};
  GetWindowRect(FWindow, &r);
  return r;
}

RECT TClockProcess::ClientRectOnScreen() const {
  RECT r{};
  GetClientRect(FWindow, &r);
  // The rectangle is mapped as its two corner points; a null target window means screen
  // coordinates.
  MapWindowPoints(FWindow, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TDisplayGeometry TClockProcess::Geometry(int DigitNum, int SegmentSize) const {
  const RECT client = ClientRectOnScreen();
  TDisplayGeometry g;
  g.Width = client.right - client.left;
  g.Height = client.bottom - client.top;
  g.DigitNum = DigitNum;
  g.SegmentSize = SegmentSize;
  return g;
}

bool TClockProcess::Running() const {
  // A wait of zero only asks: a timeout means that the process has not ended.
  return FProcess && WaitForSingleObject(FProcess, 0) == WAIT_TIMEOUT;
}

bool TClockProcess::WaitForExit(std::chrono::milliseconds Timeout) {
  return FProcess &&
         WaitForSingleObject(FProcess, static_cast<DWORD>(Timeout.count())) == WAIT_OBJECT_0;
}

DWORD TClockProcess::ExitCode() const {
  // STILL_ACTIVE is the answer both for a running process and for none, so call WaitForExit first.
  DWORD code = STILL_ACTIVE;
  if (FProcess) GetExitCodeProcess(FProcess, &code);
  return code;
}

bool TClockProcess::Activate() {
  if (!FWindow) return false;
  SetForegroundWindow(FWindow);
  // The system may refuse or delay the switch, so the foreground window itself is checked until it
  // is FWindow.
  return WaitUntil([&] { return GetForegroundWindow() == FWindow; }, kEventLimit);
}

void TClockProcess::SendCtrlKey(WORD Key) {
  // Ctrl goes down first and up last, so that Key is pressed and released while it is held. The
  // keys go to the foreground window; call Activate before this.
  SendKey(VK_CONTROL, false);
  SendKey(Key, false);
  SendKey(Key, true);
  SendKey(VK_CONTROL, true);
}

bool TClockProcess::DigitsPoint(POINT& Point) const {
  const RECT client = ClientRectOnScreen();
  const TPixels shot = CaptureScreen(client);
  // Left of the first cell: never a segment, always the background.
  const unsigned background = shot.AtScreen(client.left + 2, client.top + 2);
  // The colon is the third cell of eight with the seconds, of five without.
  for (int cells : {8, 5}) {
    POINT upper, lower;
    // The segment size does not matter here, because CellLayout does not use it for the dots.
    ColonDots(CellLayout(Geometry(cells, 15), 2), upper, lower);
    const unsigned a = shot.AtScreen(client.left + upper.x, client.top + upper.y);
    const unsigned b = shot.AtScreen(client.left + lower.x, client.top + lower.y);
    // No digit colour needs to be known: both dots must show the same colour, differ from the
    // background and lie inside the capture. Point is set only on success.
    if (a == b && a != background && a != 0xFFFFFFFFu) {
      Point = {client.left + upper.x, client.top + upper.y};
      return true;
    }
  }
  return false;
}

HWND TClockProcess::OpenMenuOnTheDigits() {
  using namespace std::chrono_literals;
  POINT at{};
  // Polled, since the colon may not be on the screen yet. The call that succeeds leaves the point
  // to click in at.
  if (!FWindow || !WaitUntil([&] { return DigitsPoint(at); }, 10s)) return nullptr;
  ClickOnScreen(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  HWND menu = nullptr;
  WaitUntil([&] { return (menu = FindOpenMenu(FProcessId)) != nullptr; }, 10s);
  return menu;
}

bool TClockProcess::ChooseMenuItem(int Index, int SubIndex) {
  return OpenMenuOnTheDigits() && ChooseFromOpenMenu(FProcessId, Index, SubIndex);
}

bool TClockProcess::ClickCloseButton() {
  // Where the window's own hit test answers HTCLOSE, near its top-right corner.
  const RECT r = WindowRect();
  // Starts inside out, with left at the right edge and top at the bottom, so the first hit sets
  // all four sides. If left is still beyond right after the scan, there was no hit.
  RECT button{r.right, r.bottom, r.left, r.top};
  // Probes every second pixel of the top 40 rows and the rightmost 80 columns, cut to the window.
  // The click goes to the middle of the area that answered, away from its edges.
  for (int y = r.top; y < std::min<LONG>(r.bottom, r.top + 40); y += 2)
    for (int x = std::max<LONG>(r.left, r.right - 80); x < r.right; x += 2) {
      DWORD_PTR code = HTNOWHERE;
      // The time limit keeps a program that no longer handles messages from blocking the test on a
      // probe.
      SendMessageTimeoutA(FWindow, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 1000,
                          &code);
      if (code != HTCLOSE) continue;
      button = {std::min<LONG>(button.left, x), std::min<LONG>(button.top, y),
                std::max<LONG>(button.right, x), std::max<LONG>(button.bottom, y)};
    }
  if (button.left > button.right) return false;
  const POINT at{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  ClickOnScreen(at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  return true;
}

bool TClockProcess::Exit() {
  // A clock that has already ended counts as success, so Exit may be called twice.
  if (!Running()) return true;
  if (!ChooseMenuItem(cmExit)) return false;
  return WaitForExit();
}

TClockReading ReadClock(const TClockProcess& Clock, int SegmentSize, unsigned OnColor,
                        TPixels* Shot) {
  const RECT client = Clock.ClientRectOnScreen();
  TPixels shot = CaptureScreen(client);
  const POINT origin{client.left, client.top};
  TClockReading reading;
  const std::string eight = ReadDisplay(shot, origin, Clock.Geometry(8, SegmentSize), OnColor);
  // Both colons must be in place and the rest digits for the eight-cell reading to count. Anything
  // else, even a blank display, is read again with five cells, and that text is returned
  // unchecked.
  if (eight.size() == 8 && eight[2] == ':' && eight[5] == ':' &&
      eight.find_first_not_of("0123456789:") == std::string::npos) {
    reading = {8, eight};
  } else {
    reading = {5, ReadDisplay(shot, origin, Clock.Geometry(5, SegmentSize), OnColor)};
  }
  if (Shot) *Shot = std::move(shot);
  return reading;
}

namespace {
ULONGLONG SecondsOf(const SYSTEMTIME& Time) {
  FILETIME file;
  SystemTimeToFileTime(&Time, &file);
  // Whole seconds, so 12:00:00.900 and 12:00:00.100 compare as equal.
  return ((static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime) / 10000000ULL;
}

SYSTEMTIME TimeOfSeconds(ULONGLONG Seconds) {
  const ULONGLONG ticks = Seconds * 10000000ULL;
  FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME time;
  FileTimeToSystemTime(&file, &time);
  return time;
}
}  // namespace

bool ShowsTimeBetween(const TClockReading& Reading, const SYSTEMTIME& From, const SYSTEMTIME& To,
                      bool Hour24, int OffsetMinutes) {
  const long long offset = static_cast<long long>(OffsetMinutes) * 60;
  // Starts one second early for a tick that lags. With an OffsetMinutes of 90, each candidate is
  // shifted by 5400 seconds before it is formatted, which also carries over midnight.
  for (ULONGLONG s = SecondsOf(From) - 1; s <= SecondsOf(To); ++s) {
    const std::string expected = TimeText(TimeOfSeconds(s + offset), Hour24);
    if (Reading.Text == expected.substr(0, static_cast<size_t>(Reading.Cells))) return true;
  }
  return false;
}

void TClockTest::SetUp() { DeleteClockSettings(); }

void TClockTest::TearDown() {
  if (Clock.Running()) {
    BeforeExit();
    // A non-fatal check, so the settings are still removed when Exit fails.
    EXPECT_TRUE(Clock.Exit()) << "the clock did not end through Exit";
  }
  DeleteClockSettings();
}

void TClockTest::StartClock(const std::vector<std::string>& Environment) {
  // A failed ASSERT returns from this function alone; a test that must not go on has to check
  // HasFatalFailure itself.
  ASSERT_TRUE(Clock.Start(Environment)) << "Vantora.exe did not start";
  ASSERT_TRUE(Clock.WaitForWindow()) << "no visible TfrmMainTimer window appeared";
}

namespace {
// The part of the screen that shows windows: the bounds of every visible
// top-level window of some size (the clock, its menus and dialogs, the tray).
RECT ShownWindowsRect() {
  // An empty rectangle adds nothing to a union, so the first window found sets the bounds.
  RECT shown{};
  EnumWindows(
      [](HWND Window, LPARAM Param) -> BOOL {
        RECT r;
        if (IsWindowVisible(Window) && GetWindowRect(Window, &r) && r.right - r.left > 1 &&
            r.bottom - r.top > 1)
          UnionRect(reinterpret_cast<RECT*>(Param), reinterpret_cast<RECT*>(Param), &r);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // If no window lies on the primary screen, the whole of it is taken instead.
  return IntersectRect(&shown, &shown, &screen) ? shown : screen;
}
}  // namespace

void TClockTest::SaveScreenshot(const std::string& Name) {
  const TPixels shot = CaptureScreen(ShownWindowsRect());
  EXPECT_TRUE(shot.SavePng(ArtifactPath(Name))) << "could not write " << ArtifactPath(Name);
}
