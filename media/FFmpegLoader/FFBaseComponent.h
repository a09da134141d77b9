#pragma once
// The common base of the media engine's components (logger, probe, player, task component), the
// picture types the frame decoder reports and the seek flags of the frame decoder and the
// player. A component belongs to its owner and to the thread that created it.

#include "platform/core/Component.h"
#include "platform/core/Set.h"

namespace media {

class TFFBaseComponent : public pl::TComponent {
 public:
  PL_CLASS(TFFBaseComponent, pl::TComponent)
  using pl::TComponent::TComponent;
};

enum TPictureType { ptUnknown, ptI, ptP, ptB, ptS, ptSI, ptSP, ptBI };

// Bit k of a TSeekFlags value is the k-th flag: FFmpeg's AVSEEK_FLAG_BACKWARD, _BYTE, _ANY, _FRAME.
enum TSeekFlag { sfBackward, sfByte, sfAny, sfFrame };
using TSeekFlags = pl::TSet<TSeekFlag>;

// The flags as FFmpeg's seek-flag integer.
inline int SeekFlagsToInt(TSeekFlags flags) { return static_cast<int>(flags.Bits() & 0xF); }

}  // namespace media
