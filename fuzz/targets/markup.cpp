// Fuzz target for the mini-HTML renderer and the markup text routines: the input is taken as cell
// text and run through every routine, and drawn, measured and hit-tested with and without word
// wrap on a small bitmap, with a picture container and an image list to resolve picture names.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTarget.h"

#include "listview/MarkupText.h"
#include "listview/MiniHtml.h"
#include "listview/PictureContainer.h"
#include "listview/RlvUtil.h"
#include "platform/gfx/GdiText.h"
#include "platform/gfx/ImageCodecs.h"

using namespace pl;
using namespace pl::listview;

namespace {

struct Fixture {
  TBitmap canvas;
  TPictureContainer container{nullptr};
  TImageList images{nullptr, 16, 16};

  Fixture() {
    canvas.SetSize(160, 48);
    TBitmap pic;
    pic.SetSize(12, 8);
    pic.Canvas()->Brush()->SetColor(clRed);
    pic.Canvas()->FillRect(Rect(0, 0, 12, 8));
    TPngImage png;
    png.Assign(&pic);
    TMemoryStream ms;
    png.SaveToStream(ms);
    ms.SetPosition(0);
    TPictureItem* item = container.Items()->Add();
    item->SetName("p");
    item->Picture()->LoadFromStream(ms);
    TBitmap glyph;
    glyph.SetSize(16, 16);
    images.Add(&glyph, nullptr);
  }
};

Fixture& TheFixture() {
  static Fixture* fixture = new Fixture();
  return *fixture;
}

}  // namespace

void fuzz::Setup() { SetupGraphics(); }

std::vector<std::string> fuzz::Seeds() {
  return {
      "<b>粗体</b> <i>italic</i> <u>u</u> <s>s</s><br><font color=\"clRed\" bgcolor=\"#00FF00\" size=\"12\" face=\"Arial\">font</font>",
      "<a href=\"http://x\">link</a> <ul><li>one<li>two</ul><p align=\"center\">para</p><hr><sup>2</sup><sub>3</sub>",
      "<img src=\"p\"> <img src=\"idx:0\"> <img src=\"file:///nonexistent.png\"> <z>hidden</z> <shad>shadow</shad>",
      "<body background=\"p\" bgcolor=\"clWhite\">text<e>error</e><hi>hi</hi><r>rot</r><ind x=\"10\">indent",
      "unclosed <b <font color= <a href=",
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fixture& f = TheFixture();
  const String text(reinterpret_cast<const char*>(data), size);
  const std::uint8_t knobs = size > 0 ? data[0] : 0;

  // Markup routines.
  String r;
  StripMarkup(text);
  StripTagsSimple(text);
  const String sub = text.substr(size / 2, 3);
  InsertMarkTags(text, sub, "hi", r, (knobs & 1) != 0);
  RemoveMarkTags(r, "hi", r);
  UnwrapHashTags(text, r);
  LineBreaksToBR(text, (knobs & 2) != 0, r);
  PlainToMarkupPos(text, static_cast<int>(knobs));
  ValToInt(text);
  PosNoCase(sub, text);
  int found = 0;
  FindTextFrom(sub, text, knobs % 7, found, false);
  String s = text;
  ReplaceNoCase(sub, "x", s);
  String line;
  ExtractFirstLine(s, true, line);
  DecodeLineBreaks(EncodeLineBreaks(text), (knobs & 4) != 0);
  PosSingleChar('"', text);
  CountSingleChars('"', text);

  // Renderer: draw, hit-test and measure, wrapped and not.
  TCanvas* c = f.canvas.Canvas();
  String href, plain, focus;
  int w = 0, h = 0, anchors = 0, under = -1;
  TRect anchorRect{};
  for (int pass = 0; pass < 4; ++pass) {
    const bool wrap = (pass & 1) != 0;
    const bool hit = pass == 2;
    const bool measure = pass == 3;
    DrawMarkupText(c, text, Rect(2, 1, 150, 46), &f.images, knobs % 150, knobs % 46, 0, 1, 1, hit,
                   measure, (knobs & 8) != 0, (knobs & 16) != 0, (knobs & 32) != 0,
                   (knobs & 64) != 0, wrap, 1.5, clBlue, (knobs & 128) ? clYellow : clNone, clNone,
                   clGray, href, plain, focus, w, h, anchors, under, anchorRect, nullptr,
                   &f.container, knobs % 3, 0);
  }
  return 0;
}
