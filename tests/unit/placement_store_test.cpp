// The placement store on real windows under Wine, against the registry of the
// test prefix, each test under a scratch key of its own deleted before and after.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <sstream>
#include <string>

#include "placement/PlacementText.h"
#include "placement/WinPlace.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "support/RawRegistry.h"
#include "support/TestSupport.h"

namespace {
// Placements and rectangles are compared as text, so a failing test prints the numbers.
std::string Show(const TPlacementNumbers& n) {
  std::ostringstream out;
  for (std::int32_t v : n) out << v << ' ';
  return out.str();
}

// Asks the system directly and not through TPlatformSpy, so a read made to fail or a changed show
// state does not reach the expected values. The length must be set before the call, or the system
// refuses the structure.
TPlacementNumbers PlacementOf(HWND Window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  EXPECT_TRUE(GetWindowPlacement(Window, &placement));
  return PlacementNumbersOf(placement);
}

RECT WindowRect(HWND Window) {
  RECT r{};
  GetWindowRect(Window, &r);
  return r;
}

std::string Show(const RECT& r) {
  std::ostringstream out;
  out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
  return out.str();
}

// Watches what the store hands to the platform; the real calls still run
// unless a test makes the read fail.
struct TPlatformSpy {
  // The store takes plain function pointers, which have no room for an object, so the spy's state
  // is static. It outlives each test and must be cleared by Reset.
  static inline int SetCalls = 0;
  static inline WINDOWPLACEMENT LastSet{};
  static inline bool FailGet = false;
  static inline UINT ReportShowCmd = 0;  // 0: report what the window says
  // A normal rectangle handed over with a coordinate beyond 16 bits.
  static inline bool SawBeyondCoordinates = false;

  // Only showCmd is replaced, after the real read has succeeded. A test can thus pretend a
  // maximised window while the other numbers remain the window's own.
  static BOOL WINAPI Get(HWND Window, WINDOWPLACEMENT* Placement) {
    if (FailGet) return FALSE;
    const BOOL ok = GetWindowPlacement(Window, Placement);
    if (ok && ReportShowCmd) Placement->showCmd = ReportShowCmd;
    return ok;
  }
  // The call is counted and copied before it is passed on, so it shows even when the system
  // refuses it.
  static BOOL WINAPI Set(HWND Window, const WINDOWPLACEMENT* Placement) {
    ++SetCalls;
    LastSet = *Placement;
    // Only the normal rectangle is checked. The minimised and maximised positions may hold larger
    // numbers without setting the flag.
    for (const LONG c : {Placement->rcNormalPosition.left, Placement->rcNormalPosition.top,
                         Placement->rcNormalPosition.right, Placement->rcNormalPosition.bottom})
      if (c < -32768 || c > 32767) SawBeyondCoordinates = true;
    return SetWindowPlacement(Window, Placement);
  }
  static void Reset() {
    SetCalls = 0;
    LastSet = {};
    FailGet = false;
    ReportShowCmd = 0;
    SawBeyondCoordinates = false;
  }
};

class PlacementStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The key carries the test's name, so tests do not see each other's values. The parent key is
    // made first, then anything left from an earlier run is deleted: a test starts with this key
    // absent, and RestoreWithTheKeyMissingCreatesTheKeyOnly relies on it.
    FPath = std::string(kTestsRoot) + "\\Placement." + info->name();
    CreateRawKey(kTestsRoot);
    RegDeleteTreeA(HKEY_CURRENT_USER, FPath.c_str());
    TPlatformSpy::Reset();
  }
  void TearDown() override {
    // A minimised application window changes what is stored for a main form, so it must not stay
    // that way for the next test. It is restored before it is hidden, because hiding alone would
    // leave it minimised.
    if (IsIconic(Application->Handle())) {
      ShowWindow(Application->Handle(), SW_RESTORE);
      ShowWindow(Application->Handle(), SW_HIDE);
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, FPath.c_str());
  }

  // A shown form at a known place with a store that uses the scratch key.
  TFormPtr MakeForm(TComponent* Owner = nullptr) {
    TFormPtr form(new TForm(Owner));
    Prepare(*form);
    return form;
  }
  TWinPlace* Prepare(TForm& Form) {
    // The name must be set before the store is constructed, since the store takes its identifier
    // from it then. It becomes the name of the registry value, "frmTest".
    Form.SetName("frmTest");
    // As left, top, width and height these give the window rectangle (150, 120, 470, 320).
    Form.SetBounds(150, 120, 320, 200);
    Form.Show();
    auto* store = new TWinPlace(&Form);
    store->SetWindowPlacementCalls({TPlatformSpy::Get, TPlatformSpy::Set});
    // Despite its name the setting is a registry key below HKEY_CURRENT_USER. The section is a
    // sub-key of it and the identifier a value in that sub-key.
    store->SetIniFileName(FPath);
    store->SetSection("Options");
    return store;
  }
  // Finds the store through the form's component list, so MakeForm needs to return only the form.
  // The result is null when the form has no store.
  static TWinPlace* StoreOf(TForm& Form) {
    for (TComponent* c : Form.Components())
      if (auto* store = dynamic_cast<TWinPlace*>(c)) return store;
    return nullptr;
  }

  std::string Sub(const std::string& Name) const { return FPath + "\\" + Name; }

  // The stored text, or "<missing>"; "<type n>" for a value that is not REG_SZ.
  static std::string StoredText(const std::string& Path, const std::string& Name) {
    const TStoredValue value = ReadRaw(Path, Name);
    if (!value.Exists) return "<missing>";
    if (value.Type != REG_SZ) return "<type " + std::to_string(value.Type) + ">";
    // The data of a text value ends in a zero byte that belongs to the stored size. It is checked
    // and then cut off, so "0 1 " comes back without it. The marks in angle brackets cannot be
    // mistaken for a placement, which starts with a number.
    if (value.Data.empty() || value.Data.back() != '\0') return "<no terminator>";
    return value.Data.substr(0, value.Data.size() - 1);
  }

  template <typename F>
  static std::string ErrorOf(F&& Body) {
    // The prefix tells which type was caught, so one comparison checks type and message together.
    // The general handler stands last, as it would otherwise take the exceptions meant for the
    // handlers before it.
    try {
      Body();
    } catch (const EAbort& e) {
      return std::string("EAbort: ") + e.what();
    } catch (const ERegistryException& e) {
      return std::string("ERegistryException: ") + e.what();
    } catch (const std::exception& e) {
      return std::string("other: ") + e.what();
    }
    return "no exception";
  }

  std::string FPath;
};

