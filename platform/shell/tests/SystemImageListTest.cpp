// The system image list: one index space in two sizes, icons of the namespace's items.
#include "ShellFixture.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/ImageList.h"
#include "platform/shell/ShellItems.h"

using namespace pl;
using shelltest::ShellTest;

TEST_F(ShellTest, SystemImageListHasOneIndexSpaceInTwoSizes) {
  const HIMAGELIST small = SystemImageList(false), large = SystemImageList(true);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(small, &cx, &cy));
  EXPECT_EQ(16, cx);
  ASSERT_TRUE(ImageList_GetIconSize(large, &cx, &cy));
  EXPECT_EQ(32, cy);
  EXPECT_EQ(0, SystemIconIndex("text-x-generic"));
  EXPECT_EQ(0, SystemIconIndex("no-such-icon-anywhere"));
  const int folder = SystemIconIndex("folder");
  EXPECT_NE(0, folder);
  EXPECT_EQ(folder, SystemIconIndex("folder"));
  EXPECT_EQ(ImageList_GetImageCount(small), ImageList_GetImageCount(large));

  const TItemIDListPtr docs = Parse(home + "/Documents");
  SHFILEINFO info;
  EXPECT_EQ(static_cast<std::uintptr_t>(small.Value()),
            SHGetFileInfo(docs.get(), 0, &info,
                          SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_DISPLAYNAME |
                              SHGFI_TYPENAME));
  EXPECT_EQ(folder, info.iIcon);
  EXPECT_EQ("Documents", info.szDisplayName);
  EXPECT_EQ("Folder", info.szTypeName);
  SHGetFileInfo(docs.get(), 0, &info, SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_OPENICON);
  EXPECT_NE(folder, info.iIcon);
  EXPECT_EQ(0u, SHGetFileInfo(home + "/none", 0, &info, SHGFI_SYSICONINDEX));
  EXPECT_EQ(1u, SHGetFileInfo(home + "/Documents", 0, &info, SHGFI_ATTRIBUTES));
  EXPECT_TRUE(info.dwAttributes & SFGAO_FOLDER);

  // Items of every kind get a picture of their own.
  LPITEMIDLIST computer = nullptr, trash = nullptr;
  SHGetSpecialFolderLocation(HWND(), CSIDL_DRIVES, &computer);
  SHGetSpecialFolderLocation(HWND(), CSIDL_BITBUCKET, &trash);
  const TItemIDListPtr c(computer), t(trash), usb = Parse(home + "/media/usb");
  const int computerIcon = GetPIDLImageIndex(computer, false, false);
  const int trashIcon = GetPIDLImageIndex(trash, true, false);
  const int usbIcon = GetPIDLImageIndex(usb.get(), false, false);
  for (int i : {computerIcon, trashIcon, usbIcon}) EXPECT_NE(0, i);
  EXPECT_NE(computerIcon, trashIcon);
  EXPECT_NE(usbIcon, computerIcon);

  // A strip of the small and large pictures, for the eye (TOLVANE_GRAB_DIR).
  if (const char* grabDir = std::getenv("TOLVANE_GRAB_DIR")) {
    const int count = ImageList_GetImageCount(small);
    TBitmap strip;
    strip.SetPixelFormat(pf32bit);
    strip.SetSize(count * 36, 56);
    strip.Canvas()->Brush()->SetColor(clWhite);
    strip.Canvas()->FillRect(TRect{0, 0, count * 36, 56});
    for (int i = 0; i < count; ++i) {
      ImageList_Draw(small, i, strip.Canvas()->Handle(), i * 36 + 10, 2, ILD_TRANSPARENT);
      ImageList_Draw(large, i, strip.Canvas()->Handle(), i * 36 + 2, 22, ILD_TRANSPARENT);
    }
    TPngImage png;
    png.Assign(&strip);
    png.SaveToFile(String(grabDir) + "/system_image_list.png");
  }
}
