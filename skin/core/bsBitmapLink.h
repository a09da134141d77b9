#pragma once
// TbsBitmapLink: a named rectangle of a TbsBitmap, so that one large skin picture serves as many
// small images. It draws its part, travels in a stream (name and rectangle only) and classifies
// the see-through pixels of its rectangle against nine-slice margins. Rectangle texts ("10,20,30,40")
// are read by ParseRectText.
//
// Ownership: the link refers to its picture and never frees it; the picture must outlive the
// link's drawing and checking. TbsBitmap::GetBitmapLink (bsEffects.h) returns a link the caller
// owns.
// Threads: the interface thread, like TbsBitmap.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Streams.h"
#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"
#include "skin/core/bsEffects.h"

namespace skin {

class TbsBitmapLink : public pl::TPersistent {
 public:
  PL_CLASS(TbsBitmapLink, pl::TPersistent)
  TbsBitmapLink() = default;

  // From another link: the picture reference, rectangle, name and the three flags.
  void Assign(pl::TPersistent* Source) override;

  // The name field of the TbsBitmap stream form, then Left, Top, Right, Bottom (int32 LE).
  void SaveToStream(pl::TStream& Stream);
  // Reads the same into Name and Rect (Image is kept). A record that does not fit the stream
  // raises EReadError and changes nothing.
  void LoadFromStream(pl::TStream& Stream);

  // The rectangle of the picture drawn at (X, Y); nothing unless Assigned and the picture holds
  // pixels.
  void Draw(pl::TCanvas* Canvas, int X, int Y);
  void Draw(TbsBitmap* Bitmap, int X, int Y);

  // A pixel is see-through when it is not 0x33333333 and is the colour key or not fully opaque
  // (outside the picture it reads 0, so it is see-through). With zero margins any such pixel sets
  // Masked; otherwise a pixel in a corner sets MaskedAngles, on a side MaskedBorder, in the
  // centre Masked. Without a picture every pixel is outside it.
  void CheckingMasked(const pl::TRect& Margin);
  void CheckingMasked() { CheckingMasked({0, 0, 0, 0}); }

  const pl::String& Name() const { return FName; }
  void SetName(const pl::String& Value) { FName = Value; }
  int Left() const { return FRect.Left; }
  void SetLeft(int Value) { FRect.Left = Value; }
  int Top() const { return FRect.Top; }
  void SetTop(int Value) { FRect.Top = Value; }
  int Right() const { return FRect.Right; }
  void SetRight(int Value) { FRect.Right = Value; }
  int Bottom() const { return FRect.Bottom; }
  void SetBottom(int Value) { FRect.Bottom = Value; }

  // Image set and a rectangle of positive area.
  bool Assigned() const;
  TbsBitmap* Image() const { return FImage; }
  void SetImage(TbsBitmap* Value) { FImage = Value; }
  const pl::TRect& Rect() const { return FRect; }
  void SetRect(const pl::TRect& Value) { FRect = Value; }
  bool Masked() const { return FMasked; }
  bool MaskedBorder() const { return FMaskedBorder; }
  bool MaskedAngles() const { return FMaskedAngles; }

 private:
  TbsBitmap* FImage = nullptr;
  pl::TRect FRect{};
  pl::String FName;
  bool FMaskedBorder = false;
  bool FMaskedAngles = false;
  bool FMasked = false;
};

// The next token off the front of S: characters up to a separator (space ( ) , : ; =), which is
// taken off too, or to the end; Token and the rest of S are trimmed.
void ReadRectToken(pl::String& S, pl::String& Token);
// Four integer tokens into Left, Top, Right, Bottom; any text that does not give four integers
// gives (0, 0, 0, 0). Never raises.
void ParseRectText(const pl::String& S, pl::TRect& R);

}  // namespace skin
