#pragma once
// The skinned single-line edit base and the numeric edit.
//
// TbsCustomEdit is the editor every skinned edit is built on. It adds to the platform edit:
// - its own read-only switch (ReadOnly): the window stays editable and the control refuses
//   every modifying path itself: typed characters and input-method commits (WM_CHAR, Ctrl+C
//   excepted), Delete, Shift+Del (cut), Shift+Ins (paste), WM_CUT, WM_PASTE, WM_CLEAR and
//   WM_UNDO; caret moves, selection and copying still work;
// - Esc and Enter handed to the parent form as dialog keys (CM_DIALOGKEY) after OnKeyPress:
//   they never reach the edit window, so Enter never breaks the line;
// - a transparent mode (EditTransparent): every repaint is composed in an off-screen bitmap
//   whose background is what the parent shows under the edit, the text drawn over it;
// - a context menu built on demand when no PopupMenu is assigned: Undo, -, Cut, Copy, Paste,
//   Delete, -, Select All, enabled by the edit's state. It is a platform popup menu owned by
//   the edit (kept until the next context menu or the edit's destruction). Its texts come
//   from ContextMenuStrings() (none here: the fallback texts).
//
// TbsSkinNumEdit filters typed and committed characters to an integer or, with Float, a
// decimal number, and turns Up/Down and the wheel into OnUpClick/OnDownClick.
//
// TbsSkinCustomEdit / TbsSkinEdit are the skinned single-line edits of the forms (the read-only
// output-folder box). They draw a frame in the window's non-client area: the "edit" element of
// SkinData (its picture at the control's size, the active picture while focused or hovered)
// or the default look, with an optional edit button at the right (ButtonMode, OnButtonClick on
// a press and release on it). The height follows the font (tmHeight + 6) unless aligned to the
// client, left or right. The text area is painted by the control (transparent mode) in every
// state, read-only included: the client part of the element's picture, or DefaultColor in the
// default look (clBtnFace while disabled); the text takes the element's font colours. It has two
// optional image buttons from Images at its ends (OnLeftButtonClick, OnRightButtonClick on a
// press and release on them); the text is kept out of them and aligned by Alignment. Hover is
// tracked from the hit test and checked every 100 ms (timer 1) while the control has hover
// effects; the platform's leave notification ends it too. WM_BSPAINTTODC and
// WM_BSPAINTFRAMETODC paint the frame into a caller's DC. The skin link is TbsSkinRef's.
// SkinData and Images are not owned
// (their destruction clears the reference). Threads: UI thread only; every event runs on it.

#include "platform/controls/Menus.h"
#include "platform/stdctrls/Edit.h"
#include "skin/controls/bsSkinGeometry.h"
#include "skin/controls/bsSkinLink.h"
#include "skin/controls/bsSkinScrollBar.h"

namespace skin {

class TbsResourceStrData;

using TbsOnEditCancelMode = std::function<void(pl::TControl* C)>;

class TbsCustomEdit : public pl::TCustomMaskEdit {
 public:
  PL_CLASS(TbsCustomEdit, pl::TCustomMaskEdit)
  explicit TbsCustomEdit(pl::TComponent* AOwner);
  ~TbsCustomEdit() override;

  // The edit's own read-only filter (the platform edit's read-only style stays off).
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool EditTransparent() const { return FEditTransparent; }
  // Stores the value and recreates the window.
  void SetEditTransparent(bool Value);

  // Full buffered repaint onto the edit's own window (only with a window).
  virtual void RedrawBuffered();
  // The same composition into the caller's DC.
  virtual void PaintBuffered(pl::HDC DC);

  // The built-in context menu while it exists (owned by the edit).
  pl::TPopupMenu* SysPopupMenu() const { return FSysPopupMenu; }

  // Fired with the control that takes the focus (CM_CANCELMODE's sender).
  TbsOnEditCancelMode OnEditCancelMode;
  // Never fired by the edit; kept for its users.
  pl::TNotifyEvent OnUp, OnDown, OnKillFocus;

  // The fallback captions of the context menu's items, in order ("-" separators).
  static const char* const SysMenuFallbackTexts[8];

 protected:
  void CreateParams(pl::TCreateParams& Params) override;
  void WndProc(pl::TMessage& Message) override;
  void Change() override;
  // The interface texts for the context menu; null gives the fallback texts.
  virtual TbsResourceStrData* ContextMenuStrings() { return nullptr; }
  // Paints the background of a transparent edit into DC (W × H): the parent's image.
  virtual void PaintEditBackground(pl::HDC DC, int W, int H);
  void CreateSysPopupMenu();

  bool FDown = false;
  bool FStopDraw = false;

 private:
  void ShowContextMenu(pl::TMessage& Message);
  bool RefusedWhileReadOnly(const pl::TMessage& Message) const;

  bool FReadOnly = false;
  bool FEditTransparent = false;
  pl::TPopupMenu* FSysPopupMenu = nullptr;
};

class TbsSkinNumEdit : public TbsCustomEdit {
 public:
  PL_CLASS(TbsSkinNumEdit, TbsCustomEdit)
  explicit TbsSkinNumEdit(pl::TComponent* AOwner);

