// The system image list: one index space in two sizes, icons of the namespace's items.
#include <algorithm>
#include <set>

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

namespace {

// Pixels of image Index that differ from the white it is drawn on, and whether any of them is
// coloured (not grey).
std::pair<int, bool> Ink(HIMAGELIST List, int Index, int Size) {
  TBitmap b;
  b.SetPixelFormat(pf32bit);
  b.SetSize(Size, Size);
  b.Canvas()->Brush()->SetColor(clWhite);
  b.Canvas()->FillRect(TRect{0, 0, Size, Size});
  ImageList_Draw(List, Index, b.Canvas()->Handle(), 0, 0, ILD_TRANSPARENT);
  int ink = 0;
  bool coloured = false;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      const TColor c = b.Canvas()->Pixels(x, y) & 0xFFFFFF;
      if (c == clWhite) continue;
      ++ink;
      const int r = GetRValue(c), g = GetGValue(c), bl = GetBValue(c);
      coloured = coloured || std::max({r, g, bl}) - std::min({r, g, bl}) > 60;
    }
  return {ink, coloured};
}

}  // namespace

// File types the icon theme has no picture for get a drawn page in both sizes: a coloured one of
// their own for video, audio and images; other types share the generic document, which is never
// blank either.
TEST_F(ShellTest, FileTypesWithoutThemeIconsGetDrawnPages) {
  const HIMAGELIST small = SystemImageList(false), large = SystemImageList(true);
  const int video = SystemIconIndex("video-x-tolvane-sample\nvideo-x-tolvane-generic");
  const int audio = SystemIconIndex("audio-x-tolvane-sample\naudio-x-tolvane-generic");
  const int image = SystemIconIndex("image-x-tolvane-sample\nimage-x-tolvane-generic");
  EXPECT_EQ(video, SystemIconIndex("video-x-tolvane-other\nvideo-x-tolvane-generic"));
  EXPECT_EQ(0, SystemIconIndex("application-x-tolvane-sample\napplication-x-tolvane-generic"));
  EXPECT_EQ(3u, (std::set<int>{video, audio, image, 0}.size() - 1));
  for (const int i : {video, audio, image}) {
    EXPECT_NE(0, i);
    for (const auto& [list, size] : {std::pair{small, 16}, std::pair{large, 32}}) {
      const auto [ink, coloured] = Ink(list, i, size);
      EXPECT_GT(ink, size * size / 3) << i << " at " << size;
      EXPECT_TRUE(coloured) << i << " at " << size;
    }
  }
  for (const auto& [list, size] : {std::pair{small, 16}, std::pair{large, 32}}) EXPECT_GT(Ink(list, 0, size).first, size * size / 4);

  // The pictures, for the eye (TOLVANE_GRAB_DIR).
  if (const char* grabDir = std::getenv("TOLVANE_GRAB_DIR")) {
    TBitmap strip;
    strip.SetPixelFormat(pf32bit);
    strip.SetSize(4 * 40, 56);
    strip.Canvas()->Brush()->SetColor(clWhite);
    strip.Canvas()->FillRect(TRect{0, 0, 4 * 40, 56});
    int x = 0;
    for (const int i : {0, video, audio, image}) {
      ImageList_Draw(small, i, strip.Canvas()->Handle(), x + 12, 2, ILD_TRANSPARENT);
      ImageList_Draw(large, i, strip.Canvas()->Handle(), x + 4, 22, ILD_TRANSPARENT);
      x += 40;
    }
    TPngImage png;
    png.Assign(&strip);
    png.SaveToFile(String(grabDir) + "/file_type_icons.png");
  }

  // A real file goes the same way.
  dir.Write("Documents/clip.mp4", "x");
  SHFILEINFO info;
  ASSERT_NE(0u, SHGetFileInfo(home + "/Documents/clip.mp4", 0, &info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  EXPECT_NE(0, info.iIcon);
  EXPECT_GT(Ink(small, info.iIcon, 16).first, 16 * 16 / 3);
}
