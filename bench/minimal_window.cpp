// The floor for the clock benchmark: a window of the clock's size that, once
// a second, draws 64 polygons (the segments of a six-digit display) into a
// memory bitmap and copies it to the screen. It links user32 and gdi32 only,
// so its memory and CPU time are what any such window costs under the system.
#include <windows.h>

namespace {
constexpr int kWidth = 582;
constexpr int kHeight = 296;
constexpr int kPolygons = 64;
constexpr UINT_PTR kTick = 1;

HDC gMemory = nullptr;
HBITMAP gBitmap = nullptr;
UINT gTicks = 0;

void DrawFrame() {
  RECT all{0, 0, kWidth, kHeight};
  FillRect(gMemory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SelectObject(gMemory, GetStockObject(DC_BRUSH));
  SelectObject(gMemory, GetStockObject(NULL_PEN));
  for (int i = 0; i < kPolygons; ++i) {
    // A hexagonal segment, lit or not with the tick, as a digit's would be.
    const int x = 20 + (i % 16) * 34, y = 40 + (i / 16) * 56;
    const POINT shape[] = {{x, y + 4},      {x + 4, y},      {x + 24, y},
                           {x + 28, y + 4}, {x + 24, y + 8}, {x + 4, y + 8}};
    SetDCBrushColor(gMemory, ((i + gTicks) % 3) ? RGB(0, 255, 0) : RGB(0, 64, 0));
    Polygon(gMemory, shape, ARRAYSIZE(shape));
  }
}

LRESULT CALLBACK WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_TIMER:
      ++gTicks;
      DrawFrame();
      InvalidateRect(Window, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Window, &ps);
      BitBlt(dc, 0, 0, kWidth, kHeight, gMemory, 0, 0, SRCCOPY);
      EndPaint(Window, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(Window, Msg, WParam, LParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int Show) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = Instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "MinimalWindow";
  RegisterClassA(&wc);
  RECT frame{0, 0, kWidth, kHeight};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND window = CreateWindowA("MinimalWindow", "Minimal window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                              nullptr, nullptr, Instance, nullptr);
  if (!window) return 1;
  HDC screen = GetDC(window);
  gMemory = CreateCompatibleDC(screen);
  gBitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
  ReleaseDC(window, screen);
  SelectObject(gMemory, gBitmap);
  DrawFrame();
  SetTimer(window, kTick, 1000, nullptr);
  ShowWindow(window, Show);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  DeleteDC(gMemory);
  DeleteObject(gBitmap);
  return 0;
}
