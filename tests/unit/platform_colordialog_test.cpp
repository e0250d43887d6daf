// The colour dialog, driven as a user would through the system's own dialog:
// "Define Custom Colors >>", the red, green and blue boxes, OK or Cancel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ColorDialog.h"
#include "platform/Forms.h"
#include "support/ColorDialogDriver.h"
#include "support/TestSupport.h"

namespace {
// The buffer starts zeroed, so a control that cannot be read gives an empty string. Longer texts
// are cut to 31 characters.
std::string ItemText(HWND Dialog, int Id) {
  char text[32] = {};
  GetDlgItemTextA(Dialog, Id, text, sizeof text);
  return text;
}

// What the timer saw in the open dialog, noted before the user's part runs. The starting values
// are the failing ones: if the dialog never opens, the checks on Opened and OwnerEnabled do not
// pass by accident.
struct TSeen {
  bool Opened = false;
  bool OwnerEnabled = true;
  std::string Red, Green, Blue;
};

// Runs Execute while the user does what User does in the open dialog.
bool ExecuteWith(TColorDialog& Dialog, HWND Owner, TSeen& Seen,
                 const std::function<void(HWND Dialog)>& User) {
  bool confirmed = false;
  Seen.Opened = WithColorDialog([&] { confirmed = Dialog.Execute(); },
                                [&](HWND dialog) {
                                  if (Owner) Seen.OwnerEnabled = IsWindowEnabled(Owner) != FALSE;
                                  Seen.Red = ItemText(dialog, kRedBox);
                                  Seen.Green = ItemText(dialog, kGreenBox);
                                  Seen.Blue = ItemText(dialog, kBlueBox);
                                  User(dialog);
                                });
  return confirmed;
}

TEST(ColorDialog, ConfirmedColourIsReturned) {
  // One ordinary colour and both ends of the range. None equals the navy the dialog starts with,
  // so an unchanged colour fails.
  const struct { int R, G, B; } cases[] = {{12, 200, 7}, {0, 0, 0}, {255, 255, 255}};
  for (const auto& c : cases) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(clNavy);
    TSeen seen;
    const bool confirmed = ExecuteWith(dialog, nullptr, seen, [&](HWND d) {
      TypeColor(d, c.R, c.G, c.B);
      SendDlgItemMessageA(d, IDOK, BM_CLICK, 0, 0);
    });
    ASSERT_TRUE(seen.Opened) << "the dialog never opened";
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(dialog.Color(), static_cast<TColor>(RGB(c.R, c.G, c.B)))
        << "chose " << c.R << "," << c.G << "," << c.B;
  }
}

TEST(ColorDialog, CancelLeavesTheColour) {
  TColorDialog dialog(nullptr);
  // The typed 1, 2, 3 would be 0x030201, so a cancelled entry that got through would show.
  dialog.SetColor(0x123456);
  TSeen seen;
  const bool confirmed = ExecuteWith(dialog, nullptr, seen, [](HWND d) {
    TypeColor(d, 1, 2, 3);
    SendDlgItemMessageA(d, IDCANCEL, BM_CLICK, 0, 0);
  });
  ASSERT_TRUE(seen.Opened);
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(dialog.Color(), 0x123456);
}

TEST(ColorDialog, OpensOnItsColourModalOverTheActiveForm) {
  TForm* form = new TForm(nullptr);
  form->SetBounds(80, 80, 300, 200);
  form->Show();
  PumpFor(std::chrono::milliseconds(30));
  TColorDialog dialog(form);
  // Three different parts, so red and blue in the wrong order would read 30,20,10.
  dialog.SetColor(static_cast<TColor>(RGB(10, 20, 30)));
  TSeen seen;
  ExecuteWith(dialog, form->Handle(), seen,
              [](HWND d) { SendDlgItemMessageA(d, IDCANCEL, BM_CLICK, 0, 0); });
  ASSERT_TRUE(seen.Opened);
  EXPECT_EQ(seen.Red + "," + seen.Green + "," + seen.Blue, "10,20,30") << "the colour it opened on";
  EXPECT_FALSE(seen.OwnerEnabled) << "the form took input while the dialog was open";
  EXPECT_TRUE(IsWindowEnabled(form->Handle())) << "the form was left disabled";
  TComponent::Free(form);
}
}  // namespace
