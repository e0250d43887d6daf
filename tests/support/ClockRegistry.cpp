/*
 * Writes, reads and deletes the clock's registry values directly, so that tests can prepare a
 * state before the program runs and check what it left. Option calls go to the current user's hive
 * and Run calls to the machine's, and both share the same helpers for creating a key and querying
 * a value. Nothing is cached: each call opens the registry anew and therefore sees what another
 * process has written meanwhile. Setters and deleters report no result.
 */
#include "support/ClockRegistry.h"

#include "platform/Handles.h"

const char kClockKey[] = "Software\\Morvenix Corporation\\Vantora";
const std::vector<std::string> kClockSettingNames = {
    "FirstTime", "StayOnTop",   "Transparent",      "ShowBorder", "24Hour",    "ShowSeconds",
    "AutoStart", "Translucent", "TranslucentValue", "ColorDigit", "ColorBack", "DigitSize"};

namespace {
const char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string OptionsKey() { return std::string(kClockKey) + "\\Options"; }

// Also creates missing parent keys, so a value can be set straight after DeleteClockKey. On
// failure the returned owner is empty.
TOwnedKey CreateKey(HKEY Root, const std::string& Path) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(Root, Path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return TOwnedKey();
  return TOwnedKey(key);
}

TStoredValue QueryValue(HKEY Root, const std::string& Path, const std::string& Name) {
  TStoredValue value;
  HKEY raw = nullptr;
  if (RegOpenKeyExA(Root, Path.c_str(), 0, KEY_READ, &raw) != ERROR_SUCCESS) return value;
  TOwnedKey key(raw);
  DWORD type = 0, size = 0;
  // The first query passes no buffer and only fetches type and size; the second reads the data.
  if (RegQueryValueExA(key.Get(), Name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return value;
  // Set before the data is read, so an empty value still differs from a missing one.
  value.Exists = true;
  value.Type = type;
  value.Data.assign(size, '\0');
  if (size)
    RegQueryValueExA(key.Get(), Name.c_str(), nullptr, &type,
                     reinterpret_cast<BYTE*>(value.Data.data()), &size);
  value.Data.resize(size);
  // Drops one final zero only: "abc" stored as 4 bytes comes back as 3. Other types keep every
  // byte.
  if ((type == REG_SZ || type == REG_EXPAND_SZ) && !value.Data.empty() && value.Data.back() == '\0')
    value.Data.pop_back();
  return value;
}
}  // namespace

void DeleteClockKey() { RegDeleteTreeA(HKEY_CURRENT_USER, kClockKey); }

void SetOption(const std::string& Name, DWORD Type, const std::string& Data) {
  TOwnedKey key = CreateKey(HKEY_CURRENT_USER, OptionsKey());
  RegSetValueExA(key.Get(), Name.c_str(), 0, Type, reinterpret_cast<const BYTE*>(Data.data()),
                 static_cast<DWORD>(Data.size()));
}

void SetOptionText(const std::string& Name, const std::string& Text) {
  // The length counts the zero that ends c_str(), so "1" is stored as 2 bytes.
  SetOption(Name, REG_SZ, std::string(Text.c_str(), Text.size() + 1));
}

void SetOptionDword(const std::string& Name, DWORD Value) {
  // Stores the four bytes in memory order; 1 becomes 01 00 00 00.
  SetOption(Name, REG_DWORD, std::string(reinterpret_cast<const char*>(&Value), sizeof Value));
}

TStoredValue GetOption(const std::string& Name) {
  return QueryValue(HKEY_CURRENT_USER, OptionsKey(), Name);
}

void DeleteOption(const std::string& Name) {
  RegDeleteKeyValueA(HKEY_CURRENT_USER, OptionsKey().c_str(), Name.c_str());
}

TStoredValue GetRunValue() { return QueryValue(HKEY_LOCAL_MACHINE, kRunKey, "Vantora"); }

void SetRunValue(const std::string& Text) {
  TOwnedKey key = CreateKey(HKEY_LOCAL_MACHINE, kRunKey);
  RegSetValueExA(key.Get(), "Vantora", 0, REG_SZ, reinterpret_cast<const BYTE*>(Text.c_str()),
                 static_cast<DWORD>(Text.size() + 1));
}

void DeleteRunValue() { RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kRunKey, "Vantora"); }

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
      // Types without a case keep their number, for example "type 5".
      return "type " + std::to_string(Type);
  }
}
