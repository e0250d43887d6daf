// The clock window's settings in the registry, and the start with Windows.
#include <cstdint>

#include "clock/BorderSwitch.h"
#include "clock/ColourKey.h"
#include "clock/main.h"
#include "display/Lcd99.h"
#include "placement/WinPlace.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"

namespace {
constexpr char kSection[] = "Options";
constexpr char kRunKey[] = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kRunValue[] = "Vantora";

constexpr TColor kDefaultColorDigit = 65280;   // green
constexpr TColor kDefaultColorBack = 8388608;  // navy
constexpr std::int32_t kDefaultTranslucentValue = 200;
constexpr std::int32_t kDefaultDigitSize = 15;
// Two equal colours would hide the digits: they become green on black,
// which BackgroundNotBlack then turns into 1.
constexpr TColor kEqualColorsDigit = 65280;

// A check mark of the menu kept as a Boolean value.
struct TCheckSetting {
  const char* Name;
  TMenuItem* TfrmMainTimer::*Item;
  bool Default;
};

// The check marks in the order of saving. Loading reads the first three, then
// the two colours, then the rest; which values a failed load has already
// taken depends on that order.
constexpr TCheckSetting kChecksBeforeColours[] = {
    {"StayOnTop", &TfrmMainTimer::StayonTop1, true},
    {"Transparent", &TfrmMainTimer::Transparent1, false},
    {"ShowBorder", &TfrmMainTimer::ShowBorder1, true},
};
constexpr TCheckSetting kChecksAfterColours[] = {
    {"24Hour", &TfrmMainTimer::N24HourFormat1, false},
    {"ShowSeconds", &TfrmMainTimer::Showseconds1, true},
    {"AutoStart", &TfrmMainTimer::Runonreboot1, false},
    {"Translucent", &TfrmMainTimer::UseTranslucentDigits1, false},
};
}  // namespace

void TfrmMainTimer::BeforeSettingsWrite(const char* Name) {
  if (FSettingsWriteObserver) FSettingsWriteObserver(Name);
}

void TfrmMainTimer::SaveSettings() {
  const std::string key = WinPlace1->IniFileName();
  TRegIniFile ini(key);
  // The probe tells the user why nothing may be saved; the values are still tried.
  try {
    BeforeSettingsWrite("FirstTime");
    ini.WriteString(kSection, "FirstTime", "first");
  } catch (...) {
    // It names "Quillvane", another product, on purpose: the text is kept word for word.
    MessageDlgOk(std::string("Quillvane is attempting to save your settings in the registry under "
                             "the key HKEY_CURRENT_USER\\") +
                     key + ".  Perhaps an anti-virus " +
                     "program is disallowing legitimate use of the windows registry?",
                 TMsgDlgType::mtError);
  }
  const auto writeBool = [&](const char* Name, bool Value) {
    BeforeSettingsWrite(Name);
    ini.WriteBool(kSection, Name, Value);
  };
  const auto writeInteger = [&](const char* Name, std::int32_t Value) {
    BeforeSettingsWrite(Name);
    ini.WriteInteger(kSection, Name, Value);
  };
  for (const TCheckSetting& setting : kChecksBeforeColours)
    writeBool(setting.Name, (this->*setting.Item)->Checked());
  for (const TCheckSetting& setting : kChecksAfterColours)
    writeBool(setting.Name, (this->*setting.Item)->Checked());
  writeInteger("TranslucentValue", AlphaBlendValue());
  writeInteger("ColorDigit", FColorDigit);
  writeInteger("ColorBack", FColorBack);
  writeInteger("DigitSize", LCD991->SegmentSize());
}

void TfrmMainTimer::LoadSettings() {
  TRegIniFile ini(WinPlace1->IniFileName());
  // Each value takes effect as soon as it is read, so a value of the wrong
  // registry type leaves the earlier ones loaded and the later ones as the
  // description gave them.
  for (const TCheckSetting& setting : kChecksBeforeColours)
    (this->*setting.Item)->SetChecked(ini.ReadBool(kSection, setting.Name, setting.Default));
  FColorDigit = ini.ReadInteger(kSection, "ColorDigit", kDefaultColorDigit);
  FColorBack = ini.ReadInteger(kSection, "ColorBack", kDefaultColorBack);
  for (const TCheckSetting& setting : kChecksAfterColours)
    (this->*setting.Item)->SetChecked(ini.ReadBool(kSection, setting.Name, setting.Default));
  // The opacity is 8 bits: 300 gives 44, -1 gives 255.
  SetAlphaBlendValue(static_cast<std::uint8_t>(
      ini.ReadInteger(kSection, "TranslucentValue", kDefaultTranslucentValue)));
  SetAlphaBlend(UseTranslucentDigits1->Checked());
  LCD991->SetSegmentSize(ini.ReadInteger(kSection, "DigitSize", kDefaultDigitSize));
  // Only the snapping distance: the border itself goes after start (Timer2Timer).
  SetSnapBuffer(ShowBorder1->Checked() ? kSnapWithBorder : kSnapWithoutBorder);
  if (FColorDigit == FColorBack) {
    FColorDigit = kEqualColorsDigit;
    FColorBack = 0;
  }
  FColorBack = BackgroundNotBlack(FColorBack);
  LCD991->SetOnColor(FColorDigit);
  LCD991->SetColor(FColorBack);
  SetColor(FColorBack);
}

void TfrmMainTimer::writeAutostart(bool Enable) {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  // Whether the key opened shows in the write: it fails without an open key.
  registry.OpenKey(kRunKey, true);
  if (Enable) {
    BeforeSettingsWrite(kRunValue);
    registry.WriteString(kRunValue, "\"" + Application->ExeName() + "\"");
  } else {
    registry.DeleteValue(kRunValue);
  }
  registry.CloseKey();
}

// Only the mark: the choice reaches the registry at the next save and exit.
void TfrmMainTimer::Runonreboot1Click(TObject* /*Sender*/) {
  Runonreboot1->SetChecked(!Runonreboot1->Checked());
}
