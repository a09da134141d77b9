#pragma once
// TbsSkinBevel: the platform bevel whose light and dark colours come from a skin element
// ("bevel"), and which can draw itself as a thin divider across its middle (DividerMode).
// SkinData is not owned (its destruction clears the reference). Threads: UI thread only.

#include "platform/stdctrls/Labels.h"

namespace skin {

class TbsSkinData;

class TbsSkinBevel : public pl::TBevel {
 public:
  PL_CLASS(TbsSkinBevel, pl::TBevel)
  explicit TbsSkinBevel(pl::TComponent* AOwner);
  ~TbsSkinBevel() override;

  TbsSkinData* SkinData() const { return FSD; }
  // Stores it and applies it (also for null).
  void SetSkinData(TbsSkinData* Value);
  const pl::String& SkinDataName() const { return FSkinDataName; }
  void SetSkinDataName(const pl::String& Value) { FSkinDataName = Value; }
  bool DividerMode() const { return FDividerMode; }
  void SetDividerMode(bool Value);
  int SkinIndex() const { return FIndex; }

  // Reads the element's colours (the system's button colours without one) and repaints.
  void ChangeSkinData();
  // Placed by a parent that places its skinned children (a tool bar centres it).
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  pl::TColor LightColor = pl::clBtnHighlight, DarkColor = pl::clBtnShadow;

 protected:
  void Paint() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  TbsSkinData* FSD = nullptr;
  pl::String FSkinDataName = "bevel";
  int FIndex = -1;
  bool FDividerMode = false;
};

}  // namespace skin
