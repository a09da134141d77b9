#pragma once
// Font objects and their resolved faces. A FontObject (the HFONT kind) keeps its LOGFONT and
// resolves it to a FontFace on first use: the substituted family, GDI-like metrics from the
// face's OS/2 table, and integer advances. Faces are immutable apart from their locked advance
// cache, so any thread may measure with them; the QRawFonts that draw are made per thread.

#include <QRawFont>
#include <QString>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/gfx/GdiText.h"
#include "platform/gfx/impl/Handles.h"
#include "platform/gfx/impl/TextLayout.h"

namespace pl::impl {

class Dc;

struct FontMetrics {
  int height = 0, ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
  int aveCharWidth = 0, maxCharWidth = 0, weight = FW_NORMAL;
  double em = 0;                 // pixels
  int underlineOffset = 1;       // below the baseline
  int strikeOffset = 0;          // above the baseline
  int lineThickness = 1;
  bool fixedPitch = false;
};

// The two raw fonts that draw a face on the calling thread: the family and the CJK fallback.
struct RawFonts {
  QRawFont primary;
  QRawFont fallback;
};

class FontFace final : public TextMeasurer, public std::enable_shared_from_this<FontFace> {
 public:
  // Resolves lf; needs the QGuiApplication (without one the metrics are estimates and nothing
  // draws).
  static std::shared_ptr<FontFace> Resolve(const LOGFONT& lf);

  int Advance(char32_t c) const override;
  int Height() const override { return metrics_.height; }
  int ExternalLeading() const override { return metrics_.externalLeading; }
  int AveCharWidth() const override { return metrics_.aveCharWidth; }

  const FontMetrics& Metrics() const { return metrics_; }
  const LOGFONT& LogFont() const { return lf_; }
  const String& Family() const { return family_; }
  bool Drawable() const { return drawable_; }
  // The calling thread's raw fonts (kept for the thread's life or the face's).
  const RawFonts& Raw() const;
  // True when raw.fallback draws c (the family lacks it and the CJK face has it).
  bool UsesFallback(char32_t c, const RawFonts& raw) const;

  FontFace(const LOGFONT& lf, String family, bool drawable);

 private:
  RawFonts MakeRaw() const;
  int Measure(char32_t c, const RawFonts& raw) const;

  LOGFONT lf_;
  String family_;
  bool drawable_ = false;
  FontMetrics metrics_;
  std::array<int, 128> ascii_{};
  mutable std::mutex mutex_;
  mutable std::unordered_map<char32_t, int> advances_;
};

class FontObject final : public GdiObject {
 public:
  explicit FontObject(const LOGFONT& lf);
  int Describe(int size, void* buffer) const override;  // a LOGFONT
  const LOGFONT& LogFont() const { return lf_; }
  // The resolved face, made on first use.
  std::shared_ptr<FontFace> Face() const;

 private:
  LOGFONT lf_;
  mutable std::mutex faceMutex_;
  mutable std::shared_ptr<FontFace> face_;
};

std::shared_ptr<FontObject> GetFont(HFONT h);
// The face of the font selected into dc (the system font when none is).
std::shared_ptr<FontFace> DcFace(const Dc& dc);
// The family a face name resolves to: the substitution table, an installed family, or Tahoma.
String ResolveFamily(const String& faceName);
// The family that draws what another family lacks (CJK text).
String CjkFamily();
// Registers the bundled font files and checks the faces (once; InitGraphics calls it first).
void EnsureFonts();
// Drops the calling thread's raw fonts (the main thread's before the application ends).
void ReleaseThreadFonts();

}  // namespace pl::impl
