#pragma once
// The tree view stand-in ("SysTreeView32"), registered by InitCommonControls: items with their
// relations (TVGN_*), state, rectangles (wParam TRUE: the text only), hit test, visible count,
// indent, selection, drop target and first visible row. An item whose cChildren is
// I_CHILDRENCALLBACK is asked for it through TVN_GETDISPINFO, and the parent may insert the
// children while answering TVN_ITEMEXPANDING (lazy children); a non-zero answer to
// TVN_ITEMEXPANDING or TVN_SELCHANGING vetoes. Normal and state image lists (images of
// I_IMAGECALLBACK asked through TVN_GETDISPINFO), NM_CUSTOMDRAW stages (NMTVCUSTOMDRAW), sorting
// by text or by a comparer (a contradicting comparer gives some order, never a fault), label
// editing through an "Edit" child (TVM_EDITLABEL, or a click on the selected label under
// TVS_EDITLABELS; Enter or focus loss ends, Esc cancels). The vertical scroll range and position
// count rows, the horizontal ones pixels; both move by WM_VSCROLL/WM_HSCROLL SB_THUMBPOSITION.
// A right click sends NM_RCLICK; unless the parent answers non-zero, WM_CONTEXTMENU follows.
//
// The framework classes over it: TTreeNode (one item), TTreeNodes (every item of a tree),
// TCustomTreeView and TTreeView. A node's data is the caller's; the node objects are owned by
// TTreeNodes and freed when their item goes (after OnDeletion). Nodes need the window: adding one
// makes the tree's window (so the tree needs a parent). Destroying the window clears the nodes.
//
// Ownership: the control owns its items; records passed by pointer stay the caller's; image lists
// stay the caller's. Threads: UI thread only; notifications are sent to the parent and events
// run on the calling thread.

#include <functional>
#include <map>
#include <memory>

#include "platform/controls/Controls.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/stdctrls/CustomDraw.h"

namespace pl {

class TCustomTreeView;
class TTreeNodes;

// A comparer for CustomSort: lParam1 and lParam2 are TTreeNode pointers.
using TTVCompare = PFNTVCOMPARE;

enum TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };

class TTreeNode : public TPersistent {
 public:
  PL_CLASS(TTreeNode, TPersistent)
  TTreeNodes* Owner() const { return owner_; }
  TCustomTreeView* TreeView() const;
  HTREEITEM ItemId() const { return itemId_; }

  String Text() const { return text_; }
  void SetText(const String& Value);
  void* Data() const { return data_; }
  void SetData(void* Value) { data_ = Value; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int Value);
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int Value);
  // The state image (0: none).
  int StateIndex() const { return stateIndex_; }
  void SetStateIndex(int Value);

  // Shows an expand button before any child exists (lazy children).
  bool HasChildren() const;
  void SetHasChildren(bool Value);
  bool Expanded() const;
  void SetExpanded(bool Value) { Value ? Expand(false) : Collapse(false); }
  void Expand(bool Recurse);
  void Collapse(bool Recurse);
  bool Selected() const;
  void SetSelected(bool Value);
  bool Focused() const { return Selected(); }
  bool Cut() const;
  void SetCut(bool Value);
  bool DropTarget() const;
  void SetDropTarget(bool Value);
  bool Deleting() const { return deleting_; }

  int Level() const;
  TTreeNode* Parent() const;
  // The place among the siblings.
  int Index() const;
  // The place among every node in GetNext order.
  int AbsoluteIndex() const;
  int Count() const;
  TTreeNode* Item(int Index) const;
  int IndexOf(TTreeNode* Value) const;
  bool HasAsParent(TTreeNode* Value) const;
  TTreeNode* getFirstChild() const;
  TTreeNode* GetLastChild() const;
  TTreeNode* getNextSibling() const;
  TTreeNode* getPrevSibling() const;
  TTreeNode* GetNextChild(TTreeNode* Value) const { return Value ? Value->getNextSibling() : nullptr; }
  TTreeNode* GetPrevChild(TTreeNode* Value) const { return Value ? Value->getPrevSibling() : nullptr; }
  // Every node, depth first (children before the next sibling).
  TTreeNode* GetNext() const;
  TTreeNode* GetPrev() const;
  // The rows as shown (inside expanded branches only).
  TTreeNode* GetNextVisible() const;
  TTreeNode* GetPrevVisible() const;
  // Shown: every ancestor is expanded.
  bool IsVisible() const;
  // The row (TextOnly: the label) in client coordinates; empty when not shown.
  TRect DisplayRect(bool TextOnly) const;
  void MakeVisible();
  // Opens the label editor (false when refused or not shown); EndEdit closes it.
  bool EditText();
  void EndEdit(bool Cancel);
  // Frees the node and its branch (OnDeletion for each).
  void Delete();
  void DeleteChildren();
  bool AlphaSort(bool Recurse = false);
  bool CustomSort(TTVCompare SortProc, LPARAM Data, bool Recurse = false);

 private:
  friend class TTreeNodes;
  friend class TCustomTreeView;
  explicit TTreeNode(TTreeNodes* AOwner) : owner_(AOwner) {}
  HWND Handle() const;
  void SetState(UINT State, bool On);
  UINT State() const;
  TTreeNode* Relative(UINT Code) const;
  TTreeNodes* owner_;
  HTREEITEM itemId_;
  String text_;
  void* data_ = nullptr;
  int imageIndex_ = 0, selectedIndex_ = 0, stateIndex_ = 0;
  bool deleting_ = false;
};