TEST_F(PlacementStoreTest, ConstructionGivesTheDefaults) {
  TFormPtr form(new TForm(nullptr));
  form->SetName("frmMainTimer");
  auto* store = new TWinPlace(form.get());
  EXPECT_EQ(store->Owner(), form.get());
  ASSERT_EQ(form->Components().size(), 1u);
  EXPECT_EQ(form->Components()[0], store);
  EXPECT_EQ(store->IniFileName(), "WinPlace.INI");
  EXPECT_EQ(store->Section(), Application->ExeName());
  EXPECT_NE(store->Section().find('\\'), std::string::npos)
      << "not a full path: " << store->Section();
  EXPECT_EQ(store->Identifier(), "frmMainTimer");
  EXPECT_EQ(store->Delimiter(), " ");
  EXPECT_FALSE(form->HandleAllocated()) << "the constructor made the owner's window";

  TFormPtr designed(new TForm(nullptr));
  // Set before the store is constructed, because the constructor already chooses the section by
  // it: empty while designing, the program's path otherwise.
  designed->SetDesigning(true);
  auto* designedStore = new TWinPlace(designed.get());
  EXPECT_TRUE(designedStore->IsDesigning());
  EXPECT_EQ(designedStore->Section(), "");
  EXPECT_EQ(designedStore->IniFileName(), "WinPlace.INI");
}

TEST_F(PlacementStoreTest, AStoreWithoutAFormAsItsOwnerIsRefused) {
  EXPECT_EQ(ErrorOf([] { delete new TWinPlace(nullptr); }),
            "other: TWinPlace: the owner must be a form");
  TComponent notAForm(nullptr);
  EXPECT_EQ(ErrorOf([&] { new TWinPlace(&notAForm); }),
            "other: TWinPlace: the owner must be a form");
  // A constructor that throws leaves no object, so an entry in the owner's list would point at
  // nothing.
  EXPECT_TRUE(notAForm.Components().empty()) << "the refused store joined its owner";
}

