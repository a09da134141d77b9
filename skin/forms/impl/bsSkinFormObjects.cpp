// The frame objects of the form-skinning component: building the list from the skin, placing the
// objects for the current size, which caption buttons show, their hints, the object under the
// mouse, mouse dispatch, the skinned and default hit tests, the object timers and the client
// background painted from the skin.

#include <algorithm>

#include "platform/win/Input.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

namespace {

bool PtIn(const TRect& R, TPoint P) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

TbsStdCommand CommandOf(TbsActiveSkinObject* O) {
  if (auto* b = dynamic_cast<TbsSkinStdButtonObject*>(O)) return b->Command;
  if (auto* a = dynamic_cast<TbsSkinAnimateObject*>(O)) return a->Command;
  return cmDefault;
}

bool IsCommandObject(TbsActiveSkinObject* O) {
  return dynamic_cast<TbsSkinStdButtonObject*>(O) || dynamic_cast<TbsSkinAnimateObject*>(O);
}

// The six default caption buttons, in list order.
struct TbsDefaultButton {
  const char* IDName;
  TbsStdCommand Command;
};
constexpr TbsDefaultButton kDefaultButtons[] = {
    {"closebutton", cmClose},   {"maxbutton", cmMaximize},     {"minbutton", cmMinimize},
    {"rollupbutton", cmRollUp}, {"sysmenubutton", cmSysMenu}, {"traybutton", cmMinimizeToTray},
};

// Border icon of a command; cmClose and cmDefault have none.
bool IconOfCommand(TbsStdCommand C, TbsBorderIcon& I) {
  switch (C) {
    case cmMaximize: I = biMaximize; return true;
    case cmMinimize: I = biMinimize; return true;
    case cmRollUp: I = biRollUp; return true;
    case cmMinimizeToTray: I = biMinimizeToTray; return true;
    case cmSysMenu: I = biSystemMenu; return true;
    default: return false;
  }
}

// The default hints: command, resource key, built-in text.
struct TbsHintText {
  TbsStdCommand Command;
  const char* Key;
  const char* Text;
};
constexpr TbsHintText kHintTexts[] = {
    {cmClose, "CLOSEBUTTON_HINT", "Close"},         {cmMaximize, "MAXBUTTON_HINT", "Maximize"},
    {cmMinimize, "MINBUTTON_HINT", "Minimize"},     {cmSysMenu, "MENUBUTTON_HINT", "System menu"},
    {cmRollUp, "ROLLUPBUTTON_HINT", "Roll Up"},     {cmMinimizeToTray, "TRAYBUTTON_HINT", "Minimize to Tray"},
};

}  // namespace

// ---- The list -------------------------------------------------------------------------------

void TbsSkinForm::ClearObjects() {
  if (FSkinHint && ShowObjectHint) FSkinHint->HideHint();
  FLayerManager->Hide();
  FMenuLayerManager->Hide();
  ObjectList.clear();
  ActiveObject = OldActiveObject = MouseCaptureObject = -1;
}

void TbsSkinForm::CreateSkinObjects() {
  ClearObjects();
  if (!FSD) return;
  for (auto& e : FSD->ObjectList) {
    TbsDataSkinObject* d = e.get();
    if (dynamic_cast<TbsDataSkinMainMenuItem*>(d) || dynamic_cast<TbsDataSkinMenuItem*>(d) ||
        dynamic_cast<TbsDataSkinMainMenuBarButton*>(d))
      continue;
    std::unique_ptr<TbsActiveSkinObject> o;
    if (dynamic_cast<TbsDataSkinStdButton*>(d))
      o = std::make_unique<TbsSkinStdButtonObject>(this, d);
    else if (dynamic_cast<TbsDataSkinButton*>(d))
      o = std::make_unique<TbsSkinButtonObject>(this, d);
    else if (dynamic_cast<TbsDataSkinCaption*>(d))
      o = std::make_unique<TbsSkinCaptionObject>(this, d);
    else if (dynamic_cast<TbsDataSkinAnimate*>(d))
      o = std::make_unique<TbsSkinAnimateObject>(this, d);
    else if (dynamic_cast<TbsDataUserObject*>(d))
      o = std::make_unique<TbsUserObject>(this, d);
    if (o) ObjectList.push_back(std::move(o));
  }
  for (auto& o : ObjectList)
    if (auto* c = dynamic_cast<TbsSkinCaptionObject*>(o.get())) {
      c->Active = GetFormActive();
      if (c->EnableMorphing()) c->SetMorphKf(c->Active ? 1 : 0);
      if (c->EnableAnimation()) c->CurrentFrame = c->Active ? c->FrameCount + 1 : 0;
      break;
    }
}

