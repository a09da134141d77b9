// Skin objects, form-wide sections and interface texts: keyword and default rules, key order and
// spellings, alpha images of full layered frames.
#include "skin/core/bsSkinObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Lists.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsSkinStrings.h"

using namespace pl;
using namespace skin;

namespace {

std::vector<std::string> SectionKeys(TCustomIniFile& ini, const std::string& section) {
  TStringList list;
  ini.ReadSection(section, list);
  std::vector<std::string> keys;
  for (int i = 0; i < list.Count(); ++i) keys.push_back(list.Strings(i));
  return keys;
}

TEST(SkinObjects, CommandKeywordsAndRestoreHints) {
  struct Case {
    const char* Hint;
    const char* Command;  // null: key missing
    TbsStdCommand Expected;
    const char* RestoreHint;
  };
  const Case cases[] = {
      {"", nullptr, cmDefault, ""},
      {"", "cmclose", cmClose, ""},
      {"", "cmminimizetotray", cmMinimizeToTray, ""},
      {"", "CMCLOSE", cmMinimizeToTray, ""},
      {"Maximize", "cmmaximize", cmMaximize, "Restore"},
      {"maximize", "cmmaximize", cmMaximize, ""},
      {"Minimize", "cmminimize", cmMinimize, "Restore"},
      {"Roll Up", "cmrollup", cmRollUp, "Restore"},
      {"RollUp", "cmrollup", cmRollUp, "Restore"},
      {"Maximize", "cmminimize", cmMinimize, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Hint) + "/" + (c.Command ? c.Command : "(missing)"));
    TMemIniFile ini("");
    ini.WriteString("closebutton", "hint", c.Hint);
    if (c.Command) ini.WriteString("closebutton", "command", c.Command);
    TbsDataSkinStdButton button("closebutton");
    button.LoadFromFile(ini);
    EXPECT_EQ(button.Command, c.Expected);
    EXPECT_EQ(button.RestoreHint, c.RestoreHint);
    TbsDataSkinAnimate animate("closebutton");
    animate.LoadFromFile(ini);
    EXPECT_EQ(animate.RestoreHint, c.RestoreHint);
  }
  // A restore hint given in the section stays.
  TMemIniFile ini("");
  ini.WriteString("b", "hint", "Maximize");
  ini.WriteString("b", "command", "cmmaximize");
  ini.WriteString("b", "restorehint", "Back");
  TbsDataSkinStdButton button("b");
  button.LoadFromFile(ini);
  EXPECT_EQ(button.RestoreHint, "Back");
}

TEST(SkinObjects, SpecialReadingRules) {
  TMemIniFile ini("");
  ini.WriteString("item", "checkimagerect", "1,2,15,16");
  ini.WriteString("item", "radioimagerect", "3,4,5,6");
  ini.WriteString("item", "activeradioimagerect", "7,8,9,10");
  TbsDataSkinMenuItem item("item");
  item.LoadFromFile(ini);
  EXPECT_EQ(item.ActiveCheckImageRect, (TRect{1, 2, 15, 16}));
  EXPECT_EQ(item.ActiveRadioImageRect, (TRect{7, 8, 9, 10}));
  EXPECT_TRUE(IsNullRect(item.ActiveArrowImageRect));
  TMemIniFile saved("");
  item.SaveToFile(saved);
  EXPECT_EQ(saved.ReadString("item", "activecheckimagerect", ""), "1,2,15,16");

  ini.WriteString("anim", "morphing", "1");
  ini.WriteString("anim", "morphkind", "mkpush");
  TbsDataSkinAnimate animate("anim");
  animate.LoadFromFile(ini);
  EXPECT_FALSE(animate.Morphing);
  EXPECT_EQ(animate.MorphKind, mkPush);
  EXPECT_EQ(animate.CountFrames, 1);
  EXPECT_EQ(animate.TimerInterval, 50);

  ini.WriteString("user", "hint", "text");
  ini.WriteString("user", "skinrect", "1,1,5,5");
  ini.WriteString("user", "activepictureindex", "3");
  TbsDataUserObject user("user");
  user.LoadFromFile(ini);
  EXPECT_EQ(user.SkinRect, (TRect{1, 1, 5, 5}));
  EXPECT_EQ(user.Hint, "");
  EXPECT_EQ(user.ActivePictureIndex, -1);
  TMemIniFile userSaved("");
  userSaved.WriteString("user", "stale", "1");
  user.SaveToFile(userSaved);
  EXPECT_EQ(SectionKeys(userSaved, "user"), (std::vector<std::string>{"skinrect"}));

  // A bad rectangle ends the read with the conversion error.
  ini.WriteString("bad", "skinrect", "1,,3,4");
  TbsDataSkinCaption caption("bad");
  EXPECT_THROW(caption.LoadFromFile(ini), EConvertError);
}

