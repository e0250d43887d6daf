#include "platform/Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) {
    // A component created while its owner's description is read is part of
    // that description, and a designer's component is a designed one.
    FComponentState |= FOwner->FComponentState & (csLoading | csDesigning);
    FOwner->InsertComponent(this);
  }
}

TComponent::~TComponent() {
  // Owned components freed below see that their owner is going, also when it
  // was deleted without Free; its derived parts are gone by now.
  FComponentState |= csDestroying;
  // The last created goes first, so later components may rely on earlier ones.
  while (!FComponents.empty()) Free(FComponents.back());
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Free(TComponent* Component) {
  if (!Component) return;
  if (!(Component->FComponentState & csDestroying)) Component->BeforeDestruction();
  delete Component;
}

void TComponent::SetDesigning(bool Value) {
  if (Value)
    FComponentState |= csDesigning;
  else
    FComponentState &= ~csDesigning;
  for (TComponent* c : FComponents) c->SetDesigning(Value);
}

void TComponent::BeginLoading() { FComponentState |= csLoading; }

void TComponent::Loaded() { FComponentState &= ~csLoading; }

void TComponent::InsertComponent(TComponent* Component) { FComponents.push_back(Component); }

void TComponent::RemoveComponent(TComponent* Component) {
  auto it = std::find(FComponents.begin(), FComponents.end(), Component);
  if (it != FComponents.end()) FComponents.erase(it);
}