void TbsSkinForm::CreateDefaultObjects() {
  ClearObjects();
  for (const auto& d : kDefaultButtons) {
    auto b = std::make_unique<TbsSkinStdButtonObject>(this, nullptr);
    b->IDName = d.IDName;
    b->Command = d.Command;
    b->SkinRectInAPicture = true;
    b->SkinRect = b->ActiveSkinRect = b->DownRect = Rect(0, 0, 1, 1);
    ObjectList.push_back(std::move(b));
  }
  CheckObjects();
}

int TbsSkinForm::GetIndex(const String& AIDName) const {
  for (std::size_t i = 0; i < ObjectList.size(); ++i)
    if (ObjectList[i]->IDName == AIDName) return static_cast<int>(i);
  return -1;
}

void TbsSkinForm::SetEnabled(const String& AIDName, bool Value) {
  const int i = GetIndex(AIDName);
  if (i >= 0) ObjectList[static_cast<std::size_t>(i)]->Enabled = Value;
}

void TbsSkinForm::UserObjectDraw(const String& AIDName) {
  const int i = GetIndex(AIDName);
  if (i < 0) return;
  if (auto* u = dynamic_cast<TbsUserObject*>(ObjectList[static_cast<std::size_t>(i)].get())) DrawSkinObject(u);
}

void TbsSkinForm::LinkMenu(const String& AIDName, TMenuItem* AMenu, bool APopupUp) {
  const int i = GetIndex(AIDName);
  if (i < 0) return;
  TbsActiveSkinObject* o = ObjectList[static_cast<std::size_t>(i)].get();
  if (auto* b = dynamic_cast<TbsSkinButtonObject*>(o)) {
    b->MenuItem = AMenu;
    b->FPopupUp = APopupUp;
  } else if (auto* a = dynamic_cast<TbsSkinAnimateObject*>(o)) {
    a->MenuItem = AMenu;
    a->FPopupUp = APopupUp;
  }
}

// ---- Which buttons show, their hints --------------------------------------------------------

void TbsSkinForm::CheckObjects() {
  if (ObjectList.empty()) return;
  if (FHideCaptionButtons) {
    for (auto& o : ObjectList)
      if (IsCommandObject(o.get())) {
        o->Enabled = false;
        o->Visible = !o->SkinRectInAPicture;
      }
    SetDefaultObjectHints();
    return;
  }
  const int dialogClose = GetIndex("dialogclosebutton");
  const bool dialogIcons = FBorderIcons.Empty() || FBorderIcons == TbsBorderIcons{biSystemMenu};
  for (std::size_t i = 0; i < ObjectList.size(); ++i) {
    TbsActiveSkinObject* o = ObjectList[i].get();
    auto* anim = dynamic_cast<TbsSkinAnimateObject*>(o);
    auto* std = dynamic_cast<TbsSkinStdButtonObject*>(o);
    if (!(std || (anim && anim->ButtonStyle))) continue;
    const TbsStdCommand c = CommandOf(o);
    TbsBorderIcon icon;
    if (IconOfCommand(c, icon)) {
      o->Enabled = FBorderIcons.Contains(icon) && (c != cmSysMenu || !DisableSystemMenu);
      o->Visible = o->SkinRectInAPicture ? o->Enabled : true;
    } else if (c == cmDefault) {
      bool visible = false;
      if (OnActivateCustomObject) OnActivateCustomObject(o->IDName, visible);
      o->Visible = visible;
    } else if (c == cmClose && std && dialogClose >= 0) {
      const bool isDialog = static_cast<int>(i) == dialogClose;
      if (dialogIcons) {
        o->Enabled = o->Visible = isDialog;
      } else if (isDialog) {
        o->Enabled = o->Visible = false;
      }
    }
  }
  SetDefaultObjectHints();
}

