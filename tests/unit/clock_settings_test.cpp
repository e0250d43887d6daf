// The clock window's settings store and start with Windows, on the real form
// and the real registry of the test prefix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/main.h"
#include "display/Lcd99.h"
#include "placement/WinPlace.h"
#include "platform/ExtCtrls.h"
#include "platform/SysUtils.h"
#include "support/ClockRegistry.h"
#include "support/DialogCatcher.h"
#include "support/TestSupport.h"
#include "clock_testing.h"

namespace {

// What the form shows of its loaded settings.
struct TLoaded {
  // The fields are filled by position in Loaded(), in kDefaults and in the expected values of the
  // stored choices test, so a new or moved field has to be changed in all of them and in
  // Describe().
  bool StayOnTop, Transparent, ShowBorder, Hour24, ShowSeconds, AutoStart, Translucent;
  int AlphaBlendValue;
  // Follows the "Translucent" setting once the loading has got that far.
  bool AlphaBlend;
  TColor ColorDigit, ColorBack;
  int DigitSize;
  // Not stored by itself: it follows "ShowBorder", with 20 when the border is shown and 2 when it
  // is not.
  int SnapBuffer;
};

// Reads the form and not the registry, so it also shows what a loading that broke off has left
// behind.
TLoaded Loaded(TfrmMainTimer& F) {
  return {F.StayonTop1->Checked(),
          F.Transparent1->Checked(),
          F.ShowBorder1->Checked(),
          F.N24HourFormat1->Checked(),
          F.Showseconds1->Checked(),
          F.Runonreboot1->Checked(),
          F.UseTranslucentDigits1->Checked(),
          F.AlphaBlendValue(),
          F.AlphaBlend(),
          F.ColorDigit(),
          F.ColorBack(),
          F.LCD991->SegmentSize(),
          F.SnapBuffer()};
}

// Colours hold blue, green and red from the high byte down, so 65280 is pure green and 8388608 a
// dark blue.
const TLoaded kDefaults{true, false, true,  false,   true, false, false,
                        200,  false, 65280, 8388608, 15,   20};

// Tests compare these texts instead of the structures, so a mismatch prints every field with its
// name. The arguments must keep the order of the names in the format.
std::string Describe(const TLoaded& L) {
  return Format(
      "StayOnTop %d Transparent %d ShowBorder %d 24Hour %d ShowSeconds %d AutoStart %d "
      "Translucent %d TranslucentValue %d AlphaBlend %d ColorDigit %d ColorBack %d DigitSize %d "
      "SnapBuffer %d",
      L.StayOnTop, L.Transparent, L.ShowBorder, L.Hour24, L.ShowSeconds, L.AutoStart, L.Translucent,
      L.AlphaBlendValue, L.AlphaBlend, L.ColorDigit, L.ColorBack, L.DigitSize, L.SnapBuffer);
}

// Every registry value of the store: REG_SZ text that reads back by the
// stored-integer rules (Booleans exactly "0" or "1"), "FirstTime" "first".
void ExpectEveryValueIsText() {
  for (const std::string& name : kClockSettingNames) {
    const TStoredValue v = GetOption(name);
    // ASSERT leaves only this helper: the remaining names go unchecked, but the calling test
    // carries on.
    ASSERT_TRUE(v.Exists) << name << " was not written";
    EXPECT_EQ(v.Type, static_cast<DWORD>(REG_SZ))
        << name << " stored as " << RegistryTypeName(v.Type) << ", expected REG_SZ";
    std::int32_t number = 0;
    if (name == "FirstTime") {
      EXPECT_EQ(v.Data, "first");
      continue;
    }
    EXPECT_TRUE(TryStrToInt(v.Data, number)) << name << " holds \"" << v.Data << "\"";
    // Every name not matched here is held to "0" or "1", so a new integer setting has to be added
    // to this condition.
    const bool integer =
        name.find("Color") == 0 || name == "TranslucentValue" || name == "DigitSize";
    if (!integer) {
      EXPECT_TRUE(v.Data == "0" || v.Data == "1") << name << " holds \"" << v.Data << "\"";
    }
  }
}

using ClockSettings = TClockFormTest;

TEST_F(ClockSettings, FirstStartHasEveryDefault) {
  TfrmMainTimer& form = Start();
  // The message is put together only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(RecordedExceptions().empty()) << RecordedExceptions().front();
  EXPECT_EQ(Describe(Loaded(form)), Describe(kDefaults));
  EXPECT_EQ(form.LCD991->OnColor(), 65280);
  EXPECT_EQ(form.LCD991->Color(), 8388608);
  // Unlit segments take the background colour and so cannot be seen. The form and its transparent
  // colour take it too, which lets one colour key cover the whole background.
  EXPECT_EQ(form.LCD991->OffColor(), 8388608);
  EXPECT_EQ(form.Color(), 8388608);
  EXPECT_EQ(form.TransparentColorValue(), 8388608);
  EXPECT_TRUE(form.Timer1->Enabled());
}

// Booleans are read as integers: anything that converts and is not 0 is true;
// what does not convert gives the value's default.
TEST_F(ClockSettings, BooleanTextsFollowTheIntegerRules) {
  struct TCase {
    const char* Text;
    bool IsDefault;  // does not convert
    // Looked at only when IsDefault is false.
    bool Value;      // when it converts
  };
  // A leading blank, a minus sign and the hex forms with $ or 0x convert. A trailing blank,
  // letters and an empty text do not, so " 1" counts as true while "1 " gives the default.
  const TCase cases[] = {
      {"1", false, true},  {"0", false, false},  {"2", false, true},   {"-1", false, true},
      {" 1", false, true}, {"1 ", true, false},  {"abc", true, false}, {"", true, false},
      {"$1", false, true}, {"0x1", false, true}, {"-0", false, false}, {"$0", false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("stored text \"") + c.Text + "\"");
    // Closing the form saves all its settings, so each round first removes what the round before
    // has written.
    DeleteClockKey();
    // One value whose default is true and one whose default is false.
    SetOptionText("StayOnTop", c.Text);
    SetOptionText("24Hour", c.Text);
    TfrmMainTimer& form = Start();
    // The opposite defaults tell a default from a converted number: "abc" must give true here and
    // false for "24Hour", while "2" gives true for both.
    EXPECT_EQ(form.StayonTop1->Checked(), c.IsDefault ? true : c.Value) << "StayOnTop";
    EXPECT_EQ(form.N24HourFormat1->Checked(), c.IsDefault ? false : c.Value) << "24Hour";
    CloseForm();
  }
}

TEST_F(ClockSettings, TranslucentValueKeepsTheLow8Bits) {
  struct TCase {
    const char* Text;
    int Opacity;
  };
  // Numbers out of range are cut down and not limited: 300 is 256 + 44 and leaves 44, 256 leaves
  // 0, and both -1 and $1FF have all eight low bits set and leave 255. Only a text that does not
  // convert gives the default of 200.
  const TCase cases[] = {{"300", 44}, {"256", 0}, {"-1", 255},  {"255", 255},
                         {"0", 0},    {"30", 30}, {"abc", 200}, {"$1FF", 255}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("TranslucentValue \"") + c.Text + "\"");
    DeleteClockKey();
    SetOptionText("TranslucentValue", c.Text);
    SetOptionText("Translucent", "1");
    TfrmMainTimer& form = Start();
    EXPECT_EQ(form.AlphaBlendValue(), c.Opacity);
    EXPECT_TRUE(form.AlphaBlend()) << "AlphaBlend does not follow \"Use Translucent Digits\"";
    CloseForm();
  }
}

