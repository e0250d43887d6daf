// The component layer's core: ownership, handle owners, menu items' check
// marks and shortcut texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/Handles.h"
#include "platform/Menus.h"
#include "support/TestSupport.h"

namespace {
// Exercises component ownership, GDI handle owners and menu items, mostly one behaviour per test.
// The tracked components append their names to this shared list as they are destroyed, so a test
// that reads the order of destruction clears the list first. The handle tests compare raw handle
// values before and after an owner is moved, reset or left behind, and the menu tests watch clicks
// through handlers that capture local variables.
std::vector<std::string> gFreed;

class TTracked : public TComponent {
 public:
  TTracked(TComponent* AOwner, const std::string& AName) : TComponent(AOwner) { SetName(AName); }
  // The name is read in the destructor's own body, while the base part that holds it is still
  // alive.
  ~TTracked() override { gFreed.push_back(Name()); }
};

TEST(Component, OwnerFreesWhatItOwnsLastCreatedFirst) {
  gFreed.clear();
  auto* owner = new TTracked(nullptr, "owner");
  new TTracked(owner, "first");
  auto* second = new TTracked(owner, "second");
  new TTracked(second, "grandchild");
  new TTracked(owner, "third");
  ASSERT_EQ(owner->Components().size(), 3u);
  TComponent::Free(owner);
  // A destructor's own body runs before the components it owns are freed.
  const std::vector<std::string> expected{"owner", "third", "second", "grandchild", "first"};
  // "third" goes before "second" because it was created later. "grandchild" follows "second"
  // directly, since "second" frees what it owns before the owner goes on to "first".
  EXPECT_EQ(gFreed, expected);
}

TEST(Component, FreedComponentLeavesItsOwnersList) {
  gFreed.clear();
  // The owner is destroyed at the end of the test. A child still in its list by then would be
  // freed a second time.
  TTracked owner(nullptr, "owner");
  auto* child = new TTracked(&owner, "child");
  TComponent::Free(child);
  EXPECT_TRUE(owner.Components().empty());
}

TEST(Component, ComponentsCreatedWhileLoadingAreLoadingUntilLoaded) {
  TTracked owner(nullptr, "owner");
  owner.BeginLoading();
  auto* child = new TTracked(&owner, "child");
  EXPECT_TRUE(child->IsLoading());
  child->Loaded();
  owner.Loaded();
  EXPECT_FALSE(child->IsLoading());
  EXPECT_FALSE(owner.IsLoading());
}

TEST(Handles, MovedOwnerFreesOnce) {
  TOwnedBrush first(CreateSolidBrush(RGB(1, 2, 3)));
  HBRUSH raw = first.Get();
  ASSERT_NE(raw, nullptr);
  TOwnedBrush second(std::move(first));
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(second.Get(), raw);
  second.Reset();
  // A freed brush is no longer a GDI object.
  EXPECT_EQ(GetObjectType(raw), 0u);
}

TEST(Handles, ScopedSelectionPutsTheOldObjectBack) {
  TOwnedDC dc(CreateCompatibleDC(nullptr));
  HGDIOBJ original = GetCurrentObject(dc.Get(), OBJ_BRUSH);
  TOwnedBrush brush(CreateSolidBrush(RGB(9, 9, 9)));
  {
    // The inner block bounds the selection: it ends before the brush is destroyed, so the brush is
    // never deleted while the DC still uses it.
    TSelectObject select(dc.Get(), brush.Get());
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), brush.Get());
  }
  EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BRUSH), original);
}

TEST(MenuItem, AutoCheckFlipsBeforeTheHandlerRuns) {
  TComponent owner(nullptr);
  TMenuItem automatic(&owner), manual(&owner);
  automatic.SetAutoCheck(true);
  // Each flag starts at the opposite of the expected value, so a handler that never ran fails the
  // test too.
  bool seenAutomatic = false, seenManual = true;
  automatic.OnClick = [&](TObject*) { seenAutomatic = automatic.Checked(); };
  manual.OnClick = [&](TObject*) { seenManual = manual.Checked(); };
  automatic.Click();
  manual.Click();
  EXPECT_TRUE(seenAutomatic);
  EXPECT_FALSE(seenManual);
  EXPECT_FALSE(manual.Checked());
}

TEST(ShortCut, TextsAsTheMenuShowsThem) {
  const struct {
    TShortCut ShortCut;
    const char* Text;
  } cases[] = {{16496, "Ctrl+F1"}, {16497, "Ctrl+F2"},         {16498, "Ctrl+F3"},
               {16499, "Ctrl+F4"}, {scShift | 'A', "Shift+A"}, {VK_F12, "F12"}};
  for (const auto& c : cases) EXPECT_EQ(ShortCutToText(c.ShortCut), c.Text) << c.ShortCut;
}

TEST(PopupMenu, ShortCutRunsOnlyVisibleEnabledItems) {
  TComponent owner(nullptr);
  TPopupMenu menu(&owner);
  auto* hidden = new TMenuItem(&owner);
  auto* shown = new TMenuItem(&owner);
  hidden->SetShortCut(scCtrl | VK_F1);
  hidden->SetVisible(false);
  shown->SetShortCut(scCtrl | VK_F2);
  int hiddenRuns = 0, shownRuns = 0;
  hidden->OnClick = [&](TObject*) { ++hiddenRuns; };
  shown->OnClick = [&](TObject*) { ++shownRuns; };
  menu.Items()->Add(hidden);
  menu.Items()->Add(shown);
  // IsShortCut runs the item as well as answering, so these calls have side effects: only the F2
  // call raises a counter.
  EXPECT_FALSE(menu.IsShortCut(scCtrl | VK_F1));
  EXPECT_TRUE(menu.IsShortCut(scCtrl | VK_F2));
  EXPECT_FALSE(menu.IsShortCut(scCtrl | VK_F3));
  EXPECT_EQ(hiddenRuns, 0);
  EXPECT_EQ(shownRuns, 1);
}
}  // namespace