void TbsSkinForm::SetDefaultObjectHints() {
  if (!UseDefaultObjectHint || !FSD) return;
  TbsResourceStrData* rs = FSD->ResourceStrData();
  const auto text = [rs](const char* key, const char* builtIn) -> String {
    if (rs) {
      String s = rs->GetResStr(key);
      if (!s.empty()) return s;
    }
    return builtIn;
  };
  const String restore = text("RESTORE_HINT", "Restore");
  for (auto& o : ObjectList) {
    if (!IsCommandObject(o.get())) continue;
    const TbsStdCommand c = CommandOf(o.get());
    for (const auto& h : kHintTexts)
      if (h.Command == c) o->Hint = text(h.Key, h.Text);
    if (auto* b = dynamic_cast<TbsSkinStdButtonObject*>(o.get())) {
      b->FTempHint = b->Hint;
      b->RestoreHint = restore;
    } else if (auto* a = dynamic_cast<TbsSkinAnimateObject*>(o.get())) {
      a->FTempHint = a->Hint;
      a->RestoreHint = restore;
    }
  }
}

void TbsSkinForm::ResetObjectsState() {
  for (auto& o : ObjectList) {
    if (auto* a = dynamic_cast<TbsSkinAnimateObject*>(o.get())) {
      a->FMouseIn = a->Active = false;
      a->FFrame = 1;
    } else if (!dynamic_cast<TbsSkinCaptionObject*>(o.get())) {
      o->Active = o->FMouseIn = false;
      o->FMorphKf = 0;
    }
  }
}

// ---- Layout ---------------------------------------------------------------------------------

TRect TbsSkinForm::MapSkinRect(const TRect& R) const {
  if (!FSD || !FSD->FPicture) return R;
  const int pw = FSD->FPicture->Width(), ph = FSD->FPicture->Height();
  const TRect lt{0, 0, FSD->LTPoint.X, FSD->LTPoint.Y};
  const TRect rt{FSD->RTPoint.X, 0, pw, FSD->RTPoint.Y};
  const TRect lb{0, FSD->LBPoint.Y, FSD->LBPoint.X, ph};
  const TRect rb{FSD->RBPoint.X, FSD->RBPoint.Y, pw, ph};
  const int dx = NewRBPoint.X - FSD->RBPoint.X, dy = NewRBPoint.Y - FSD->RBPoint.Y;
  const auto inside = [&R](const TRect& B) { return PtIn(B, R.TopLeft()) && PtIn(B, R.BottomRight()); };
  TRect r = R;
  const auto move = [&r](int x, int y) {
    r.Left += x;
    r.Right += x;
    r.Top += y;
    r.Bottom += y;
  };
  if (inside(lt)) return r;
  if (inside(rt)) { move(dx, 0); return r; }
  if (inside(lb)) { move(0, dy); return r; }
  if (inside(rb)) { move(dx, dy); return r; }
  const TPoint tl = R.TopLeft(), br = R.BottomRight();
  if (PtIn(lt, tl) && PtIn(rb, br)) {
    r.Right += dx;
    r.Bottom += dy;
  } else if (PtIn(lt, tl) && PtIn(rt, br)) {
    r.Right += dx;
  } else if (PtIn(lb, tl) && PtIn(rb, br)) {
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
  } else if (PtIn(lt, tl) && PtIn(lb, br)) {
    r.Bottom += dy;
  } else if (PtIn(rt, tl) && PtIn(rb, br)) {
    r.Left += dx;
    r.Right += dx;
    r.Bottom += dy;
  }
  return r;
}

