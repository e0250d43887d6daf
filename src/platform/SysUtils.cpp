/*
 * Plain helpers for printf-style formatting, conversion between text and 32-bit integers, and file
 * names. StrToIntDef wraps TryStrToInt and replaces a failure by a default; nothing here keeps
 * state between calls.
 */
#include "platform/SysUtils.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

std::string Format(const char* Pattern, ...) {
  va_list args;
  va_start(args, Pattern);
  va_list copy;
  // The first vsnprintf uses up its argument list, so measuring runs on a copy and writing on the
  // original.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, Pattern, copy);
  va_end(copy);
  std::string result;
  // A zero or negative (failed) length gives empty text.
  if (length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), Pattern, args);
    result.assign(buffer.data(), static_cast<size_t>(length));
  }
  va_end(args);
  return result;
}

std::string IntToStr(std::int32_t Value) { return std::to_string(Value); }

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool TryStrToInt(const std::string& Text, std::int32_t& Value) {
  size_t i = 0;
  const size_t n = Text.size();
  while (i < n && Text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (Text[i] == '-' || Text[i] == '+')) {
    negative = Text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < n && (Text[i] == '$' || Text[i] == 'x' || Text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= n) return false;  // nothing, or a sign or prefix without digits
  std::uint64_t magnitude = 0;
  for (; i < n; ++i) {
    const int digit =
        hex ? HexDigit(Text[i]) : (Text[i] >= '0' && Text[i] <= '9' ? Text[i] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so the 64-bit value cannot overflow. Decimal lets 2147483648
    // through for now, as "-2147483648" is valid; the test after the loop refuses it without the
    // minus.
    if (hex ? magnitude > 0xFFFFFFFFull : magnitude > 2147483648ull) return false;
  }
  if (hex) {
    // "$FFFFFFFF" becomes -1, and "-$FFFFFFFF" becomes 1.
    const auto pattern = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    // Negating the pattern wraps like the 32-bit arithmetic it stands for.
    Value =
        negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(pattern)) : pattern;
    return true;
  }
  if (!negative && magnitude > 2147483647ull) return false;
  Value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                   : static_cast<std::int32_t>(magnitude);
  return true;
}

std::int32_t StrToIntDef(const std::string& Text, std::int32_t Default) {
  std::int32_t value;
  return TryStrToInt(Text, value) ? value : Default;
}

std::string ExtractFileName(const std::string& Path) {
  // The colon counts too, so "C:a.txt" gives "a.txt".
  const size_t slash = Path.find_last_of("\\/:");
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

std::string ModuleFileName() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A truncated path reports the full buffer size, so a smaller length is a complete path;
    // otherwise the buffer doubles and the call is repeated. A failed call reports 0 and gives
    // empty text.
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}
