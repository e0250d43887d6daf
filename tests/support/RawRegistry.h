#pragma once
// The registry as the tests set it up and look at it: straight Win32 calls,
// so that what the code under test wrote is checked without it.
#include <windows.h>

#include <string>
#include <utility>

// The common parent of the tests' scratch keys, below HKEY_CURRENT_USER.
extern const char* const kTestsRoot;

// A value as the registry holds it.
struct TStoredValue {
  bool Exists = false;
  DWORD Type = REG_NONE;
  std::string Data;  // the raw bytes

  bool IsText() const { return Exists && Type == REG_SZ; }
};

bool KeyExists(const std::string& Path, HKEY Root = HKEY_CURRENT_USER);
// Counts of the sub-keys and values of a key; 99 and 99 when it does not open.
std::pair<DWORD, DWORD> KeyContents(const std::string& Path);
// Creates a key (a failure fails the test); Options as for RegCreateKeyEx.
void CreateRawKey(const std::string& Path, DWORD Options = REG_OPTION_NON_VOLATILE,
                  HKEY Root = HKEY_CURRENT_USER);
// A value with its raw bytes; Exists false when the key or the value is missing.
TStoredValue ReadRaw(const std::string& Path, const std::string& Name,
                     HKEY Root = HKEY_CURRENT_USER);
// Writes a value of any type, creating its key; a failure fails the test.
void SetRaw(const std::string& Path, const std::string& Name, DWORD Type, const std::string& Data,
            HKEY Root = HKEY_CURRENT_USER);
// REG_SZ text with its terminating zero byte, as the accessors write it.
void SetText(const std::string& Path, const std::string& Name, const std::string& Text,
             HKEY Root = HKEY_CURRENT_USER);
// Removes a value; nothing happens when it is missing.
void DeleteRawValue(const std::string& Path, const std::string& Name,
                    HKEY Root = HKEY_CURRENT_USER);