void TbsSkinForm::CalcObjectRects() {
  if (IsLayerFullBorder()) return;
  for (auto& o : ObjectList)
    if (!o->SkinRectInAPicture) o->ObjectRect = MapSkinRect(o->SkinRect);
  TRect area;
  if (!IsNullRect(NewButtonsRect))
    area = NewButtonsRect;
  else if (!IsNullRect(NewCaptionRect))
    area = NewCaptionRect;
  else
    return;
  const bool areaIsCaption = IsNullRect(NewButtonsRect);
  const int y = area.Top;
  TbsSkinCaptionObject* caption = nullptr;
  for (auto& o : ObjectList)
    if ((caption = dynamic_cast<TbsSkinCaptionObject*>(o.get()))) break;
  const auto sizeOf = [this](TbsActiveSkinObject* o) {
    if (auto* b = dynamic_cast<TbsSkinStdButtonObject*>(o); b && b->IsIconButton()) return GetSmallIconSize();
    return TSize{GetRectWidth(o->SkinRect), GetRectHeight(o->SkinRect)};
  };
  const auto placeable = [](TbsActiveSkinObject* o, TbsStdCommand c) {
    return o->Visible && o->SkinRectInAPicture && IsCommandObject(o) && CommandOf(o) == c;
  };
  // The order of placement: the standard commands, first match each, then every cmDefault.
  std::vector<TbsActiveSkinObject*> run;
  for (TbsStdCommand c : {cmClose, cmMaximize, cmMinimize, cmRollUp, cmMinimizeToTray})
    for (auto& o : ObjectList)
      if (placeable(o.get(), c)) {
        run.push_back(o.get());
        break;
      }
  for (auto& o : ObjectList)
    if (placeable(o.get(), cmDefault)) run.push_back(o.get());
  TbsActiveSkinObject* sysMenu = nullptr;
  for (auto& o : ObjectList)
    if (placeable(o.get(), cmSysMenu)) {
      sysMenu = o.get();
      break;
    }
  if (!NewButtonsInLeft) {
    int x = area.Right;
    for (TbsActiveSkinObject* o : run) {
      const TSize s = sizeOf(o);
      o->ObjectRect = {x - s.cx, y, x, y + s.cy};
      x -= s.cx + NewButtonsOffset;
    }
    if (areaIsCaption && caption) caption->ObjectRect.Right = x + NewButtonsOffset;
    if (sysMenu) {
      const TSize s = sizeOf(sysMenu);
      int sx = NewCaptionRect.Left;
      const int sy = NewCaptionRect.Top + GetRectHeight(NewCaptionRect) / 2 - s.cy / 2;
      sysMenu->ObjectRect = {sx, sy, sx + s.cx, sy + s.cy};
      sx += s.cx + NewButtonsOffset;
      if (caption) caption->ObjectRect.Left = sx - NewButtonsOffset;
    }
  } else {
    int x = area.Left;
    if (areaIsCaption && sysMenu) run.push_back(sysMenu);
    for (TbsActiveSkinObject* o : run) {
      const TSize s = sizeOf(o);
      o->ObjectRect = {x, y, x + s.cx, y + s.cy};
      x += s.cx + NewButtonsOffset;
    }
    if (areaIsCaption && caption) caption->ObjectRect.Left = x + NewButtonsOffset;
  }
}

// ---- The object under the mouse -------------------------------------------------------------

void TbsSkinForm::UpdateActiveObject(int X, int Y, bool AHit) {
  if (ObjectList.empty() || !GetFormActive() || FSizeMove || FBorderLayerChangeSize || PreviewMode ||
      !FramePresent())
    return;
  OldActiveObject = ActiveObject;
  int hit = -1;
  for (std::size_t i = 0; i < ObjectList.size(); ++i) {
    TbsActiveSkinObject* o = ObjectList[i].get();
    if (o->Enabled && o->Visible && PtIn(o->ObjectRect, {X, Y}) &&
        o->PointInMask(X - o->ObjectRect.Left, Y - o->ObjectRect.Top)) {
      hit = static_cast<int>(i);
      break;
    }
  }
  ActiveObject = AHit ? hit : -1;
  if (MouseCaptureObject != -1 && ActiveObject != MouseCaptureObject) ActiveObject = -1;
  const int count = static_cast<int>(ObjectList.size());
  if (ActiveObject >= count) ActiveObject = -1;
  if (OldActiveObject >= count) OldActiveObject = -1;
  if (ActiveObject == OldActiveObject) return;
  if (OldActiveObject != -1) {
    TbsActiveSkinObject* o = ObjectList[static_cast<std::size_t>(OldActiveObject)].get();
    if (o->Enabled && o->Visible) o->MouseLeave();
    if (ShowObjectHint && FSkinHint && !o->Hint.empty()) FSkinHint->HideHint();
  }
  if (ActiveObject != -1) {
    TbsActiveSkinObject* o = ObjectList[static_cast<std::size_t>(ActiveObject)].get();
    if (o->Enabled && o->Visible) o->MouseEnter();
    if (ShowObjectHint && FSkinHint && !o->Hint.empty()) FSkinHint->ActivateHint2(o->Hint);
  }
}

void TbsSkinForm::MouseTimerProc() {
  if (!GetFormActive()) return;
  POINT p;
  GetCursorPos(&p);
  HWND under = WindowFromPoint(p);
  if (!FForm->HandleAllocated() || under != FForm->Handle()) {
    MouseTimer->SetEnabled(false);
    UpdateActiveObject(-1, -1, false);
    return;
  }
  if (FSizeMove) {
    MouseTimer->SetEnabled(false);
    return;
  }
  ScreenToFormPoint(p);
  if (!PtIn(NewClRect, p) || !FSkinSupport)
    UpdateActiveObject(p.X, p.Y, true);
  else if (ActiveObject != -1)
    UpdateActiveObject(-1, -1, true);
}

