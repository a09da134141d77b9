// The clipboard, round-tripped in process: text, pictures, named MIME data and grouped writes.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/gfx/Graphics.h"
#include "platform/testkit/Testkit.h"
#include "platform/win/Clipboard.h"

using namespace pl;

namespace {

class ClipboardTest : public testkit::WindowTest {
 protected:
  void SetUp() override {
    testkit::WindowTest::SetUp();
    Clipboard()->Clear();
  }
};

TEST_F(ClipboardTest, TextRoundTripsAndReplacesOtherFormats) {
  TClipboard* clip = Clipboard();
  EXPECT_EQ(clip->AsText(), "");
  EXPECT_FALSE(clip->HasFormat(CF_TEXT));
  const String text = "第一行\tA\r\n第二行\tB\r\n";
  clip->SetAsText(text);
  EXPECT_EQ(clip->AsText(), text);
  EXPECT_TRUE(clip->HasFormat(CF_TEXT));
  EXPECT_TRUE(clip->HasFormat(CF_UNICODETEXT));
  EXPECT_FALSE(clip->HasFormat(CF_BITMAP));

  // A later write replaces the text; Clear empties.
  clip->SetMimeData("application/x-test", "bytes");
  EXPECT_FALSE(clip->HasFormat(CF_TEXT));
  clip->SetAsText("again");
  clip->Clear();
  EXPECT_EQ(clip->AsText(), "");
  EXPECT_FALSE(clip->HasFormat(CF_TEXT));
}

TEST_F(ClipboardTest, BitmapRoundTrips) {
  TBitmap source;
  source.SetPixelFormat(pf24bit);
  source.SetSize(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) source.Canvas()->SetPixels(x, y, RGB(x * 50, y * 100, 7));
  TClipboard* clip = Clipboard();
  clip->Assign(&source);
  EXPECT_TRUE(clip->HasFormat(CF_BITMAP));
  EXPECT_FALSE(clip->HasFormat(CF_TEXT));

  TBitmap back;
  back.Assign(clip);
  ASSERT_EQ(back.Width(), 5);
  ASSERT_EQ(back.Height(), 3);
  EXPECT_EQ(back.PixelFormat(), pf32bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(back.Canvas()->Pixels(x, y), RGB(x * 50, y * 100, 7)) << x << "," << y;

  // A picture holding a bitmap works too; no picture reads back as an empty bitmap.
  TPicture picture;
  picture.Bitmap()->SetSize(2, 2);
  picture.Bitmap()->Canvas()->SetPixels(1, 1, RGB(1, 2, 3));
  clip->Assign(&picture);
  back.Assign(clip);
  EXPECT_EQ(back.Canvas()->Pixels(1, 1), RGB(1, 2, 3));
  clip->SetAsText("no picture");
  back.Assign(clip);
  EXPECT_TRUE(back.Empty());

  // What cannot be written is refused with the standard text and changes nothing.
  TFont font;
  try {
    clip->Assign(&font);
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TFont to a TClipboard");
  }
  EXPECT_EQ(clip->AsText(), "no picture");

  // Text and picture written in one session stand together; the session's first write emptied
  // the old content.
  clip->SetMimeData("application/x-old", "old");
  clip->Open();
  clip->SetAsText("a picture");
  clip->Assign(&source);
  clip->Close();
  EXPECT_EQ(clip->AsText(), "a picture");
  EXPECT_TRUE(clip->HasFormat(CF_BITMAP));
  EXPECT_FALSE(clip->HasMimeData("application/x-old"));
}

TEST_F(ClipboardTest, NamedDataGroupedBetweenOpenAndClose) {
  TClipboard* clip = Clipboard();
  const UINT uriList = RegisterClipboardFormat("text/uri-list");
  const UINT marker = RegisterClipboardFormat("x-special/gnome-copied-files");
  EXPECT_GE(uriList, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("text/uri-list"), uriList);
  EXPECT_NE(marker, uriList);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);

  // A cut of two files: both formats land together, published by the last Close.
  const std::string uris = "file:///tmp/a%20b.mp4\r\nfile:///tmp/%E8%A7%86%E9%A2%91.avi\r\n";
  clip->SetAsText("old");
  clip->Open();
  clip->Open();
  clip->Clear();
  clip->SetMimeData("text/uri-list", uris);
  clip->SetMimeData("x-special/gnome-copied-files", "cut\nfile:///tmp/a%20b.mp4");
  EXPECT_TRUE(clip->HasFormat(uriList));  // reads inside see the gathered writes
  clip->Close();
  clip->Close();
  clip->Close();  // unbalanced: ignored
  EXPECT_TRUE(clip->HasFormat(uriList));
  EXPECT_TRUE(clip->HasFormat(marker));
  EXPECT_TRUE(clip->HasMimeData("x-special/gnome-copied-files"));
  EXPECT_EQ(clip->MimeData("text/uri-list"), uris);
  EXPECT_EQ(clip->MimeData("x-special/gnome-copied-files"), "cut\nfile:///tmp/a%20b.mp4");
  EXPECT_FALSE(clip->HasFormat(CF_TEXT));  // the old text went with the Clear
  EXPECT_FALSE(clip->HasMimeData("application/x-none"));
  EXPECT_EQ(clip->MimeData("application/x-none"), "");
  EXPECT_FALSE(clip->HasFormat(0xC999));

  // Binary bytes survive, an empty entry is told from a missing one.
  const std::string binary("\0\x01\xff", 3);
  clip->SetMimeData("application/x-bin", binary);
  EXPECT_EQ(clip->MimeData("application/x-bin"), binary);
  EXPECT_FALSE(clip->HasFormat(uriList));
  clip->SetMimeData("application/x-empty", "");
  EXPECT_TRUE(clip->HasMimeData("application/x-empty"));
}

}  // namespace
