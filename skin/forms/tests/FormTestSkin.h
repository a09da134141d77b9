#pragma once
// A small frame skin built in code for the form tests and grabs: a 200×120 frame picture (caption
// 26 px, borders 4 px, rounded top corners cut by the mask), an inactive picture, and close,
// maximize and minimize caption buttons (22×18, normal, hot and pressed looks, a restore look for
// maximize) in active picture 0, placed in a buttons area at the right of the caption.

#include <memory>

#include "skin/core/bsSkinData.h"

namespace formtest {

struct TestSkinGeometry {
  static constexpr int W = 200, H = 120, Caption = 26, Border = 4;
  static constexpr int ButtonW = 22, ButtonH = 18;
};

// Fills Sd with the skin (Empty becomes false). With AMaskSize other than the picture's size, the
// mask is made at that size instead.
void BuildTestSkin(skin::TbsSkinData& Sd, int AMaskW = TestSkinGeometry::W, int AMaskH = TestSkinGeometry::H);

}  // namespace formtest

namespace formtest {

// A layer frame around the test skin's form: a soft drop shadow 16 px wide (a lighter one while
// inactive) in a 48×48 picture whose ClRect (16, 16, 32, 32) the form covers; the live border
// reaches 6 px beyond the form, the corner sizing zones are 12 px.
struct LayerGeometry {
  static constexpr int Size = 48, Margin = 16, Live = 6, Corner = 12;
};
void AddLayerFrame(skin::TbsSkinData& Sd, bool AHitTest = true);

}  // namespace formtest

namespace pl {
class TCustomImageList;
class TComponent;
}  // namespace pl

namespace formtest {

// The hover and pressed looks of the caption's quick buttons ("resizetoolbutton", 20×20, made for
// 16×16 images on the test skin's caption), and an image list of three 16×16 glyphs (a folder, a
// play mark and a gear) owned by AOwner.
void AddQuickButtonLook(skin::TbsSkinData& Sd);
pl::TCustomImageList* MakeQuickImages(pl::TComponent* AOwner);

}  // namespace formtest

namespace formtest {

// A full-border layer frame for the test skin: the caption (26 px, the test skin's gradient, so
// its caption buttons fit) and a 2 px border drawn in the strips around the form, rounded top
// corners and an 8 px shadow; the form itself shows only its client area.
struct FullBorderGeometry {
  static constexpr int W = 200, H = 120, Shadow = 8, Border = 2, CaptionTop = 4, Caption = 26;
  static constexpr int ClLeft = Shadow + Border, ClTop = CaptionTop + Caption + Border;
};
void AddFullBorderLayerFrame(skin::TbsSkinData& Sd);

}  // namespace formtest

namespace formtest {

// The looks of MDI forms for the test skin: an MDI client background (a 32×32 picture in a solid
// colour, MDIBGColor, stretched) and a "tab" element (tabs 60×20 in normal, hot and active looks,
// a 2-px page strip, close buttons 12×12) in one more active picture.
struct MDIGeometry {
  static constexpr int TabW = 60, TabH = 20, Strip = 2, Close = 12;
  static constexpr unsigned MDIBGColor = 0x00605040;
};
void AddMDILook(skin::TbsSkinData& Sd);

}  // namespace formtest

namespace formtest {

// One of the program's user skins (AIndex in the user skin list), with the list it is read from.
struct ProgramSkin {
  explicit ProgramSkin(int AIndex);
  skin::TbsCompressedSkinList List{nullptr};
  skin::TbsSkinData Sd{nullptr};
};

}  // namespace formtest
