#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;
using testkit::MessageOf;

namespace {

using Log = std::vector<std::string>;

// Logs its destruction, the notifications it receives and its Loaded call. The destructor runs the
// destruction steps itself so that its own overrides still answer during them.
class Recorder : public TComponent {
 public:
  PL_CLASS(Recorder, TComponent)
  Recorder(TComponent* owner, Log* log, const std::string& name) : TComponent(owner), log_(log) { SetName(name); }
  ~Recorder() override {
    log_->push_back("~" + Name());
    PrepareDestroy();
  }
  void AfterConstruction() override { log_->push_back(Name() + ":constructed"); }

 protected:
  void Notification(TComponent* c, TOperation op) override {
    std::string text = Name() + (op == opInsert ? ":insert " : ":remove ") + c->Name();
    if (c->ComponentState() & csDestroying) text += " (destroying)";
    log_->push_back(text);
    TComponent::Notification(c, op);
  }
  void Loaded() override {
    // Names the components of the same owner that still wait for their Loaded.
    std::string text = Name() + ":loaded";
    for (int i = 0; Owner() && i < Owner()->ComponentCount(); ++i)
      if (Owner()->Components(i)->ComponentState() & csLoading) text += " " + Owner()->Components(i)->Name();
    log_->push_back(text);
  }

 private:
  Log* log_;
};

}  // namespace

TEST(Component, DestructionOrderReachesOwnerSiblingsPartnersThenChildren) {
  Log log;
  auto* owner = new Recorder(nullptr, &log, "O");
  auto* a = new Recorder(owner, &log, "A");
  auto* b = new Recorder(owner, &log, "B");
  new Recorder(owner, &log, "C");
  new Recorder(b, &log, "B1");
  new Recorder(b, &log, "B2");
  Recorder outsider(nullptr, &log, "X");
  outsider.FreeNotification(b);
  log.clear();

  delete b;
  EXPECT_EQ(log, (Log{"~B", "O:remove B (destroying)", "C:remove B (destroying)", "A:remove B (destroying)",
                      "X:remove B (destroying)", "~B2", "B:remove B2 (destroying)", "B1:remove B2 (destroying)",
                      "~B1", "B:remove B1 (destroying)"}));
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->Components(0), a);

  log.clear();
  delete owner;
  EXPECT_EQ(log, (Log{"~O", "~C", "O:remove C (destroying)", "A:remove C (destroying)", "~A",
                      "O:remove A (destroying)"}));
}

TEST(Component, CreateInsertsNotifiesAndRunsAfterConstruction) {
  Log log;
  Recorder owner(nullptr, &log, "O");
  TComponent::Create<Recorder>(&owner, &log, "A");
  auto* b = TComponent::Create<Recorder>(&owner, &log, "B");
  // The name is set in the constructor, after joining the owner, so the inserted names are empty;
  // a component still in its base constructor does not hear about its own insertion.
  EXPECT_EQ(log, (Log{"O:insert ", "A:constructed", "O:insert ", "A:insert ", "B:constructed"}));
  EXPECT_EQ(b->Owner(), &owner);
  EXPECT_EQ(b->GetOwner(), &owner);
  EXPECT_EQ(owner.FindComponent("b"), b);

  EXPECT_EQ(MessageOf<EListError>([&] { owner.Components(2); }), "List index out of bounds (2)");
  EXPECT_THROW(owner.Components(-1), EListError);
}

TEST(Component, FreeNotificationWorksBothWaysUntilRemoved) {
  struct Case {
    bool firstDies;    // else the second one dies
    bool unlinkFirst;  // RemoveFreeNotification before the death
    bool notified;
  };
  for (const Case& c : {Case{true, false, true}, Case{false, false, true}, Case{true, true, false},
                        Case{false, true, false}}) {
    Log log;
    auto* first = new Recorder(nullptr, &log, "P");
    auto* second = new Recorder(nullptr, &log, "Q");
    first->FreeNotification(second);
    first->FreeNotification(second);  // linking twice is one link
    if (c.unlinkFirst) second->RemoveFreeNotification(first);
    Recorder* dying = c.firstDies ? first : second;
    Recorder* survivor = c.firstDies ? second : first;
    log.clear();
    delete dying;
    const bool notified = log.size() > 1;
    EXPECT_EQ(notified, c.notified) << c.firstDies << c.unlinkFirst;
    delete survivor;  // must not touch the dead partner (the sanitizer checks)
  }
}