  // Decimal mode (the locale's decimal separator allowed once).
  bool Float = false;
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }

  // Whether Key may be typed at the current text and selection.
  bool IsValidChar(char32_t Key);

  pl::TNotifyEvent OnUpClick, OnDownClick, OnMouseEnter, OnMouseLeave;

 protected:
  void KeyDown(pl::WORD& Key, pl::TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void WndProc(pl::TMessage& Message) override;
  // A refused key; the platform has no system beep, so nothing sounds by default.
  virtual void MessageBeep() {}

 private:
  bool FEditorEnabled = true;
};

using TbsSkinEditLink = TbsSkinRef<TbsCustomEdit>;

class TbsSkinCustomEdit : public TbsSkinEditLink, public TbsSkinGeometry {
 public:
  PL_CLASS(TbsSkinCustomEdit, TbsSkinEditLink)
  explicit TbsSkinCustomEdit(pl::TComponent* AOwner);
  ~TbsSkinCustomEdit() override;

  // Stores it and applies it (also for null).
  void SetSkinData(TbsSkinData* Value) override;
  bool ButtonMode() const { return FButtonMode; }
  void SetButtonMode(bool Value);
  // The field of the default look (the skinned look takes the element's picture).
  pl::TColor DefaultColor() const { return FDefaultColor; }
  void SetDefaultColor(pl::TColor Value);
  // The button in window coordinates (empty without ButtonMode).
  pl::TRect ButtonRect() const { return FButtonRect; }
  // The client area (the text) in window coordinates.
  pl::TRect EditRect() const { return FEditRect; }

  void ChangeSkinData() override;
  // The element's geometry and colours too; an element of another kind, or one without a
  // picture, counts as none.
  void GetSkinData() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  // Text alignment; a change recreates the window.
  pl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(pl::TAlignment Value);
  // The image buttons' list and images (-1: none); a left or right index of -1 has no button.
  pl::TCustomImageList* Images() const { return FImages; }
  void SetImages(pl::TCustomImageList* Value);
  int LeftImageIndex() const { return FLeftImageIndex; }
  void SetLeftImageIndex(int Value);
  int RightImageIndex() const { return FRightImageIndex; }
  void SetRightImageIndex(int Value);
  int LeftImageHotIndex = -1, LeftImageDownIndex = -1, RightImageHotIndex = -1, RightImageDownIndex = -1;
  // The image buttons in client coordinates (empty without one), hovered and pressed.
  const TbsCBButtonX& LeftButton() const { return FLeftButton; }
  const TbsCBButtonX& RightButton() const { return FRightButton; }
  // The mouse is over the control (from the hit test until the hover check finds it gone).
  bool MouseIn() const { return FMouseIn; }

  pl::TNotifyEvent OnButtonClick, OnMouseEnter, OnMouseLeave, OnLeftButtonClick, OnRightButtonClick;

 protected:
  void WndProc(pl::TMessage& Message) override;
  void CreateWnd() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  TbsResourceStrData* ContextMenuStrings() override;
  // The frame (everything but the client area) into B of the window's size.
  virtual void DrawFrame(pl::TBitmap* B);
  void CalcEditRects(int W, int H);
  int CalcEditHeight();
  // Repaints the frame, then the text area (RedrawBuffered).
  void RedrawFrame();
  void CreateParams(pl::TCreateParams& Params) override;
  // The text area: the frame's client part, then the image buttons.
  void PaintEditBackground(pl::HDC DC, int W, int H) override;
  // Lays the image buttons out in the client area and keeps the text out of them.
  void CalcImageRects();
  bool HasHoverEffects();

 private:
  void DrawButton(pl::TCanvas* C);
  void DrawEditImages(pl::TCanvas* C);
  bool FrameActive();
  void DoMouseEnter();
  void DoMouseLeave();
  void PaintFrameTo(pl::HDC DC, bool ExcludeText);
  pl::LRESULT ImageButtonHitTest(pl::TPoint P);

  pl::TRect ActiveSkinRect, SkinButtonRect, ActiveButtonRect, DownButtonRect;
  pl::TColor FontColor = pl::clBlack, DisabledFontColor = pl::clGray, ActiveFontColor = pl::clBlack;
  bool FButtonMode = false, FButtonDown = false, FButtonActive = false, FMouseIn = false;
  pl::TRect FButtonRect, FEditRect;
  pl::TAlignment FAlignment = pl::taLeftJustify;
  pl::TColor FDefaultColor = pl::clWindow;
  pl::TCustomImageList* FImages = nullptr;
  int FLeftImageIndex = -1, FRightImageIndex = -1;
  TbsCBButtonX FLeftButton, FRightButton;
};

class TbsSkinEdit : public TbsSkinCustomEdit {
 public:
  PL_CLASS(TbsSkinEdit, TbsSkinCustomEdit)
  explicit TbsSkinEdit(pl::TComponent* AOwner) : TbsSkinCustomEdit(AOwner) {}
};

}  // namespace skin