TEST_F(PlacementStoreTest, SaveThenRestoreGivesTheSameNumbersAndRectangle) {
  TFormPtr form = MakeForm();
  TWinPlace* store = StoreOf(*form);
  const HWND window = form->Handle();
  const TPlacementNumbers saved = PlacementOf(window);
  const RECT rect = WindowRect(window);
  // The ten numbers are flags, show state, minimised x and y, maximised x and y, then left, top,
  // right and bottom. Index 8 is the right edge and index 6 the left; if they were equal the
  // restore would apply nothing and the test would say little.
  ASSERT_GT(saved[8], saved[6]) << "the window has no width";
  store->SavePlacement();

  std::string expected;
  for (std::int32_t n : saved) expected += std::to_string(n) + " ";
  EXPECT_EQ(StoredText(Sub("Options"), "frmTest"), expected);

  // Moves and resizes the window, so that the restore has both to undo.
  SetWindowPos(window, nullptr, 400, 300, 500, 260, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_NE(Show(WindowRect(window)), Show(rect)) << "the window did not move";
  store->RestorePlacement();
  EXPECT_EQ(TPlatformSpy::SetCalls, 1);
  EXPECT_EQ(Show(PlacementNumbersOf(TPlatformSpy::LastSet)), Show(saved));
  EXPECT_EQ(TPlatformSpy::LastSet.length, sizeof(WINDOWPLACEMENT));
  EXPECT_EQ(Show(PlacementOf(window)), Show(saved));
  EXPECT_EQ(Show(WindowRect(window)), Show(rect));
}

// A derived store's save and restore are the ones reached through the base:
// the owner knows its store only as a TWinPlace.
class TRecordingStore : public TWinPlace {
 public:
  using TWinPlace::TWinPlace;
  // Notes the call and then runs the base's version, so the test sees both that the override was
  // reached and that the real work was done.
  void SavePlacement() override {
    Calls += "save ";
    TWinPlace::SavePlacement();
  }
  void RestorePlacement() override {
    Calls += "restore ";
    TWinPlace::RestorePlacement();
  }
  std::string Calls;
};

TEST_F(PlacementStoreTest, ADerivedStoresOverridesAreCalledThroughTheBase) {
  TFormPtr form(new TForm(nullptr));
  form->SetName("frmTest");
  form->SetBounds(150, 120, 320, 200);
  form->Show();
  // This store gets no spy and works with the system's own calls, so the result is read from the
  // window itself.
  auto* derived = new TRecordingStore(form.get());
  derived->SetIniFileName(FPath);
  derived->SetSection("Options");
  TWinPlace* store = derived;
  store->SavePlacement();
  SetWindowPos(form->Handle(), nullptr, 400, 300, 500, 260, SWP_NOZORDER | SWP_NOACTIVATE);
  store->RestorePlacement();
  EXPECT_EQ(derived->Calls, "save restore ");
  EXPECT_EQ(Show(WindowRect(form->Handle())), "(150, 120, 470, 320)")
      << "the base's restore did not run from the override";
}

TEST_F(PlacementStoreTest, SaveUnderTheDefaultSectionStepsIntoOneKeyPerBackslash) {
  TFormPtr form = MakeForm();
  TWinPlace* store = StoreOf(*form);
  store->SetSection(Application->ExeName());
  store->SavePlacement();
  // The section is a path such as C:\dir\app.exe, and every backslash in it starts a further
  // sub-key: "C:", then "dir", then "app.exe". The value lies in the last one.
  const std::string text = StoredText(Sub(Application->ExeName()), "frmTest");
  EXPECT_EQ(text, FormatPlacementText(PlacementOf(form->Handle()), " "));
  const std::string exe = Application->ExeName();
  // The part before the first backslash is the drive, which must exist as a key of its own.
  EXPECT_TRUE(KeyExists(Sub(exe.substr(0, exe.find('\\')))))
      << "no sub-key for the drive of " << exe;
}

TEST_F(PlacementStoreTest, SaveWritesTheWholeDelimiterAfterEveryNumber) {
  const struct { const char* Delimiter; } cases[] = {{" "}, {";"}, {", "}, {""}};
  TFormPtr form = MakeForm();
  TWinPlace* store = StoreOf(*form);
  for (const auto& c : cases) {
    store->SetDelimiter(c.Delimiter);
    store->SavePlacement();
    std::string expected;
    // The delimiter follows the last number too. With ", " the text starts "0, 1, " and ends in ",
    // "; with an empty delimiter the numbers run together.
    for (std::int32_t n : PlacementOf(form->Handle())) expected += std::to_string(n) + c.Delimiter;
    EXPECT_EQ(StoredText(Sub("Options"), "frmTest"), expected)
        << "delimiter \"" << c.Delimiter << "\"";
    // The count is shared by all rounds, so it is cleared to see this restore alone.
    TPlatformSpy::SetCalls = 0;
    store->RestorePlacement();
    // With an empty delimiter every position reads the whole text, so right
    // never exceeds left and nothing is applied.
    EXPECT_EQ(TPlatformSpy::SetCalls, std::string(c.Delimiter).empty() ? 0 : 1)
        << "delimiter \"" << c.Delimiter << "\"";
  }
}

TEST_F(PlacementStoreTest, RestoreAppliesWhatItReadsWhenRightIsGreaterThanLeft) {
  // Left is 412 and right 692, so this text is applied. Only that comparison decides: bottom may
  // lie above top, and flags and show state are taken as they are read. A piece that is no number
  // or does not fit 32 bits reads as 0, so "abc" as left edge still gives 0 < 692 and is applied.
  const TPlacementNumbers worked = {0, 1, -1, -1, -1, -1, 412, 236, 692, 348};
  const struct {
    const char* What;
    const char* Delimiter;
    const char* Text;  // nullptr: no value
    bool Applied;
    TPlacementNumbers Numbers;
  } cases[] = {
      {"no value", " ", nullptr, false, {}},
      {"empty text", " ", "", false, {}},
      {"worked example", " ", "0 1 -1 -1 -1 -1 412 236 692 348 ", true, worked},
      {"without its trailing blank", " ", "0 1 -1 -1 -1 -1 412 236 692 348", true, worked},
      {"numbers after the tenth", " ", "0 1 -1 -1 -1 -1 412 236 692 348 7 8 9 ", true, worked},
      {"short text without the delimiter", " ", "0 1 5", false, {}},
      {"short text with the delimiter", " ", "0 1 5 ", false, {}},
      {"bad left edge",
       " ",
       "0 1 -1 -1 -1 -1 abc 236 692 348 ",
       true,
       {0, 1, -1, -1, -1, -1, 0, 236, 692, 348}},
      {"right equals left", " ", "0 1 -1 -1 -1 -1 412 236 412 348 ", false, {}},
      {"right less than left", " ", "0 1 -1 -1 -1 -1 412 236 411 348 ", false, {}},
      {"signed comparison",
       " ",
       "0 1 0 0 0 0 -50 10 -20 60 ",
       true,
       {0, 1, 0, 0, 0, 0, -50, 10, -20, 60}},
      {"bottom above top",
       " ",
       "0 1 -1 -1 -1 -1 412 348 692 236 ",
       true,
       {0, 1, -1, -1, -1, -1, 412, 348, 692, 236}},
      {"flags and show state as read",
       " ",
       "2 3 10 20 30 40 100 110 300 210 ",
       true,
       {2, 3, 10, 20, 30, 40, 100, 110, 300, 210}},
      {"two delimiters in a row",
       " ",
       "0 1 -1 -1 -1  -1 412 236 692 348 ",
       true,
       {0, 1, -1, -1, -1, 0, -1, 412, 236, 692}},
      {"hexadecimal",
       " ",
       "0 1 -1 -1 -1 -1 $10 0x20 0X200 $100 ",
       true,
       {0, 1, -1, -1, -1, -1, 16, 32, 512, 256}},
      {"too large for 32 bits",
       " ",
       "0 1 -1 -1 -1 -1 2147483648 236 692 348 ",
       true,
       {0, 1, -1, -1, -1, -1, 0, 236, 692, 348}},
      {"two-character delimiter", ", ", "0, 1, -1, -1, -1, -1, 412, 236, 692, 348, ", true, worked},
      {"trailing blank under another delimiter",
       ";",
       "0;1;-1;-1;-1;-1;412 ;236;692;348;",
       true,
       {0, 1, -1, -1, -1, -1, 0, 236, 692, 348}},
      {"empty delimiter", "", "0 1 -1 -1 -1 -1 412 236 692 348 ", false, {}},
  };
  // One window for all cases (hiding a window costs Wine seconds without a
  // window manager), put back at the same normal place before each.
  TFormPtr form = MakeForm();
  TWinPlace* store = StoreOf(*form);
  WINDOWPLACEMENT start{};
  start.length = sizeof(start);
  ASSERT_TRUE(GetWindowPlacement(form->Handle(), &start));
  for (const auto& c : cases) {
    // Removes the value of the case before, so that a case without text really finds none.
    RegDeleteTreeA(HKEY_CURRENT_USER, FPath.c_str());
    if (c.Text) SetText(Sub("Options"), "frmTest", c.Text);
    SetWindowPlacement(form->Handle(), &start);
    store->SetDelimiter(c.Delimiter);
    // Read after the window was put back, as the reference for cases that must not move it.
    const TPlacementNumbers before = PlacementOf(form->Handle());
    TPlatformSpy::SetCalls = 0;
    EXPECT_EQ(ErrorOf([&] { store->RestorePlacement(); }), "no exception") << c.What;
    EXPECT_EQ(TPlatformSpy::SetCalls, c.Applied ? 1 : 0) << c.What;
    if (c.Applied && TPlatformSpy::SetCalls == 1) {
      // In the case with two delimiters in a row the empty piece between them reads as 0 and
      // shifts the rest by one: left becomes -1, top 412, right 236 and bottom 692, and 348 falls
      // out as the eleventh number. Since 236 is greater than -1 the shifted rectangle is applied.
      EXPECT_EQ(Show(PlacementNumbersOf(TPlatformSpy::LastSet)), Show(c.Numbers)) << c.What;
      EXPECT_EQ(TPlatformSpy::LastSet.length, sizeof(WINDOWPLACEMENT)) << c.What;
    }
    if (!c.Applied) {
      EXPECT_EQ(Show(PlacementOf(form->Handle())), Show(before)) << c.What << ": the window moved";
    }
    // A restore only reads. Even a text it does not apply has to remain as it was, and a missing
    // value must not be made.
    EXPECT_EQ(StoredText(Sub("Options"), "frmTest"), c.Text ? c.Text : "<missing>")
        << c.What << ": the restore changed the stored text";
  }
}

TEST_F(PlacementStoreTest, RestoreMovesTheRealWindowToTheStoredRectangle) {
  // The text is written by the test itself, so this checks the reading side without relying on a
  // save.
  SetText(Sub("Options"), "frmTest", "0 1 -1 -1 -1 -1 412 236 692 348 ");
  TFormPtr form = MakeForm();
  StoreOf(*form)->RestorePlacement();
  EXPECT_EQ(Show(WindowRect(form->Handle())), "(412, 236, 692, 348)");
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_FALSE(IsIconic(form->Handle()));
}

// Numbers beyond the platform's coordinates never reach it: such a window
// comes into the nearest work area, on whichever side it was off, at the
// stored size when the window takes it. A window with any part on a monitor
// keeps its exact rectangle.
TEST_F(PlacementStoreTest, RestoreBringsAWindowBeyondTheCoordinatesIntoTheWorkArea) {
  MONITORINFO primary{};
  primary.cbSize = sizeof primary;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary));
  const RECT& work = primary.rcWork;
  // The largest stored window that is expected to keep its size is 1000 by 500, so the work area
  // must hold it or the expected rectangles below would not be valid.
  ASSERT_GE(work.right - work.left, 1000);
  ASSERT_GE(work.bottom - work.top, 500);
  // Eight numbers: both positions and the normal rectangle. The width would be 2147483647 -
  // (-2147483648) = 4294967295, which does not fit a signed 32-bit number, so no size can be taken
  // from it.
  const std::string extreme =
      " -2147483648 -2147483648 2147483647 2147483647"
      " -2147483648 -2147483648 2147483647 2147483647 ";
  const auto text = [](const char* Normal) {
    return std::string("0 1 -1 -1 -1 -1 ") + Normal + " ";
  };
  // The form's own size (MakeForm's) where the stored one cannot be had.
  const RECT inTheCorner{work.left, work.top, work.left + 320, work.top + 200};
  // The positions at which a window of 590 by 330 touches the right and the lower edge of the work
  // area. With a right edge of 1024, rightmost is 434.
  const LONG rightmost = work.right - 590, lowest = work.bottom - 330;
  const struct {
    const char* What;
    std::string Text;
    UINT ShowCmd;       // the state the window is left in
    bool ExactlyThere;  // Rect is the normal rectangle; otherwise only its size counts
    RECT Rect;
  } cases[] = {
      {"extreme numbers", "0 1" + extreme, SW_SHOWNORMAL, true, inTheCorner},
      {"extreme numbers, minimised", "0 2" + extreme, SW_SHOWMINIMIZED, true, inTheCorner},
      {"extreme numbers, maximised", "0 3" + extreme, SW_SHOWMAXIMIZED, true, inTheCorner},
      {"off to the left", text("-100000 200 -99410 530"), SW_SHOWNORMAL, true,
       RECT{work.left, 200, work.left + 590, 530}},
      {"off to the right", text("100000 200 100590 530"), SW_SHOWNORMAL, true,
       RECT{rightmost, 200, work.right, 530}},
      {"above", text("300 -100000 890 -99670"), SW_SHOWNORMAL, true,
       RECT{300, work.top, 890, work.top + 330}},
      {"below", text("300 100000 890 100330"), SW_SHOWNORMAL, true,
       RECT{300, lowest, 890, work.bottom}},
      {"off to the left and above", text("-100000 -100000 -99000 -99500"), SW_SHOWNORMAL, true,
       RECT{work.left, work.top, work.left + 1000, work.top + 500}},
      {"off to the right and below", text("100000 100000 100590 100330"), SW_SHOWNORMAL, true,
       RECT{rightmost, lowest, work.right, work.bottom}},
      {"off to the right and above", text("100000 -100000 100590 -99670"), SW_SHOWNORMAL, true,
       RECT{rightmost, work.top, work.right, work.top + 330}},
      {"off to the left and below", text("-100000 100000 -99410 100330"), SW_SHOWNORMAL, true,
       RECT{work.left, lowest, work.left + 590, work.bottom}},
      {"off to the left, minimised", "0 2 -1 -1 -1 -1 -100000 200 -99410 530 ", SW_SHOWMINIMIZED,
       true, RECT{work.left, 200, work.left + 590, 530}},
      {"wider than the window takes", text("-100000 200 -50000 530"), SW_SHOWNORMAL, true,
       RECT{work.left, 200, work.left + 320, 400}},
      {"one edge beyond the coordinates", text("-40000 200 500 530"), SW_SHOWNORMAL, true,
       RECT{work.left, 200, work.left + 320, 400}},
      {"beyond the right edge", text("30000 100 30590 430"), SW_SHOWNORMAL, false,
       RECT{0, 0, 590, 330}},
      {"on the screen", text("412 236 692 348"), SW_SHOWNORMAL, true, RECT{412, 236, 692, 348}},
      {"partly off the screen", text("-100 -50 490 280"), SW_SHOWNORMAL, true,
       RECT{-100, -50, 490, 280}},
  };
  TFormPtr form = MakeForm();
  TWinPlace* store = StoreOf(*form);
  const HWND window = form->Handle();
  WINDOWPLACEMENT start{};
  start.length = sizeof(start);
  ASSERT_TRUE(GetWindowPlacement(window, &start));
  for (const auto& c : cases) {
    // The case before may have left the window minimised, maximised or elsewhere, so each one
    // starts from the same normal placement.
    SetWindowPlacement(window, &start);
    SetText(Sub("Options"), "frmTest", c.Text);
    TPlatformSpy::Reset();
    store->RestorePlacement();
    EXPECT_FALSE(TPlatformSpy::SawBeyondCoordinates)
        << c.What << ": the platform was handed a rectangle beyond its coordinates";
    WINDOWPLACEMENT now{};
    now.length = sizeof(now);
    ASSERT_TRUE(GetWindowPlacement(window, &now)) << c.What;
    const RECT& normal = now.rcNormalPosition;
    EXPECT_EQ(now.showCmd, c.ShowCmd) << c.What;
    // With this flag the system gives null when the rectangle touches no monitor, instead of
    // naming the nearest one.
    EXPECT_NE(MonitorFromRect(&normal, MONITOR_DEFAULTTONULL), nullptr)
        << c.What << ": the normal rectangle " << Show(normal) << " lies on no monitor";
    if (c.ExactlyThere) {
      EXPECT_EQ(Show(normal), Show(c.Rect)) << c.What;
    } else {
      EXPECT_EQ(normal.right - normal.left, c.Rect.right - c.Rect.left) << c.What;
      EXPECT_EQ(normal.bottom - normal.top, c.Rect.bottom - c.Rect.top) << c.What;
    }
    // A minimised or maximised window is not at its normal rectangle, so the two are compared only
    // for the normal state.
    if (c.ShowCmd == SW_SHOWNORMAL) {
      EXPECT_EQ(Show(WindowRect(window)), Show(normal)) << c.What;
    }
    // What the next exit stores is on the screen too, in the same format.
    store->SavePlacement();
    EXPECT_EQ(StoredText(Sub("Options"), "frmTest"),
              FormatPlacementText(PlacementNumbersOf(now), " "))
        << c.What;
  }
  SetWindowPlacement(window, &start);
}

