#include "skin/core/bsSkinObjects.h"

#include "skin/core/bsSkinData.h"
#include "skin/core/impl/bsKeywordCodec.h"
#include "skin/core/impl/bsSkinKeys.h"

using namespace pl;

namespace skin {

namespace {

constexpr impl::KeywordSet<TbsStdCommand, 7> kCommands{
    {"cmclose", "cmmaximize", "cmminimize", "cmsysmenu", "cmdefault", "cmrollup", "cmminimizetotray"},
    cmDefault,
    cmMinimizeToTray};

using Object = TbsDataSkinObject;
const impl::SkinKey<Object> kObjectKeys[] = {
    {"hint", &Object::Hint},
    {"activepictureindex", &Object::ActivePictureIndex},
    {"activemaskpictureindex", &Object::ActiveMaskPictureIndex},
    {"skinrectinapicture", &Object::SkinRectInAPicture},
    {"skinrect", &Object::SkinRect},
    {"activeskinrect", &Object::ActiveSkinRect},
    {"inactiveskinrect", &Object::InActiveSkinRect},
    {"morphing", &Object::Morphing},
    {"morphkind", &Object::MorphKind},
    {"glowlayerpictureindex", &Object::GlowLayerPictureIndex},
    {"glowlayermaskpictureindex", &Object::GlowLayerMaskPictureIndex},
    {"glowlayeroffsetx", &Object::GlowLayerOffsetX},
    {"glowlayeroffsety", &Object::GlowLayerOffsetY},
    {"glowlayeralphablendvalue", &Object::GlowLayerAlphaBlendValue},
};

const impl::SkinKey<Object> kUserObjectKeys[] = {
    {"skinrect", &Object::SkinRect},
};

using Button = TbsDataSkinButton;
const impl::SkinKey<Button> kButtonKeys[] = {
    {"downrect", &Button::DownRect},
    {"disableskinrsect", &Button::DisableSkinRect},
    {"alphamaskpictureindex", &Button::AlphaMaskPictureIndex},
    {"alphamaskactivepictureindex", &Button::AlphaMaskActivePictureIndex},
    {"alphamaskinactivepictureindex", &Button::AlphaMaskInActivePictureIndex},
};

using StdButton = TbsDataSkinStdButton;
const impl::SkinKey<StdButton> kStdButtonKeys[] = {
    {"restorerect", &StdButton::RestoreRect},
    {"restoreactiverect", &StdButton::RestoreActiveRect},
    {"restoredownrect", &StdButton::RestoreDownRect},
    {"restoreinactiverect", &StdButton::RestoreInActiveRect},
    {"restorehint", &StdButton::RestoreHint},
};

using Animate = TbsDataSkinAnimate;
const impl::SkinKey<Animate> kAnimateKeys[] = {
    {"countframes", &Animate::CountFrames},
    {"cycle", &Animate::Cycle},
    {"buttonstyle", &Animate::ButtonStyle},
    {"timerinterval", &Animate::TimerInterval},
};
// After "command".
const impl::SkinKey<Animate> kAnimateRestoreKeys[] = {
    {"downskinrect", &Animate::DownSkinRect},
    {"restorerect", &Animate::RestoreRect},
    {"restoreactiverect", &Animate::RestoreActiveRect},
    {"restoredownrect", &Animate::RestoreDownRect},
    {"restoreinactiverect", &Animate::RestoreInActiveRect},
    {"restorehint", &Animate::RestoreHint},
};

using MenuItem = TbsDataSkinMenuItem;
const impl::SkinKey<MenuItem> kMenuItemKeys[] = {
    {"itemleftoffset", &MenuItem::ItemLO},
    {"itemrightoffset", &MenuItem::ItemRO},
    {"dividerrect", &MenuItem::DividerRect},
    {"dividerleftoffset", &MenuItem::DividerLO},
    {"dividerrightoffset", &MenuItem::DividerRO},
    {"textrect", &MenuItem::TextRct},
    {"imagerect", &MenuItem::ImageRct},
    {"fontname", &MenuItem::FontName},
    {"fontheight", &MenuItem::FontHeight},
    {"fontstyle", &MenuItem::FontStyle},
    {"fontcolor", &MenuItem::FontColor},
    {"activefontcolor", &MenuItem::ActiveFontColor},
    {"unenabledfontcolor", &MenuItem::UnEnabledFontColor},
    {"stretcheffect", &MenuItem::StretchEffect},
    {"inactivestretcheffect", &MenuItem::InActiveStretchEffect},
    {"dividerstretcheffect", &MenuItem::DividerStretchEffect},
    {"animateskinrect", &MenuItem::AnimateSkinRect},
    {"framecount", &MenuItem::FrameCount},
    {"animateinterval", &MenuItem::AnimateInterval},
    {"inactiveanimation", &MenuItem::InActiveAnimation},
    {"useimagecolor", &MenuItem::UseImageColor},
    {"imagecolor", &MenuItem::ImageColor},
    {"activeimagecolor", &MenuItem::ActiveImageColor},
    {"inactivetransparent", &MenuItem::InActiveTransparent},
    {"checkimagerect", &MenuItem::CheckImageRect},
    {"activecheckimagerect", &MenuItem::ActiveCheckImageRect},
    {"radioimagerect", &MenuItem::RadioImageRect},
    {"activeradioimagerect", &MenuItem::ActiveRadioImageRect},
    {"arrowimagerect", &MenuItem::ArrowImageRect},
    {"activearrowimagerect", &MenuItem::ActiveArrowImageRect},
};

using MainMenuItem = TbsDataSkinMainMenuItem;
const impl::SkinKey<MainMenuItem> kMainMenuItemKeys[] = {
    {"itemleftoffset", &MainMenuItem::ItemLO},
    {"itemrightoffset", &MainMenuItem::ItemRO},
    {"downrect", &MainMenuItem::DownRect},
    {"textrect", &MainMenuItem::TextRct},
    {"fontname", &MainMenuItem::FontName},
    {"fontheight", &MainMenuItem::FontHeight},
    {"fontstyle", &MainMenuItem::FontStyle},
    {"fontcolor", &MainMenuItem::FontColor},
    {"activefontcolor", &MainMenuItem::ActiveFontColor},
    {"downfontcolor", &MainMenuItem::DownFontColor},
    {"unenabledfontColor", &MainMenuItem::UnEnabledFontColor},
    {"stretcheffect", &MainMenuItem::StretchEffect},
    {"animateskinrect", &MainMenuItem::AnimateSkinRect},
    {"framecount", &MainMenuItem::FrameCount},
    {"animateinterval", &MainMenuItem::AnimateInterval},
    {"inactiveanimation", &MainMenuItem::InActiveAnimation},
};

using Caption = TbsDataSkinCaption;
const impl::SkinKey<Caption> kCaptionKeys[] = {
    {"textrect", &Caption::TextRct},
    {"fontname", &Caption::FontName},
    {"fontheight", &Caption::FontHeight},
    {"fontstyle", &Caption::FontStyle},
    {"fontcolor", &Caption::FontColor},
    {"activefontcolor", &Caption::ActiveFontColor},
    {"alignment", &Caption::Alignment},
    {"light", &Caption::Light},
    {"lightcolor", &Caption::LightColor},
    {"activelightcolor", &Caption::ActiveLightColor},
    {"shadow", &Caption::Shadow},
    {"shadowcolor", &Caption::ShadowColor},
    {"activeshadowcolor", &Caption::ActiveShadowColor},
    {"framerect", &Caption::FrameRect},
    {"activeframerect", &Caption::ActiveFrameRect},
    {"frametextrect", &Caption::FrameTextRect},
    {"frameleftoffset", &Caption::FrameLeftOffset},
    {"framerightoffset", &Caption::FrameRightOffset},
    {"stretcheffect", &Caption::StretchEffect},
    {"animateskinrect", &Caption::AnimateSkinRect},
    {"framecount", &Caption::FrameCount},
    {"animateinterval", &Caption::AnimateInterval},
    {"inactiveanimation", &Caption::InActiveAnimation},
    {"fullframe", &Caption::FullFrame},
    {"vistagloweffect", &Caption::VistaGlowEffect},
    {"vistaglowinactiveeffect", &Caption::VistaGlowInActiveEffect},
    {"gloweffect", &Caption::GlowEffect},
    {"glowinactiveeffect", &Caption::GlowInActiveEffect},
    {"glowsize", &Caption::GlowSize},
    {"glowcolor", &Caption::GlowColor},
    {"glowactivecolor", &Caption::GlowActiveColor},
    {"glowoffset", &Caption::GlowOffset},
    {"reflectioneffect", &Caption::ReflectionEffect},
    {"reflactioncolor", &Caption::ReflectionColor},
    {"reflactionactivecolor", &Caption::ReflectionActiveColor},
    {"reflectionoffset", &Caption::ReflectionOffset},
    {"dividerrect", &Caption::DividerRect},
    {"inactivedividerrect", &Caption::InActiveDividerRect},
    {"dividertransparent", &Caption::DividerTransparent},
    {"dividertransparentcolor", &Caption::DividerTransparentColor},
    {"quickbuttonalphamaskpictureindex", &Caption::QuickButtonAlphaMaskPictureIndex},
};

// The restore hint a second face gets when the section gives none.
String DefaultRestoreHint(const String& Hint, TbsStdCommand Command) {
  if ((Hint == "Maximize" && Command == cmMaximize) || (Hint == "Minimize" && Command == cmMinimize) ||
      ((Hint == "RollUp" || Hint == "Roll Up") && Command == cmRollUp))
    return "Restore";
  return "";
}

bool FullLayeredFrame(const TbsSkinData& ASkinData) {
  return ASkinData.LayerFrame->PictureIndex != -1 && ASkinData.LayerFrame->FullBorder;
}

struct ObjectKind {
  const char* Kind;
  const char* ClassName;
  std::unique_ptr<TbsDataSkinObject> (*Create)(const String& IDName);
};

template <class T>
std::unique_ptr<TbsDataSkinObject> Make(const String& IDName) {
  return std::make_unique<T>(IDName);
}

template <class T>
constexpr ObjectKind Kind(const char* Keyword) {
  return {Keyword, T::StaticClassName(), &Make<T>};
}

// In the writer's order of class tests (derived classes first).
constexpr ObjectKind kKinds[] = {
    Kind<TbsDataSkinMenuItem>("menuitem"),
    Kind<TbsDataSkinMainMenuBarItem>("mainmenubaritem"),
    Kind<TbsDataSkinMainMenuBarButton>("mainmenubarbutton"),
    Kind<TbsDataSkinStdButton>("stdbutton"),
    Kind<TbsDataSkinButton>("button"),
    Kind<TbsDataSkinCaption>("caption"),
    Kind<TbsDataUserObject>("userobject"),
    Kind<TbsDataSkinAnimate>("animate"),
};

}  // namespace

TbsStdCommand IniReadStdCommand(TCustomIniFile& IniFile, const String& Section, const String& Ident) {
  return impl::ReadKeyword(IniFile, Section, Ident, kCommands);
}

void IniWriteStdCommand(TCustomIniFile& IniFile, const String& Section, const String& Ident, TbsStdCommand Value) {
  impl::WriteKeyword(IniFile, Section, Ident, Value, kCommands);
}

void TbsDataSkinObject::LoadFromFile(TCustomIniFile& IniFile) { impl::ReadKeys(*this, IniFile, kObjectKeys); }

void TbsDataSkinObject::SaveToFile(TCustomIniFile& IniFile) {
  IniFile.EraseSection(IDName);
  impl::WriteKeys(*this, IniFile, kObjectKeys);
}

void TbsDataSkinObject::InitAlphaImages(TbsSkinData&) {}

void TbsDataUserObject::LoadFromFile(TCustomIniFile& IniFile) {
  impl::ReadKeys<Object>(*this, IniFile, kUserObjectKeys);
}

void TbsDataUserObject::SaveToFile(TCustomIniFile& IniFile) {
  IniFile.EraseSection(IDName);
  impl::WriteKeys<Object>(*this, IniFile, kUserObjectKeys);
}

SKIN_ELEMENT_KEYS(TbsDataSkinButton, TbsDataSkinObject, kButtonKeys)

void TbsDataSkinButton::InitAlphaImages(TbsSkinData& ASkinData) {
  if (!FullLayeredFrame(ASkinData)) {
    FAlphaNormalImage.reset();
    FAlphaActiveImage.reset();
    FAlphaDownImage.reset();
    FAlphaInActiveImage.reset();
    return;
  }
  InitAlphaImage(ASkinData, FAlphaNormalImage, AlphaMaskPictureIndex, SkinRect);
  InitAlphaImage(ASkinData, FAlphaActiveImage, AlphaMaskActivePictureIndex, ActiveSkinRect);
  InitAlphaImage(ASkinData, FAlphaDownImage, AlphaMaskActivePictureIndex, DownRect);
  InitAlphaImage(ASkinData, FAlphaInActiveImage, AlphaMaskInActivePictureIndex, InActiveSkinRect);
}

void TbsDataSkinButton::InitAlphaImage(TbsSkinData& ASkinData, std::unique_ptr<TbsBitmap>& AImage,
                                       int AMaskPictureIndex, const TRect& ARect) {
  AImage.reset();
  TBitmap* picture = ASkinData.ActivePicture(ActivePictureIndex);
  if (IsNullRect(ARect) || !picture) return;
  TbsBitmap source;
  source.Assign(picture);
  auto image = std::make_unique<TbsBitmap>();
  image->SetSize(GetRectWidth(ARect), GetRectHeight(ARect));
  source.Draw(image.get(), 0, 0, ARect);
  if (TBitmap* maskPicture = ASkinData.ActivePicture(AMaskPictureIndex)) {
    // The mask's top-left part; whatever it does not cover stays opaque.
    TbsBitmap mask;
    mask.Assign(maskPicture);
    mask.SetAlphaBlend(false);
    mask.SetTransparent(false);
    TbsBitmap scratch;
    scratch.SetSize(image->Width(), image->Height());
    scratch.Clear(0xFFFFFFFF);
    mask.Draw(&scratch, 0, 0);
    SetAlphaFromMaskChecked(*image, scratch);
  } else {
    image->SetAlphaBlend(true);
    image->SetAlpha(255);
  }
  AImage = std::move(image);
}

void TbsDataSkinStdButton::LoadFromFile(TCustomIniFile& IniFile) {
  TbsDataSkinButton::LoadFromFile(IniFile);
  Command = IniReadStdCommand(IniFile, IDName, "command");
  impl::ReadKeys(*this, IniFile, kStdButtonKeys);
  if (RestoreHint.empty()) RestoreHint = DefaultRestoreHint(Hint, Command);
}

void TbsDataSkinStdButton::SaveToFile(TCustomIniFile& IniFile) {
  TbsDataSkinButton::SaveToFile(IniFile);
  IniWriteStdCommand(IniFile, IDName, "command", Command);
  impl::WriteKeys(*this, IniFile, kStdButtonKeys);
}

void TbsDataSkinStdButton::InitAlphaImages(TbsSkinData& ASkinData) {
  TbsDataSkinButton::InitAlphaImages(ASkinData);
  if (!FullLayeredFrame(ASkinData)) {
    FAlphaRestoreNormalImage.reset();
    FAlphaRestoreActiveImage.reset();
    FAlphaRestoreDownImage.reset();
    FAlphaInActiveRestoreImage.reset();
    return;
  }
  InitAlphaImage(ASkinData, FAlphaRestoreNormalImage, AlphaMaskPictureIndex, RestoreRect);
  InitAlphaImage(ASkinData, FAlphaRestoreActiveImage, AlphaMaskActivePictureIndex, RestoreActiveRect);
  InitAlphaImage(ASkinData, FAlphaRestoreDownImage, AlphaMaskActivePictureIndex, RestoreDownRect);
  InitAlphaImage(ASkinData, FAlphaInActiveRestoreImage, AlphaMaskInActivePictureIndex, RestoreInActiveRect);
}

void TbsDataSkinAnimate::LoadFromFile(TCustomIniFile& IniFile) {
  TbsDataSkinObject::LoadFromFile(IniFile);
  Morphing = false;
  impl::ReadKeys(*this, IniFile, kAnimateKeys);
  Command = IniReadStdCommand(IniFile, IDName, "command");
  impl::ReadKeys(*this, IniFile, kAnimateRestoreKeys);
  if (RestoreHint.empty()) RestoreHint = DefaultRestoreHint(Hint, Command);
}

void TbsDataSkinAnimate::SaveToFile(TCustomIniFile& IniFile) {
  TbsDataSkinObject::SaveToFile(IniFile);
  impl::WriteKeys(*this, IniFile, kAnimateKeys);
  IniWriteStdCommand(IniFile, IDName, "command", Command);
  impl::WriteKeys(*this, IniFile, kAnimateRestoreKeys);
}

void TbsDataSkinMenuItem::LoadFromFile(TCustomIniFile& IniFile) {
  TbsDataSkinObject::LoadFromFile(IniFile);
  impl::ReadKeys(*this, IniFile, kMenuItemKeys);
  if (IsNullRect(ActiveCheckImageRect)) ActiveCheckImageRect = CheckImageRect;
  if (IsNullRect(ActiveRadioImageRect)) ActiveRadioImageRect = RadioImageRect;
  if (IsNullRect(ActiveArrowImageRect)) ActiveArrowImageRect = ArrowImageRect;
}

void TbsDataSkinMenuItem::SaveToFile(TCustomIniFile& IniFile) {
  TbsDataSkinObject::SaveToFile(IniFile);
  impl::WriteKeys(*this, IniFile, kMenuItemKeys);
}

SKIN_ELEMENT_KEYS(TbsDataSkinMainMenuItem, TbsDataSkinObject, kMainMenuItemKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinCaption, TbsDataSkinObject, kCaptionKeys)

std::unique_ptr<TbsDataSkinObject> CreateSkinObject(const String& Kind, const String& IDName) {
  for (const ObjectKind& kind : kKinds)
    if (Kind == kind.Kind) return kind.Create(IDName);
  return nullptr;
}

String GetSkinObjectKind(const TbsDataSkinObject& Object) {
  for (const ObjectKind& kind : kKinds)
    if (Object.InheritsFrom(kind.ClassName)) return kind.Kind;
  return "";
}

}  // namespace skin
