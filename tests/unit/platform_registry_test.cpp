// The registry accessors against the real registry of the test prefix, each
// test under a scratch key of its own that is deleted before and after.
#include <aclapi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/SysUtils.h"
#include "support/RawRegistry.h"

namespace {
// Checks TRegIniFile and TRegistry against values stored and read by raw helpers: what an accessor
// writes is read back raw, and what it must cope with is planted raw beforehand. The tests work
// below a path made from the suite and test names, which is deleted before and after the body.
// Keys that a test locks are noted in a list, because they have to be unlocked before they can be
// deleted. Expected errors are compared as text, through a helper that turns an exception into its
// message.
class RegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    FPath = std::string(kTestsRoot) + "\\Registry." + info->test_suite_name() + "." + info->name();
    // The common parent exists as an ordinary key before any test makes a
    // volatile key below it, so that keys created along the way stay ordinary.
    CreateRawKey(kTestsRoot);
    // The key may still exist from an earlier run, and several tests depend on starting without
    // it.
    DeleteScratch();
  }
  void TearDown() override { DeleteScratch(); }

  void DeleteScratch() {
    // Also what a run that stopped half-way may have left locked.
    FLocked.push_back(FPath);
    // "Locked" is the sub-key name that the tests pass to Lock. It is added by hand because the
    // list starts empty in each test and knows nothing of an earlier run.
    FLocked.push_back(Sub("Locked"));
    for (const std::string& locked : FLocked) Unlock(locked);
    FLocked.clear();
    // The result is not checked: a missing key is an ordinary case here, as when the first call
    // finds nothing to delete.
    RegDeleteTreeA(HKEY_CURRENT_USER, FPath.c_str());
  }

  std::string Sub(const std::string& Name) const { return FPath + "\\" + Name; }

  // Gives a key an empty access list: it exists but nobody may open it.
  void Lock(const std::string& Path) {
    HKEY key = nullptr;
    // Full access includes the right to change the access list, which RegSetKeySecurity needs
    // below.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    SECURITY_DESCRIPTOR sd;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    ACL acl;
    InitializeAcl(&acl, sizeof(acl), ACL_REVISION);
    // A list without entries grants access to nobody. This is the opposite of a null list, which
    // Unlock sets and which grants access to everybody.
    SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE);
    const LONG rc = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd);
    // Closed before the result is asserted, so a failure does not leave the handle open.
    RegCloseKey(key);
    ASSERT_EQ(rc, ERROR_SUCCESS);
    // Noted before the probe, so that the key is unlocked again even if the probe's assertion ends
    // this function.
    FLocked.push_back(Path);
    HKEY probe = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_QUERY_VALUE, &probe),
              ERROR_ACCESS_DENIED)
        << "the locked key still opens";
  }
  // The owner may always change the access list, so the key can be deleted.
  static void Unlock(const std::string& Path) {
    HKEY key = nullptr;
    // A key that does not exist simply returns here, which DeleteScratch relies on. Only the right
    // to change the list is requested, because the empty list would refuse the others.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) return;
    SECURITY_DESCRIPTOR sd;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    // TRUE with a null pointer means that a list is present but null, so everybody gets full
    // access and the tree can be deleted.
    SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE);
    RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd);
    RegCloseKey(key);
  }

  // The path with the leading backslash that makes it absolute.
  static std::string FromRoot(const std::string& Path) {
    std::string path(1, '\\');
    path += Path;
    return path;
  }

  static bool HandleIsOpen(HKEY Key) {
    // Nothing is asked for, so the result only tells whether the handle can be queried. Windows
    // may give the value of a closed handle to a key opened later, so the check belongs right
    // after the close, before another key is opened.
    return RegQueryInfoKeyA(Key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  }

  template <typename F>
  static std::string RegistryError(F&& Body) {
    // Another exception type gets a prefix and no exception gives a fixed text, so a failed
    // comparison shows what happened instead of the expected error.
    try {
      Body();
    } catch (const ERegistryException& e) {
      return e.what();
    } catch (const std::exception& e) {
      return std::string("another exception: ") + e.what();
    }
    return "no exception";
  }

  // Relative to the root key and without a leading backslash; FromRoot adds that where a test
  // needs it.
  std::string FPath;
  std::vector<std::string> FLocked;
};

