// MDI coordination of the form-skinning component: the messages between an MDI main form's
// component and its children's, the subclass that paints the MDI client window with the skin,
// the skinned MDI scroll bars, the window-menu items and the hand-over to the MDI tabs bar.

#include <algorithm>

#include "skin/controls/bsSkinScrollBar.h"
#include "skin/forms/bsRibbon.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMainMenuBar.h"
#include "skin/forms/bsSkinMDITabsBar.h"

namespace skin {

using namespace pl;

namespace {

constexpr const char* kChildItemSuffix = "_BSFCHILDITEM";
constexpr int kMDIScrollBarSize = 17;
constexpr int kMDIScrollStep = 10;

TCustomForm* MainForm() { return Application ? Application->MainForm() : nullptr; }

bool Alive(TCustomForm* F) {
  return F && !(F->ComponentState() & csDestroying) && F->HandleAllocated();
}

TbsSkinForm* MainSkinForm() {
  TCustomForm* main = MainForm();
  return main && !(main->ComponentState() & csDestroying) ? FindSkinForm(main) : nullptr;
}

// The child name an item stands for: its name without the first "_BSFCHILDITEM"; false when the
// name has none.
bool ChildNameOfItem(const String& ItemName, String& ChildName) {
  const auto at = ItemName.find(kChildItemSuffix);
  if (at == String::npos) return false;
  ChildName = ItemName;
  ChildName.erase(at, String(kChildItemSuffix).size());
  return true;
}

}  // namespace

TbsSkinForm* FindMaximizedChildSkinForm(TCustomForm* AMDIForm) {
  if (!AMDIForm || AMDIForm->FormStyle() != fsMDIForm) return nullptr;
  for (int i = 0; i < AMDIForm->MDIChildCount(); ++i)
    if (TbsSkinForm* sf = FindSkinForm(AMDIForm->MDIChildren(i)); sf && sf->WindowState() == wsMaximized) return sf;
  return nullptr;
}

TbsSkinForm* FindMaximizedChildSkinForm() { return FindMaximizedChildSkinForm(MainForm()); }

TbsSkinForm* FindActiveChildSkinForm() {
  TCustomForm* main = MainForm();
  return main ? FindSkinForm(main->ActiveMDIChild()) : nullptr;
}

bool TbsSkinForm::IsMaximizedMDIChild() const { return IsMDIChild() && FWindowState == wsMaximized; }

String TbsSkinForm::FormCaptionText() {
  String s = FForm->Caption();
  if (IsMDIForm() && FMDIChildMaximized)
    if (TCustomForm* c = GetMaximizedMDIChild()) s += " - [" + c->Caption() + "]";
  return s;
}

void TbsSkinForm::SendToMainForm(UINT Msg, WPARAM W, LPARAM L) {
  TCustomForm* main = MainForm();
  if (main != FForm && Alive(main)) SendMessage(main->Handle(), Msg, W, L);
}

TbsSkinMDITabsBar* TbsSkinForm::MDITabsBar() const { return static_cast<TbsSkinMDITabsBar*>(FMDITabsBar.get()); }

void TbsSkinForm::SetMDITabsBar(TbsSkinMDITabsBar* Value) { FMDITabsBar = Value; }

// ---- Messages ------------------------------------------------------------------------------------

bool TbsSkinForm::MDIMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_BSMDICHILDRESIZE:
      if (IsMaximizedMDIChild()) {
        TRect r;
        GetMDIWorkArea(r);
        FForm->SetBounds(0, 0, r.Width(), r.Height());
      }
      return false;
    case WM_BSMDICHILDMAXIMIZED:
      if (!IsMDIForm()) return false;
      if (!FInMaximizeAll) {
        FMDIChildMaximized = true;
        UpDateFormNC();
        MaximizeAll();
        UpdateMDIScrollBars(false);
      }
      if (TbsSkinMainMenuBar* bar = MainMenuBar()) bar->MDIChildMaximize();
      if (TbsRibbon* r = FormRibbon()) r->MDIChildMaximize();
      return true;
    case WM_BSMDICHILDRESTORED:
      if (!IsMDIForm()) return false;
      if (!FInRestoreAll && !GetMaximizedMDIChild()) {
        FMDIChildMaximized = false;
        MDIRestoredSteps();
      }
      if (TbsSkinMainMenuBar* bar = MainMenuBar()) bar->MDIChildRestore();
      if (TbsRibbon* r = FormRibbon()) r->MDIChildRestore();
      return true;
    case WM_BSMDICHILDVISIBLECHANGED:
      if (!IsMDIForm()) return false;
      if (!FStopCheckChildMove && FMDIBatch == 0) {
        ChangeVisibleChildHanle = HWND(static_cast<std::uint64_t>(Message.WParam));
        UpdateMDIScrollBars(true);
        ChangeVisibleChildHanle = HWND();
      }
      return true;
    case WM_BSMDIRESTOREALL:
    case WM_BSMDIRESTOREALLEXCEPT:
      if (!IsMDIForm()) return false;
      if (!FInRestoreAll && FMDIChildMaximized) {
        if (Message.Msg == WM_BSMDIRESTOREALL) {
          RestoreAll();
        } else {
          RestoreAllExcept(HWND(static_cast<std::uint64_t>(Message.WParam)));
        }
        const bool steps = FMDIChildMaximized;  // else RestoreAllExcept took them
        FMDIChildMaximized = false;
        if (Message.Msg == WM_BSMDIRESTOREALLEXCEPT) FForm->Next();
        if (steps) MDIRestoredSteps();
      }
      return true;
    case WM_BSQUERYMDICHILDMAXIMIZED:
      Message.Result = IsMDIForm() && FMDIChildMaximized ? 1 : 0;
      return true;
    default:
      return false;
  }
}