TEST_F(ClockSettings, ColourRulesOnLoading) {
  struct TCase {
    const char* Digit;
    const char* Back;
    TColor ExpectedDigit, ExpectedBack;
  };
  // Equal colours would hide the digits, so any equal pair becomes 65280 on 1, not the default
  // pair: 255 with 255 gives the same result as 0 with 0. Otherwise each colour is handled by
  // itself, and only a background of 0 is changed.
  const TCase cases[] = {
      {"0", "0", 65280, 1},          // equal, both black
      {"255", "255", 65280, 1},      // equal
      {"255", "0", 255, 1},          // a black background becomes 1
      {"0", "8388608", 0, 8388608},  // black digits stay
      {"65535", "16711680", 65535, 16711680},
      {"-16777201", "8388608", -16777201, 8388608},  // the whole 32-bit value
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("ColorDigit ") + c.Digit + ", ColorBack " + c.Back);
    DeleteClockKey();
    SetOptionText("ColorDigit", c.Digit);
    SetOptionText("ColorBack", c.Back);
    TfrmMainTimer& form = Start();
    EXPECT_EQ(form.ColorDigit(), c.ExpectedDigit);
    EXPECT_EQ(form.ColorBack(), c.ExpectedBack);
    EXPECT_EQ(form.LCD991->OnColor(), c.ExpectedDigit);
    EXPECT_EQ(form.LCD991->Color(), c.ExpectedBack);
    EXPECT_EQ(form.LCD991->OffColor(), c.ExpectedBack);
    EXPECT_EQ(form.Color(), c.ExpectedBack);
    EXPECT_EQ(form.TransparentColorValue(), c.ExpectedBack);
    CloseForm();
  }
}

