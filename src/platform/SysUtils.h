#pragma once
// Exceptions, formatting and the text <-> integer conversions.
#include <cstdint>
#include <stdexcept>
#include <string>

// The layer's exception: a message for the user.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
  std::string Message() const { return what(); }
};

// The silent abort: the application's handler shows nothing for it.
class EAbort : public Exception {
 public:
  explicit EAbort(const std::string& Message = "Operation aborted") : Exception(Message) {}
};

class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

// printf-style formatting into a std::string.
std::string Format(const char* Pattern, ...);

// Signed decimal text: "-" for negatives, no plus sign, no leading zeros.
std::string IntToStr(std::int32_t Value);

// Text to a signed 32-bit integer: leading blanks, one optional sign, then
// decimal digits or a hexadecimal prefix ("$", "x", "X", "0x", "0X") with
// hex digits; nothing after the last digit. Decimal must fit 32 bits; hex
// may use 32 bits and is read as a bit pattern, a "-" negating it.
bool TryStrToInt(const std::string& Text, std::int32_t& Value);
std::int32_t StrToIntDef(const std::string& Text, std::int32_t Default);

// The file name without its folder.
std::string ExtractFileName(const std::string& Path);
// The running executable's full path.
std::string ModuleFileName();
