#pragma once
// Components: an owner that frees what it owns, a name, component states.
#include <string>
#include <vector>

#include "platform/Types.h"

enum TComponentStateFlag : unsigned {
  csLoading = 1,    // its description is being read
  csDesigning = 2,  // edited in a form designer
  csDestroying = 4,
};

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  // Frees a component the way its owner does: BeforeDestruction, then delete.
  static void Free(TComponent* Component);

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }

  unsigned ComponentState() const { return FComponentState; }
  bool IsLoading() const { return (FComponentState & csLoading) != 0; }
  bool IsDesigning() const { return (FComponentState & csDesigning) != 0; }
  // Design mode, for a designer or a test; owned components take it too.
  void SetDesigning(bool Value);

  const std::vector<TComponent*>& Components() const { return FComponents; }

  // A description is about to be read / has been read completely.
  void BeginLoading();
  virtual void Loaded();
  // Runs before delete while the object is still whole (forms run OnDestroy).
  virtual void BeforeDestruction() { FComponentState |= csDestroying; }

 private:
  void InsertComponent(TComponent* Component);
  void RemoveComponent(TComponent* Component);

  TComponent* FOwner;
  std::string FName;
  int FTag = 0;
  unsigned FComponentState = 0;
  std::vector<TComponent*> FComponents;
};