TEST_F(PlacementStoreTest, RestoreOfAValueThatIsNotTextRaisesAndAppliesNothing) {
  // The length is given because the data contains zero bytes; without it the string would end
  // after the first byte.
  SetRaw(Sub("Options"), "frmTest", REG_DWORD, std::string("\x01\0\0\0", 4));
  TFormPtr form = MakeForm();
  const RECT rect = WindowRect(form->Handle());
  EXPECT_EQ(ErrorOf([&] { StoreOf(*form)->RestorePlacement(); }),
            "ERegistryException: Invalid data type for 'frmTest'");
  // The exception has to come before anything is handed to the platform, so the window is left
  // where it was.
  EXPECT_EQ(TPlatformSpy::SetCalls, 0);
  EXPECT_EQ(Show(WindowRect(form->Handle())), Show(rect));
  // A save replaces the value with text.
  StoreOf(*form)->SavePlacement();
  EXPECT_EQ(StoredText(Sub("Options"), "frmTest"),
            FormatPlacementText(PlacementOf(form->Handle()), " "));
}

TEST_F(PlacementStoreTest, RestoreWithTheKeyMissingCreatesTheKeyOnly) {
  ASSERT_FALSE(KeyExists(FPath));
  TFormPtr form = MakeForm();
  StoreOf(*form)->RestorePlacement();
  EXPECT_EQ(TPlatformSpy::SetCalls, 0);
  EXPECT_TRUE(KeyExists(FPath));
  // The pair counts sub-keys and values. Both are 0: the main key is made on opening, but not the
  // section's sub-key below it.
  EXPECT_EQ(KeyContents(FPath), std::make_pair(DWORD{0}, DWORD{0}))
      << "the restore made a sub-key or a value";
}

