#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinElements.h"
#include "skin/core/bszlibcompress.h"
#include "skin/core/impl/bsSkinKeys.h"

using namespace pl;

namespace skin {

namespace {

const String kVersion = "VERSION", kPictures = "PICTURES", kFormInfo = "FORMINFO", kObjects = "SKINOBJECTS",
             kControls = "SKINCONTROLS";

constexpr int32_t kContainerVersion = 3;
constexpr int32_t kPayloadVersion = 3;

struct VersionKey {
  const char* Name;
  String TbsSkinContent::*Member;
};
const VersionKey kVersionKeys[] = {
    {"skinname", &TbsSkinContent::SkinName},
    {"skinauthor", &TbsSkinContent::SkinAuthor},
    {"authoremail", &TbsSkinContent::AuthorEmail},
    {"authorurl", &TbsSkinContent::AuthorURL},
    {"skincomments", &TbsSkinContent::SkinComments},
};

struct PictureKey {
  const char* Name;
  String TbsSkinContent::*FileName;
  std::unique_ptr<TBitmap> TbsSkinContent::*Picture;
};
const PictureKey kPictureKeys[] = {
    {"picture", &TbsSkinContent::FPictureName, &TbsSkinContent::FPicture},
    {"inactivepicture", &TbsSkinContent::FInActivePictureName, &TbsSkinContent::FInActivePicture},
    {"mask", &TbsSkinContent::FMaskName, &TbsSkinContent::FMask},
};

// "FORMINFO" in the writer's order; the reader takes the keys up to kFormInfoFirstPart first.
using Frame = TbsSkinContent;
const impl::SkinKey<Frame> kFormInfoKeys[] = {
    {"lefttoppoint", &Frame::LTPoint},
    {"righttoppoint", &Frame::RTPoint},
    {"leftbottompoint", &Frame::LBPoint},
    {"rightbottompoint", &Frame::RBPoint},
    {"clientrect", &Frame::ClRect},
    {"bgpictureindex", &Frame::BGPictureIndex},
    {"mdibgpictureindex", &Frame::MDIBGPictureIndex},
    {"leftstretch", &Frame::LeftStretch},
    {"rightstretch", &Frame::RightStretch},
    {"topstretch", &Frame::TopStretch},
    {"bottomstretch", &Frame::BottomStretch},
    {"stretcheffect", &Frame::StretchEffect},
    {"stretchtype", &Frame::StretchType},
    {"mdibgstretcheffect", &Frame::MDIBGStretchEffect},
    {"mdibgstretchtype", &Frame::MDIBGStretchType},
    {"maskrectarea", &Frame::MaskRectArea},
    {"hittestlefttoppoint", &Frame::HitTestLTPoint},
    {"hittestrighttoppoint", &Frame::HitTestRTPoint},
    {"hittestleftbottompoint", &Frame::HitTestLBPoint},
    {"hittestrightbottompoint", &Frame::HitTestRBPoint},
};
// Written in this order after the first part.
const impl::SkinKey<Frame> kFormInfoWriteRest[] = {
    {"buttonsrect", &Frame::ButtonsRect},
    {"captionrect", &Frame::CaptionRect},
    {"buttonsoffset", &Frame::ButtonsOffset},
    {"buttonsinleft", &Frame::CapButtonsInLeft},
    {"mainmenupopupup", &Frame::MainMenuPopupUp},
    {"borderwidth", &Frame::BorderW},
    {"autorenderinginactiveimage", &Frame::AutoRenderingInActiveImage},
    {"formminwidth", &Frame::FormMinWidth},
    {"formminheight", &Frame::FormMinHeight},
    {"mditabstransparent", &Frame::MDITabsTransparent},
    {"mainmenubartransparent", &Frame::MainMenuBarTransparent},
};
// Read in this order after the mask adjustments; "inactiveeffect" comes last.
const impl::SkinKey<Frame> kFormInfoReadRest[] = {
    {"buttonsrect", &Frame::ButtonsRect},
    {"captionrect", &Frame::CaptionRect},
    {"buttonsoffset", &Frame::ButtonsOffset},
    {"buttonsinleft", &Frame::CapButtonsInLeft},
    {"mainmenupopupup", &Frame::MainMenuPopupUp},
    {"borderwidth", &Frame::BorderW},
    {"formminwidth", &Frame::FormMinWidth},
    {"formminheight", &Frame::FormMinHeight},
    {"mditabstransparent", &Frame::MDITabsTransparent},
    {"mainmenubartransparent", &Frame::MainMenuBarTransparent},
    {"autorenderinginactiveimage", &Frame::AutoRenderingInActiveImage},
};

// A picture name must name a file in the skin's own folder.
void CheckPictureName(const String& Name) {
  if (Name.empty() || Name.find('/') != String::npos || Name.find('\\') != String::npos || Name == "." || Name == "..")
    throw EFOpenError(Format("Cannot open file \"%s\". %s", {Name, "Invalid picture file name"}));
}

void LoadPicture(TBitmap& Picture, const String& Path, const String& Name) {
  CheckPictureName(Name);
  Picture.LoadFromFile(Path + Name);
}

int32_t ReadInt32(TStream& Stream) {
  unsigned char bytes[4];
  Stream.ReadBuffer(bytes, 4);
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                              static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

void WriteInt32(TStream& Stream, int32_t Value) {
  const auto v = static_cast<uint32_t>(Value);
  const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  Stream.WriteBuffer(bytes, 4);
}

constexpr int64_t kBmpFileHeader = 14;
constexpr int64_t kBmpMinSize = kBmpFileHeader + 12;  // the smallest info header

// One BMP image of a payload: its length is the file-size field of its header, checked against
// the stream before anything is read or allocated.
void ReadBmp(TStream& Stream, TBitmap& Picture) {
  const int64_t start = Stream.Position();
  const int64_t left = Stream.Size() - start;
  unsigned char header[kBmpFileHeader];
  if (left < kBmpMinSize) throw EReadError("Stream read error");
  Stream.ReadBuffer(header, kBmpFileHeader);
  const uint32_t size = static_cast<uint32_t>(header[2]) | static_cast<uint32_t>(header[3]) << 8 |
                        static_cast<uint32_t>(header[4]) << 16 | static_cast<uint32_t>(header[5]) << 24;
  if (header[0] != 'B' || header[1] != 'M' || size < kBmpMinSize || size > static_cast<uint64_t>(left))
    throw EReadError("Stream read error");
  TMemoryStream image;
  image.SetSize(size);
  std::memcpy(image.Memory(), header, kBmpFileHeader);
  Stream.ReadBuffer(static_cast<unsigned char*>(image.Memory()) + kBmpFileHeader, size - kBmpFileHeader);
  image.SetPosition(0);
  Picture.LoadFromStream(image);
}

void WritePictureBlock(TStream& Stream, TBitmap& Picture) {
  const unsigned char empty = Picture.Empty() ? 1 : 0;
  Stream.WriteBuffer(&empty, 1);
  if (!empty) Picture.SaveToStream(Stream);
}

void ReadPictureBlock(TStream& Stream, TBitmap& Picture) {
  unsigned char empty = 0;
  Stream.ReadBuffer(&empty, 1);
  if (empty != 0)
    Picture.Assign(nullptr);
  else
    ReadBmp(Stream, Picture);
}

// The entries 0..count-1 of an element list that the section holds, in order: a count larger
// than the section costs nothing.
std::vector<int> EntryIndexes(TCustomIniFile& IniFile, const String& Section) {
  const int count = IniFile.ReadInteger(Section, "count", 0);
  TStringList keys;
  IniFile.ReadSection(Section, keys);
  std::vector<int> indexes;
  for (int k = 0; k < keys.Count(); ++k) {
    const String key = keys.Strings(k);
    if (key.empty() || key.size() > 10 || key.find_first_not_of("0123456789") != String::npos) continue;
    const long long i = std::stoll(key);
    if (i < count && IntToStr(static_cast<int>(i)) == key) indexes.push_back(static_cast<int>(i));
  }
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  return indexes;
}

}  // namespace

bool IsSkinIniFile(TCustomIniFile& IniFile) {
  for (const String& section : {kVersion, kPictures, kFormInfo, kObjects, kControls})
    if (!IniFile.SectionExists(section)) return false;
  return true;
}

void SplitSkinEntry(const String& S, String& IDName, String& Kind) {
  const auto colon = S.find(':');
  if (colon == String::npos) {
    IDName.clear();
    Kind.clear();
    return;
  }
  IDName = S.substr(0, colon);
  Kind = S.substr(colon + 1);
}

// ---- FORMINFO and the element lists ------------------------------------------------------------

void TbsSkinData::LoadFormInfo(TCustomIniFile& IniFile) {
  TbsSkinContent& frame = *this;
  const TbsSkinContent fresh;
  const auto read = [&](const auto& Keys) {
    for (const auto& key : Keys) {
      const impl::KeyReader reader{IniFile, kFormInfo, key.Name};
      std::visit([&](auto member) { frame.*member = reader.Read(fresh.*member); }, key.Member);
    }
  };
  read(kFormInfoKeys);
  if (!FMaskName.empty()) {
    if (IsNullRect(MaskRectArea)) {
      MaskRectArea = ClRect;
    } else {
      MaskRectArea.Left = std::min(MaskRectArea.Left, ClRect.Left);
      MaskRectArea.Top = std::min(MaskRectArea.Top, ClRect.Top);
      MaskRectArea.Right = std::max(MaskRectArea.Right, ClRect.Right);
      MaskRectArea.Bottom = std::max(MaskRectArea.Bottom, ClRect.Bottom);
    }
    const auto fill = [](TPoint& HitTest, const TPoint& Corner) {
      if (HitTest.X == 0 || HitTest.Y == 0) HitTest = Corner;
    };
    fill(HitTestLTPoint, LTPoint);
    fill(HitTestRTPoint, RTPoint);
    fill(HitTestLBPoint, LBPoint);
    fill(HitTestRBPoint, RBPoint);
  }
  read(kFormInfoReadRest);
  InActiveEffect = IniReadInActiveEffect(IniFile, kFormInfo, "inactiveeffect");
  if (RBPoint.X == LTPoint.X || RBPoint.Y == LTPoint.Y) return;
  LTPoint.X = std::max(LTPoint.X, ClRect.Left);
  LTPoint.Y = std::max(LTPoint.Y, ClRect.Top);
  RTPoint.X = std::min(RTPoint.X, ClRect.Right);
  RTPoint.Y = std::max(RTPoint.Y, ClRect.Top);
  LBPoint.X = std::max(LBPoint.X, ClRect.Left);
  LBPoint.Y = std::min(LBPoint.Y, ClRect.Bottom);
  RBPoint.X = std::min(RBPoint.X, ClRect.Right);
  RBPoint.Y = std::min(RBPoint.Y, ClRect.Bottom);
}

void TbsSkinData::SaveFormInfo(TCustomIniFile& IniFile) {
  const TbsSkinContent& frame = *this;
  const auto write = [&](const auto& Keys) {
    for (const auto& key : Keys) {
      const impl::KeyWriter writer{IniFile, kFormInfo, key.Name};
      std::visit([&](auto member) { writer.Write(frame.*member); }, key.Member);
    }
  };
  write(kFormInfoKeys);
  write(kFormInfoWriteRest);
  IniWriteInActiveEffect(IniFile, kFormInfo, "inactiveeffect", InActiveEffect);
}

void TbsSkinData::LoadObjectsFromIni(TCustomIniFile& IniFile) {
  String name, kind;
  for (int i : EntryIndexes(IniFile, kObjects)) {
    SplitSkinEntry(IniFile.ReadString(kObjects, IntToStr(i), ""), name, kind);
    std::unique_ptr<TbsDataSkinObject> object = CreateSkinObject(kind, name);
    if (!object) continue;
    TbsDataSkinObject& added = *object;
    ObjectList.push_back(std::move(object));
    added.LoadFromFile(IniFile);
    added.InitAlphaImages(*this);
  }
}

void TbsSkinData::LoadCtrlsFromIni(TCustomIniFile& IniFile) {
  String name, kind;
  for (int i : EntryIndexes(IniFile, kControls)) {
    SplitSkinEntry(IniFile.ReadString(kControls, IntToStr(i), ""), name, kind);
    std::unique_ptr<TbsDataSkinControl> control = CreateSkinControl(kind, name);
    if (!control) continue;
    TbsDataSkinControl& added = *control;
    CtrlList.push_back(std::move(control));
    added.LoadFromFile(IniFile);
  }
}

void TbsSkinData::SaveObjectsToIni(TCustomIniFile& IniFile) {
  IniFile.EraseSection(kObjects);
  IniFile.WriteInteger(kObjects, "count", static_cast<int>(ObjectList.size()));
  for (size_t i = 0; i < ObjectList.size(); ++i) {
    TbsDataSkinObject& object = *ObjectList[i];
    IniFile.WriteString(kObjects, IntToStr(static_cast<int>(i)), object.IDName + ":" + GetSkinObjectKind(object));
    object.SaveToFile(IniFile);
  }
}

void TbsSkinData::SaveCtrlsToIni(TCustomIniFile& IniFile) {
  IniFile.EraseSection(kControls);
  IniFile.WriteInteger(kControls, "count", static_cast<int>(CtrlList.size()));
  for (size_t i = 0; i < CtrlList.size(); ++i) {
    TbsDataSkinControl& control = *CtrlList[i];
    IniFile.WriteString(kControls, IntToStr(static_cast<int>(i)), control.IDName + ":" + GetSkinControlKind(control));
    control.SaveToFile(IniFile);
  }
}

void TbsSkinData::SaveSkinToIni(TCustomIniFile& IniFile) {
  IniFile.EraseSection(kVersion);
  IniFile.WriteInteger(kVersion, "ver", 1);
  for (const VersionKey& key : kVersionKeys) IniFile.WriteString(kVersion, key.Name, this->*key.Member);
  IniFile.EraseSection(kPictures);
  for (const PictureKey& key : kPictureKeys) IniFile.WriteString(kPictures, key.Name, this->*key.FileName);
  IniWriteStrings(IniFile, kPictures, "activepictures", *FActivePicturesNames);
  IniFile.EraseSection(kFormInfo);
  SaveFormInfo(IniFile);
  IniFile.EraseSection("POPUPWINDOW");
  PopupWindow->SaveToFile(IniFile);
  IniFile.EraseSection("LAYERFRAME");
  LayerFrame->SaveToFile(IniFile);
  IniFile.EraseSection("HINTWINDOW");
  HintWindow->SaveToFile(IniFile);
  IniFile.EraseSection("SKINCOLORS");
  FSkinColors->SaveToFile(IniFile);
  SaveObjectsToIni(IniFile);
  SaveCtrlsToIni(IniFile);
}

void TbsSkinData::ReadSkinSections(TCustomIniFile& IniFile) {
  for (const VersionKey& key : kVersionKeys) this->*key.Member = IniFile.ReadString(kVersion, key.Name, "");
  for (const PictureKey& key : kPictureKeys) this->*key.FileName = IniFile.ReadString(kPictures, key.Name, "");
  LoadFormInfo(IniFile);
  PopupWindow->LoadFromFile(IniFile);
  LayerFrame->LoadFromFile(IniFile);
  LayerFrame->InitAlphaImages(*this);
  HintWindow->LoadFromFile(IniFile);
  FSkinColors->LoadFromFile(IniFile);
  LoadObjectsFromIni(IniFile);
  LoadCtrlsFromIni(IniFile);
}

// ---- Skin folder -------------------------------------------------------------------------------

void TbsSkinData::LoadFromFile(const String& FileName) {
  TMemIniFile ini(FileName);
  if (!IsSkinIniFile(ini)) return;
  const String path = ExtractFilePath(FileName);
  TbsSkinData staged(nullptr);
  for (const PictureKey& key : kPictureKeys) {
    const String name = ini.ReadString(kPictures, key.Name, "");
    if (!name.empty()) LoadPicture(*(staged.*key.Picture), path, name);
  }
  IniReadStrings(ini, kPictures, "activepictures", *staged.FActivePicturesNames);
  for (int i = 0; i < staged.FActivePicturesNames->Count(); ++i) {
    auto picture = std::make_unique<TBitmap>();
    LoadPicture(*picture, path, staged.FActivePicturesNames->Strings(i));
    staged.FActivePictures.push_back(std::move(picture));
  }
  staged.ReadSkinSections(ini);
  ApplyStaged(staged);
}

void TbsSkinData::SaveToFile(const String& FileName) {
  TMemIniFile ini(FileName);
  SaveSkinToIni(ini);
  ini.UpdateFile();
}

void TbsSkinData::StoreToDisk(const String& AFileName) {
  SaveToFile(AFileName);
  const String path = ExtractFilePath(AFileName);
  for (const PictureKey& key : kPictureKeys) {
    TBitmap& picture = *(this->*key.Picture);
    if (picture.Empty()) continue;
    CheckPictureName(this->*key.FileName);
    picture.SaveToFile(path + this->*key.FileName);
  }
  const int count = std::min(FActivePicturesNames->Count(), static_cast<int>(FActivePictures.size()));
  for (int i = 0; i < count; ++i) {
    CheckPictureName(FActivePicturesNames->Strings(i));
    FActivePictures[static_cast<size_t>(i)]->SaveToFile(path + FActivePicturesNames->Strings(i));
  }
}

// ---- Compressed skins --------------------------------------------------------------------------

bool TbsSkinData::ReadPayload(TStream& Stream) {
  const int32_t version = ReadInt32(Stream);
  if (version >= 4) return false;
  for (const PictureKey& key : kPictureKeys) ReadPictureBlock(Stream, *(this->*key.Picture));
  if (version == 2) {
    TBitmap scratch;
    ReadPictureBlock(Stream, scratch);
    ReadPictureBlock(Stream, scratch);
  }
  const int32_t count = ReadInt32(Stream);
  // Each image is at least a file header and an info header long.
  if (count < 0 || count > (Stream.Size() - Stream.Position()) / kBmpMinSize) throw EReadError("Stream read error");
  for (int32_t i = 0; i < count; ++i) {
    auto picture = std::make_unique<TBitmap>();
    ReadBmp(Stream, *picture);
    FActivePictures.push_back(std::move(picture));
  }
  TStringList lines;
  lines.LoadFromStream(Stream);
  TMemIniFile ini("");
  ini.SetStrings(lines);
  IniReadStrings(ini, kPictures, "activepictures", *FActivePicturesNames);
  // Names and pictures stay in step even when a payload disagrees with itself.
  while (FActivePicturesNames->Count() > count) FActivePicturesNames->Delete(FActivePicturesNames->Count() - 1);
  while (FActivePicturesNames->Count() < count) FActivePicturesNames->Add("");
  ReadSkinSections(ini);
  return true;
}

void TbsSkinData::LoadCompressedStoredSkin(TbsCompressedStoredSkin* AStoredSkin) {
  if (!AStoredSkin || AStoredSkin->Empty()) return;
  TMemoryStream payload;
  AStoredSkin->DeCompressToStream(payload);
  payload.SetPosition(0);
  TbsSkinData staged(nullptr);
  if (!staged.ReadPayload(payload)) return;
  ApplyStaged(staged);
}

void TbsSkinData::LoadFromCompressedFile(const String& FileName) {
  TbsCompressedStoredSkin stored(nullptr);
  stored.LoadFromCompressFile(FileName);
  if (!stored.Empty()) LoadCompressedStoredSkin(&stored);
}

void TbsSkinData::SaveToCompressedFile(const String& FileName) {
  TbsCompressedStoredSkin stored(nullptr);
  stored.LoadFromSkinData(*this);
  stored.SaveToCompressFile(FileName);
}

// ---- Stored skin -------------------------------------------------------------------------------

TbsCompressedStoredSkin::TbsCompressedStoredSkin(TComponent* AOwner)
    : TComponent(AOwner), FCompressedStream(std::make_unique<TMemoryStream>()) {}

TbsCompressedStoredSkin::~TbsCompressedStoredSkin() = default;

void TbsCompressedStoredSkin::SetFileName(const String& Value) {
  if ((ComponentState() & csDesigning) && !(ComponentState() & csLoading)) {
    LoadFromIniFile(Value);
    FFileName = ExtractFileName(Value);
  } else {
    FFileName = Value;
  }
}

void TbsCompressedStoredSkin::SetCompressedFileName(const String& Value) {
  if ((ComponentState() & csDesigning) && !(ComponentState() & csLoading)) {
    LoadFromCompressFile(Value);
    FCompressedFileName = ExtractFileName(Value);
  } else {
    FCompressedFileName = Value;
  }
}

void TbsCompressedStoredSkin::LoadFromIniFile(const String& AFileName) {
  TStringList text;
  text.LoadFromFile(AFileName);
  TMemIniFile ini(AFileName);
  if (!IsSkinIniFile(ini)) return;
  const String path = ExtractFilePath(AFileName);
  TMemoryStream payload;
  WriteInt32(payload, kPayloadVersion);
  TBitmap scratch;
  for (const PictureKey& key : kPictureKeys) {
    const String name = ini.ReadString(kPictures, key.Name, "");
    if (name.empty())
      scratch.Assign(nullptr);
    else
      LoadPicture(scratch, path, name);
    WritePictureBlock(payload, scratch);
  }
  TStringList names;
  IniReadStrings(ini, kPictures, "activepictures", names);
  WriteInt32(payload, names.Count());
  for (int i = 0; i < names.Count(); ++i) {
    LoadPicture(scratch, path, names.Strings(i));
    scratch.SaveToStream(payload);
  }
  text.SaveToStream(payload);
  auto compressed = std::make_unique<TMemoryStream>();
  CompressStream(payload, *compressed);
  FCompressedStream = std::move(compressed);
}

void TbsCompressedStoredSkin::LoadFromSkinData(TbsSkinData& ASkinData) {
  TMemoryStream payload;
  WriteInt32(payload, kPayloadVersion);
  for (const PictureKey& key : kPictureKeys) WritePictureBlock(payload, *(ASkinData.*key.Picture));
  WriteInt32(payload, static_cast<int32_t>(ASkinData.FActivePictures.size()));
  for (auto& picture : ASkinData.FActivePictures) picture->SaveToStream(payload);
  TMemIniFile ini("");
  ASkinData.SaveSkinToIni(ini);
  TStringList lines;
  ini.GetStrings(lines);
  lines.SaveToStream(payload);
  auto compressed = std::make_unique<TMemoryStream>();
  CompressStream(payload, *compressed);
  FCompressedStream = std::move(compressed);
}

void TbsCompressedStoredSkin::LoadFromCompressFile(const String& AFileName) {
  TFileStream file(AFileName, fmOpenRead | fmShareDenyWrite);
  LoadFromCompressStream(file);
}

void TbsCompressedStoredSkin::SaveToCompressFile(const String& AFileName) {
  if (Empty()) return;
  TFileStream file(AFileName, fmCreate);
  SaveToCompressStream(file);
}

void TbsCompressedStoredSkin::LoadFromCompressStream(TStream& Stream) {
  Stream.SetPosition(0);
  const int32_t version = ReadInt32(Stream);
  if (version > kContainerVersion) {
    FCompressedStream->Clear();
    return;
  }
  const int32_t length = ReadInt32(Stream);
  if (length < 0 || length > Stream.Size() - Stream.Position()) throw EReadError("Stream read error");
  auto bytes = std::make_unique<TMemoryStream>();
  if (length > 0) bytes->CopyFrom(Stream, length);
  bytes->SetPosition(0);
  FCompressedStream = std::move(bytes);
}

void TbsCompressedStoredSkin::SaveToCompressStream(TStream& Stream) {
  WriteInt32(Stream, kContainerVersion);
  WriteInt32(Stream, static_cast<int32_t>(FCompressedStream->Size()));
  FCompressedStream->SaveToStream(Stream);
}

void TbsCompressedStoredSkin::DeCompressToStream(TMemoryStream& S) { DecompressStream(S, *FCompressedStream); }

void TbsCompressedStoredSkin::ReadCompressedData(TStream& Stream) {
  auto bytes = std::make_unique<TMemoryStream>();
  bytes->LoadFromStream(Stream);
  FCompressedStream = std::move(bytes);
}

void TbsCompressedStoredSkin::WriteCompressedData(TStream& Stream) { FCompressedStream->SaveToStream(Stream); }

// ---- Skin list ---------------------------------------------------------------------------------

TbsSkinListItem::TbsSkinListItem(TCollection* Collection)
    : TCollectionItem(Collection), FSkin(std::make_unique<TbsCompressedStoredSkin>(nullptr)) {
  FName = "bsSkin" + IntToStr(Index());
}

TbsSkinListItem::~TbsSkinListItem() = default;

void TbsSkinListItem::Assign(TPersistent* Source) {
  auto* item = dynamic_cast<TbsSkinListItem*>(Source);
  if (!item) {
    TCollectionItem::Assign(Source);
    return;
  }
  FName = item->FName;
  FDescription = item->FDescription;
  FFileName = item->FFileName;
  FCompressedFileName = item->FCompressedFileName;
  TMemoryStream container;
  item->WriteSkin(container);
  ReadSkin(container);
}

namespace {
TbsCompressedSkinList* OwnerList(TCollection* Collection) {
  auto* items = dynamic_cast<TbsSkinListItems*>(Collection);
  return items ? items->FSkinList : nullptr;
}
bool ImportsFiles(TCollection* Collection) {
  TbsCompressedSkinList* list = OwnerList(Collection);
  return list && (list->ComponentState() & csDesigning) && !(list->ComponentState() & csLoading);
}
}  // namespace

void TbsSkinListItem::SetFileName(const String& Value) {
  if (ImportsFiles(Collection())) {
    FSkin->LoadFromIniFile(Value);
    FFileName = ExtractFileName(Value);
  } else {
    FFileName = Value;
  }
}

void TbsSkinListItem::SetCompressedFileName(const String& Value) {
  if (ImportsFiles(Collection())) {
    FSkin->LoadFromCompressFile(Value);
    FCompressedFileName = ExtractFileName(Value);
  } else {
    FCompressedFileName = Value;
  }
}

TbsSkinListItems::TbsSkinListItems(TbsCompressedSkinList* ASkinList)
    : TCollection(TCollection::ItemClass<TbsSkinListItem>(), ASkinList), FSkinList(ASkinList) {}

TbsCompressedSkinList::TbsCompressedSkinList(TComponent* AOwner)
    : TComponent(AOwner), FSkins(std::make_unique<TbsSkinListItems>(this)) {}

TbsCompressedSkinList::~TbsCompressedSkinList() = default;

void TbsCompressedSkinList::SetSkins(TbsSkinListItems* Value) {
  if (Value == FSkins.get()) return;
  FSkins->BeginUpdate();
  FSkins->Clear();
  for (int i = 0; Value && i < Value->Count(); ++i) FSkins->Add()->Assign(Value->Items(i));
  FSkins->EndUpdate();
}

}  // namespace skin
