// The system libraries loaded at first use: what a lookup gives when the
// library or the function is missing, and that the program itself does not
// import them (each would be mapped from the start).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "platform/LateImports.h"

namespace {
TEST(LateImports, LookupGivesTheFunctionOrNothing) {
  struct TCase {
    const char* Library;
    const char* Name;
    bool Found;
  };
  const TCase cases[] = {
      {"comdlg32.dll", "ChooseColorA", true},
      {"shell32.dll", "ShellExecuteA", true},
      {"shell32.dll", "Shell_NotifyIconA", true},
      {"winmm.dll", "PlaySoundA", true},
      {"comctl32.dll", "InitCommonControlsEx", true},
      {"winmm.dll", "NoSuchFunctionInWinmm", false},
      {"vantora_no_such_library.dll", "ChooseColorA", false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(LateFunction(c.Library, c.Name) != nullptr, c.Found) << c.Library << "!" << c.Name;
}

#ifdef VANTORA_EXE
// The names of the libraries an executable imports, in lower case.
std::set<std::string> ImportedLibraries(const char* Path) {
  std::set<std::string> names;
  HMODULE image = LoadLibraryExA(Path, nullptr, DONT_RESOLVE_DLL_REFERENCES);
  if (!image) return names;
  const auto* base = reinterpret_cast<const BYTE*>(image);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
       dir.VirtualAddress && entry->Name; ++entry) {
    std::string name = reinterpret_cast<const char*>(base + entry->Name);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    names.insert(name);
  }
  FreeLibrary(image);
  return names;
}

TEST(LateImports, TheClockDoesNotImportTheLateLibraries) {
  const std::set<std::string> names = ImportedLibraries(VANTORA_EXE);
  ASSERT_TRUE(names.count("user32.dll")) << "could not read the imports of " << VANTORA_EXE;
  for (const char* late : {"comdlg32.dll", "shell32.dll", "winmm.dll", "comctl32.dll"})
    EXPECT_FALSE(names.count(late)) << VANTORA_EXE << " imports " << late;
}
#endif
}  // namespace
