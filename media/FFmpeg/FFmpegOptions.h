#pragma once
// The conversion engine's option vocabulary as data: the option table that TCustomFFmpeg's
// ParseOption walks (one row per name, with its value kind), the built-in x264 presets, and the
// translation of library option names of the older generation that FFmpeg 5.1 keeps only as
// private options of an encoder or a muxer (TranslateLegacyOption); the engine remembers such
// pairs until the encoder or muxer of their kind opens.
//
// Everything here is constant or pure and may be used from any thread; nothing calls the
// libraries. Applying a row runs on the thread that drives that engine.

#include <cstdint>
#include <span>
#include <vector>

#include "media/FFmpeg/FFmpeg.h"
#include "platform/core/String.h"

namespace media {

using pl::String;

// --- Option table ------------------------------------------------------------------------------

// How an option's text becomes its value before the row's effect runs.
enum class TOptionKind {
  okNone,      // the value is not read
  okInt,       // 32-bit integer, decimal or hexadecimal after "$" / "0x"; EConvertError otherwise
  okInt64,     // 64-bit integer, same rules
  okReal,      // decimal number (C locale) stored as a float; EConvertError otherwise
  okFlag,      // false for exactly "0", true for any other text
  okOn,        // true whatever the text
  okText,      // the text unchanged
  okText8,     // the text as an 8-bit (UTF-8) copy owned by the engine
  okDuration,  // a duration, parsed by the handler (ParseTimeOption)
  okDate,      // a date, parsed by the handler (ParseTimeOption)
};

// A value converted by its row's kind; only the member of that kind is meaningful, Text always
// holds the original text.
struct TOptionValue {
  String Text;
  std::int64_t Int = 0;  // okInt, okInt64
  float Real = 0;        // okReal
  bool Flag = false;     // okFlag, okOn
};

// One row of the vocabulary: the exact, case-sensitive name, the kind of its value and its
// effect on the engine (a handler call, a field write, a log line or a refusal).
struct TOptionDef {
  const char* Name;
  TOptionKind Kind;
  void (*Apply)(TCustomFFmpeg& engine, const String& name, const TOptionValue& value);
};

// The 114 rows that TCustomFFmpeg::ParseOption walks.
std::span<const TOptionDef> EngineOptionTable();

// Converts `text` by `kind`; EConvertError for a number that is not one.
TOptionValue ConvertOptionValue(TOptionKind kind, const String& text);

// --- Built-in presets --------------------------------------------------------------------------

struct TBuiltinPreset {
  const char* Name;
  const char* Text;  // option lines "name=value" separated by "\n"
};

// The 36 built-in presets in search order.
std::span<const TBuiltinPreset> BuiltinPresets();
// The text of the first preset whose name equals `name` ignoring ASCII case, else "".
String FindBuiltinPreset(const String& name);

// --- Older library option names ----------------------------------------------------------------

// What an older option name and value stand for today.
struct TLegacyTranslation {
  bool Legacy = false;  // the name or a token of the value was translated
  std::vector<TCustomFFmpeg::TPrivateOption> Private;  // in the order of the value's tokens
  String Generic;  // the flag tokens left for the generic option of the same name ("" for none)
};

// Translates one option of the older vocabulary: the x264 names moved into the encoder's private
// options (coder, partitions with its part tokens, me_method, sc_threshold, b_strategy,
// directpred, wpredp, cqp), the x264 tokens of "flags2" (mixed_refs, wpred, dct8x8, fastpskip,
// bpyramid, aud, mbtree, psy, ssim) and the "scan_offset" token of "flags", and the mpeg muxers'
// muxrate and preload. Legacy is false for any other name, and for a "flags"/"flags2" value
// without such a token.
TLegacyTranslation TranslateLegacyOption(const String& name, const String& value);

}  // namespace media
