/*
 * Reads and writes registry text through two accessors that share the helpers at the top.
 * TRegistry moves one open key about below a root, while TRegIniFile keeps a base key open and
 * opens a section key below it for each call that names one. The integer and boolean methods go
 * through ReadString and WriteString, so numbers are stored as text. An empty key handle stands
 * for "nothing open", and the methods test for it before they use the key.
 */
#include "platform/Registry.h"

#include <cstring>
#include <vector>

#include "platform/SysUtils.h"

namespace {
// A path with a leading backslash is absolute from the root; the registry
// functions want it without the backslash.
bool StripLeadingBackslash(std::string& Path) {
  if (Path.empty() || Path[0] != '\\') return false;
  Path.erase(0, 1);
  return true;
}

LONG CreateRegKey(HKEY Base, const std::string& Path, REGSAM Access, TOwnedKey& Key) {
  HKEY key = nullptr;
  const LONG rc = RegCreateKeyExA(Base, Path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, Access,
                                  nullptr, &key, nullptr);
  // Key is touched only on success, so a failed call leaves the caller's handle as it was.
  if (rc == ERROR_SUCCESS) Key.Reset(key);
  return rc;
}

LONG OpenRegKey(HKEY Base, const std::string& Path, REGSAM Access, TOwnedKey& Key) {
  HKEY key = nullptr;
  const LONG rc = RegOpenKeyExA(Base, Path.c_str(), 0, Access, &key);
  if (rc == ERROR_SUCCESS) Key.Reset(key);
  return rc;
}

[[noreturn]] void RaiseInvalidType(const std::string& Name) {
  throw ERegistryException(Format("Invalid data type for '%s'", Name.c_str()));
}

// The text of a value up to its first zero byte. False when the value is
// missing or cannot be read; a value without data is the empty text whatever
// its type; data of another type than text raises.
bool QueryText(HKEY Key, const std::string& Name, std::string& Text) {
  DWORD type = 0;
  DWORD size = 0;
  // Without a buffer this asks only for the type and the size in bytes.
  if (RegQueryValueExA(Key, Name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return false;
  if (size == 0) {
    Text.clear();
    return true;
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ) RaiseInvalidType(Name);
  std::vector<char> buffer;
  for (;;) {
    // One byte more, so that data stored without its terminator still ends.
    buffer.assign(static_cast<size_t>(size) + 1, '\0');
    // Goes in as the room available and comes back as the bytes read, or as the bytes needed with
    // ERROR_MORE_DATA.
    DWORD got = size;
    const LONG rc = RegQueryValueExA(Key, Name.c_str(), nullptr, &type,
                                     reinterpret_cast<BYTE*>(buffer.data()), &got);
    if (rc == ERROR_MORE_DATA) {
      size = got;  // it grew since the size was asked
      continue;
    }
    if (rc != ERROR_SUCCESS) return false;
    if (got == 0) {
      Text.clear();
      return true;
    }
    // The value may have been replaced between the two calls, so its type is checked again.
    if (type != REG_SZ && type != REG_EXPAND_SZ) RaiseInvalidType(Name);
    // The bytes "ab", zero, "cd" yield "ab"; the limit keeps the search within what was read.
    Text.assign(buffer.data(), strnlen(buffer.data(), got));
    return true;
  }
}

bool SetText(HKEY Key, const std::string& Name, const std::string& Value) {
  // REG_SZ data counts its terminator: "ab" is stored as three bytes.
  return RegSetValueExA(Key, Name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(Value.c_str()),
                        static_cast<DWORD>(Value.size() + 1)) == ERROR_SUCCESS;
}

[[noreturn]] void RaiseSetFailed(const std::string& Name) {
  throw ERegistryException(Format("Failed to set data for '%s'", Name.c_str()));
}
}  // namespace

// TRegistry

TRegistry::TRegistry(REGSAM Access) : FAccess(Access) {}

TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(HKEY Value) {
  if (Value == FRootKey) return;
  // The open key and its path belong to the old root, so they go before the root changes.
  CloseKey();
  FRootKey = Value;
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
  std::string path = Key;
  // The strip stands first in the condition so that the backslash goes even when no key is open.
  // With "Software\App" open, "View" leads to "Software\App\View", but "\View" leads to "View"
  // below the root.
  const bool relative = !StripLeadingBackslash(path) && FCurrentKey;
  const HKEY base = relative ? FCurrentKey.Get() : FRootKey;
  std::string fullPath = path;
  if (relative && !FCurrentPath.empty())
    fullPath = path.empty() ? FCurrentPath : FCurrentPath + "\\" + path;
  TOwnedKey opened;
  const LONG rc = CanCreate ? CreateRegKey(base, path, FAccess, opened)
                            : OpenRegKey(base, path, FAccess, opened);
  // Closed only after the attempt, because base may be this very key; closing it earlier would
  // leave base a dead handle.
  CloseKey();
  if (rc != ERROR_SUCCESS) return false;
  FCurrentKey = std::move(opened);
  FCurrentPath = fullPath;
  return true;
}

void TRegistry::CloseKey() {
  FCurrentKey.Reset();
  FCurrentPath.clear();
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
  if (!FCurrentKey || !SetText(FCurrentKey.Get(), Name, Value)) RaiseSetFailed(Name);
}

bool TRegistry::DeleteValue(const std::string& Name) {
  return FCurrentKey && RegDeleteValueA(FCurrentKey.Get(), Name.c_str()) == ERROR_SUCCESS;
}

// TRegIniFile

TRegIniFile::TRegIniFile(const std::string& FileName, REGSAM Access)
    : FFileName(FileName), FAccess(Access) {
  std::string path = FileName;
  StripLeadingBackslash(path);
  // The result is dropped: on failure FKey stays empty, which ReadString and WriteString test for.
  CreateRegKey(HKEY_CURRENT_USER, path, FAccess, FKey);
}

TRegIniFile::~TRegIniFile() = default;

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) {
  if (!FKey) return Default;
  // Declared outside the block so that the section stays open until the value has been read.
  TOwnedKey sectionKey;
  HKEY key = FKey.Get();
  if (!Section.empty()) {
    // Reading needs no more than query rights, so a read-only section still reads.
    if (OpenRegKey(FKey.Get(), Section, KEY_QUERY_VALUE, sectionKey) != ERROR_SUCCESS)
      return Default;
    key = sectionKey.Get();
  }
  std::string text;
  return QueryText(key, Ident, text) ? text : Default;
}

std::int32_t TRegIniFile::ReadInteger(const std::string& Section, const std::string& Ident,
                                      std::int32_t Default) {
  // Empty text does not convert, so a missing, empty or malformed value gives Default alike.
  return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

bool TRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident,
                              const std::string& Value) {
  if (!FKey) throw ERegistryException(Format("Failed to create key %s", Section.c_str()));
  TOwnedKey sectionKey;
  HKEY key = FKey.Get();
  if (!Section.empty()) {
    // Opening before creating tells a refused section from a missing one; KEY_SET_VALUE is all
    // that the write needs.
    const LONG rc = OpenRegKey(FKey.Get(), Section, KEY_SET_VALUE, sectionKey);
    // A section that exists but refuses us is left alone without an error.
    if (rc == ERROR_ACCESS_DENIED) return;
    if (rc != ERROR_SUCCESS &&
        CreateRegKey(FKey.Get(), Section, KEY_SET_VALUE, sectionKey) != ERROR_SUCCESS)
      throw ERegistryException(Format("Failed to create key %s", Section.c_str()));
    key = sectionKey.Get();
  }
  if (!SetText(key, Ident, Value)) RaiseSetFailed(Ident);
}

void TRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident,
                               std::int32_t Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

void TRegIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}