bool TbsSkinForm::InMDIArrangement() const {
  if (!IsMDIChild()) return false;
  const TbsSkinForm* m = MainSkinForm();
  return m && m != this && m->FMDIBatch > 0;
}

void TbsSkinForm::MDIRestoredSteps() {
  UpDateFormNC();
  UpdateMDIScrollBars(true);
}

// ---- A child's side ------------------------------------------------------------------------------

void TbsSkinForm::MDIChildShown() {
  AddChildToMenu(FForm);
  AddChildToBar(FForm);
  TCustomForm* main = MainForm();
  if (main != FForm && Alive(main) && SendMessage(main->Handle(), WM_BSQUERYMDICHILDMAXIMIZED, 0, 0) == 1 &&
      FBorderIcons.Contains(biMaximize))
    SetWindowState(wsMaximized);
}

void TbsSkinForm::MDIChildHidden() {
  DeleteChildFromMenu(FForm);
  DeleteChildFromBar(FForm);
  RefreshMainMenuBar();
  if (FForm->HandleAllocated())
    SendToMainForm(WM_BSMDICHILDVISIBLECHANGED, static_cast<WPARAM>(FForm->Handle().Value()));
}

void TbsSkinForm::MDIChildDestroyed() {
  FWindowState = wsNormal;
  DeleteChildFromMenu(FForm);
  DeleteChildFromBar(FForm);
  SendToMainForm(WM_BSMDICHILDRESTORED);
  RefreshMainMenuBar();
  if (TbsSkinForm* m = MainSkinForm(); m && m != this && m->MDITabsBar()) m->MDITabsBar()->UpdateActiveTab();
  if (FForm->HandleAllocated())
    SendToMainForm(WM_BSMDICHILDVISIBLECHANGED, static_cast<WPARAM>(FForm->Handle().Value()));
}

void TbsSkinForm::MDIChildActivated(bool AGaining) {
  UpDateChildActiveInMenu();
  TbsSkinForm* m = MainSkinForm();
  if (!m || m == this) return;
  if (AGaining) {
    RefreshMainMenuBar();
    if (!(m = MainSkinForm())) return;
  }
  if (m->MDITabsBar()) m->MDITabsBar()->UpdateActiveTab();
  // The main caption names the active maximized child.
  if (m->GetMDIChildMaximized()) m->UpDateFormNC();
}

