#pragma once
// Graphic controls: TCustomLabel/TLabel (text through the virtual DoDrawText, which serves both
// the paint and the auto-size measure), TBevel (lowered or raised boxes, frames and lines) and
// TImage (a picture drawn plain, centred, stretched or proportional), and the system's standard
// icons for TImage pictures (LoadSystemIcon).
// They are painted by their parent (see TGraphicControl). Threads: UI thread only.

#include "platform/controls/Controls.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageCodecs.h"

namespace pl {

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TCustomLabel : public TGraphicControl {
 public:
  PL_CLASS(TCustomLabel, TGraphicControl)
  explicit TCustomLabel(TComponent* AOwner);
  ~TCustomLabel() override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout Value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool Value);
  // '&' marks an accelerator (drawn underlined) unless this is false (DT_NOPREFIX).
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool Value);
  // Without Transparent the label fills its rect with Color first.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool Value);
  // Gets the focus when the label's accelerator is pressed.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* Value);
  void SetAutoSize(bool Value) override;

 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The text to show (the caption by default).
  virtual String GetLabelText();
  // Draws (or with DT_CALCRECT measures into Rect) the label text on Canvas with Flags
  // (DT_EXPANDTABS, DT_WORDBREAK under WordWrap, the alignment, DT_NOPREFIX without
  // ShowAccelChar). A disabled label draws clBtnHighlight at +1,+1, then clBtnShadow.
  virtual void DoDrawText(TRect& Rect, UINT Flags);
  // Resizes to the text under AutoSize (keeps the right edge for right-aligned labels).
  virtual void AdjustBounds();

 private:
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  bool transparent_ = false;
  TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
 public:
  PL_CLASS(TLabel, TCustomLabel)
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  PL_CLASS(TBevel, TGraphicControl)
  explicit TBevel(TComponent* AOwner);
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle Value);

 protected:
  void Paint() override;

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

class TImage : public TGraphicControl {
 public:
  PL_CLASS(TImage, TGraphicControl)
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  // The picture (owned); changing it repaints and, under AutoSize, resizes.
  TPicture* Picture() { return &picture_; }
  void SetPicture(TPicture* Value) { picture_.Assign(Value); }
  bool Center() const { return center_; }
  void SetCenter(bool Value);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool Value);
  // With Stretch, keeps the picture's aspect ratio; also shrinks a picture larger than the
  // control without Stretch.
  bool Proportional() const { return proportional_; }
  void SetProportional(bool Value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool Value);
  void SetAutoSize(bool Value) override;
  // Where the picture is drawn, in the control's coordinates.
  TRect DestRect();

 protected:
  void Paint() override;

 private:
  void PictureChanged(TObject* Sender);
  TPicture picture_;
  bool center_ = false;
  bool stretch_ = false;
  bool proportional_ = false;
  bool transparent_ = false;
};

// The standard icons.
constexpr int IDI_HAND = 32513, IDI_QUESTION = 32514, IDI_EXCLAMATION = 32515, IDI_ASTERISK = 32516;
// Fills Image with the style's picture of the standard icon IconId, Size × Size with its alpha
// channel; false (Image unchanged) for any other id.
bool LoadSystemIcon(int IconId, int Size, TPngImage& Image);

}  // namespace pl