TEST(SkinObjects, KeyOrderAndSpellingsOfWrittenSections) {
  TMemIniFile ini("");
  TbsDataSkinCaption caption("caption");
  caption.SaveToFile(ini);
  const std::vector<std::string> keys = SectionKeys(ini, "caption");
  ASSERT_EQ(keys.size(), 14u + 41u);
  EXPECT_EQ(keys.front(), "hint");
  EXPECT_EQ(keys[14], "textrect");
  EXPECT_EQ(keys[14 + 33], "reflactioncolor");
  EXPECT_EQ(keys[14 + 34], "reflactionactivecolor");
  EXPECT_EQ(keys.back(), "quickbuttonalphamaskpictureindex");
  EXPECT_EQ(ini.ReadString("caption", "alignment", ""), "tacenter");
  EXPECT_EQ(ini.ReadInteger("caption", "glowsize", 0), 3);

  TbsDataSkinMainMenuBarItem barItem("bar");
  barItem.UnEnabledFontColor = 255;
  barItem.SaveToFile(ini);
  TStringList lines;
  ini.GetStrings(lines);
  EXPECT_GE(lines.IndexOf("unenabledfontColor=255"), 0);

  TbsDataSkinStdButton button("close");
  button.Command = cmClose;
  button.SaveToFile(ini);
  const std::vector<std::string> buttonKeys = SectionKeys(ini, "close");
  ASSERT_EQ(buttonKeys.size(), 14u + 5u + 6u);
  EXPECT_EQ(buttonKeys[15], "disableskinrsect");
  EXPECT_EQ(buttonKeys[19], "command");
  EXPECT_EQ(ini.ReadString("close", "command", ""), "cmclose");

  // Every object class reads back what it wrote, and its kind round-trips through the factory.
  for (const char* kind : {"menuitem", "mainmenubaritem", "stdbutton", "mainmenubarbutton", "button", "caption",
                           "animate", "userobject"}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<TbsDataSkinObject> object = CreateSkinObject(kind, "x");
    ASSERT_TRUE(object);
    EXPECT_EQ(GetSkinObjectKind(*object), kind);
    object->SkinRect = {1, 2, 3, 4};
    TMemIniFile out("");
    object->SaveToFile(out);
    std::unique_ptr<TbsDataSkinObject> back = CreateSkinObject(kind, "x");
    back->LoadFromFile(out);
    EXPECT_EQ(back->SkinRect, (TRect{1, 2, 3, 4}));
  }
  EXPECT_FALSE(CreateSkinObject("Caption", "x"));
  EXPECT_EQ(GetSkinObjectKind(TbsDataSkinMainMenuItem("x")), "");
}

// A skin data with 24-bit red pictures of the given sizes as its active pictures.
void AddPictures(TbsSkinData& data, std::initializer_list<TSize> sizes, TColor color = clRed) {
  for (const TSize& size : sizes) {
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf24bit);
    picture->SetSize(size.cx, size.cy);
    picture->Canvas()->Brush()->SetColor(color);
    picture->Canvas()->FillRect({0, 0, size.cx, size.cy});
    data.FActivePictures.push_back(std::move(picture));
    data.FActivePicturesNames->Add("p.bmp");
  }
}

TEST(SkinObjects, AlphaImagesOnlyWithAFullLayeredFrame) {
  TbsSkinData data(nullptr);
  AddPictures(data, {{40, 20}, {10, 10}});
  // Picture 1 becomes a half-grey mask.
  data.FActivePictures[1]->Canvas()->Brush()->SetColor(0x808080);
  data.FActivePictures[1]->Canvas()->FillRect({0, 0, 10, 10});
  TMemIniFile ini("");
  ini.WriteString("b", "activepictureindex", "0");
  ini.WriteString("b", "skinrect", "0,0,20,20");
  ini.WriteString("b", "activeskinrect", "20,0,40,20");
  ini.WriteString("b", "alphamaskactivepictureindex", "1");
  TbsDataSkinStdButton button("b");
  button.LoadFromFile(ini);

  data.LayerFrame->PictureIndex = 0;
  data.LayerFrame->FullBorder = true;
  button.InitAlphaImages(data);
  ASSERT_TRUE(button.FAlphaNormalImage);
  EXPECT_EQ(button.FAlphaNormalImage->Width(), 20);
  EXPECT_EQ(button.FAlphaNormalImage->GetPixel(5, 5) >> 24, 255u);  // no mask: opaque
  ASSERT_TRUE(button.FAlphaActiveImage);
  // The mask covers the top-left 10x10; the rest of the image stays opaque.
  EXPECT_EQ(button.FAlphaActiveImage->GetPixel(2, 2) >> 24, 0x80u);
  EXPECT_EQ(button.FAlphaActiveImage->GetPixel(15, 15) >> 24, 255u);
  EXPECT_FALSE(button.FAlphaDownImage);  // empty rectangle
  EXPECT_FALSE(button.FAlphaRestoreNormalImage);

  data.LayerFrame->FullBorder = false;
  button.InitAlphaImages(data);
  EXPECT_FALSE(button.FAlphaNormalImage);
  EXPECT_FALSE(button.FAlphaActiveImage);

  data.LayerFrame->FullBorder = true;
  button.ActivePictureIndex = -1;
  button.InitAlphaImages(data);
  EXPECT_FALSE(button.FAlphaNormalImage);
  button.ActivePictureIndex = 7;  // past the list
  button.InitAlphaImages(data);
  EXPECT_FALSE(button.FAlphaNormalImage);
}

