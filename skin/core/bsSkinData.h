#pragma once
// The skin data component and its three formats.
//
// TbsSkinData holds one loaded skin: the frame pictures, the active pictures every element cuts
// its images from, the frame description, the popup, layered-frame and hint sections, the skin
// colours and the two element lists. It loads a skin from a skin folder (LoadFromFile), a
// compressed skin file (LoadFromCompressedFile), a stored skin (CompressedStoredSkin) or an item
// of a skin list (SkinList, SkinIndex), and announces every change to all forms with
// WM_BSBEFORECHANGESKINDATA, WM_BSCHANGESKINDATA and WM_BSAFTERCHANGESKINDATA (wParam = the skin
// data, lParam 1000), sent synchronously.
//
// A load reads the whole source into a staging object first; only when that succeeded is the
// change announced and the new skin swapped in. A source that fails (bad picture, rectangle,
// zlib data, count or length) raises and leaves the loaded skin and every field as they were,
// with no message sent. Sources that are not skins (an ini without the five main sections, an
// empty stored skin, a payload of a newer version) are refused silently, also changing nothing.
//
// Ownership: the skin data owns its pictures, elements and section objects; on each successful
// load the section objects are replaced by the new skin's. It refers to, but does not own, its
// stored skin, skin list and resource texts (cleared when they are destroyed). A stored skin
// owns its compressed bytes; a skin list owns its items, an item its stored skin.
// Everything runs on the UI thread; message receivers run inside the load and may read the
// skin data between its steps.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Lists.h"
#include "platform/core/Streams.h"
#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinKeywords.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsUtils.h"

namespace skin {

class TbsCompressedStoredSkin;
class TbsCompressedSkinList;

// The content of one skin: what a load replaces as a whole.
struct TbsSkinContent {
  TbsSkinContent();
  TbsSkinContent(TbsSkinContent&&) noexcept;
  TbsSkinContent& operator=(TbsSkinContent&&) noexcept;
  ~TbsSkinContent();

  // Frame picture, its inactive variant and the frame mask (each may be empty) and their file
  // names ('' for none).
  std::unique_ptr<pl::TBitmap> FPicture, FInActivePicture, FMask;
  pl::String FPictureName, FInActivePictureName, FMaskName;
  // Active pictures and their file names, always of the same count; an element's picture index
  // is valid when it is not -1 and below the count.
  std::vector<std::unique_ptr<pl::TBitmap>> FActivePictures;
  std::unique_ptr<pl::TStringList> FActivePicturesNames;
  // The elements of "SKINOBJECTS" and "SKINCONTROLS", in file order.
  std::vector<std::unique_ptr<TbsDataSkinObject>> ObjectList;
  std::vector<std::unique_ptr<TbsDataSkinControl>> CtrlList;
  std::unique_ptr<TbsDataSkinPopupWindow> PopupWindow;
  std::unique_ptr<TbsDataSkinLayerFrame> LayerFrame;
  std::unique_ptr<TbsDataSkinHintWindow> HintWindow;
  std::unique_ptr<TbsSkinColors> FSkinColors;

  // "FORMINFO".
  pl::TPoint LTPoint, RTPoint, LBPoint, RBPoint;
  pl::TRect ClRect;
  int BGPictureIndex = -1, MDIBGPictureIndex = -1;
  bool LeftStretch = false, RightStretch = false, TopStretch = false, BottomStretch = false,
       StretchEffect = false;
  TbsStretchType StretchType = bsstFull;
  bool MDIBGStretchEffect = false;
  TbsStretchType MDIBGStretchType = bsstFull;
  pl::TRect MaskRectArea;
  pl::TPoint HitTestLTPoint, HitTestRTPoint, HitTestLBPoint, HitTestRBPoint;
  pl::TRect ButtonsRect, CaptionRect;
  int ButtonsOffset = 0;
  bool CapButtonsInLeft = false, MainMenuPopupUp = false;
  int BorderW = 0;
  bool AutoRenderingInActiveImage = false;
  TbsInActiveEffect InActiveEffect = ieBrightness;
  int FormMinWidth = 0, FormMinHeight = 0;
  bool MDITabsTransparent = false, MainMenuBarTransparent = false;

