// The progress-cell painter.
#include <algorithm>

#include "listview/RlvUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace pl::listview {

void DrawProgressCell(TCanvas* Canvas, TRect R, TColor ColorFrom, TColor FontColorFrom, TColor ColorTo,
                      TColor FontColorTo, int Value, const String& ValueFormat, bool ShowValue) {
  Canvas->Brush()->SetColor(ColorFrom);
  Canvas->Pen()->SetColor(ColorFrom);
  Canvas->Font()->SetColor(FontColorFrom);
  String s;
  if (ShowValue) {
    try {
      s = Format(ValueFormat, {Value});
    } catch (const EConvertError&) {
      s = Format("%d%%", {Value});
    }
  }
  const int tw = s.empty() ? 0 : Canvas->TextWidth(s);
  const int th = s.empty() ? 0 : Canvas->TextHeight(s);
  R.Left += 2, R.Top += 2, R.Right -= 2, R.Bottom -= 2;
  const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  const std::int64_t product = static_cast<std::int64_t>(Rt - L) * Value;
  int x = static_cast<int>(std::clamp<std::int64_t>(L + Round(static_cast<double>(product) / 100.0), std::min(L, Rt),
                                                    std::max(L, Rt)));
  const int tx = L + (Rt - L - tw) / 2;
  const int ty = T + (B - T - th) / 2;
  if (x > L) Canvas->TextRect(TRect{L, T, x, B}, tx, ty, s);
  Canvas->Brush()->SetColor(ColorTo);
  Canvas->Pen()->SetColor(ColorTo);
  Canvas->Font()->SetColor(FontColorTo);
  if (Rt > x) Canvas->TextRect(TRect{x, T, Rt, B}, tx, ty, s);
  Canvas->Pen()->SetColor(clGray);
  Canvas->Brush()->SetColor(clGray);
  R.Left -= 1, R.Top -= 1, R.Right += 1, R.Bottom += 1;
  Canvas->FrameRect(R);
}

}  // namespace pl::listview
