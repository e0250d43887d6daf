#include "pack/acQuickAboutBox.h"

#include <algorithm>
#include <iterator>

#include "platform/Forms.h"
#include "pack/acAboutWindow.h"
#include "platform/LateImports.h"

namespace {
void ShellOpen(HWND Parent, const std::string& Address) {
  // A failure to open is the shell's to show; the box goes on.
  LateShellExecuteA(Parent, "open", Address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// AnimateWindow's flags of each effect, by TacAnimationEffect. The box takes
// the focus as it appears, as a dialog does; a slide or roll that came down
// goes back up.
struct TEffectFlags {
  DWORD Show, Hide;
};
constexpr TEffectFlags kEffectFlags[] = {
    {0, 0},
    {AW_BLEND | AW_ACTIVATE, AW_BLEND | AW_HIDE},
    {AW_SLIDE | AW_VER_POSITIVE | AW_ACTIVATE, AW_SLIDE | AW_VER_NEGATIVE | AW_HIDE},
    {AW_VER_POSITIVE | AW_ACTIVATE, AW_VER_NEGATIVE | AW_HIDE},
};
static_assert(std::size(kEffectFlags) == aeRoll + 1, "one row of flags per effect");
}  // namespace

TacQuickAboutBox::TacQuickAboutBox(TComponent* AOwner) : TComponent(AOwner) {}

TacQuickAboutBox::~TacQuickAboutBox() = default;

void TacQuickAboutBox::SetIcon(HICON Value) { FIcon.Reset(Value ? CopyIcon(Value) : nullptr); }

std::string TacQuickAboutBox::WindowCaption() const {
  return FLocalization.stAbout() + " " + FCaption + ". . .";
}

std::string TacQuickAboutBox::MailAddress() const {
  if (FEmail.empty() || FEmail.rfind("mailto:", 0) == 0) return FEmail;
  return "mailto:" + FEmail;
}

std::string TacQuickAboutBox::WebAddress() const {
  if (FWebSite.empty() || FWebSite.find("://") != std::string::npos) return FWebSite;
  return "http://" + FWebSite;
}

void TacQuickAboutBox::Execute() {
  if (FWindow) {
    // Already open (a second request while it runs): bring it forward.
    if (FWindow->Handle()) SetForegroundWindow(FWindow->Handle());
    return;
  }
  // The owner form is the window the box belongs to; otherwise whatever is active.
  HWND owner = nullptr;
  if (auto* form = dynamic_cast<TForm*>(Owner()); form && form->HandleAllocated())
    owner = form->Handle();
  if (!owner) owner = GetActiveWindow();
  if (!owner && Application) owner = Application->Handle();
  const bool topmost = owner && (GetWindowLongPtrA(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;

  FWindow = std::make_unique<TacAboutWindow>(*this);
  struct TReset {
    std::unique_ptr<TacAboutWindow>& Window;
    ~TReset() { Window.reset(); }
  } reset{FWindow};
  FWindow->ShowModal(owner, topmost);
  // Closing the box may have moved the form within the topmost windows; it
  // is put back on top of them.
  if (topmost && IsWindow(owner))
    SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TacQuickAboutBox::Close() {
  if (FWindow) FWindow->Close();
}

HWND TacQuickAboutBox::Window() const { return FWindow ? FWindow->Handle() : nullptr; }

RECT TacQuickAboutBox::MailLinkRect() const { return FWindow ? FWindow->MailRect() : RECT{}; }

RECT TacQuickAboutBox::WebLinkRect() const { return FWindow ? FWindow->WebRect() : RECT{}; }

void TacQuickAboutBox::SetAnimateWindowCall(TAnimateWindowCall Call) {
  FAnimateWindow = Call ? std::move(Call) : TAnimateWindowCall(AnimateWindow);
}

void TacQuickAboutBox::ShowWindowAnimated(HWND Window, bool Show) const {
  const auto effect = static_cast<size_t>(FAnimationEffect);
  if (effect > 0 && effect < std::size(kEffectFlags)) {
    const TEffectFlags& flags = kEffectFlags[effect];
    const DWORD time = static_cast<DWORD>(std::max(0, FAnimationTime));
    if (FAnimateWindow(Window, time, Show ? flags.Show : flags.Hide)) return;
  }
  ShowWindow(Window, Show ? SW_SHOW : SW_HIDE);
}

void TacQuickAboutBox::OpenAddress(HWND Parent, const std::string& Address) const {
  if (FAddressOpener)
    FAddressOpener(Parent, Address);
  else
    ShellOpen(Parent, Address);
}