TbsSkinForm* TbsSkinForm::MDIMainSkinForm() const {
  if (!IsMDIChild()) return nullptr;
  TbsSkinForm* m = MainSkinForm();
  return m && m != this && m->IsMDIForm() ? m : nullptr;
}

void TbsSkinForm::RefreshMainMenuBar() {
  TbsSkinForm* m = MDIMainSkinForm();
  TbsSkinMainMenuBar* bar = m ? m->MainMenuBar() : nullptr;
  if (!bar || !(bar->GetChildMainMenu() || bar->ChildMenuIn || bar->FMDIChildMax)) return;
  // The bar's objects are rebuilt: a highlight or an open submenu of the old ones goes.
  TComponentRef<TbsSkinMainMenuBar> b(bar);
  if (m->InMainMenu) m->MainMenuExit();
  if (b) b->UpDateItems();
}

// ---- Window menu -------------------------------------------------------------------------------

void TbsSkinForm::AddChildToMenu(TCustomForm* Child) {
  TbsSkinForm* m = MainSkinForm();
  if (!Child || !m || !m->FForm->WindowMenu()) return;
  TComponent* owner = FindSkinForm(Child);
  auto* item = TComponent::Create<TMenuItem>(owner ? owner : static_cast<TComponent*>(this));
  try {
    item->SetName(Child->Name() + kChildItemSuffix);
  } catch (...) {
    // A second item for the same child: the name stays empty and the item unlinked.
    delete item;
    return;
  }
  item->SetCaption(Child->Caption());
  TComponentRef<TbsSkinForm> main(m);
  item->OnClick = [main](TObject* Sender) {
    if (main) main->MDIItemClick(Sender);
  };
  m->FForm->WindowMenu()->Add(item);
  m->UpDateChildActiveInMenu();
}

namespace {

TMenuItem* ChildItem(TMenuItem* Menu, TCustomForm* Child) {
  String name;
  for (int i = 0; i < Menu->Count(); ++i) {
    TMenuItem* it = Menu->Items(i);
    if (ChildNameOfItem(it->Name(), name) && name == Child->Name()) return it;
  }
  return nullptr;
}

}  // namespace

void TbsSkinForm::DeleteChildFromMenu(TCustomForm* Child) {
  TbsSkinForm* m = MainSkinForm();
  if (!Child || !m || !m->FForm->WindowMenu()) return;
  TMenuItem* menu = m->FForm->WindowMenu();
  if (TMenuItem* it = ChildItem(menu, Child)) delete it;
  // The child being destroyed still counts among the main form's children.
  bool anyChild = false;
  for (int i = 0; i < m->FForm->MDIChildCount() && !anyChild; ++i)
    anyChild = !(m->FForm->MDIChildren(i)->ComponentState() & csDestroying);
  if (!anyChild) {
    String name;
    for (int i = 0; i < menu->Count(); ++i)
      if (ChildNameOfItem(menu->Items(i)->Name(), name)) {
        delete menu->Items(i);
        break;
      }
  }
}

void TbsSkinForm::UpDateChildCaptionInMenu(TCustomForm* Child) {
  TbsSkinForm* m = MainSkinForm();
  if (!Child || !m || !m->FForm->WindowMenu()) return;
  if (TMenuItem* it = ChildItem(m->FForm->WindowMenu(), Child)) it->SetCaption(Child->Caption());
}

void TbsSkinForm::UpDateChildActiveInMenu() {
  TbsSkinForm* m = MainSkinForm();
  if (!m || !m->FForm->WindowMenu()) return;
  TMenuItem* menu = m->FForm->WindowMenu();
  TCustomForm* active = m->FForm->ActiveMDIChild();
  String name;
  for (int i = 0; i < menu->Count(); ++i) {
    TMenuItem* it = menu->Items(i);
    if (ChildNameOfItem(it->Name(), name)) it->SetChecked(active && active->Name() == name);
  }
}