TEST(SkinSections, LayerFrameSourceImages) {
  TbsSkinData data(nullptr);
  AddPictures(data, {{30, 20}, {30, 20}, {10, 10}});
  data.FActivePictures[1]->Canvas()->Brush()->SetColor(0x404040);
  data.FActivePictures[1]->Canvas()->FillRect({0, 0, 30, 20});
  TbsDataSkinLayerFrame& frame = *data.LayerFrame;
  frame.PictureIndex = 0;
  frame.MaskPictureIndex = 1;
  frame.InitAlphaImages(data);
  ASSERT_TRUE(frame.FSourceBitmap);
  EXPECT_EQ(frame.FSourceBitmap->Width(), 30);
  EXPECT_EQ(frame.FSourceBitmap->Height(), 20);
  EXPECT_TRUE(frame.FSourceBitmap->AlphaBlend());
  EXPECT_FALSE(frame.FSourceInActiveBitMap);

  frame.MaskPictureIndex = 30;
  frame.InitAlphaImages(data);
  EXPECT_FALSE(frame.FSourceBitmap);

  // A mask smaller than its picture: the uncovered part is opaque.
  frame.MaskPictureIndex = 2;
  frame.InitAlphaImages(data);
  ASSERT_TRUE(frame.FSourceBitmap);
  EXPECT_EQ(frame.FSourceBitmap->GetPixel(25, 15) >> 24, 255u);
}

TEST(SkinSections, DefaultsAndWriters) {
  TbsSkinColors colors;
  EXPECT_EQ(colors.cWindow(), 0);
  EXPECT_EQ(colors.cBtnShadow(), 0);
  TMemIniFile ini("");
  ini.WriteString("SKINCOLORS", "cwindow", "16777215");
  colors.LoadFromFile(ini);
  EXPECT_EQ(colors.FcWindow, 0xFFFFFF);
  EXPECT_EQ(colors.FcBtnFace, -16777201);
  EXPECT_EQ(colors.FcBtnShadow, -16777200);
  EXPECT_EQ(colors.FcHighLightText, -16777202);

  TbsDataSkinHintWindow hint;
  hint.LoadFromFile(ini);
  EXPECT_EQ(hint.FontName, "Tahoma");
  EXPECT_EQ(hint.FontHeight, 13);
  EXPECT_EQ(hint.WindowPictureIndex, -1);
  EXPECT_EQ(hint.StretchType, bsstFull);

  TMemIniFile out("");
  out.WriteString("POPUPWINDOW", "extra", "1");
  out.WriteString("SKINCOLORS", "extra", "1");
  TbsDataSkinPopupWindow().SaveToFile(out);
  colors.SaveToFile(out);
  EXPECT_FALSE(out.ValueExists("POPUPWINDOW", "extra"));
  EXPECT_EQ(SectionKeys(out, "POPUPWINDOW").size(), 15u);
  EXPECT_TRUE(out.ValueExists("SKINCOLORS", "extra"));
  EXPECT_EQ(out.ReadInteger("SKINCOLORS", "cbtnface", 0), -16777201);

  TbsDataSkinLayerFrame frame;
  EXPECT_EQ(frame.AlphaBlendValue, 255);
  frame.SaveToFile(out);
  EXPECT_EQ(SectionKeys(out, "LAYERFRAME").size(), 33u);
}

TEST(InterfaceTexts, DefaultsAndLookUp) {
  TbsResourceStrData texts(nullptr);
  TStrings& lines = *texts.ResStrings();
  ASSERT_EQ(lines.Count(), 131);
  EXPECT_EQ(lines.Strings(0), "MI_MINCAPTION=Mi&nimize");
  EXPECT_EQ(lines.Strings(130), "DBNAV_REFRESH=REFRESH");
  EXPECT_EQ(texts.CharSet, 1);
  // Every name once.
  TStringList names;
  names.SetSorted(true);
  names.SetDuplicates(dupError);
  for (int i = 0; i < lines.Count(); ++i) EXPECT_NO_THROW(names.Add(lines.Names(i))) << lines.Strings(i);

  EXPECT_EQ(texts.GetResStr("EDIT_UNDO"), "Undo");
  EXPECT_EQ(texts.GetResStr("edit_undo"), "Undo");
  EXPECT_EQ(texts.GetResStr("EDIT_REDO"), "");
  EXPECT_EQ(texts.GetResStr("FLV_LOOKIN"), "Look in: ");
  EXPECT_EQ(texts.GetResStr("MSG_PREVIEWSKIN"), "Preview");

  TStringList replacement;
  replacement.Add("A=b=c");
  replacement.Add("MSG_BTN_CANCEL=取消");
  texts.SetResStrings(&replacement);
  EXPECT_EQ(texts.GetResStr("A"), "b=c");
  EXPECT_EQ(texts.GetResStr("MSG_BTN_OK"), "");
  EXPECT_EQ(texts.GetResStr("MSG_BTN_CANCEL"), "取消");
}

}  // namespace