void TbsSkinForm::ObjectMouseMove(int X, int Y) {
  const int i = MouseCaptureObject != -1 ? MouseCaptureObject : ActiveObject;
  if (i >= 0 && i < static_cast<int>(ObjectList.size())) ObjectList[static_cast<std::size_t>(i)]->MouseMove(X, Y);
}

void TbsSkinForm::ObjectDblClick() {
  if (ActiveObject >= 0 && ActiveObject < static_cast<int>(ObjectList.size()))
    ObjectList[static_cast<std::size_t>(ActiveObject)]->DblClick();
}

void TbsSkinForm::ObjectMouseDown(TMouseButton Button, int X, int Y) {
  if (ActiveObject < 0 || ActiveObject >= static_cast<int>(ObjectList.size())) return;
  TbsActiveSkinObject* o = ObjectList[static_cast<std::size_t>(ActiveObject)].get();
  if (!dynamic_cast<TbsSkinCaptionObject*>(o)) SetCapture(FForm->Handle());
  MouseCaptureObject = ActiveObject;
  o->MouseDown(X, Y, Button);
}

void TbsSkinForm::ObjectMouseUp(TMouseButton Button, int X, int Y) {
  if (MouseCaptureObject < 0 || MouseCaptureObject >= static_cast<int>(ObjectList.size())) return;
  TComponentRef<TbsSkinForm> self(this);
  TbsActiveSkinObject* o = ObjectList[static_cast<std::size_t>(MouseCaptureObject)].get();
  if (!dynamic_cast<TbsSkinCaptionObject*>(o)) ReleaseCapture();
  o->MouseUp(X, Y, Button);
  if (self) MouseCaptureObject = -1;
}

// ---- Hit tests ------------------------------------------------------------------------------

int TbsSkinForm::SkinHitTest(TPoint P) {
  // A quick button is an object of its own: pressing it does not drag the form.
  const auto onQuickButton = [this, &P] {
    if (!HasQuickButtons()) return false;
    for (int i = 0; i < FQuickButtons->Count(); ++i) {
      const TbsQuickButtonItem* q = FQuickButtons->Items(i);
      if (q->Visible() && q->Enabled() && PtIn(q->ItemRect, P)) return true;
    }
    return false;
  };
  const auto onCaption = [this, &P, &onQuickButton] {
    if (onQuickButton()) return false;
    for (auto& o : ObjectList)
      if (dynamic_cast<TbsSkinCaptionObject*>(o.get()) && PtIn(o->ObjectRect, P)) return true;
    return false;
  };
  if (IsLayerFullBorder()) return HTCLIENT;
  if (FRollUpState || FWindowState == wsMinimized) return onCaption() ? HTCAPTION : HTOBJECT;
  if (ActiveObject != -1 && !onCaption() && !PtIn(NewClRect, P) && !FSizeMove) return HTOBJECT;
  if (FWindowState != wsMaximized && IsSizeable()) {
    const int b = FSD->BorderW;
    const TPoint probes[] = {{P.X - b, P.Y}, {P.X + b, P.Y}, {P.X, P.Y - b}, {P.X, P.Y + b}};
    const TRect whole{0, 0, FForm->Width(), FForm->Height()};
    bool nearEdge = false;
    if (!MaskUsable()) {
      for (const TPoint& q : probes) nearEdge = nearEdge || !PtIn(whole, q);
    } else if (!PtIn(NewMaskRectArea, P)) {
      for (const TPoint& q : probes) nearEdge = nearEdge || !PointInMask(q.X, q.Y);
    }
    if (nearEdge) {
      if (P.X <= NewHitTestLTPoint.X && P.Y <= NewHitTestLTPoint.Y) return HTTOPLEFT;
      if (P.X >= NewHitTestRTPoint.X && P.Y <= NewHitTestRTPoint.Y) return HTTOPRIGHT;
      if (P.X <= NewHitTestLBPoint.X && P.Y >= NewHitTestLBPoint.Y) return HTBOTTOMLEFT;
      if (P.X >= NewHitTestRBPoint.X && P.Y >= NewHitTestRBPoint.Y) return HTBOTTOMRIGHT;
      if (PtIn({NewHitTestLTPoint.X, 0, NewHitTestRTPoint.X, NewClRect.Top}, P)) return HTTOP;
      if (PtIn({NewHitTestLBPoint.X, NewClRect.Bottom, NewHitTestRBPoint.X, FForm->Height()}, P)) return HTBOTTOM;
      if (PtIn({0, NewHitTestLTPoint.Y, NewClRect.Left, NewHitTestLBPoint.Y}, P)) return HTLEFT;
      if (PtIn({NewClRect.Right, NewHitTestRTPoint.Y, FForm->Width(), NewHitTestRBPoint.Y}, P)) return HTRIGHT;
    }
  }
  if (PtIn(NewClRect, P)) return HTCLIENT;
  return onCaption() ? HTCAPTION : HTOBJECT;
}