void TbsSkinForm::MDIItemClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  TbsSkinForm* m = MainSkinForm();
  String name;
  if (!item || !m || !ChildNameOfItem(item->Name(), name)) return;
  std::vector<TComponentRef<TCustomForm>> hits;
  for (int i = 0; i < m->FForm->MDIChildCount(); ++i)
    if (TCustomForm* c = m->FForm->MDIChildren(i); c->Name() == name) hits.emplace_back(c);
  for (auto& c : hits) {
    if (!c) continue;
    if (TbsSkinForm* sf = FindSkinForm(c); sf && sf->WindowState() == wsMinimized) sf->SetWindowState(wsNormal);
    if (c) c->Show();
  }
}

// ---- Tabs bar ------------------------------------------------------------------------------------

void TbsSkinForm::AddChildToBar(TCustomForm* Child) {
  TbsSkinForm* m = MainSkinForm();
  if (!Child || !m) return;
  bool accept = true;
  if (m->OnAcceptToMDITabsBar) m->OnAcceptToMDITabsBar(Child, accept);
  if (accept && m->MDITabsBar()) m->MDITabsBar()->AddTab(Child);
}

void TbsSkinForm::DeleteChildFromBar(TCustomForm* Child) {
  TbsSkinForm* m = MainSkinForm();
  if (Child && m && m->MDITabsBar()) m->MDITabsBar()->DeleteTab(Child);
}

void TbsSkinForm::RefreshMDIBarTab(TCustomForm* Child) {
  TbsSkinForm* m = MainSkinForm();
  if (Child && m && m->MDITabsBar()) m->MDITabsBar()->RefreshTab(Child);
}

// ---- MDI client ---------------------------------------------------------------------------------

