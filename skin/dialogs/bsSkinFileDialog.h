#pragma once
// TbsSkinFileDialog: what the skinned file dialog components (open file, select folder) hold
// alike: the frame's skin, the controls' skin, the tool bar images and the default font.
//
// Ownership: the component owns DefaultFont (a copy of what it is given); SkinData, CtrlSkinData
// and ToolBarImageList are not owned (their destruction clears the reference). Threads: UI thread
// only.

#include <memory>

#include "platform/core/Component.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"

namespace skin {

class TbsSkinData;

class TbsSkinFileDialog : public pl::TComponent {
 public:
  PL_CLASS(TbsSkinFileDialog, pl::TComponent)
  explicit TbsSkinFileDialog(pl::TComponent* AOwner);
  ~TbsSkinFileDialog() override;

  TbsSkinData* SkinData() const { return FSkinData; }
  void SetSkinData(TbsSkinData* Value);
  TbsSkinData* CtrlSkinData() const { return FCtrlSkinData; }
  void SetCtrlSkinData(TbsSkinData* Value);
  pl::TCustomImageList* ToolBarImageList() const { return FToolBarImageList; }
  void SetToolBarImageList(pl::TCustomImageList* Value);
  pl::TFont* DefaultFont() { return FDefaultFont.get(); }
  // Copies Value.
  void SetDefaultFont(pl::TFont* Value);

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

  TbsSkinData* FSkinData = nullptr;
  TbsSkinData* FCtrlSkinData = nullptr;
  pl::TCustomImageList* FToolBarImageList = nullptr;
  std::unique_ptr<pl::TFont> FDefaultFont;
};

}  // namespace skin
