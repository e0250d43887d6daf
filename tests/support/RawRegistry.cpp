/*
 * Reads and writes registry keys and values directly through the Windows API, so that tests can
 * prepare and check the stored bytes and types. The readers report a missing key through their
 * result, while the creating and setting helpers fail the calling test. Such an assertion leaves
 * only the helper, and the test itself runs on.
 */
#include "support/RawRegistry.h"

#include <gtest/gtest.h>

#include "platform/Handles.h"

const char* const kTestsRoot = "Software\\Vantora Tests";

bool KeyExists(const std::string& Path, HKEY Root) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(Root, Path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::pair<DWORD, DWORD> KeyContents(const std::string& Path) {
  HKEY key = nullptr;
  // Stays 99 when the key cannot be opened, so a missing key differs from an empty one, which
  // gives 0 and 0.
  DWORD subKeys = 99, values = 99;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
  }
  return {subKeys, values};
}

void CreateRawKey(const std::string& Path, DWORD Options, HKEY Root) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(Root, Path.c_str(), 0, nullptr, Options, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS)
      << Path;
  RegCloseKey(key);
}

TStoredValue ReadRaw(const std::string& Path, const std::string& Name, HKEY Root) {
  TStoredValue value;
  HKEY raw = nullptr;
  if (RegOpenKeyExA(Root, Path.c_str(), 0, KEY_READ, &raw) != ERROR_SUCCESS) return value;
  TOwnedKey key(raw);
  DWORD size = 0;
  if (RegQueryValueExA(key.Get(), Name.c_str(), nullptr, &value.Type, nullptr, &size) !=
      ERROR_SUCCESS)
    return value;
  value.Exists = true;
  value.Data.assign(size, '\0');
  // The first query gave only type and size. An empty value needs no second one and still counts
  // as existing.
  if (size)
    RegQueryValueExA(key.Get(), Name.c_str(), nullptr, &value.Type,
                     reinterpret_cast<BYTE*>(value.Data.data()), &size);
  value.Data.resize(size);
  return value;
}

void SetRaw(const std::string& Path, const std::string& Name, DWORD Type, const std::string& Data,
            HKEY Root) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(Root, Path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS)
      << Path;
  // The result is kept so that the key is closed before the assertion can return.
  const LONG rc =
      RegSetValueExA(key, Name.c_str(), 0, Type, reinterpret_cast<const BYTE*>(Data.data()),
                     static_cast<DWORD>(Data.size()));
  RegCloseKey(key);
  ASSERT_EQ(rc, ERROR_SUCCESS) << Path << "\\" << Name;
}

void SetText(const std::string& Path, const std::string& Name, const std::string& Text, HKEY Root) {
  // The terminating null is stored as part of the data: "abc" becomes four bytes.
  SetRaw(Path, Name, REG_SZ, std::string(Text.c_str(), Text.size() + 1), Root);
}

void DeleteRawValue(const std::string& Path, const std::string& Name, HKEY Root) {
  RegDeleteKeyValueA(Root, Path.c_str(), Name.c_str());
}
