#pragma once
// Actions: a named command with a caption, state and handlers that menu items and controls link
// to (TCustomAction), and the list that groups them and shares an image list (TActionList).
//
// A client (a menu item, a control) links through RegisterChanges and gets its callback after
// every property change, on the UI thread, in the order of registration; it reads the new values
// itself. Clients also take FreeNotification on the action, so they learn when it is destroyed.
// Ownership: actions are components owned by their Owner; ActionList only groups them (an action
// leaves its list when either is destroyed). UI thread only.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"
#include "platform/core/String.h"
#include "platform/gfx/ImageList.h"

namespace pl {

class TActionList;

// The key code and modifiers of a shortcut (see Menus.h): VK | scShift | scCtrl | scAlt.
using TShortCut = WORD;

class TBasicAction : public TComponent {
 public:
  PL_CLASS(TBasicAction, TComponent)
  explicit TBasicAction(TComponent* AOwner);
  ~TBasicAction() override;

  // Runs the action: the list's OnExecute may handle it, else OnExecute is called. Answers
  // whether someone handled it.
  virtual bool Execute();
  // Refreshes the state: the list's OnUpdate may handle it, else OnUpdate is called. Answers
  // whether someone handled it.
  virtual bool Update();

  // Links a client; its callback runs after each change. A second registration of the same
  // client replaces its callback.
  void RegisterChanges(TObject* Client, TNotifyEvent OnChange);
  void UnRegisterChanges(TObject* Client);

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

 protected:
  // Tells the linked clients (a copy of the list: a callback may unlink).
  void Change();
  virtual TActionList* ListForEvents() const { return nullptr; }

 private:
  std::vector<std::pair<TObject*, TNotifyEvent>> clients_;
};

class TCustomAction : public TBasicAction {
  friend class TActionList;

 public:
  PL_CLASS(TCustomAction, TBasicAction)
  explicit TCustomAction(TComponent* AOwner);
  ~TCustomAction() override;

  // Update first; a disabled action does nothing and answers false. AutoCheck toggles Checked
  // before the handlers run.
  bool Execute() override;

  TActionList* ActionList() const { return list_; }
  // Joins (or, with null, leaves) a list.
  void SetActionList(TActionList* Value);
  int Index() const;

  const String& Caption() const { return caption_; }
  void SetCaption(const String& Value);
  bool Checked() const { return checked_; }
  // Checking an action with a GroupIndex above 0 unchecks the others of its list's group.
  void SetChecked(bool Value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  const String& Hint() const { return hint_; }
  void SetHint(const String& Value);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int Value);
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut Value);
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool Value) { autoCheck_ = Value; }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int Value);

 protected:
  TActionList* ListForEvents() const override { return list_; }

 private:
  TActionList* list_ = nullptr;
  String caption_, hint_;
  bool checked_ = false, enabled_ = true, visible_ = true, autoCheck_ = false;
  int imageIndex_ = -1;
  int groupIndex_ = 0;
  TShortCut shortCut_ = 0;
};

class TAction : public TCustomAction {
 public:
  PL_CLASS(TAction, TCustomAction)
  using TCustomAction::TCustomAction;
};

class TActionList : public TComponent {
 public:
  PL_CLASS(TActionList, TComponent)
  explicit TActionList(TComponent* AOwner);
  ~TActionList() override;

  int ActionCount() const { return static_cast<int>(actions_.size()); }
  // Raises EListError on a bad index.
  TCustomAction* Actions(int Index) const;
  int IndexOf(const TCustomAction* Action) const;

  // The images the actions' ImageIndex refers to (cleared when that list is destroyed).
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* Value);

  // Asks OnUpdate on behalf of every action; actions not handled there get their own Update.
  void UpdateActions();

  // Offered every action's Execute/Update first; Handled stops the action's own handler.
  using TActionEvent = std::function<void(TBasicAction* Action, bool& Handled)>;
  TActionEvent OnExecute;
  TActionEvent OnUpdate;
  // Fires when the list or its images change.
  TNotifyEvent OnChange;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TCustomAction;
  std::vector<TCustomAction*> actions_;
  TCustomImageList* images_ = nullptr;
};

}  // namespace pl