TEST_F(ClockSettings, StoredChoicesLoad) {
  // Each value stored here differs from its default, so a setting that is not loaded shows up in
  // the comparison.
  SetOptionText("StayOnTop", "0");
  SetOptionText("Transparent", "1");
  SetOptionText("ShowBorder", "0");
  SetOptionText("24Hour", "1");
  SetOptionText("ShowSeconds", "0");
  SetOptionText("AutoStart", "1");
  SetOptionText("Translucent", "1");
  SetOptionText("TranslucentValue", "120");
  SetOptionText("ColorDigit", "255");
  SetOptionText("ColorBack", "1");
  SetOptionText("DigitSize", "40");
  TfrmMainTimer& form = Start();
  EXPECT_TRUE(RecordedExceptions().empty()) << RecordedExceptions().front();
  const TLoaded expected{false, true, false, true, false, true, true, 120, true, 255, 1, 40, 2};
  EXPECT_EQ(Describe(Loaded(form)), Describe(expected));
  // Loading sets the snapping distance only; the border goes after start.
  EXPECT_EQ(form.BorderStyle(), bsSizeToolWin);
}

TEST_F(ClockSettings, SaveWritesTheProbeAndElevenValuesInOrderAsText) {
  // The save has to overwrite the probe and not merely find it there.
  SetOptionText("FirstTime", "changed by hand");
  TfrmMainTimer& form = Start();
  // Changed after the loading, so the values written can only come from the form's present state.
  form.StayonTop1->SetChecked(false);
  form.N24HourFormat1->SetChecked(true);
  form.Runonreboot1->SetChecked(true);
  form.SetAlphaBlendValue(230);
  form.LCD991->SetSegmentSize(21);
  std::vector<std::string> order;
  // This observer only notes the names and lets each write go on. The order matters because a
  // failed write ends the save: it decides which values are already stored by then.
  form.SetSettingsWriteObserver([&](const std::string& Name) { order.push_back(Name); });
  form.SaveSettings();
  EXPECT_EQ(order, kClockSettingNames);
  ExpectEveryValueIsText();
  const std::pair<const char*, const char*> expected[] = {
      {"FirstTime", "first"},  {"StayOnTop", "0"},       {"Transparent", "0"},
      {"ShowBorder", "1"},     {"24Hour", "1"},          {"ShowSeconds", "1"},
      {"AutoStart", "1"},      {"Translucent", "0"},     {"TranslucentValue", "230"},
      {"ColorDigit", "65280"}, {"ColorBack", "8388608"}, {"DigitSize", "21"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(GetOption(name).Data, text) << name;
  // "Run on reboot?" is checked here, yet only "AutoStart" records it. The Run value belongs to
  // writeAutostart(), a separate step of the exit.
  EXPECT_FALSE(GetRunValue().Exists) << "saving the settings touched the Run value";
}

// The probe's failure is the one failure the clock reports itself; the values
// are still written.
TEST_F(ClockSettings, AFailedProbeShowsTheMessageAndTheValuesAreStillWritten) {
  TfrmMainTimer& form = Start();
  form.SetSettingsWriteObserver([](const std::string& Name) {
    // Deliberately not an ERegistryException: the message has to appear for an error of another
    // type too.
    if (Name == "FirstTime") throw std::runtime_error("not an exception of the platform");
  });
  std::vector<TCaughtDialog> caught;
  {
    // Has to exist before the save, whose message box would otherwise wait for a user. The list is
    // copied out before the block ends the catcher.
    TDialogCatcher catcher;
    form.SaveSettings();
    caught = catcher.Caught();
  }
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_EQ(caught[0].Caption, "Error");
  EXPECT_EQ(caught[0].Text,
            "Quillvane is attempting to save your settings in the registry under the key "
            "HKEY_CURRENT_USER\\Software\\Morvenix Corporation\\Vantora.  Perhaps an anti-virus "
            "program is disallowing legitimate use of the windows registry?");
  // The exception comes before the write, so the probe is missing although the values after it are
  // stored.
  EXPECT_FALSE(GetOption("FirstTime").Exists);
  // Starts at 1 to pass over "FirstTime", the first name in the list.
  for (size_t i = 1; i < kClockSettingNames.size(); ++i)
    EXPECT_TRUE(GetOption(kClockSettingNames[i]).Exists) << kClockSettingNames[i];
  EXPECT_TRUE(RecordedExceptions().empty());
}

// A later write that fails ends the save there and passes its error on.
TEST_F(ClockSettings, AFailedValueWriteEndsTheSaveThere) {
  TfrmMainTimer& form = Start();
  form.SetSettingsWriteObserver([](const std::string& Name) {
    if (Name == "ColorDigit") throw ERegistryException("Failed to set data for 'ColorDigit'");
  });
  // A try block and not just a check that something is thrown, because the message has to arrive
  // unchanged. The ADD_FAILURE line is reached only when no exception came.
  try {
    form.SaveSettings();
    ADD_FAILURE() << "the failed write was not passed on";
  } catch (const ERegistryException& e) {
    EXPECT_STREQ(e.what(), "Failed to set data for 'ColorDigit'");
  }
  // The names stand in the order of writing, so the flag turns at the failing one: what was
  // written before it stays, and neither it nor anything after it exists.
  bool before = true;
  for (const std::string& name : kClockSettingNames) {
    if (name == "ColorDigit") before = false;
    EXPECT_EQ(GetOption(name).Exists, before) << name;
  }
}

// A value of a number type ends the loading and the start-up handler: the
// window shows "00:00:00" and does not tick; the next save writes text again.
TEST_F(ClockSettings, ANumberTypedValueEndsTheStartAndTheNextSaveRepairsIt) {
  // "ShowBorder" is read third, after "StayOnTop" and before "DigitSize". One of the two stored
  // texts below is therefore loaded and the other is not reached.
  SetOptionDword("ShowBorder", 0);
  SetOptionText("StayOnTop", "0");
  SetOptionText("DigitSize", "40");
  TfrmMainTimer& form = Start();
  ASSERT_EQ(RecordedExceptions().size(), 1u);
  EXPECT_EQ(RecordedExceptions()[0], "Invalid data type for 'ShowBorder'");
  RecordedExceptions().clear();
  EXPECT_EQ(form.LCD991->Value(), "00:00:00");
  EXPECT_FALSE(form.Timer1->Enabled());
  EXPECT_FALSE(form.Timer2->Enabled());
  EXPECT_FALSE(form.StayonTop1->Checked()) << "a value read before the failure was not kept";
  EXPECT_EQ(form.AlphaBlendValue(), 10) << "the description's opacity";
  EXPECT_EQ(form.LCD991->SegmentSize(), 15) << "the description's segment size";
  // The colours are read after "ShowBorder" and still hold 0. Closing saves them as "0" and "0",
  // and the next start treats these as an equal pair, which is why it shows 65280 and 1 further
  // down instead of the defaults.
  EXPECT_EQ(form.ColorDigit(), 0);
  EXPECT_EQ(form.ColorBack(), 0);
  CloseForm();
  // The save at closing also replaced the number-typed "ShowBorder" with text, so the next start
  // can read every value.
  ExpectEveryValueIsText();
  EXPECT_TRUE(RecordedExceptions().empty()) << RecordedExceptions().front();
  TfrmMainTimer& again = Start();
  EXPECT_TRUE(RecordedExceptions().empty()) << RecordedExceptions().front();
  EXPECT_EQ(again.ColorDigit(), 65280);
  EXPECT_EQ(again.ColorBack(), 1);
  // Loaded before the failure, kept by the form and saved at closing, so this choice survives the
  // start that broke off.
  EXPECT_FALSE(again.StayonTop1->Checked());
  EXPECT_TRUE(again.Timer1->Enabled());
}

// Every value stored in every wrong form: the start gives the default, the
// converted number or the message, never a crash, and the next exit leaves
// valid text.
TEST_F(ClockSettings, BadInputOfEveryKindForEveryValue) {
  struct TKind {
    const char* Name;
    DWORD Type;
    std::string Data;
    // Invalid ends the loading with a message, Default gives the setting's own default, and Number
    // gives 40, which a Boolean takes as true.
    enum { Invalid, Default, Number } Outcome;
  };
  // A named variable because the row below copies the number's four bytes from its address.
  const DWORD forty = 40;
  // Lengths are given because the data contain zero bytes, where a string made from a plain
  // literal would end. The type counts before the content: "40" as REG_MULTI_SZ is refused, while
  // the same text as REG_EXPAND_SZ is read.
  const TKind kinds[] = {
      {"REG_DWORD", REG_DWORD, std::string(reinterpret_cast<const char*>(&forty), 4),
       TKind::Invalid},
      {"REG_BINARY", REG_BINARY, std::string("\x34\x30\x00", 3), TKind::Invalid},
      {"REG_MULTI_SZ", REG_MULTI_SZ, std::string("40\0\0", 4), TKind::Invalid},
      {"REG_EXPAND_SZ", REG_EXPAND_SZ, std::string("40\0", 3), TKind::Number},
      {"empty REG_SZ", REG_SZ, std::string(), TKind::Default},
      {"REG_SZ of one zero byte", REG_SZ, std::string("\0", 1), TKind::Default},
      {"REG_SZ of random bytes", REG_SZ, std::string("\xC3\x28\xFF\x01\x9B\x7F\x80", 7),
       TKind::Default},
  };
  // Read order of the loading; a failure leaves the later ones as the description has them.
  const std::vector<std::string> readOrder = {
      "StayOnTop",   "Transparent", "ShowBorder",  "ColorDigit",       "ColorBack", "24Hour",
      "ShowSeconds", "AutoStart",   "Translucent", "TranslucentValue", "DigitSize"};
  // The position i decides what a failure leaves unread, so the index constants further down must
  // match the places in readOrder.
  for (size_t i = 0; i < readOrder.size(); ++i) {
    const std::string& name = readOrder[i];
    for (const TKind& kind : kinds) {
      SCOPED_TRACE(name + " stored as " + kind.Name);
      DeleteClockKey();
      SetOption(name, kind.Type, kind.Data);
      TfrmMainTimer& form = Start();
      // Only one value is stored, so everything starts from the defaults and the branches below
      // change just what this case affects.
      TLoaded expected = kDefaults;
      if (kind.Outcome == TKind::Invalid) {
        ASSERT_EQ(RecordedExceptions().size(), 1u);
        EXPECT_EQ(RecordedExceptions()[0], "Invalid data type for '" + name + "'");
        RecordedExceptions().clear();
        EXPECT_EQ(form.LCD991->Value(), "00:00:00");
        EXPECT_FALSE(form.Timer1->Enabled());
        // What the description gives to the values not read yet.
        const size_t translucentValue = 9, colorDigit = 3, colorBack = 4;
        // The failing value itself is not loaded either, hence <= and not <. With "DigitSize"
        // failing, i is 10 and the opacity already has its loaded 200.
        if (i <= translucentValue) {
          expected.AlphaBlendValue = 10;
          expected.AlphaBlend = false;
        }
        // Read last, so a failure at any place leaves the description's size, which is the same 15
        // as the default.
        expected.DigitSize = 15;
        if (i <= colorDigit) expected.ColorDigit = 0;
        if (i <= colorBack) expected.ColorBack = 0;
        // The description's check marks equal the defaults of the store,
        // except "Show seconds", which the description leaves unchecked.
        const size_t showSeconds = 6;
        if (i <= showSeconds) expected.ShowSeconds = false;
      } else {
        EXPECT_TRUE(RecordedExceptions().empty()) << RecordedExceptions().front();
        // The integer settings take the 40 itself and the Booleans become true, even where that is
        // already the default. "Translucent" changes two fields because AlphaBlend follows it.
        if (kind.Outcome == TKind::Number) {
          if (name == "TranslucentValue")
            expected.AlphaBlendValue = 40;
          else if (name == "ColorDigit")
            expected.ColorDigit = 40;
          else if (name == "ColorBack")
            expected.ColorBack = 40;
          else if (name == "DigitSize")
            expected.DigitSize = 40;
          else if (name == "StayOnTop")
            expected.StayOnTop = true;
          else if (name == "Transparent")
            expected.Transparent = true;
          else if (name == "ShowBorder")
            expected.ShowBorder = true;
          else if (name == "24Hour")
            expected.Hour24 = true;
          else if (name == "ShowSeconds")
            expected.ShowSeconds = true;
          else if (name == "AutoStart")
            expected.AutoStart = true;
          else if (name == "Translucent")
            expected.Translucent = expected.AlphaBlend = true;
        }
      }
      EXPECT_EQ(Describe(Loaded(form)), Describe(expected));
      CloseForm();
      ExpectEveryValueIsText();
    }
  }
}

TEST_F(ClockSettings, RunOnRebootFlipsOnlyItsMark) {
  TfrmMainTimer& form = Start();
  form.SetSettingsWriteObserver([](const std::string& Name) { ADD_FAILURE() << "wrote " << Name; });
  const TStoredValue autoStartBefore = GetOption("AutoStart");
  for (bool expected : {true, false, true}) {
    // The item has no AutoCheck, so the handler flips the mark itself. From the unchecked default,
    // three direct calls give true, false and true.
    form.Runonreboot1Click(form.Runonreboot1);
    EXPECT_EQ(form.Runonreboot1->Checked(), expected);
    EXPECT_FALSE(GetRunValue().Exists);
    EXPECT_EQ(GetOption("AutoStart").Exists, autoStartBefore.Exists);
  }
}

TEST_F(ClockSettings, StartWithWindowsWritesTheQuotedPathOrDeletesIt) {
  TfrmMainTimer& form = Start();
  form.writeAutostart(true);
  const TStoredValue written = GetRunValue();
  ASSERT_TRUE(written.Exists);
  EXPECT_EQ(written.Type, static_cast<DWORD>(REG_SZ));
  // The quotes keep a path with blanks together as one program name when Windows runs the entry.
  EXPECT_EQ(written.Data, "\"" + Application->ExeName() + "\"");
  // Compares with the path from a second source, so a wrong ExeName() cannot confirm itself.
  EXPECT_EQ(written.Data, "\"" + ModuleFileName() + "\"");
  form.writeAutostart(false);
  EXPECT_FALSE(GetRunValue().Exists);
  // Deleting a value that is not there reports nothing.
  EXPECT_NO_THROW(form.writeAutostart(false));
}

// The exit runs all three steps whatever fails before, each failure shown as
// the platform shows a handler's error, in their order.
TEST_F(ClockSettings, TheExitRunsEveryStepWhateverFails) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Failing;  // value names whose write fails
    // One message for each failing step, the settings before the Run value. The placement step
    // should add none in any row.
    std::vector<std::string> Messages;
    // Tells whether "DigitSize" was stored. It is the last value written, so its presence means
    // that the save ran to its end.
    bool SettingsComplete;
  };
  const TCase cases[] = {
      {"nothing fails", {}, {}, true},
      {"the settings fail", {"StayOnTop"}, {"Failed to set data for 'StayOnTop'"}, false},
      {"the Run value fails", {"Vantora"}, {"Failed to set data for 'Vantora'"}, true},
      {"both fail",
       {"DigitSize", "Vantora"},
       {"Failed to set data for 'DigitSize'", "Failed to set data for 'Vantora'"},
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    DeleteClockKey();
    // The Run value is removed separately from the clock's key. One left by an earlier round would
    // make a refused write look as if it had worked.
    DeleteRunValue();
    TfrmMainTimer& form = Start();
    // Makes the exit write the Run value instead of deleting it, so that the observer sees
    // "Vantora".
    form.Runonreboot1->SetChecked(true);
    // May refer to c without a copy, because CloseForm() ends the form within the same round.
    form.SetSettingsWriteObserver([&](const std::string& Name) {
      for (const std::string& f : c.Failing)
        if (f == Name) throw ERegistryException("Failed to set data for '" + Name + "'");
    });
    CloseForm();
    EXPECT_EQ(RecordedExceptions(), c.Messages);
    RecordedExceptions().clear();
    EXPECT_EQ(GetOption("DigitSize").Exists, c.SettingsComplete);
    // A row in which "Vantora" fails must name it last, since only back() is looked at. The test
    // for an empty list comes first because back() needs at least one element.
    EXPECT_EQ(GetRunValue().Exists, c.Failing.empty() || c.Failing.back() != "Vantora")
        << "the Run value step did not run";
    const TStoredValue placement = GetOption("frmMainTimer");
    EXPECT_TRUE(placement.Exists) << "the placement was not saved";
    EXPECT_EQ(placement.Type, static_cast<DWORD>(REG_SZ));
  }
}
}  // namespace
