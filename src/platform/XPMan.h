#pragma once
// The themed-controls manifest as a component. The manifest itself is a
// resource linked into the executable (its .rc file); this component only marks
// in the form's description that the program relies on it.
#include "platform/Classes.h"

class TXPManifest : public TComponent {
 public:
  explicit TXPManifest(TComponent* AOwner) : TComponent(AOwner) {}
};
