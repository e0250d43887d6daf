/*
 * Seeds, reads and removes the clock's registry values. Settings go through the key that
 * OptionsKey joins, the Run value through kRunKey below HKEY_LOCAL_MACHINE. Both getters pass what
 * they read through WithoutTerminator, so a test can compare text with plain strings.
 */
#include "support/ClockRegistry.h"

const char kClockKey[] = "Software\\Morvenix Corporation\\Vantora";
const char kClockSection[] = "Options";
const std::vector<std::string> kClockSettingNames = {
    "FirstTime", "StayOnTop",   "Transparent",      "ShowBorder", "24Hour",    "ShowSeconds",
    "AutoStart", "Translucent", "TranslucentValue", "ColorDigit", "ColorBack", "DigitSize"};

namespace {
const char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kRunName[] = "Vantora";

std::string OptionsKey() { return std::string(kClockKey) + "\\" + kClockSection; }

// Text values without the final zero byte that the registry keeps.
TStoredValue WithoutTerminator(TStoredValue Value) {
  // Drops one zero byte at most: the bytes '1', 0 become "1". Other types keep their bytes, and
  // the empty check must come before back(), which needs an element.
  if ((Value.Type == REG_SZ || Value.Type == REG_EXPAND_SZ) && !Value.Data.empty() &&
      Value.Data.back() == '\0')
    Value.Data.pop_back();
  return Value;
}
}  // namespace

// The result is ignored, so a key that does not exist is no error.
void DeleteClockKey() { RegDeleteTreeA(HKEY_CURRENT_USER, kClockKey); }

void SetOption(const std::string& Name, DWORD Type, const std::string& Data) {
  SetRaw(OptionsKey(), Name, Type, Data);
}

void SetOptionText(const std::string& Name, const std::string& Text) {
  SetText(OptionsKey(), Name, Text);
}

void SetOptionDword(const std::string& Name, DWORD Value) {
  // The explicit length keeps zero bytes: 1 is stored as the four bytes 1, 0, 0, 0.
  SetOption(Name, REG_DWORD, std::string(reinterpret_cast<const char*>(&Value), sizeof Value));
}

TStoredValue GetOption(const std::string& Name) {
  return WithoutTerminator(ReadRaw(OptionsKey(), Name));
}

TStoredValue GetRunValue() {
  return WithoutTerminator(ReadRaw(kRunKey, kRunName, HKEY_LOCAL_MACHINE));
}

void DeleteRunValue() { DeleteRawValue(kRunKey, kRunName, HKEY_LOCAL_MACHINE); }

std::string RegistryTypeName(DWORD Type) {
  switch (Type) {
    case REG_NONE:
      return "REG_NONE";
    case REG_SZ:
      return "REG_SZ";
    case REG_EXPAND_SZ:
      return "REG_EXPAND_SZ";
    case REG_BINARY:
      return "REG_BINARY";
    case REG_DWORD:
      return "REG_DWORD";
    case REG_MULTI_SZ:
      return "REG_MULTI_SZ";
    case REG_QWORD:
      return "REG_QWORD";
    default:
      return "type " + std::to_string(Type);
  }
}
