#pragma once
// The clock's registry values as the tests seed and inspect them: the
// settings section "Options" below the current user's settings key, and the
// machine's Run value.
#include <windows.h>

#include <string>
#include <vector>

#include "support/RawRegistry.h"

// The clock's settings key below HKEY_CURRENT_USER, and its section.
extern const char kClockKey[];
extern const char kClockSection[];
// The clock's settings values in the order of saving, "FirstTime" first.
extern const std::vector<std::string> kClockSettingNames;

// Removes the whole settings key (placement included).
void DeleteClockKey();
// Sets a value of the "Options" section with any type and raw data.
void SetOption(const std::string& Name, DWORD Type, const std::string& Data);
// Sets a REG_SZ value of the "Options" section, with its final zero byte.
void SetOptionText(const std::string& Name, const std::string& Text);
void SetOptionDword(const std::string& Name, DWORD Value);
// A value of the "Options" section; text values without their final zero byte.
TStoredValue GetOption(const std::string& Name);

// The "Vantora" value below HKEY_LOCAL_MACHINE's Run key.
TStoredValue GetRunValue();
void DeleteRunValue();

// "REG_SZ", "REG_DWORD", ... for messages.
std::string RegistryTypeName(DWORD Type);