// TRegIniFile

TEST_F(RegistryTest, IniFileOpeningCreatesTheKeyOnly) {
  ASSERT_FALSE(KeyExists(FPath));
  {
    // The block closes the accessor before the key is examined, so the checks see what remains
    // after it is gone.
    TRegIniFile ini(FPath);
    EXPECT_NE(ini.CurrentKey(), nullptr);
    EXPECT_EQ(ini.FileName(), FPath);
  }
  EXPECT_TRUE(KeyExists(FPath));
  EXPECT_EQ(KeyContents(FPath), std::make_pair(DWORD{0}, DWORD{0}));
}

TEST_F(RegistryTest, IniFileWritesTextWithItsTerminatorAndReadsItBack) {
  {
    TRegIniFile ini(FPath);
    ini.WriteString("Options", "Name", "some text");
    ini.WriteString("Options", "Empty", "");
    // An empty section name means the accessor's own key, so this value lands directly in FPath.
    ini.WriteString("", "AtTop", "top");
    // A section may be a path: neither "Deep" nor "Er" exists yet, and the write creates both.
    ini.WriteString("Deep\\Er", "Nested", "n");
  }
  // The lengths are given explicitly because a plain literal would stop at the zero byte. "some
  // text" has 9 characters, and its terminator makes 10 bytes.
  const struct {
    std::string Key, Name, Data;
  } expected[] = {
      {Sub("Options"), "Name", std::string("some text\0", 10)},
      {Sub("Options"), "Empty", std::string("\0", 1)},
      {FPath, "AtTop", std::string("top\0", 4)},
      {Sub("Deep\\Er"), "Nested", std::string("n\0", 2)},
  };
  for (const auto& e : expected) {
    const TStoredValue raw = ReadRaw(e.Key, e.Name);
    EXPECT_TRUE(raw.Exists) << e.Key << " " << e.Name;
    EXPECT_EQ(raw.Type, DWORD{REG_SZ}) << e.Name;
    EXPECT_EQ(raw.Data, e.Data) << e.Name;
  }
  // A new accessor does the reading, so the results come from the registry and not from anything
  // the writing one kept.
  TRegIniFile ini(FPath);
  EXPECT_EQ(ini.ReadString("Options", "Name", "default"), "some text");
  EXPECT_EQ(ini.ReadString("Options", "Empty", "default"), "");
  EXPECT_EQ(ini.ReadString("", "AtTop", "default"), "top");
  EXPECT_EQ(ini.ReadString("Deep\\Er", "Nested", "default"), "n");
}

TEST_F(RegistryTest, IniFileWriteReplacesAValueOfAnyType) {
  // Planted as a number, so the write has to change the type as well as the data.
  SetRaw(Sub("Options"), "Value", REG_DWORD, std::string("\x05\0\0\0", 4));
  TRegIniFile ini(FPath);
  ini.WriteInteger("Options", "Value", 7);
  const TStoredValue raw = ReadRaw(Sub("Options"), "Value");
  EXPECT_EQ(raw.Type, DWORD{REG_SZ});
  EXPECT_EQ(raw.Data, std::string("7\0", 2));
  ini.WriteString("Options", "Value", "later");
  EXPECT_EQ(ini.ReadString("Options", "Value", ""), "later");
}

TEST_F(RegistryTest, IniFileWritesIntegersAndBooleansAsText) {
  const struct {
    std::int32_t Value;
    const char* Text;
  } integers[] = {{0, "0"},
                  {-1, "-1"},
                  {65280, "65280"},
                  {INT32_MIN, "-2147483648"},
                  {INT32_MAX, "2147483647"}};
  TRegIniFile ini(FPath);
  // All rows write to the same name, so each text has to replace the one before it completely. The
  // last is one character shorter than "-2147483648", and a leftover byte would show in the raw
  // data.
  for (const auto& c : integers) {
    ini.WriteInteger("Options", "Int", c.Value);
    EXPECT_EQ(ReadRaw(Sub("Options"), "Int").Data, std::string(c.Text) + '\0') << c.Value;
    // The default 12345 equals none of the values, so a read that fell back to it would be
    // noticed.
    EXPECT_EQ(ini.ReadInteger("Options", "Int", 12345), c.Value);
  }
  ini.WriteBool("Options", "Yes", true);
  ini.WriteBool("Options", "No", false);
  EXPECT_EQ(ReadRaw(Sub("Options"), "Yes").Data, std::string("1\0", 2));
  EXPECT_EQ(ReadRaw(Sub("Options"), "No").Data, std::string("0\0", 2));
  // Each default is the opposite of the stored value, for the same reason.
  EXPECT_TRUE(ini.ReadBool("Options", "Yes", false));
  EXPECT_FALSE(ini.ReadBool("Options", "No", true));
}

