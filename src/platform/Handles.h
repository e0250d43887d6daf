/*
 * Ties the life of Windows handles to C++ scopes. One template holds the handle and passes
 * ownership on by move, while a small traits type supplies the empty value and the matching free
 * call. Two further classes cover what is given back rather than destroyed: a window's DC and a
 * DC's previous selection.
 */
#pragma once
// Move-only owners of Windows handles: each frees its handle exactly once.
#include <windows.h>

#include <utility>

template <typename Handle, typename Traits>
class TOwned {
 public:
  TOwned() = default;
  explicit TOwned(Handle handle) : FHandle(handle) {}
  TOwned(const TOwned&) = delete;
  TOwned& operator=(const TOwned&) = delete;
  TOwned(TOwned&& other) noexcept : FHandle(other.Release()) {}
  TOwned& operator=(TOwned&& other) noexcept {
    // Release empties the source first, so the handle has a single owner when the old one is
    // freed.
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ~TOwned() { Reset(); }

  Handle Get() const { return FHandle; }
  explicit operator bool() const { return FHandle != Traits::Null(); }
  Handle Release() { return std::exchange(FHandle, Traits::Null()); }
  void Reset(Handle handle = Traits::Null()) {
    // The held handle is freed before the new one is stored, so the argument must not be the
    // handle already held.
    if (FHandle != Traits::Null()) Traits::Free(FHandle);
    FHandle = handle;
  }

 private:
  Handle FHandle = Traits::Null();
};

template <typename T>
struct TGdiTraits {
  static T Null() { return nullptr; }
  // DeleteObject fails while a pen, brush or bitmap is selected into a DC, so select it out first.
  static void Free(T h) { DeleteObject(h); }
};
struct TDcTraits {
  static HDC Null() { return nullptr; }
  // Meant for contexts made with CreateDC or CreateCompatibleDC; one from GetDC belongs in
  // TWindowDC.
  static void Free(HDC h) { DeleteDC(h); }
};
struct TKeyTraits {
  static HKEY Null() { return nullptr; }
  static void Free(HKEY h) { RegCloseKey(h); }
};
struct TKernelTraits {
  // Only null counts as empty, so a result of INVALID_HANDLE_VALUE must be filtered out before it
  // is stored.
  static HANDLE Null() { return nullptr; }
  static void Free(HANDLE h) { CloseHandle(h); }
};
struct TIconTraits {
  static HICON Null() { return nullptr; }
  static void Free(HICON h) { DestroyIcon(h); }
};
struct TMenuTraits {
  static HMENU Null() { return nullptr; }
  static void Free(HMENU h) { DestroyMenu(h); }
};
struct TWindowTraits {
  static HWND Null() { return nullptr; }
  // DestroyWindow works only on the thread that created the window, so the owner must end there.
  static void Free(HWND h) { DestroyWindow(h); }
};

using TOwnedPen = TOwned<HPEN, TGdiTraits<HPEN>>;
using TOwnedBrush = TOwned<HBRUSH, TGdiTraits<HBRUSH>>;
using TOwnedBitmap = TOwned<HBITMAP, TGdiTraits<HBITMAP>>;
using TOwnedFont = TOwned<HFONT, TGdiTraits<HFONT>>;
using TOwnedDC = TOwned<HDC, TDcTraits>;
using TOwnedKey = TOwned<HKEY, TKeyTraits>;
using TOwnedKernelHandle = TOwned<HANDLE, TKernelTraits>;
using TOwnedIcon = TOwned<HICON, TIconTraits>;
using TOwnedMenu = TOwned<HMENU, TMenuTraits>;
using TOwnedWindow = TOwned<HWND, TWindowTraits>;

// A DC borrowed with GetDC, given back with ReleaseDC.
class TWindowDC {
 public:
  explicit TWindowDC(HWND window) : FWindow(window), FDC(GetDC(window)) {}
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  ~TWindowDC() {
    if (FDC) ReleaseDC(FWindow, FDC);
  }
  HDC Get() const { return FDC; }

 private:
  HWND FWindow;
  HDC FDC;
};

// Selects an object into a DC for one scope and selects the old one back.
class TSelectObject {
 public:
  TSelectObject(HDC dc, HGDIOBJ object) : FDC(dc), FOld(SelectObject(dc, object)) {}
  TSelectObject(const TSelectObject&) = delete;
  TSelectObject& operator=(const TSelectObject&) = delete;
  ~TSelectObject() {
    // A failed selection returned null, which leaves nothing to restore.
    if (FOld) SelectObject(FDC, FOld);
  }

 private:
  HDC FDC;
  HGDIOBJ FOld;
};