  // "VERSION".
  pl::String SkinName, SkinAuthor, AuthorURL, AuthorEmail, SkinComments;
};

class TbsSkinData : public pl::TComponent, public TbsSkinContent {
 public:
  PL_CLASS(TbsSkinData, pl::TComponent)

  explicit TbsSkinData(pl::TComponent* AOwner);
  ~TbsSkinData() override;

  // ---- State -----------------------------------------------------------------------------
  // True while no skin is loaded (and during a change until the new skin is in).
  bool Empty = true;
  // True from just before WM_BSBEFORECHANGESKINDATA of a load until just after its
  // WM_BSCHANGESKINDATA.
  bool ChangeSkinDataProcess = false;
  // When set, SendSkinDataMessage sends nothing.
  bool FBuilderMode = false;

  TbsSkinColors* SkinColors() const { return FSkinColors.get(); }
  // Active picture Index, or null when the index names none.
  pl::TBitmap* ActivePicture(int Index) const;

  // ---- Published properties -------------------------------------------------------------
  bool FDlgTreeViewDrawSkin = true;
  pl::String FDlgTreeViewItemSkinDataName = "listbox";
  bool FDlgListViewDrawSkin = true;
  pl::String FDlgListViewItemSkinDataName = "listbox";
  bool FAnimationForAllWindows = false, FEnableSkinEffects = true, FShowButtonGlowFrames = true,
       FShowCaptionButtonGlowFrames = true;

  bool SkinnableForm() const { return FSkinnableForm; }
  // These three send their message on a change, unless loading or designing.
  void SetSkinnableForm(bool Value);
  bool ShowLayeredBorders() const { return FShowLayeredBorders; }
  void SetShowLayeredBorders(bool Value);
  bool AeroBlurEnabled() const { return FAeroBlurEnabled; }
  void SetAeroBlurEnabled(bool Value);

  TbsResourceStrData* ResourceStrData() const { return FResourceStrData; }
  // Stores the reference and sends WM_BSSKINSTRINGSCHANGED (always, unless designing).
  void SetResourceStrData(TbsResourceStrData* Value);
  TbsCompressedStoredSkin* CompressedStoredSkin() const { return FCompressedStoredSkin; }
  // Stores the reference and loads that skin.
  void SetCompressedStoredSkin(TbsCompressedStoredSkin* Value);
  TbsCompressedSkinList* SkinList() const { return FCompressedSkinList; }
  // Stores the list (no equality test) and loads item SkinIndex when it exists.
  void SetSkinList(TbsCompressedSkinList* Value);
  int SkinIndex() const { return FCompressedSkinIndex; }
  // The same index: nothing. No list: the index is stored. With a list: an index inside it is
  // stored and its item loaded; one outside changes nothing.
  void SetSkinIndex(int Value);

  // After every successful load, before WM_BSCHANGESKINDATA.
  pl::TNotifyEvent FOnLoadData;

  // ---- Operations ------------------------------------------------------------------------
  // First element with exactly this IDName (case-sensitive), or -1.
  int GetIndex(const pl::String& AIDName) const;
  int GetControlIndex(const pl::String& AIDName) const;

  // Frees the elements and active pictures, sets the section objects' picture indexes to -1
  // (freeing the layered frame's images) and the skin colours to the system colours.
  void ClearObjects();
  // ClearObjects, empties the frame pictures and their names; Empty := true. No message.
  void ClearAll();
  // ClearAll, then the three change messages.
  void ClearSkin();

  // Appends a picture loaded from FileName (its name without the folder). A file that cannot be
  // read raises and changes nothing.
  void AddBitMap(const pl::String& FileName);
  // Raises EStringListError "List index out of bounds (%d)" for a bad index.
  void DeleteBitMap(int Index);