TEST_F(PlacementStoreTest, APlacementThatCannotBeReadAbortsSilentlyAndWritesNothing) {
  TFormPtr form = MakeForm();
  TWinPlace* store = StoreOf(*form);
  TPlatformSpy::FailGet = true;
  // Nothing is opened: the key does not even come into being.
  EXPECT_EQ(ErrorOf([&] { store->SavePlacement(); }),
            "EAbort: TWinPlace: Unable to retrieve window placement");
  // The placement is read before the registry is touched, so a failed read leaves no trace there.
  EXPECT_FALSE(KeyExists(FPath));
  // An earlier text stays as it was.
  SetText(Sub("Options"), "frmTest", "0 1 -1 -1 -1 -1 412 236 692 348 ");
  EXPECT_EQ(ErrorOf([&] { store->SavePlacement(); }),
            "EAbort: TWinPlace: Unable to retrieve window placement");
  EXPECT_EQ(StoredText(Sub("Options"), "frmTest"), "0 1 -1 -1 -1 -1 412 236 692 348 ");
}

TEST_F(PlacementStoreTest, SaveReportsRegistryFailures) {
  TFormPtr form = MakeForm();
  TWinPlace* store = StoreOf(*form);
  // Only volatile keys may live below a volatile key, so "Options" cannot be made.
  CreateRawKey(FPath, REG_OPTION_VOLATILE);
  EXPECT_EQ(ErrorOf([&] { store->SavePlacement(); }),
            "ERegistryException: Failed to create key Options");
  EXPECT_FALSE(KeyExists(Sub("Options")));
  // The volatile key has to go first, or the next save would fail again on the sub-key and never
  // reach the value with the long name.
  RegDeleteTreeA(HKEY_CURRENT_USER, FPath.c_str());
  // Value names are limited to 16383 characters.
  const std::string tooLong(20000, 'i');
  store->SetIdentifier(tooLong);
  EXPECT_EQ(ErrorOf([&] { store->SavePlacement(); }),
            "ERegistryException: Failed to set data for '" + tooLong + "'");
}

