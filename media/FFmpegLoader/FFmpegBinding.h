#pragma once
// The FFmpeg libraries' and the C run-time's entry points as process-wide function-pointer
// variables: ff::avcodec_open2 has the type of FFmpeg's own avcodec_open2 and is null until
// FFLoader (FFmpegLoader.h) has loaded and bound its library; the library's unload sets it back to
// null. The engine never links the libraries: it calls them only through these variables, after
// checking that its library set is loaded. The lists of names are the *Entries.h files beside this
// header, one per library. The variables are written only while the loader binds or unbinds a
// library and may be read from any thread afterwards.
//
// FFmpeg's headers (included here) declare the same names in the global namespace and give the
// types; their constants (AV_NOPTS_VALUE, AV_TIME_BASE_Q, AVERROR(e), ...) are used as they are.

// The C++ forms first: FFmpeg's headers include the C ones inside extern "C".
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/avstring.h>
#include <libavutil/avutil.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/fifo.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/parseutils.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
#include <libavutil/time.h>
#include <libavutil/tx.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace ff {

#define FF_ENTRY(name) extern decltype(&::name) name;
#include "media/FFmpegLoader/AVUtilEntries.h"
#include "media/FFmpegLoader/SwResampleEntries.h"
#include "media/FFmpegLoader/AVCodecEntries.h"
#include "media/FFmpegLoader/AVFormatEntries.h"
#include "media/FFmpegLoader/SwScaleEntries.h"
#include "media/FFmpegLoader/AVFilterEntries.h"
#include "media/FFmpegLoader/AVDeviceEntries.h"
#include "media/FFmpegLoader/LibCEntries.h"
#undef FF_ENTRY

}  // namespace ff