TRect TbsSkinForm::GetDefCaptionRect() {
  CalcDefRects();
  return NewDefCaptionRect;
}

int TbsSkinForm::DefaultHitTest(TPoint P) {
  const int w = FForm->Width(), h = FForm->Height();
  const auto rest = [&]() -> int {
    if (PtIn(GetDefCaptionRect(), P)) return HTCAPTION;
    if (PtIn({3, GetDefCaptionHeight() + 3, w - 3, h - 3}, P)) return HTCLIENT;
    return HTOBJECT;
  };
  if (FWindowState == wsMaximized || FWindowState == wsMinimized || FRollUpState || !IsSizeable()) return rest();
  if (ActiveObject != -1) return HTOBJECT;
  if (P.X <= 2 && P.Y <= 2) return HTTOPLEFT;
  if (P.X >= w - 2 && P.Y <= 2) return HTTOPRIGHT;
  if (P.X <= 2 && P.Y >= h - 2) return HTBOTTOMLEFT;
  if (P.X >= w - 2 && P.Y >= h - 2) return HTBOTTOMRIGHT;
  if (P.X <= 2) return HTLEFT;
  if (P.Y <= 2) return HTTOP;
  if (P.X >= w - 2) return HTRIGHT;
  if (P.Y >= h - 2) return HTBOTTOM;
  return rest();
}

// ---- Timers ---------------------------------------------------------------------------------

void TbsSkinForm::MorphTimerProc() {
  bool any = false;
  for (auto& o : ObjectList)
    if (o->EnableMorphing() && o->CanMorphing()) {
      o->DoMorphing();
      any = true;
    }
  if (!any) MorphTimer->SetEnabled(false);
}

void TbsSkinForm::AnimateTimerProc() {
  bool any = false;
  for (std::size_t i = 0; i < ObjectList.size(); ++i) {
    TbsActiveSkinObject* o = ObjectList[i].get();
    if (auto* a = dynamic_cast<TbsSkinAnimateObject*>(o)) {
      if (a->Active && (!a->FDown || IsNullRect(a->DownSkinRect))) {
        a->ChangeFrame();
        any = true;
      }
    } else if (auto* c = dynamic_cast<TbsSkinCaptionObject*>(o); c && c->EnableAnimation()) {
      const bool due = c->Active ? c->CurrentFrame <= c->FrameCount : c->CurrentFrame > 0;
      if (!due) continue;
      any = true;
      if (c->FIncTime < c->AnimateInterval) {
        c->FIncTime += 25;
        continue;
      }
      c->CurrentFrame += c->Active ? 1 : -1;
      c->FIncTime = 25;
      DrawSkinObject(c);
    }
  }
  if (!any) AnimateTimer->SetEnabled(false);
}

// ---- Object events --------------------------------------------------------------------------

void TbsSkinForm::DoMouseDownEvent(const String& IDName, int X, int Y, const TRect& R, TMouseButton B) {
  if (OnMouseDownEvent) OnMouseDownEvent(IDName, X, Y, R, B);
}
void TbsSkinForm::DoMouseUpEvent(const String& IDName, int X, int Y, const TRect& R, TMouseButton B) {
  if (OnMouseUpEvent) OnMouseUpEvent(IDName, X, Y, R, B);
}
void TbsSkinForm::DoMouseMoveEvent(const String& IDName, int X, int Y, const TRect& R) {
  if (OnMouseMoveEvent) OnMouseMoveEvent(IDName, X, Y, R);
}
void TbsSkinForm::DoMouseEnterEvent(const String& IDName) {
  if (OnMouseEnterEvent) OnMouseEnterEvent(IDName);
}
void TbsSkinForm::DoMouseLeaveEvent(const String& IDName) {
  if (OnMouseLeaveEvent) OnMouseLeaveEvent(IDName);
}
void TbsSkinForm::DoPaintEvent(const String& IDName, TCanvas* Canvas, const TRect& R) {
  if (OnPaintEvent) OnPaintEvent(IDName, Canvas, R);
}