// The hidden application window stands for the whole program: minimised, the
// main form's own normal state is stored as minimised.
class PlacementMainFormTest : public PlacementStoreTest {
 protected:
  void TearDown() override {
    // The application forgets its main form only when it frees its forms.
    Application->DestroyComponents();
    PlacementStoreTest::TearDown();
  }
  static void MinimiseApplication() {
    ShowWindow(Application->Handle(), SW_SHOWMINNOACTIVE);
    // A failure here ends only this helper and not the calling test, which goes on with its own
    // checks.
    ASSERT_TRUE(IsIconic(Application->Handle())) << "the application window did not minimise";
  }
  // Saves and returns the second of the ten numbers, the show state, as text. A missing or wrongly
  // typed value comes back as its mark, so the failing comparison shows what was found.
  std::string SavedShowState(TWinPlace* Store) {
    Store->SavePlacement();
    const std::string text = StoredText(Sub("Options"), Store->Identifier());
    if (text.empty() || text[0] == '<') return text;
    return std::to_string(ParsePlacementText(text, " ")[1]);
  }
};

TEST_F(PlacementMainFormTest, ShowStateStoredForTheMainFormAndForOthers) {
  // The first form created through the application becomes its main form, so a form left by
  // another test would take that role from the one made here.
  ASSERT_EQ(Application->MainForm(), nullptr) << "another test left a main form";
  TForm* main = nullptr;
  Application->CreateForm(main);
  ASSERT_EQ(Application->MainForm(), main);
  TWinPlace* mainStore = Prepare(*main);
  // Prepare gives both forms the same name, key and section. Without identifiers of their own the
  // two stores would write to one value and overwrite each other.
  mainStore->SetIdentifier("main");
  TForm* other = nullptr;
  Application->CreateForm(other);
  ASSERT_EQ(Application->MainForm(), main);
  TWinPlace* otherStore = Prepare(*other);
  otherStore->SetIdentifier("other");

  EXPECT_EQ(SavedShowState(mainStore), "1") << "the application window is not minimised";
  EXPECT_EQ(SavedShowState(otherStore), "1");
  MinimiseApplication();
  // The form itself is still in the normal state, 1. Only for the main form is that replaced by 2,
  // because the application window is minimised; the other form keeps its 1.
  EXPECT_EQ(SavedShowState(mainStore), "2") << "the main form of a minimised application";
  EXPECT_EQ(SavedShowState(otherStore), "1") << "another form of a minimised application";
  // The spy only reports this state, the window is not really maximised. The application is still
  // minimised, so this shows that 3 is stored as it is and not replaced by 2.
  TPlatformSpy::ReportShowCmd = SW_SHOWMAXIMIZED;
  EXPECT_EQ(SavedShowState(mainStore), "3") << "a maximised main form";
  TPlatformSpy::ReportShowCmd = SW_SHOWMINIMIZED;
  EXPECT_EQ(SavedShowState(otherStore), "2") << "a minimised other form";
}
}  // namespace
