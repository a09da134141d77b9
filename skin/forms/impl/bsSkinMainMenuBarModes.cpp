// TbsSkinMainMenuBar: the keyboard menu mode and the maximized MDI child's buttons.

#include <array>

#include "platform/controls/Menus.h"
#include "skin/core/bsSkinData.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMainMenuBar.h"

namespace skin {

using namespace pl;

namespace {

std::vector<TbsSkinMainMenuBarItem*> Items(TbsSkinMainMenuBar* Bar, bool AUsable) {
  std::vector<TbsSkinMainMenuBarItem*> list;
  for (int i = 0; i < Bar->ObjectCount(); ++i)
    if (auto* it = dynamic_cast<TbsSkinMainMenuBarItem*>(Bar->Object(i)); it && (!AUsable || (it->Enabled && it->Visible)))
      list.push_back(it);
  return list;
}

}  // namespace

// ---- Keyboard menu mode -------------------------------------------------------------------------

void TbsSkinMainMenuBar::EnterMenuMode() {
  MenuActive = true;
  Invalidate();
  auto all = Items(this, false);
  TbsSkinMainMenuBarItem* first = nullptr;
  for (auto* it : all)
    if (it->Active) {
      first = it;
      break;
    }
  if (!first) {
    auto usable = Items(this, true);
    if (!usable.empty()) first = usable.front();
  }
  if (first) first->MouseEnter();
  ActiveObject = first ? IndexOf(first) : -1;
  if (BSF) {
    BSF->HookApp();
    BSF->InMainMenu = true;
    if (BSF->OnMainMenuEnter) BSF->OnMainMenuEnter(this);
  }
}

void TbsSkinMainMenuBar::ExitMenuMode() {
  MenuActive = false;
  Invalidate();
  for (auto* it : Items(this, false))
    if (it->FDown || it->Active) {
      it->Active = it->FMouseIn = it->FDown = false;
      if (it->EnableAnimation() && !it->InActiveAnimation) {
        it->CurrentFrame = 0;
        DrawSkinObject(it);
      } else {
        it->ReDraw();
      }
      break;
    }
  ActiveObject = OldActiveObject = -1;
}

void TbsSkinMainMenuBar::StepItem(int ADelta) {
  auto list = Items(this, true);
  if (list.empty()) return;
  const size_t n = list.size();
  TbsSkinMainMenuBarItem* to = ADelta > 0 ? list.front() : list.back();
  for (size_t i = 0; i < n; ++i)
    if (list[i]->Active || list[i]->FDown) {
      list[i]->MouseLeave();
      to = list[(i + (ADelta > 0 ? 1 : n - 1)) % n];
      break;
    }
  to->MouseEnter();
  ActiveObject = IndexOf(to);
}

void TbsSkinMainMenuBar::FindNextItem() { StepItem(1); }

void TbsSkinMainMenuBar::FindPriorItem() { StepItem(-1); }

bool TbsSkinMainMenuBar::PressActiveItem() {
  if (!BSF) return false;
  for (auto* it : Items(this, false))
    if ((it->FDown && !it->HasSubItems()) || (it->Active && !BSF->InMenu)) {
      it->Active = false;
      it->MouseDown(0, 0, mbLeft);
      return true;
    }
  return false;
}

bool TbsSkinMainMenuBar::CheckAccelKey(WORD Key) {
  if (!BSF || !BSF->Form()->Visible()) return false;
  for (auto* it : Items(this, true))
    if (it->MenuItem && IsAccel(Key, it->MenuItem->Caption())) {
      TComponentRef<TbsSkinMainMenuBar> self(this);
      it->MouseEnter();
      if (self && (!BSF->InMenu || !it->HasSubItems()) && !it->FDown) it->MouseDown(0, 0, mbLeft);
      if (self) ActiveObject = IndexOf(it);
      return true;
    }
  return false;
}

void TbsSkinMainMenuBar::ReleaseDownItem() {
  for (auto* it : Items(this, false))
    if (it->FDown) {
      it->FDown = false;
      it->Active = true;
      DrawSkinObject(it);
      return;
    }
}

// ---- MDI child buttons --------------------------------------------------------------------------

void TbsSkinMainMenuBar::AddChildButtons() {
  ButtonsCount = 0;
  struct TSlot {
    const String* SkinName;
    const char* Name;
    TbsStdCommand Command;
  };
  const std::array<TSlot, 4> slots{{{&MinButton, "MinButton", cmMinimize},
                                    {&MaxButton, "MaxButton", cmMaximize},
                                    {&CloseButton, "CloseButton", cmClose},
                                    {&SysMenuButton, "SysMenuButton", cmSysMenu}}};
  for (const TSlot& s : slots) {
    const String name = FSkinSupport ? *s.SkinName : String(s.Name);
    TbsDataSkinMainMenuBarButton* data = nullptr;
    if (FSD && !FSD->Empty && FSkinSupport) {
      const int i = FSD->GetIndex(name);
      if (i >= 0) data = dynamic_cast<TbsDataSkinMainMenuBarButton*>(FSD->ObjectList[i].get());
    }
    auto b = std::make_unique<TbsSkinMainMenuBarButton>(this, data);
    // A slot keeps its own command when the skin has no object for it, or one without a command.
    if (!data || b->Command == cmDefault) b->Command = s.Command;
    b->IDName = name.empty() ? String(s.Name) : name;
    ObjectList.insert(ObjectList.begin(), std::move(b));
    ++ButtonsCount;
  }
}

void TbsSkinMainMenuBar::DeleteChildButtons() {
  ObjectList.erase(ObjectList.begin(), ObjectList.begin() + std::min(ButtonsCount, ObjectCount()));
  ActiveObject = OldActiveObject = MouseCaptureObject = -1;
  ButtonsCount = 0;
}

void TbsSkinMainMenuBar::SetChildButtonsEnabled(TbsBorderIcons ABorderIcons) {
  for (int i = 0; i < std::min(ButtonsCount, ObjectCount()); ++i) {
    auto* b = static_cast<TbsSkinMainMenuBarButton*>(ObjectList[i].get());
    b->Enabled = true;
    if (b->Command == cmMinimize && !ABorderIcons.Contains(biMinimize)) b->Enabled = false;
    if (b->Command == cmSysMenu && !ABorderIcons.Contains(biSystemMenu)) b->Enabled = false;
  }
}

void TbsSkinMainMenuBar::MDIChildMaximize() {
  if (FMDIChildMax) return;
  FMDIChildMax = true;
  ActiveObject = OldActiveObject = MouseCaptureObject = -1;
  AddChildButtons();
  if (TbsSkinForm* c = MaximizedChild()) SetChildButtonsEnabled(c->BorderIcons());
  Invalidate();
}

void TbsSkinMainMenuBar::MDIChildRestore() {
  TbsSkinForm* c = MaximizedChild();
  if (!c && FMDIChildMax) {
    FMDIChildMax = false;
    DeleteChildButtons();
    Invalidate();
  } else if (c) {
    SetChildButtonsEnabled(c->BorderIcons());
  }
}

void TbsSkinMainMenuBar::ReleaseSysMenuButton() {
  for (int i = 0; i < ObjectCount(); ++i) {
    auto* b = dynamic_cast<TbsSkinMainMenuBarButton*>(ObjectList[i].get());
    if (!b || b->Command != cmSysMenu || !b->FDown) continue;
    b->FDown = false;
    if (i != ActiveObject) b->Active = b->FMouseIn = false;
    b->ReDraw();
  }
}

}  // namespace skin