TEST_F(RegistryTest, IniFileReadsGiveTheDefaultWhenNothingUsableIsStored) {
  SetText(Sub("Options"), "Present", "5");
  SetRaw(Sub("Options"), "NoData", REG_SZ, "");
  // No data at all is the empty text whatever the type says.
  SetRaw(Sub("Options"), "NoDataBinary", REG_BINARY, "");
  TRegIniFile ini(FPath);
  const struct {
    const char* Section;
    const char* Name;
    const char* StringResult;  // with the default "dflt"
  } cases[] = {
      {"Missing", "Present", "dflt"},   // no such sub-key
      {"Options", "Missing", "dflt"},   // no such value
      {"Options", "NoData", ""},        // a value without data is the empty text
      {"Options", "NoDataBinary", ""},  //
      {"Options", "Present", "5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadString(c.Section, c.Name, "dflt"), c.StringResult)
        << c.Section << " " << c.Name;
    // Only "5" converts. The empty text and the missing value both lead to the default, though
    // ReadString tells them apart.
    const std::int32_t expectedInt = std::string(c.StringResult) == "5" ? 5 : -9;
    EXPECT_EQ(ini.ReadInteger(c.Section, c.Name, -9), expectedInt) << c.Section << " " << c.Name;
    // True in every row: either the default is returned, or the stored 5 counts as true. The check
    // with the default false below separates the two.
    EXPECT_EQ(ini.ReadBool(c.Section, c.Name, true), true) << c.Section << " " << c.Name;
    EXPECT_EQ(ini.ReadBool(c.Section, c.Name, false), expectedInt == 5)
        << c.Section << " " << c.Name;
  }
  EXPECT_FALSE(KeyExists(Sub("Missing"))) << "a read created the section";
}

TEST_F(RegistryTest, IniFileConvertsStoredTextByTheIntegerRules) {
  // A leading space is accepted and a trailing one is not. "$FFFFFFFF" is taken as a 32-bit
  // pattern and gives -1, while the decimal 2147483648 is one more than INT32_MAX and does not
  // convert.
  const struct {
    const char* Text;
    bool Converts;
    std::int32_t Value;
  } cases[] = {
      {"2", true, 2},    {"-1", true, -1}, {" 1", true, 1},         {"1 ", false, 0},
      {"abc", false, 0}, {"", false, 0},   {"$1", true, 1},         {"0x1", true, 1},
      {"0", true, 0},    {"-0", true, 0},  {"$FFFFFFFF", true, -1}, {"2147483648", false, 0},
  };
  TRegIniFile ini(FPath);
  for (const auto& c : cases) {
    SetText(Sub("Options"), "V", c.Text);
    // 4242 is no row's value, so it can only be the default.
    EXPECT_EQ(ini.ReadInteger("Options", "V", 4242), c.Converts ? c.Value : 4242)
        << "text \"" << c.Text << "\"";
    EXPECT_EQ(ini.ReadBool("Options", "V", false), c.Converts && c.Value != 0)
        << "text \"" << c.Text << "\" with the default false";
    // Text that does not convert gives the default, so "abc" reads as false above and as true
    // here. "0" and "-0" convert and are false both times.
    EXPECT_EQ(ini.ReadBool("Options", "V", true), !c.Converts || c.Value != 0)
        << "text \"" << c.Text << "\" with the default true";
  }
}

TEST_F(RegistryTest, IniFileReadsTextUpToTheFirstZeroByte) {
  const struct {
    DWORD Type;
    std::string Data;
    const char* Text;
  } cases[] = {
      {REG_SZ, "12", "12"},  // stored without its terminator
      {REG_SZ, std::string("12\0junk\0", 8), "12"},
      {REG_EXPAND_SZ, std::string("%PATH%\0", 7), "%PATH%"},  // not expanded
      {REG_SZ, std::string(3000, '7') + '\0', nullptr},
  };
  TRegIniFile ini(FPath);
  for (const auto& c : cases) {
    SetRaw(Sub("Options"), "V", c.Type, c.Data);
    // A null Text marks the row with 3000 characters, whose expected text is built here. It shows
    // that long data is not cut short.
    const std::string expected = c.Text ? c.Text : std::string(3000, '7');
    EXPECT_EQ(ini.ReadString("Options", "V", "dflt"), expected) << "type " << c.Type;
  }
}

TEST_F(RegistryTest, IniFileRefusesValuesThatAreNotText) {
  const struct {
    DWORD Type;
    std::string Data;
  } cases[] = {
      {REG_DWORD, std::string("\x01\0\0\0", 4)},
      {REG_BINARY, "1"},
      {REG_MULTI_SZ, std::string("1\0\0", 3)},
      {REG_QWORD, std::string(8, '\0')},
  };
  TRegIniFile ini(FPath);
  for (const auto& c : cases) {
    SetRaw(Sub("Options"), "ShowBorder", c.Type, c.Data);
    // The stored type decides, not the bytes: the binary "1" would pass as text but is refused.
    // Only a value without data is read whatever its type, as an earlier test shows.
    const std::string expected = "Invalid data type for 'ShowBorder'";
    EXPECT_EQ(RegistryError([&] { ini.ReadString("Options", "ShowBorder", ""); }), expected)
        << "type " << c.Type;
    EXPECT_EQ(RegistryError([&] { ini.ReadInteger("Options", "ShowBorder", 0); }), expected)
        << "type " << c.Type;
    EXPECT_EQ(RegistryError([&] { ini.ReadBool("Options", "ShowBorder", true); }), expected)
        << "type " << c.Type;
  }
  // The accessor stays usable after the error.
  ini.WriteBool("Options", "ShowBorder", true);
  // The write has replaced the last planted number with the text "1", so the same name can be read
  // again.
  EXPECT_TRUE(ini.ReadBool("Options", "ShowBorder", false));
}

TEST_F(RegistryTest, IniFileSkipsASectionThatExistsButCannotBeOpened) {
  Lock(Sub("Locked"));
  TRegIniFile ini(FPath);
  // A section that exists but does not open is passed over without an error, and the text is lost.
  // A section that cannot be created raises instead, as the next test shows.
  EXPECT_EQ(RegistryError([&] { ini.WriteString("Locked", "V", "x"); }), "no exception");
  EXPECT_EQ(RegistryError([&] { ini.WriteInteger("Locked", "V", 1); }), "no exception");
  EXPECT_EQ(ini.ReadString("Locked", "V", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadInteger("Locked", "V", 3), 3);
  // ReadRaw could not open the key while it is locked, and the value would seem missing even if it
  // had been written.
  Unlock(Sub("Locked"));
  EXPECT_FALSE(ReadRaw(Sub("Locked"), "V").Exists) << "the skipped write was made after all";
}

TEST_F(RegistryTest, IniFileReportsASectionThatCannotBeCreated) {
  // Only volatile keys may live below a volatile key.
  CreateRawKey(FPath, REG_OPTION_VOLATILE);
  TRegIniFile ini(FPath);
  // Opening the volatile key itself works. What fails below is making an ordinary section under
  // it.
  ASSERT_NE(ini.CurrentKey(), nullptr);
  EXPECT_EQ(RegistryError([&] { ini.WriteString("Options", "FirstTime", "first"); }),
            "Failed to create key Options");
  EXPECT_EQ(RegistryError([&] { ini.WriteBool("Options", "StayOnTop", true); }),
            "Failed to create key Options");
  EXPECT_FALSE(KeyExists(Sub("Options")));
  // The key itself takes values.
  ini.WriteString("", "Top", "t");
  EXPECT_EQ(ini.ReadString("", "Top", ""), "t");
}

TEST_F(RegistryTest, IniFileReportsAValueThatCannotBeSet) {
  // Value names are limited to 16383 characters.
  const std::string tooLong(20000, 'n');
  TRegIniFile ini(FPath);
  // The section "Options" can be created here, so the error comes from setting the value, and its
  // message carries the whole name.
  EXPECT_EQ(RegistryError([&] { ini.WriteString("Options", tooLong, "x"); }),
            "Failed to set data for '" + tooLong + "'");
  // An accessor without the right to set values.
  TRegIniFile readOnly(FPath, KEY_READ);
  // The key exists already, created by the accessor above, so read access is enough to open it.
  ASSERT_NE(readOnly.CurrentKey(), nullptr);
  // With an empty section no sub-key has to be created, so the error comes from the missing right
  // to set a value.
  EXPECT_EQ(RegistryError([&] { readOnly.WriteInteger("", "ColorDigit", 5); }),
            "Failed to set data for 'ColorDigit'");
  EXPECT_FALSE(ReadRaw(FPath, "ColorDigit").Exists);
}

TEST_F(RegistryTest, IniFileOnAKeyThatCannotBeOpenedReadsDefaultsAndRefusesWrites) {
  Lock(FPath);
  TRegIniFile ini(FPath);
  // The constructor does not raise when the key cannot be opened. The null key shows up later:
  // reads give their defaults and writes report that the section cannot be created.
  EXPECT_EQ(ini.CurrentKey(), nullptr);
  EXPECT_EQ(ini.ReadString("Options", "V", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadInteger("Options", "V", 8), 8);
  EXPECT_EQ(RegistryError([&] { ini.WriteString("Options", "V", "x"); }),
            "Failed to create key Options");
}

TEST_F(RegistryTest, IniFileClosesItsKeyWhenFreedAlsoAfterAnError) {
  SetRaw(Sub("Options"), "Number", REG_DWORD, std::string(4, '\0'));
  // Declared outside the try block, because the value is needed after the accessor has been
  // destroyed.
  HKEY key = nullptr;
  try {
    TRegIniFile ini(FPath);
    key = ini.CurrentKey();
    ASSERT_TRUE(HandleIsOpen(key));
    // The stored number makes this read raise, and leaving the block destroys the accessor. The
    // line after it is reached only if nothing was raised.
    ini.ReadInteger("Options", "Number", 0);
    ADD_FAILURE() << "the read of a number value did not raise";
  } catch (const ERegistryException&) {
  }
  EXPECT_FALSE(HandleIsOpen(key)) << "the accessor's key is still open";
}

// TRegistry

TEST_F(RegistryTest, RegistryOpensAbsoluteAndRelativePathsAndCreatesKeys) {
  TRegistry reg;
  EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
  EXPECT_EQ(reg.Access(), REGSAM{KEY_ALL_ACCESS});
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  ASSERT_TRUE(reg.OpenKey(FromRoot(FPath), true));
  // The path is reported without the leading backslash it was opened with.
  EXPECT_EQ(reg.CurrentPath(), FPath);
  EXPECT_TRUE(KeyExists(FPath));
  // Without the backslash the path is taken below the open key.
  ASSERT_TRUE(reg.OpenKey("Child", true));
  EXPECT_EQ(reg.CurrentPath(), Sub("Child"));
  reg.WriteString("Where", "child");
  EXPECT_EQ(ReadRaw(Sub("Child"), "Where").Data, std::string("child\0", 6));
  // With it, from the root again, even while a key is open.
  ASSERT_TRUE(reg.OpenKey(FromRoot(Sub("Other")), true));
  EXPECT_EQ(reg.CurrentPath(), Sub("Other"));
  reg.WriteString("Where", "other");
  EXPECT_EQ(ReadRaw(Sub("Other"), "Where").Data, std::string("other\0", 6));
  // If the absolute path had been taken below the open key, it would have created this key under
  // "Child".
  EXPECT_FALSE(KeyExists(Sub("Child\\" + FPath)));
}

TEST_F(RegistryTest, RegistryOpenWithoutCreateFailsForAMissingKeyAndLeavesNoKeyOpen) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(FromRoot(FPath), true));
  EXPECT_FALSE(reg.OpenKey(FromRoot(Sub("Missing")), false));
  // The failed open has also closed the key that was open before, so a caller must check the
  // result before writing.
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  EXPECT_EQ(reg.CurrentPath(), "");
  EXPECT_FALSE(KeyExists(Sub("Missing")));
  // Writing with no key open raises the same message as a write that the system refuses.
  EXPECT_EQ(RegistryError([&] { reg.WriteString("Vantora", "x"); }),
            "Failed to set data for 'Vantora'");
  // The object can still be used after the failure, and an existing key opens without the create
  // flag.
  EXPECT_TRUE(reg.OpenKey(FromRoot(FPath), false));
  EXPECT_NE(reg.CurrentKey(), nullptr);
}

TEST_F(RegistryTest, RegistryWritesAndDeletesOneStringValue) {
  TRegistry reg;
  // No key is open yet, so the path without a backslash is taken from the root key.
  ASSERT_TRUE(reg.OpenKey(FPath, true));
  SetRaw(FPath, "Vantora", REG_DWORD, std::string(4, '\0'));
  // The quotation marks are part of the stored text and have to come back unchanged.
  reg.WriteString("Vantora", "\"C:\\Program Files\\Vantora\\Vantora.exe\"");
  const TStoredValue raw = ReadRaw(FPath, "Vantora");
  EXPECT_EQ(raw.Type, DWORD{REG_SZ});
  EXPECT_EQ(raw.Data, std::string("\"C:\\Program Files\\Vantora\\Vantora.exe\"") + '\0');
  EXPECT_TRUE(reg.DeleteValue("Vantora"));
  EXPECT_FALSE(ReadRaw(FPath, "Vantora").Exists);
  // A failed delete is told by the result alone, where a failed write raises.
  EXPECT_FALSE(reg.DeleteValue("Vantora")) << "deleting a missing value";
  reg.CloseKey();
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  EXPECT_FALSE(reg.DeleteValue("Vantora")) << "deleting with no key open";
}

TEST_F(RegistryTest, RegistryReportsAFailedWrite) {
  TRegistry readOnly(KEY_READ);
  // The access right limits what the returned handle may do, not whether the key can be created.
  // That is why the open succeeds and only the write below fails.
  ASSERT_TRUE(readOnly.OpenKey(FPath, true)) << "creating with read access";
  EXPECT_EQ(RegistryError([&] { readOnly.WriteString("Vantora", "x"); }),
            "Failed to set data for 'Vantora'");
  EXPECT_FALSE(ReadRaw(FPath, "Vantora").Exists);
}

TEST_F(RegistryTest, RegistryRootSwitchClosesTheKeyAndWritesBelowTheNewRoot) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(FPath, true));
  // Kept because CurrentKey is null after the switch, and the old handle still has to be tested.
  const HKEY first = reg.CurrentKey();
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(reg.RootKey(), HKEY_LOCAL_MACHINE);
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  EXPECT_FALSE(HandleIsOpen(first));
  // DeleteScratch only clears the current user's root, so this test removes its key below the
  // local machine itself, here and at the end.
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, FPath.c_str());
  ASSERT_TRUE(reg.OpenKey(FromRoot(FPath), true));
  reg.WriteString("Vantora", "machine");
  EXPECT_EQ(ReadRaw(FPath, "Vantora", HKEY_LOCAL_MACHINE).Data, std::string("machine\0", 8));
  EXPECT_FALSE(ReadRaw(FPath, "Vantora").Exists) << "written below the current user";
  reg.CloseKey();
  // Success also shows that the key really was below this root.
  EXPECT_EQ(RegDeleteTreeA(HKEY_LOCAL_MACHINE, FPath.c_str()), ERROR_SUCCESS);
}

TEST_F(RegistryTest, RegistryClosesItsKeyWhenFreed) {
  HKEY key = nullptr;
  {
    auto reg = std::make_unique<TRegistry>();
    ASSERT_TRUE(reg->OpenKey(FPath, true));
    key = reg->CurrentKey();
    ASSERT_TRUE(HandleIsOpen(key));
  }
  EXPECT_FALSE(HandleIsOpen(key));
  // The second half closes the key by hand while the object lives on, so the destructor plays no
  // part in this check.
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(FPath, true));
  key = reg.CurrentKey();
  reg.CloseKey();
  EXPECT_FALSE(HandleIsOpen(key));
}
}  // namespace