  // Font name := ANewFontName and height += AFontHeightCorrection for the hint window, the menu,
  // menu-bar item and caption objects and the font-bearing control elements. No message.
  void GlobalChangeFont(const pl::String& ANewFontName, int AFontHeightCorrection);

  // Sends M to the owner form first (when the owner is a form and layered borders are off), then
  // to every other form of Screen.Forms except "TbsFormLayerWindow" ones, in order, or in reverse
  // order when layered borders are on and the skin has a layered frame.
  void SendSkinDataMessage(unsigned M);

  // ---- Skin folder -----------------------------------------------------------------------
  // Loads the skin whose ini file is FileName; pictures from the same folder. A picture name
  // holding a path (a separator, "." or "..") is refused as a missing file.
  void LoadFromFile(const pl::String& FileName);
  // Writes the ini text of the current skin into FileName (other sections of the file stay).
  void SaveToFile(const pl::String& FileName);
  // SaveToFile, then every picture as a BMP file into the same folder.
  void StoreToDisk(const pl::String& AFileName);

  // ---- Compressed skins ------------------------------------------------------------------
  // An empty stored skin: nothing happens.
  void LoadCompressedStoredSkin(TbsCompressedStoredSkin* AStoredSkin);
  void LoadFromCompressedFile(const pl::String& FileName);
  void SaveToCompressedFile(const pl::String& FileName);

  // ---- Ini sections (also used by the payload builders) ----------------------------------
  void LoadFormInfo(pl::TCustomIniFile& IniFile);
  void SaveFormInfo(pl::TCustomIniFile& IniFile);
  void LoadObjectsFromIni(pl::TCustomIniFile& IniFile);
  void LoadCtrlsFromIni(pl::TCustomIniFile& IniFile);
  void SaveObjectsToIni(pl::TCustomIniFile& IniFile);
  void SaveCtrlsToIni(pl::TCustomIniFile& IniFile);
  // The whole ini text of the current skin.
  void SaveSkinToIni(pl::TCustomIniFile& IniFile);

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  friend class TbsCompressedStoredSkin;
  // Reads the ini sections after the pictures: VERSION texts, PICTURES names, FORMINFO, the
  // popup, layered-frame (and its images), hint and colour sections, then both element lists.
  void ReadSkinSections(pl::TCustomIniFile& IniFile);
  // Reads a payload into this (staging) object; false when its version is too new.
  bool ReadPayload(pl::TStream& Stream);
  // The change protocol around swapping Staged's content in.
  void ApplyStaged(TbsSkinData& Staged);
  void Reference(pl::TComponent* Old, pl::TComponent* New);

  bool FSkinnableForm = true, FShowLayeredBorders = true, FAeroBlurEnabled = true;
  TbsResourceStrData* FResourceStrData = nullptr;
  TbsCompressedStoredSkin* FCompressedStoredSkin = nullptr;
  TbsCompressedSkinList* FCompressedSkinList = nullptr;
  int FCompressedSkinIndex = 0;
};

// True when "VERSION", "PICTURES", "FORMINFO", "SKINOBJECTS" and "SKINCONTROLS" all exist.
bool IsSkinIniFile(pl::TCustomIniFile& IniFile);
// Splits "IDName:Kind" at the first colon; no colon gives two empty texts.
void SplitSkinEntry(const pl::String& S, pl::String& IDName, pl::String& Kind);

// ---- Stored skins and skin lists --------------------------------------------------------------

// One compressed skin: the zlib data of a payload (no container header); empty when it holds no
// bytes. The container form is: int32 LE version 3, int32 LE length N, N bytes of zlib data.
class TbsCompressedStoredSkin : public pl::TComponent {
 public:
  PL_CLASS(TbsCompressedStoredSkin, pl::TComponent)
  explicit TbsCompressedStoredSkin(pl::TComponent* AOwner);
  ~TbsCompressedStoredSkin() override;

  bool Empty() const { return FCompressedStream->Size() == 0; }
  pl::TMemoryStream& CompressedStream() { return *FCompressedStream; }