void TbsSkinForm::SubclassMDIClient() {
  if (!IsMDIForm() || !FForm->HandleAllocated()) return;
  CreateMDIScrollBars();
  const HWND client = FForm->ClientHandle();
  if (!client || (FClientHandle == client && FClientInstance)) return;
  UnsubclassMDIClient();
  FClientHandle = client;
  FPrevClientProc = WNDPROC(GetWindowLongPtr(client, GWLP_WNDPROC));
  FClientInstance = MakeWndProc([this](HWND H, UINT Msg, WPARAM W, LPARAM L) { return ClientWndProc(H, Msg, W, L); });
  SetWindowLongPtr(client, GWLP_WNDPROC, FClientInstance.Value());
  // The client loses its frame and shows the skin.
  SetWindowPos(client, HWND(), 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(client, nullptr, TRUE);
  RefreshFormSize();
}

void TbsSkinForm::UnsubclassMDIClient() {
  if (!FClientInstance) return;
  if (IsWindow(FClientHandle) && WNDPROC(GetWindowLongPtr(FClientHandle, GWLP_WNDPROC)) == FClientInstance)
    SetWindowLongPtr(FClientHandle, GWLP_WNDPROC, FPrevClientProc.Value());
  FreeWndProc(FClientInstance);
  FClientInstance = WNDPROC();
  FClientHandle = HWND();
}

LRESULT TbsSkinForm::ClientWndProc(HWND H, UINT Msg, WPARAM W, LPARAM L) {
  switch (Msg) {
    case WM_SIZE: {
      const LRESULT r = CallWindowProc(FPrevClientProc, H, Msg, W, L);
      ResizeMDIChildren();
      const bool stretched =
          FSkinSupport && ((FSD->StretchEffect && FSD->MDIBGPictureIndex == -1) ||
                           (FSD->MDIBGStretchEffect && FSD->MDIBGPictureIndex != -1));
      if (!FLogoBitMap.Empty() || stretched) InvalidateRect(H, nullptr, TRUE);
      UpdateMDIScrollBars(true);
      return r;
    }
    case WM_ERASEBKGND: {
      const HDC dc(static_cast<std::uint64_t>(W));
      if (!FSD || !FSkinSupport)
        PaintMDIBGDefault(dc);
      else if (FSD->MDIBGPictureIndex != -1)
        PaintBG3(dc);
      else if (FSD->BGPictureIndex == -1)
        PaintBG(dc);
      else
        PaintBG2(dc);
      return 1;
    }
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
      return 0;
    case WM_NCACTIVATE:
      return 1;
    default:
      return CallWindowProc(FPrevClientProc, H, Msg, W, L);
  }
}

// ---- MDI scroll bars -----------------------------------------------------------------------------

void TbsSkinForm::CreateMDIScrollBars() {
  if (FMDIHScrollBar || !IsMDIForm() || (ComponentState() & csDesigning)) return;
  for (bool horz : {true, false}) {
    auto* bar = TComponent::Create<TbsSkinScrollBar>(this);
    bar->SetVisible(false);
    bar->SetKind(horz ? sbHorizontal : sbVertical);
    bar->SetSkinDataName(horz ? "hscrollbar" : "vscrollbar");
    if (horz)
      bar->SetBounds(0, 0, 200, kMDIScrollBarSize);
    else
      bar->SetBounds(0, 0, kMDIScrollBarSize, 200);
    bar->SetSkinData(FSD);
    bar->SetParent(FForm);
    const auto moved = [this, horz](TObject*) {
      TbsSkinScrollBar* b = horz ? FMDIHScrollBar : FMDIVScrollBar;
      if (b) MDIScrollBy(horz, b->Position());
    };
    bar->OnUpButtonClick = [this, horz, moved](TObject* S) {
      TbsSkinScrollBar* b = horz ? FMDIHScrollBar : FMDIVScrollBar;
      if (!b) return;
      b->SetPosition(b->Position() + kMDIScrollStep);
      moved(S);
    };
    bar->OnDownButtonClick = [this, horz, moved](TObject* S) {
      TbsSkinScrollBar* b = horz ? FMDIHScrollBar : FMDIVScrollBar;
      if (!b) return;
      b->SetPosition(b->Position() - kMDIScrollStep);
      moved(S);
    };
    bar->OnPageUp = moved;
    bar->OnPageDown = moved;
    bar->OnLastChange = moved;
    (horz ? FMDIHScrollBar : FMDIVScrollBar) = bar;
  }
}

void TbsSkinForm::MDISkinChanged() {
  for (TbsSkinScrollBar* b : {FMDIHScrollBar, FMDIVScrollBar})
    if (b) b->SetSkinData(FSD);
  if (FClientHandle && IsWindow(FClientHandle)) InvalidateRect(FClientHandle, nullptr, TRUE);
  ResizeMDIChildren();
}

void TbsSkinForm::SetShowMDIScrollBars(bool Value) {
  FShowMDIScrollBars = Value;
  UpdateMDIScrollBars(true);
}

void TbsSkinForm::MDIScrollBy(bool AHorz, int ANewPosition) {
  int& last = AHorz ? FOldHSrollBarPosition : FOldVSrollBarPosition;
  if (ANewPosition != last) {
    const int d = last - ANewPosition;
    FStopCheckChildMove = true;
    std::vector<TComponentRef<TCustomForm>> kids;
    for (int i = 0; i < FForm->MDIChildCount(); ++i) kids.emplace_back(FForm->MDIChildren(i));
    for (auto& c : kids)
      if (c && c->Visible())
        c->SetBounds(c->Left() + (AHorz ? d : 0), c->Top() + (AHorz ? 0 : d), c->Width(), c->Height());
    FStopCheckChildMove = false;
    last = ANewPosition;
  }
  UpdateMDIScrollBars(false);
}

void TbsSkinForm::UpdateMDIScrollBars(bool AUpdateRange) { UpdateMDIScrollBarsOnce(AUpdateRange, true); }

// A bar that appears or goes changes the room of the other: the update runs once more then, and
// only once, so that two bars can never switch each other on and off without end.
void TbsSkinForm::UpdateMDIScrollBarsOnce(bool AUpdateRange, bool ARerunAllowed) {
  TbsSkinScrollBar* hb = FMDIHScrollBar;
  TbsSkinScrollBar* vb = FMDIVScrollBar;
  if (!hb || !vb || !IsMDIForm()) return;
  if (FMDIChildMaximized || !FShowMDIScrollBars) {
    hb->SetVisible(false);
    vb->SetVisible(false);
    return;
  }
  TRect R;
  GetMDIWorkArea(R);
  int minL = 100000, minT = 100000, maxR = -100000, maxB = -100000;
  for (int i = 0; i < FForm->MDIChildCount(); ++i) {
    TCustomForm* c = FForm->MDIChildren(i);
    if (!c->Visible() || !c->HandleAllocated() || c->Handle() == ChangeVisibleChildHanle) continue;
    minL = std::min(minL, c->Left());
    minT = std::min(minT, c->Top());
    maxR = std::max(maxR, c->Left() + c->Width());
    maxB = std::max(maxB, c->Top() + c->Height());
  }
  const int W = R.Width(), H = R.Height();
  bool needH = minL < 0 || maxR > W;
  bool needV = minT < 0 || maxB > H;
  if (needV && !needH) needH = maxR > W - vb->Width() || minL < 0;
  else if (needH && !needV) needV = maxB > H - hb->Height() || minT < 0;
  bool changed = false;
  if (needH && !hb->Visible()) {
    hb->SetBounds(R.Left, R.Bottom - hb->Height(), W, hb->Height());
    hb->SetVisible(true);
    hb->BringToFront();
    changed = true;
  } else if (!needH && hb->Visible()) {
    hb->SetVisible(false);
    changed = true;
  }
  if (needV && !vb->Visible()) {
    vb->SetBounds(R.Right - vb->Width(), R.Top, vb->Width(), H - (needH ? hb->Height() : 0));
    vb->SetVisible(true);
    vb->BringToFront();
    changed = true;
  } else if (!needV && vb->Visible()) {
    vb->SetVisible(false);
    changed = true;
  }
  if (hb->Visible()) {
    hb->SetBoth(vb->Visible());
    hb->SetBounds(R.Left, R.Bottom - hb->Height(), W, hb->Height());
  }
  if (vb->Visible()) vb->SetBounds(R.Right - vb->Width(), R.Top, vb->Width(), H - (hb->Visible() ? hb->Height() : 0));
  if (hb->Visible()) {
    const int extent = std::max(maxR, W);
    if (AUpdateRange) {
      const int page = W - (vb->Visible() ? vb->Width() : 0);
      const int pos = minL < 0 ? -minL : 0;
      if (hb->Min() != 0 || hb->Max() != extent + pos - 1 || hb->Position() != pos || hb->PageSize() != page)
        hb->SetRange(0, extent + pos - 1, pos, page);
      FOldHSrollBarPosition = hb->Position();
    }
    if (hb->LargeChange() != hb->PageSize()) hb->SetLargeChange(hb->PageSize());
  }
  if (vb->Visible()) {
    const int extent = std::max(maxB, H);
    if (AUpdateRange) {
      const int page = H - (hb->Visible() ? hb->Height() : 0);
      const int pos = minT < 0 ? -minT : 0;
      if (vb->Min() != 0 || vb->Max() != extent + pos - 1 || vb->Position() != pos || vb->PageSize() != page)
        vb->SetRange(0, extent + pos - 1, pos, page);
      FOldVSrollBarPosition = vb->Position();
    }
    if (vb->LargeChange() != vb->PageSize()) vb->SetLargeChange(vb->PageSize());
  }
  if (changed && ARerunAllowed && (hb->Visible() || vb->Visible())) UpdateMDIScrollBarsOnce(AUpdateRange, false);
}

}  // namespace skin
