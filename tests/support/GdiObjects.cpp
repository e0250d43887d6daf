#include "support/GdiObjects.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
// An entry of the GDI handle table that the process shares with the system;
// an object's handle holds its index in the low word.
struct TEntry {
  unsigned long long Object;
  unsigned short ProcessId;
  unsigned short Count;
  unsigned short Unique;
  unsigned char Type;
  unsigned char Flags;
  unsigned long long User;
};
constexpr int kEntries = 0x10000;
// The 64-bit process environment block keeps the table's address here
// (GdiSharedHandleTable). Wine fills it as Windows does, but nothing
// promises it, so the table is checked before it is read.
constexpr size_t kTableOffset = 0xF8;
// The table's type of a brush: NTGDI_OBJ_BRUSH (0x100000) without the shift.
constexpr unsigned char kBrushType = 0x10;

const TEntry* TableInTheProcessBlock() {
  struct TBasicInformation {
    LONG ExitStatus;
    unsigned char* Peb;
    ULONG_PTR Rest[4];
  } info{};
  using TQuery = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<TQuery>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  if (!query || query(GetCurrentProcess(), 0, &info, sizeof info, nullptr) != 0 || !info.Peb)
    return nullptr;
  return *reinterpret_cast<const TEntry* const*>(info.Peb + kTableOffset);
}

std::string Hex(unsigned long long Value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", Value);
  return text;
}

// The table when a brush made for the purpose shows in it, with the
// handle's high word as its generation, as a brush of this process (Wine,
// whose table is the process's own, leaves the owner 0), and goes from it
// when deleted; else nullptr, with Problem said.
const TEntry* CheckedTable(unsigned short ProcessId, std::string& Problem) {
  const TEntry* table = TableInTheProcessBlock();
  if (!table) {
    Problem = "the process environment block holds no table address";
    return nullptr;
  }
  // Whatever the word holds, it is read only where memory is readable.
  MEMORY_BASIC_INFORMATION region{};
  const size_t size = sizeof(TEntry) * kEntries;
  if (!VirtualQuery(table, &region, sizeof region) || region.State != MEM_COMMIT ||
      !(region.Protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY)) ||
      static_cast<const char*>(region.BaseAddress) + region.RegionSize <
          reinterpret_cast<const char*>(table) + size) {
    Problem = "its address " + Hex(reinterpret_cast<ULONG_PTR>(table)) + " is no readable table";
    return nullptr;
  }
  HBRUSH probe = CreateSolidBrush(RGB(1, 2, 3));
  const ULONG_PTR handle = reinterpret_cast<ULONG_PTR>(probe);
  const TEntry& entry = table[LOWORD(handle)];
  const unsigned type = entry.Type, owner = entry.ProcessId, unique = entry.Unique;
  DeleteObject(probe);
  const unsigned typeAfterDelete = entry.Type;
  if (type == kBrushType && (owner == 0 || owner == ProcessId) && unique == HIWORD(handle) &&
      typeAfterDelete == 0)
    return table;
  Problem = "a new brush's entry reads type " + Hex(type) + ", process " + Hex(owner) +
            ", generation " + Hex(unique) + " (expected " + Hex(kBrushType) + ", 0 or " +
            Hex(ProcessId) + ", " + Hex(HIWORD(handle)) + "), type " + Hex(typeAfterDelete) +
            " once deleted (expected 0)";
  return nullptr;
}
}  // namespace

long GdiObjectCount() {
  const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (counted > 0) return static_cast<long>(counted);
  // Wine answers 0 above: the live entries of the handle table are counted
  // instead, the stock objects (of no process) with them, which stay the same.
  const unsigned short pid = static_cast<unsigned short>(GetCurrentProcessId());
  std::string problem;
  const TEntry* table = CheckedTable(pid, problem);
  if (!table) {
    ADD_FAILURE() << "no way to count the GDI objects: the system counts none, and Wine's GDI "
                     "handle table was not found at offset "
                  << Hex(kTableOffset) << " of the process environment block (" << problem
                  << "); a Wine upgrade may have moved it";
    return -1;
  }
  long count = 0;
  for (int i = 0; i < kEntries; ++i)
    if (table[i].Type != 0 && (table[i].ProcessId == 0 || table[i].ProcessId == pid)) ++count;
  return count;
}