  pl::String FDescription;
  const pl::String& FileName() const { return FFileName; }
  // At run time the text is stored as it is and nothing is imported.
  void SetFileName(const pl::String& Value);
  const pl::String& CompressedFileName() const { return FCompressedFileName; }
  void SetCompressedFileName(const pl::String& Value);

  // Builds a payload from a skin folder; a file that is not a skin ini keeps the held bytes.
  void LoadFromIniFile(const pl::String& AFileName);
  // Builds a payload from the skin loaded in ASkinData.
  void LoadFromSkinData(TbsSkinData& ASkinData);
  // Reads a container from the file's start. A file that cannot be opened, or a container that
  // does not fit (a negative length or one past the data), raises and keeps the held bytes; a
  // container of a version above 3 leaves the skin empty.
  void LoadFromCompressFile(const pl::String& AFileName);
  // Nothing when empty (no file is made).
  void SaveToCompressFile(const pl::String& AFileName);
  // As LoadFromCompressFile, from Stream's position 0.
  void LoadFromCompressStream(pl::TStream& Stream);
  // A container at Stream's position, also when empty (version 3, length 0).
  void SaveToCompressStream(pl::TStream& Stream);
  // Decompresses the held skin into S (an error for data that is not one whole zlib stream).
  void DeCompressToStream(pl::TMemoryStream& S);

  // The stored binary property "CompressedData": the held bytes as they are.
  void ReadCompressedData(pl::TStream& Stream);
  void WriteCompressedData(pl::TStream& Stream);

 private:
  std::unique_ptr<pl::TMemoryStream> FCompressedStream;
  pl::String FFileName, FCompressedFileName;
};

class TbsSkinListItem : public pl::TCollectionItem {
 public:
  PL_CLASS(TbsSkinListItem, pl::TCollectionItem)
  // Joins Collection; Name "bsSkin<index>".
  explicit TbsSkinListItem(pl::TCollection* Collection);
  ~TbsSkinListItem() override;

  TbsCompressedStoredSkin* Skin() const { return FSkin.get(); }
  pl::String DisplayName() const override { return FName; }
  void Assign(pl::TPersistent* Source) override;

  pl::String FName;
  const pl::String& Description() const { return FDescription; }
  void SetDescription(const pl::String& Value) { FDescription = Value; }
  const pl::String& FileName() const { return FFileName; }
  void SetFileName(const pl::String& Value);
  const pl::String& CompressedFileName() const { return FCompressedFileName; }
  void SetCompressedFileName(const pl::String& Value);

  // The stored binary property "Skin": a container.
  void ReadSkin(pl::TStream& Stream) { FSkin->LoadFromCompressStream(Stream); }
  void WriteSkin(pl::TStream& Stream) { FSkin->SaveToCompressStream(Stream); }

 private:
  std::unique_ptr<TbsCompressedStoredSkin> FSkin;
  pl::String FDescription, FFileName, FCompressedFileName;
};

class TbsSkinListItems : public pl::TCollection {
 public:
  PL_CLASS(TbsSkinListItems, pl::TCollection)
  explicit TbsSkinListItems(TbsCompressedSkinList* ASkinList);

  TbsSkinListItem* Items(int Index) const { return static_cast<TbsSkinListItem*>(TCollection::Items(Index)); }
  TbsSkinListItem* Add() { return static_cast<TbsSkinListItem*>(TCollection::Add()); }
  TbsCompressedSkinList* FSkinList;
};

class TbsCompressedSkinList : public pl::TComponent {
 public:
  PL_CLASS(TbsCompressedSkinList, pl::TComponent)
  explicit TbsCompressedSkinList(pl::TComponent* AOwner);
  ~TbsCompressedSkinList() override;

  TbsSkinListItems* Skins() const { return FSkins.get(); }
  // Copies the given items.
  void SetSkins(TbsSkinListItems* Value);

 private:
  std::unique_ptr<TbsSkinListItems> FSkins;
};

}  // namespace skin