// ---- Client background ----------------------------------------------------------------------

void TbsSkinForm::DrawLogoBitmap(TCanvas* Cnvs, const TRect& R) {
  if (FLogoBitMap.Empty()) return;
  const int x = std::max(0, R.Width() / 2 - FLogoBitMap.Width() / 2);
  const int y = std::max(0, R.Height() / 2 - FLogoBitMap.Height() / 2);
  FLogoBitMap.SetTransparent(LogoBitMapTransparent);
  Cnvs->Draw(x, y, &FLogoBitMap);
}

void TbsSkinForm::PaintBGTiled(HDC DC, TBitmap* Tile, const TRect& Src, bool AStretch, TbsStretchType AType) {
  const TRect client = FForm->ClientRect();
  TCanvas c;
  c.SetHandle(DC);
  const int tw = Src.Width(), th = Src.Height();
  if (client.Width() > 0 && client.Height() > 0 && tw > 0 && th > 0) {
    if (!AStretch) {
      for (int i = 0; i <= client.Width() / tw; ++i)
        for (int j = 0; j <= client.Height() / th; ++j)
          c.CopyRect(Bounds(i * tw, j * th, tw, th), Tile->Canvas(), Src);
    } else if (AType == bsstFull) {
      c.CopyRect({0, 0, client.Width(), client.Height()}, Tile->Canvas(), Src);
    } else if (AType == bsstHorz) {
      for (int i = 0; i <= FFormWidth / tw; ++i) c.CopyRect(Bounds(i * tw, 0, tw, FFormHeight), Tile->Canvas(), Src);
    } else {
      for (int j = 0; j <= FFormHeight / th; ++j) c.CopyRect(Bounds(0, j * th, FFormWidth, th), Tile->Canvas(), Src);
    }
  }
  DrawLogoBitmap(&c, client);
  c.SetHandle(HDC());
}

void TbsSkinForm::PaintBG(HDC DC) {
  if (!DC || !SkinSupported()) return;
  if (IsNullRect(FSD->ClRect) || !FSD->FPicture) {
    TCanvas c;
    c.SetHandle(DC);
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(FForm->ClientRect());
    c.SetHandle(HDC());
    return;
  }
  PaintBGTiled(DC, FSD->FPicture.get(), FSD->ClRect, FSD->StretchEffect, FSD->StretchType);
}

void TbsSkinForm::PaintBG2(HDC DC) {
  if (!DC || !SkinSupported()) return;
  TBitmap* tile = FSD->ActivePicture(FSD->BGPictureIndex);
  if (!tile) return PaintBG(DC);
  PaintBGTiled(DC, tile, {0, 0, tile->Width(), tile->Height()}, FSD->StretchEffect, FSD->StretchType);
}

void TbsSkinForm::PaintBG3(HDC DC) {
  if (!DC || !SkinSupported()) return;
  TBitmap* tile = FSD->ActivePicture(FSD->MDIBGPictureIndex);
  if (!tile) return PaintBG(DC);
  PaintBGTiled(DC, tile, {0, 0, tile->Width(), tile->Height()}, FSD->MDIBGStretchEffect, FSD->MDIBGStretchType);
}

void TbsSkinForm::PaintBGDefault(HDC DC) {
  if (!DC) return;
  TCanvas c;
  c.SetHandle(DC);
  c.Brush()->SetColor(clBtnFace);
  const TRect client = FForm->ClientRect();
  c.FillRect(client);
  DrawLogoBitmap(&c, client);
  c.SetHandle(HDC());
}

void TbsSkinForm::PaintMDIBGDefault(HDC DC) {
  if (!DC) return;
  TCanvas c;
  c.SetHandle(DC);
  c.Brush()->SetColor(clAppWorkSpace);
  const TRect client = FForm->ClientRect();
  c.FillRect(client);
  DrawLogoBitmap(&c, client);
  c.SetHandle(HDC());
}

}  // namespace skin
