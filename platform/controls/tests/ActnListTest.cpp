// Actions: execution and update through the list, checked groups, client links and lifetimes.
#include <gtest/gtest.h>

#include "platform/controls/ActnList.h"
#include "platform/testkit/Testkit.h"

using namespace pl;

namespace {

class ActnList : public testkit::WindowTest {
 protected:
  void TearDown() override {
    owner.reset();
    testkit::WindowTest::TearDown();
  }
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
};

TEST_F(ActnList, ExecuteAndUpdateAskTheListFirst) {
  TActionList* list = TComponent::Create<TActionList>(owner.get());
  TAction* action = TComponent::Create<TAction>(owner.get());
  action->SetActionList(list);
  std::vector<String> calls;
  action->OnExecute = [&](TObject*) { calls.push_back("action"); };
  bool listHandles = false;
  list->OnExecute = [&](TBasicAction* a, bool& handled) {
    EXPECT_EQ(a, action);
    calls.push_back("list");
    handled = listHandles;
  };
  EXPECT_TRUE(action->Execute());
  listHandles = true;
  EXPECT_TRUE(action->Execute());
  EXPECT_EQ(calls, (std::vector<String>{"list", "action", "list"}));

  // Update runs first: an action it disables does not execute; AutoCheck toggles before.
  calls.clear();
  list->OnExecute = nullptr;
  action->OnUpdate = [&](TObject*) { action->SetEnabled(!action->Checked()); };
  action->SetAutoCheck(true);
  EXPECT_TRUE(action->Execute());
  EXPECT_TRUE(action->Checked());
  EXPECT_FALSE(action->Execute());
  EXPECT_EQ(calls, (std::vector<String>{"action"}));
  TAction* bare = TComponent::Create<TAction>(owner.get());
  EXPECT_FALSE(bare->Execute());  // nobody handles it
}

TEST_F(ActnList, GroupsClientsAndLifetimes) {
  TActionList* list = TComponent::Create<TActionList>(owner.get());
  std::vector<TAction*> actions;
  for (int i = 0; i < 3; ++i) {
    TAction* a = TComponent::Create<TAction>(owner.get());
    a->SetActionList(list);
    a->SetGroupIndex(i < 2 ? 1 : 0);
    a->SetChecked(true);
    actions.push_back(a);
  }
  EXPECT_FALSE(actions[0]->Checked());  // the group keeps one checked
  EXPECT_TRUE(actions[1]->Checked());
  EXPECT_TRUE(actions[2]->Checked());  // no group
  EXPECT_EQ(actions[2]->Index(), 2);

  // Clients hear each change once, in order; one that unlinks another stops its call.
  TObject first, second;
  std::vector<String> heard;
  actions[0]->RegisterChanges(&first, [&](TObject*) {
    heard.push_back("first");
    actions[0]->UnRegisterChanges(&second);
  });
  actions[0]->RegisterChanges(&second, [&](TObject*) { heard.push_back("second"); });
  actions[0]->SetCaption("&Go");
  actions[0]->SetCaption("&Go");  // unchanged: no call
  EXPECT_EQ(heard, (std::vector<String>{"first"}));

  // An action destroyed leaves its list; a list destroyed frees its actions from it.
  delete actions[1];
  EXPECT_EQ(list->ActionCount(), 2);
  EXPECT_THROW(list->Actions(2), EListError);
  TImageList* images = TComponent::Create<TImageList>(owner.get());
  list->SetImages(images);
  delete images;
  EXPECT_EQ(list->Images(), nullptr);
  delete list;
  EXPECT_EQ(actions[0]->ActionList(), nullptr);
  EXPECT_EQ(actions[2]->Index(), -1);
}

}  // namespace
