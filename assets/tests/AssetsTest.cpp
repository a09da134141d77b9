#include <gtest/gtest.h>

#include <string>

#include "assets/Assets.h"
#include "skin/core/bsSkinData.h"

namespace {

TEST(Assets, SkinsInListOrder) {
  const char* names[] = {"默认经典", "蓝色风格", "黑色风格", "绿色风格", "粉色风格", "灰色透明"};
  ASSERT_EQ(assets::UserSkins().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_STREQ(assets::UserSkins()[i].Name, names[i]);
    const assets::TAsset* c = assets::UserSkins()[i].Container;
    ASSERT_NE(c, nullptr);
    ASSERT_GT(c->Size, 10u);
    EXPECT_EQ(c->Data[0], 3);  // container version
  }
  EXPECT_EQ(assets::FindAsset("skins/Fixed.skn"), assets::FixedSkin().Container);
  EXPECT_EQ(assets::FindAsset("skins/none.skn"), nullptr);
}

// The way the main window gets its skins: the list filled from the embedded containers, then
// assigned to the skin data, which loads item SkinIndex.
TEST(Assets, SkinListsLoad) {
  skin::TbsCompressedSkinList list(nullptr);
  assets::LoadUserSkinList(list);
  ASSERT_EQ(list.Skins()->Count(), 6);
  EXPECT_EQ(list.Skins()->Items(5)->FName, "灰色透明");
  EXPECT_TRUE(list.Skins()->Items(0)->Description().empty());
  skin::TbsSkinData data(nullptr);
  data.FBuilderMode = true;
  data.SetSkinList(&list);
  ASSERT_FALSE(data.Empty);
  EXPECT_EQ(data.SkinName, "Classic");
  EXPECT_NE(data.GetControlIndex("button"), -1);
  data.SetSkinIndex(2);
  EXPECT_EQ(data.SkinName, "Black");

  skin::TbsCompressedSkinList fixed(nullptr);
  assets::LoadFixedSkinList(fixed);
  ASSERT_EQ(fixed.Skins()->Count(), 1);
  skin::TbsSkinData toolSkin(nullptr);
  toolSkin.FBuilderMode = true;
  toolSkin.SetSkinList(&fixed);
  EXPECT_EQ(toolSkin.SkinName, "Fixed");
  EXPECT_NE(toolSkin.GetControlIndex("resizetoolbutton"), -1);
  data.SetSkinList(nullptr);
  toolSkin.SetSkinList(nullptr);
}

}  // namespace