class TTreeNodes : public TPersistent {
 public:
  PL_CLASS(TTreeNodes, TPersistent)
  explicit TTreeNodes(TCustomTreeView* AOwner) : owner_(AOwner) {}
  ~TTreeNodes() override;
  TCustomTreeView* Owner() const { return owner_; }

  int Count() const { return static_cast<int>(nodes_.size()); }
  // The node at Index in GetNext order; EListError outside 0..Count−1.
  TTreeNode* Item(int Index) const;
  TTreeNode* GetFirstNode() const;
  TTreeNode* GetNode(HTREEITEM ItemId) const;

  // Sibling's last sibling (top level when Sibling is null).
  TTreeNode* Add(TTreeNode* Sibling, const String& S) { return AddObject(Sibling, S, nullptr); }
  TTreeNode* AddObject(TTreeNode* Sibling, const String& S, void* Ptr);
  TTreeNode* AddFirst(TTreeNode* Sibling, const String& S) { return AddObjectFirst(Sibling, S, nullptr); }
  TTreeNode* AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr);
  // Parent's last (first) child (top level when Parent is null).
  TTreeNode* AddChild(TTreeNode* Parent, const String& S) { return AddChildObject(Parent, S, nullptr); }
  TTreeNode* AddChildObject(TTreeNode* Parent, const String& S, void* Ptr);
  TTreeNode* AddChildFirst(TTreeNode* Parent, const String& S) { return AddChildObjectFirst(Parent, S, nullptr); }
  TTreeNode* AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr);
  // Just before Sibling (at the end of the top level when Sibling is null).
  TTreeNode* Insert(TTreeNode* Sibling, const String& S) { return InsertObject(Sibling, S, nullptr); }
  TTreeNode* InsertObject(TTreeNode* Sibling, const String& S, void* Ptr);
  void Delete(TTreeNode* Node);
  void Clear();
  // Paint is held back until the matching EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  bool AlphaSort(bool Recurse = false);
  bool CustomSort(TTVCompare SortProc, LPARAM Data, bool Recurse = false);

 private:
  friend class TCustomTreeView;
  friend class TTreeNode;
  TTreeNode* InternalAdd(TTreeNode* Parent, HTREEITEM After, const String& S, void* Ptr);
  // The item is gone: OnDeletion, then the node object is freed.
  void ItemDeleted(HTREEITEM ItemId);
  TCustomTreeView* owner_;
  std::map<std::uint32_t, std::unique_ptr<TTreeNode>> nodes_;
  int updateCount_ = 0;
};

enum TSortType { stNone, stData, stText, stBoth };

using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, String& S)>;
using TTVCompareEvent =
    std::function<void(TObject* Sender, TTreeNode* Node1, TTreeNode* Node2, LPARAM Data, int& Compare)>;
using TTVCustomDrawEvent = std::function<void(TCustomTreeView* Sender, const TRect& ARect, bool& DefaultDraw)>;
using TTVCustomDrawItemEvent =
    std::function<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)>;
using TTVAdvancedCustomDrawEvent = std::function<void(TCustomTreeView* Sender, const TRect& ARect,
                                                      TCustomDrawStage Stage, bool& DefaultDraw)>;
using TTVAdvancedCustomDrawItemEvent =
    std::function<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State,
                       TCustomDrawStage Stage, bool& PaintImages, bool& DefaultDraw)>;

class TCustomTreeView : public TWinControl {
 public:
  PL_CLASS(TCustomTreeView, TWinControl)
  explicit TCustomTreeView(TComponent* AOwner);
  ~TCustomTreeView() override;