TEST(Component, RefClearsWhenTargetDies) {
  TComponent owner(nullptr);
  auto* child = new TComponent(&owner);
  auto* other = new TComponent(&owner);

  TComponentRef<TComponent> ref = child;
  TComponentRef<TComponent> copy = ref;
  TComponentRef<TComponent> retargeted = ref;
  retargeted = other;
  {
    TComponentRef<TComponent> shortLived = child;  // dies before its target
  }
  EXPECT_EQ(copy.get(), child);

  delete child;
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(retargeted.get(), other);
  EXPECT_FALSE(ref);

  auto* owned = new TComponent(other);
  TComponentRef<TComponent> toOwned(owned);
  delete other;  // destroys `owned` with it
  EXPECT_EQ(toOwned.get(), nullptr);
  EXPECT_EQ(retargeted.get(), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Component, NamesAreUniqueAmongSiblingsIgnoringCase) {
  TComponent owner(nullptr), otherOwner(nullptr);
  auto* button = new TComponent(&owner);
  auto* label = new TComponent(&owner);
  auto* stranger = new TComponent(&otherOwner);
  button->SetName("Button1");
  stranger->SetName("LABEL1");

  struct Case {
    TComponent* target;
    const char* name;
    const char* error;  // null: accepted
  };
  const Case cases[] = {
      {label, "BUTTON1", "A component named BUTTON1 already exists"},
      {label, "button1", "A component named button1 already exists"},
      {button, "BUTTON1", nullptr},  // its own name in another case
      {label, "Label1", nullptr},    // a stranger's name does not count
      {label, "", nullptr},
      {button, "", nullptr},  // several empty names
  };
  for (const Case& c : cases) {
    const std::string before = c.target->Name();
    try {
      c.target->SetName(c.name);
      EXPECT_EQ(c.error, nullptr) << c.name;
      EXPECT_EQ(c.target->Name(), c.name);
    } catch (const EComponentError& e) {
      ASSERT_NE(c.error, nullptr) << c.name;
      EXPECT_EQ(e.Message(), c.error);
      EXPECT_EQ(c.target->Name(), before);
    }
  }
  EXPECT_EQ(owner.FindComponent(""), nullptr);

  // Joining an owner where the name is taken fails and leaves the component where it was.
  button->SetName("Label1");
  EXPECT_EQ(MessageOf<EComponentError>([&] { owner.InsertComponent(stranger); }),
            "A component named LABEL1 already exists");
  EXPECT_EQ(stranger->Owner(), &otherOwner);
  stranger->SetName("Other");
  owner.InsertComponent(stranger);
  EXPECT_EQ(stranger->Owner(), &owner);
  EXPECT_EQ(otherOwner.ComponentCount(), 0);
  EXPECT_THROW(stranger->InsertComponent(&owner), EComponentError);  // no ownership cycles
}

TEST(Component, EndLoadingCallsLoadedInTreeOrder) {
  Log log;
  Recorder root(nullptr, &log, "R");
  auto* a = new Recorder(&root, &log, "A");
  new Recorder(a, &log, "A1");
  new Recorder(&root, &log, "B");
  root.BeginLoading();
  EXPECT_TRUE(a->ComponentState() & csLoading);
  auto* late = new Recorder(&root, &log, "Late");  // created after BeginLoading: not loading
  log.clear();

  root.EndLoading();
  EXPECT_EQ(log, (Log{"R:loaded", "A:loaded B", "A1:loaded", "B:loaded"}));
  for (TComponent* c : {static_cast<TComponent*>(&root), static_cast<TComponent*>(a), static_cast<TComponent*>(late)})
    EXPECT_FALSE(c->ComponentState() & csLoading);
}

namespace {
class TShape : public TPersistent {
 public:
  PL_CLASS(TShape, TPersistent)
  int size = 0;
  void Assign(TPersistent* source) override {
    if (auto* shape = dynamic_cast<TShape*>(source)) {
      size = shape->size;
      return;
    }
    TPersistent::Assign(source);
  }
};
class TPen : public TPersistent {
 public:
  PL_CLASS(TPen, TPersistent)
};
}  // namespace

TEST(Component, AssignWithoutSupportRaisesConvertError) {
  TShape a, b;
  TPen pen;
  b.size = 7;
  a.Assign(&b);
  EXPECT_EQ(a.size, 7);

  struct Case {
    TPersistent* dest;
    TPersistent* source;
    const char* text;
  };
  for (const Case& c : {Case{&a, &pen, "Cannot assign a TPen to a TShape"},
                        Case{&pen, &a, "Cannot assign a TShape to a TPen"},
                        Case{&a, nullptr, "Cannot assign a nil to a TShape"}})
    EXPECT_EQ(MessageOf<EConvertError>([&] { c.dest->Assign(c.source); }), c.text);
}
