#pragma once
// Registry accessors: TRegIniFile, a key below HKEY_CURRENT_USER whose
// sub-keys are sections of text values, and TRegistry, one open key below a
// switchable root. Both own their keys; freeing an accessor closes them.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/Handles.h"
#include "platform/Types.h"

class TRegistry : public TObject {
 public:
  explicit TRegistry(REGSAM Access = KEY_ALL_ACCESS);
  ~TRegistry() override;

  HKEY RootKey() const { return FRootKey; }
  // Switching the root closes the open key.
  void SetRootKey(HKEY Value);
  REGSAM Access() const { return FAccess; }
  // The open key, or nullptr when none is open.
  HKEY CurrentKey() const { return FCurrentKey.Get(); }
  // The open key's path below the root ("" when none is open).
  const std::string& CurrentPath() const { return FCurrentPath; }

  // Opens Key, creating it when missing and CanCreate is set. A leading
  // backslash makes the path absolute from the root; otherwise it is taken
  // below the open key, if any. The open key is closed first either way, so
  // on failure no key is open. Returns whether the key is now open.
  bool OpenKey(const std::string& Key, bool CanCreate);
  void CloseKey();

  // Sets Name as REG_SZ text on the open key; raises ERegistryException
  // "Failed to set data for '%s'" on failure, also when no key is open.
  void WriteString(const std::string& Name, const std::string& Value);
  // Whether the value was deleted; never raises.
  bool DeleteValue(const std::string& Name);

 private:
  HKEY FRootKey = HKEY_CURRENT_USER;
  REGSAM FAccess;
  TOwnedKey FCurrentKey;
  std::string FCurrentPath;
};

class TRegIniFile : public TObject {
 public:
  // Opens (creating when missing) FileName below HKEY_CURRENT_USER. A key
  // that cannot be opened is not reported: reads then give their defaults
  // and writes raise "Failed to create key %s".
  explicit TRegIniFile(const std::string& FileName, REGSAM Access = KEY_ALL_ACCESS);
  ~TRegIniFile() override;

  const std::string& FileName() const { return FFileName; }
  // The key FileName, or nullptr when it could not be opened.
  HKEY CurrentKey() const { return FKey.Get(); }

  // The text of value Ident in sub-key Section: Default when the sub-key
  // cannot be opened or the value is missing, "" for a value without data.
  // A value that is neither REG_SZ nor REG_EXPAND_SZ raises
  // ERegistryException "Invalid data type for '%s'".
  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default);
  // The text converted by the stored-integer rules; Default when it does not convert.
  std::int32_t ReadInteger(const std::string& Section, const std::string& Ident,
                           std::int32_t Default);
  // Read as an integer with the default 1 or 0; anything but 0 is true.
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);

  // Writes Value as REG_SZ into sub-key Section, creating it when missing
  // ("Failed to create key %s" when that fails); a sub-key that exists but
  // cannot be opened is skipped silently. "Failed to set data for '%s'"
  // when the value cannot be set.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  // Signed decimal text.
  void WriteInteger(const std::string& Section, const std::string& Ident, std::int32_t Value);
  // "1" or "0".
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

 private:
  std::string FFileName;
  REGSAM FAccess;
  TOwnedKey FKey;
};
