#include "skin/core/bsBitmapLink.h"

#include <cstdint>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

using namespace pl;

namespace skin {

namespace {

std::int32_t ReadInt32(TStream& Stream) {
  unsigned char b[4];
  Stream.ReadBuffer(b, 4);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                   (static_cast<std::uint32_t>(b[2]) << 16) |
                                   (static_cast<std::uint32_t>(b[3]) << 24));
}

void WriteInt32(TStream& Stream, std::int32_t Value) {
  const auto v = static_cast<std::uint32_t>(Value);
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  Stream.WriteBuffer(b, 4);
}

constexpr std::string_view kRectSeparators = " (),:;=";

bool Within(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

}  // namespace

void TbsBitmapLink::Assign(TPersistent* Source) {
  if (auto* link = dynamic_cast<TbsBitmapLink*>(Source)) {
    FImage = link->FImage;
    FRect = link->FRect;
    FName = link->FName;
    FMasked = link->FMasked;
    FMaskedBorder = link->FMaskedBorder;
    FMaskedAngles = link->FMaskedAngles;
    return;
  }
  TPersistent::Assign(Source);
}

void TbsBitmapLink::SaveToStream(TStream& Stream) {
  WriteStreamString(Stream, FName);
  for (int v : {FRect.Left, FRect.Top, FRect.Right, FRect.Bottom}) WriteInt32(Stream, v);
}

void TbsBitmapLink::LoadFromStream(TStream& Stream) {
  String name = ReadStreamString(Stream);
  TRect r;
  r.Left = ReadInt32(Stream);
  r.Top = ReadInt32(Stream);
  r.Right = ReadInt32(Stream);
  r.Bottom = ReadInt32(Stream);
  FName = std::move(name);
  FRect = r;
}

bool TbsBitmapLink::Assigned() const {
  return FImage && static_cast<std::int64_t>(FRect.Right - FRect.Left) * (FRect.Bottom - FRect.Top) > 0;
}

void TbsBitmapLink::Draw(TCanvas* Canvas, int X, int Y) {
  if (!FImage || FImage->Empty() || FRect.Right - FRect.Left <= 0 || FRect.Bottom - FRect.Top <= 0) return;
  FImage->Draw(Canvas, X, Y, FRect);
}

void TbsBitmapLink::Draw(TbsBitmap* Bitmap, int X, int Y) {
  if (!FImage || FImage->Empty() || FRect.Right - FRect.Left <= 0 || FRect.Bottom - FRect.Top <= 0) return;
  FImage->Draw(Bitmap, X, Y, FRect);
}

void TbsBitmapLink::CheckingMasked(const TRect& Margin) {
  FMasked = FMaskedBorder = FMaskedAngles = false;
  const bool zero = Margin.Left == 0 && Margin.Top == 0 && Margin.Right == 0 && Margin.Bottom == 0;
  const int W = FRect.Right - FRect.Left, H = FRect.Bottom - FRect.Top;
  const int ML = Margin.Left, MT = Margin.Top, MR = Margin.Right, MB = Margin.Bottom;
  for (int y = FRect.Top; y < FRect.Bottom; ++y)
    for (int x = FRect.Left; x < FRect.Right; ++x) {
      const TbsColor c = FImage ? FImage->GetPixel(x, y) : 0;
      if (c == 0x33333333u || (c != bsTransparentKey && (c >> 24) == 0xFF)) continue;
      if (zero) {
        FMasked = true;
        return;
      }
      const int px = x - FRect.Left, py = y - FRect.Top;
      if (Within(px, py, 0, 0, ML, MT) || Within(px, py, W - MR, 0, W, MT) || Within(px, py, W - MR, H - MB, W, H) ||
          Within(px, py, 0, H - MB, ML, H))
        FMaskedAngles = true;
      if (Within(px, py, ML, 0, W - MR, MT) || Within(px, py, ML, H - MB, W - MR, H) ||
          Within(px, py, 0, MT, ML, H - MB) || Within(px, py, W - MR, MT, W, H - MB))
        FMaskedBorder = true;
      if (Within(px, py, ML, MT, W - MR, H - MB)) FMasked = true;
    }
}

std::unique_ptr<TbsBitmapLink> TbsBitmap::GetBitmapLink(const TRect& Rect) {
  auto link = std::make_unique<TbsBitmapLink>();
  link->SetImage(this);
  link->SetName(FName);
  link->SetRect(Rect);
  return link;
}

std::unique_ptr<TbsBitmapLink> TbsBitmap::GetBitmapLink(const String& Rect) {
  TRect r;
  ParseRectText(Rect, r);
  return GetBitmapLink(r);
}

void ReadRectToken(String& S, String& Token) {
  Token.clear();
  std::size_t i = 0;
  while (i < S.size()) {
    const char c = S[i++];
    if (kRectSeparators.find(c) != std::string_view::npos) break;
    Token.push_back(c);
  }
  S = Trim(std::string_view(S).substr(i));
  Token = Trim(Token);
}

void ParseRectText(const String& S, TRect& R) {
  String rest = S, token;
  int v[4];
  for (int& x : v) {
    ReadRectToken(rest, token);
    if (!TryStrToInt(token, x)) {
      R = {0, 0, 0, 0};
      return;
    }
  }
  R = {v[0], v[1], v[2], v[3]};
}

}  // namespace skin
