#pragma once
// TbsButtonPainter: draws a skinned button's faces from its state (bsButtonModel.h), the
// element's geometry and looks, and the picture beside its caption. The push, speed and menu
// buttons pick the look for their state and call it; what a button adds (a focus rectangle, a
// tool bar's images, a menu marker) it draws itself around these pieces. The painter holds
// references only: make it for one paint. UI thread only.

#include <functional>

#include "skin/controls/bsButtonModel.h"
#include "skin/controls/bsSkinGeometry.h"

namespace skin {

// The unskinned looks.
enum TbsDefaultLook { dlNormal, dlHot, dlDown };

class TbsButtonPainter {
 public:
  TbsButtonPainter(const TbsSkinGeometry& AGeometry, const TbsButtonLooks& ALooks, const TbsButtonState& AState,
                   TbsButtonContent& AContent);

  // Draws one face into a bitmap of B's size: element rectangle R, pressed and hot flags.
  using TFaceDraw = std::function<void(pl::TBitmap* B, const pl::TRect& R, bool ADown, bool AMouseIn)>;
  // The hot fade half-way: the normal and the hot face blended by the fade's step into B.
  void PaintFade(pl::TBitmap* B, const TFaceDraw& AFace) const;
  // Element rectangle R stretched over the whole of B (copied at resize mode 0); AFace false
  // leaves B as it is. Returns the client rectangle at B's size.
  pl::TRect DrawStretchedFace(pl::TBitmap* B, const pl::TRect& R, bool AFace) const;

  // The caption in R with the image AIndex of AList beside it.
  void DrawListContent(pl::TCanvas* C, const pl::TRect& R, const pl::String& ACaption, pl::TCustomImageList* AList,
                       int AIndex, bool AEnabled) const;
  // The caption in R with the glyph strip's cell for the look beside it.
  void DrawGlyphContent(pl::TCanvas* C, const pl::TRect& R, const pl::String& ACaption, bool ADown, bool AMouseIn,
                        bool AEnabled) const;
  // The content's image-list image when it has one, else its glyph.
  void DrawContent(pl::TCanvas* C, const pl::TRect& R, const pl::String& ACaption, bool ADown, bool AMouseIn,
                   bool AEnabled) const;

  // The unskinned face: the pressed and the hot fill framed in blue, the normal face filled with
  // the button face colour and framed in ANormalFrame (unframed without AFramed).
  static void DrawDefaultFace(pl::TCanvas* C, const pl::TRect& R, TbsDefaultLook ALook, pl::TColor ANormalFrame,
                              bool AFramed = true);

  // ---- The menu buttons' faces --------------------------------------------------------------
  // The unskinned face of a menu button of main part AMain and drop strip AStrip: split
  // (ASplit), the two parts apart, the main part hot and the strip pressed while the menu is
  // open; else both in ALook. Returns the drop arrow's rectangle (pushed in while pressed or open).
  pl::TRect DrawDefaultMenuFace(pl::TCanvas* C, const pl::TRect& AMain, const pl::TRect& AStrip, bool ASplit,
                                TbsDefaultLook ALook, pl::TColor ANormalFrame, bool AFramed = true) const;
  // The face of a resizable ("resizebutton") or tool ("toolbutton") element at B's size: the
  // look of the state in one piece, or split (ASplit) into the main part and the drop strip of
  // the right AStripWidth pixels, the strip pressed while the menu is open. Nothing without a
  // picture or with ABare. Returns the client rectangle at B's size.
  pl::TRect DrawPartsFace(pl::TBitmap* B, bool ADown, bool AMouseIn, bool ATool, bool ASplit, int AStripWidth,
                          bool ABare = false) const;
  // The caption colour of a parts face's state (enabled buttons that use the skin's colours).
  void ColourPartsCaption(pl::TFont* F, bool ADown, bool AMouseIn) const;
  // While the menu is open on a split (ASplit) button whose element has a drop part (ATrackRect,
  // in element coordinates) and a down look: the hot face (AFace) with that part pressed at AAt.
  // False, drawing nothing, otherwise.
  bool DrawOpenSplitFace(pl::TBitmap* B, bool ASplit, const pl::TRect& ATrackRect, const pl::TRect& AAt,
                         const TFaceDraw& AFace) const;
  // The marker picture ASrc centred in R.
  void DrawMarker(pl::TCanvas* C, const pl::TRect& R, const pl::TRect& ASrc) const;

 private:
  const TbsSkinGeometry& FGeometry;
  const TbsButtonLooks& FLooks;
  const TbsButtonState& FState;
  TbsButtonContent& FContent;
};

}  // namespace skin