  TTreeNodes* Items() { return items_.get(); }
  // The caret node (nullptr: none). Setting it runs OnChanging (which may refuse) and OnChange.
  TTreeNode* Selected() const;
  void SetSelected(TTreeNode* Value);
  TTreeNode* TopItem() const;
  void SetTopItem(TTreeNode* Value);
  TTreeNode* DropTarget() const;
  void SetDropTarget(TTreeNode* Value);

  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* StateImages() const { return stateImages_; }
  void SetStateImages(TCustomImageList* Value);
  int Indent() const;
  void SetIndent(int Value);
  bool ShowLines() const { return showLines_; }
  void SetShowLines(bool Value);
  bool ShowRoot() const { return showRoot_; }
  void SetShowRoot(bool Value);
  bool ShowButtons() const { return showButtons_; }
  void SetShowButtons(bool Value);
  // Labels cannot be edited.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool Value);
  // The selection is shown only while the tree has the focus.
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool Value);
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool Value);
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool Value);
  // A right click selects the node under the mouse before the context menu.
  bool RightClickSelect() const { return rightClickSelect_; }
  void SetRightClickSelect(bool Value) { rightClickSelect_ = Value; }
  // Stored only: OnChange runs at once.
  int ChangeDelay() const { return changeDelay_; }
  void SetChangeDelay(int Value) { changeDelay_ = Value; }
  // stText/stBoth keep the nodes sorted by text (AlphaSort now and on every insertion).
  TSortType SortType() const { return sortType_; }
  void SetSortType(TSortType Value);

  // Sorts every branch by OnCompare, or by text ignoring ASCII case.
  bool AlphaSort(bool Recurse = true);
  // Sorts the top level (and with Recurse every branch) by SortProc, or as AlphaSort without one.
  bool CustomSort(TTVCompare SortProc, LPARAM Data, bool Recurse = true);
  void FullExpand();
  void FullCollapse();
  // The node whose icon or label is at a client point.
  TTreeNode* GetNodeAt(int X, int Y);
  THitTests GetHitTestInfoAt(int X, int Y);
  bool IsEditing();
  TCanvas* Canvas() { return &canvas_; }

  TTVChangingEvent OnChanging;
  TTVChangedEvent OnChange;
  TTVExpandingEvent OnExpanding;
  TTVExpandedEvent OnExpanded;
  TTVCollapsingEvent OnCollapsing;
  TTVExpandedEvent OnCollapsed;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  TNotifyEvent OnCancelEdit;
  TTVExpandedEvent OnDeletion;
  TTVExpandedEvent OnAddition;
  TTVExpandedEvent OnGetImageIndex;
  TTVExpandedEvent OnGetSelectedIndex;
  TTVCompareEvent OnCompare;
  TTVCustomDrawEvent OnCustomDraw;
  TTVCustomDrawItemEvent OnCustomDrawItem;
  TTVAdvancedCustomDrawEvent OnAdvancedCustomDraw;
  TTVAdvancedCustomDrawItemEvent OnAdvancedCustomDrawItem;

 protected:
  // The hooks behind the notifications; each raises its event.
  virtual bool CanChange(TTreeNode* Node);
  virtual void Change(TTreeNode* Node);
  virtual bool CanExpand(TTreeNode* Node);
  virtual void Expand(TTreeNode* Node);
  virtual bool CanCollapse(TTreeNode* Node);
  virtual void Collapse(TTreeNode* Node);
  virtual bool CanEdit(TTreeNode* Node);
  // The end of a label edit: Item.mask holds TVIF_TEXT with the new text, or not when cancelled.
  // OnEdited may change the text; the node then takes it.
  virtual void Edit(const TVITEM& Item);
  virtual void Delete(TTreeNode* Node);
  virtual void Added(TTreeNode* Node);
  // Before a node's image is drawn: OnGetImageIndex / OnGetSelectedIndex may set its indexes.
  virtual void GetImageIndex(TTreeNode* Node);
  virtual void GetSelectedIndex(TTreeNode* Node);
  virtual bool IsCustomDrawn(TCustomDrawTarget Target, TCustomDrawStage Stage);
  virtual bool CustomDraw(const TRect& ARect, TCustomDrawStage Stage);
  virtual bool CustomDrawItem(TTreeNode* Node, TCustomDrawState State, TCustomDrawStage Stage,
                              bool& PaintImages);

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void FontChanged() override;
  void ColorChanged() override;

 private:
  friend class TTreeNodes;
  friend class TTreeNode;
  void CNNotify(TMessage& Message);
  LRESULT DoCustomDraw(NMTVCUSTOMDRAW& Draw);
  int CompareNodes(TTreeNode* A, TTreeNode* B, LPARAM Data);
  std::unique_ptr<TTreeNodes> items_;
  TControlCanvas canvas_;
  TCustomImageList* images_ = nullptr;
  TCustomImageList* stateImages_ = nullptr;
  TTreeNode* rightClickNode_ = nullptr;
  int indent_ = 19;
  int changeDelay_ = 0;
  TSortType sortType_ = stNone;
  bool showLines_ = true, showRoot_ = true, showButtons_ = true, readOnly_ = false;
  bool hideSelection_ = true, rowSelect_ = false, hotTrack_ = false, rightClickSelect_ = false;
  bool destroying_ = false;
};

class TTreeView : public TCustomTreeView {
 public:
  PL_CLASS(TTreeView, TCustomTreeView)
  explicit TTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}
};

}  // namespace pl
