// The built-in x264 encoder presets: name and text (library option lines), searched in order.

#include <array>

#include "media/FFmpeg/FFmpegOptions.h"

namespace media {
namespace {

// Lines every full parameter set shares, spliced in at their places.
#define CMP "cmp=+chroma\n"
#define GOP "g=250\nkeyint_min=25\n"
#define IQF "i_qfactor=0.71\n"
#define QRANGE "qcomp=0.6\nqmin=10\nqmax=51\nqdiff=4\n"
#define NO_PARTS "partitions=-parti8x8-parti4x4-partp8x8-partb8x8\n"
#define STD_PARTS "partitions=+parti8x8+parti4x4+partp8x8+partb8x8\n"
#define ALL_PARTS "partitions=+parti8x8+parti4x4+partp8x8+partp4x4+partb8x8\n"

constexpr std::array<TBuiltinPreset, 36> kPresets{{
    {"libx264-baseline", "coder=0\nbf=0\nflags2=-wpred-dct8x8\nwpredp=0"},
    {"libx264-default",
     "coder=1\nflags=+loop\n" CMP STD_PARTS "me_method=hex\nsubq=7\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=3\ndirectpred=1\ntrellis=1\nflags2=+mixed_refs+wpred+dct8x8+fastpskip\nwpredp=2"},
    {"libx264-fast",
     "coder=1\nflags=+loop\n" CMP STD_PARTS "me_method=hex\nsubq=6\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=2\ndirectpred=1\ntrellis=1\nflags2=+bpyramid+mixed_refs+wpred+dct8x8+fastpskip\nwpredp=2"},
    {"libx264-fast_firstpass",
     "coder=1\nflags=+loop\n" CMP NO_PARTS "me_method=dia\nsubq=2\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=1\ndirectpred=1\ntrellis=0\nflags2=+bpyramid-mixed_refs+wpred-dct8x8+fastpskip\nwpredp=2"},
    {"libx264-faster",
     "coder=1\nflags=+loop\n" CMP STD_PARTS "me_method=hex\nsubq=4\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=2\ndirectpred=1\ntrellis=1\nflags2=+bpyramid-mixed_refs+wpred+dct8x8+fastpskip\nwpredp=1"},
    {"libx264-faster_firstpass",
     "coder=1\nflags=+loop\n" CMP NO_PARTS "me_method=dia\nsubq=2\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=1\ndirectpred=1\ntrellis=0\nflags2=+bpyramid-mixed_refs+wpred-dct8x8+fastpskip\nwpredp=1"},
    {"libx264-fastfirstpass",
     "coder=1\nflags=+loop\n" CMP NO_PARTS "me_method=dia\nsubq=2\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=1\ndirectpred=3\ntrellis=0\nflags2=-bpyramid-mixed_refs+wpred-dct8x8+fastpskip\nwpredp=2"},
    {"libx264-hq",
     "coder=1\nflags=+loop\n" CMP STD_PARTS "me_method=umh\nsubq=8\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=2\n" QRANGE
     "bf=3\nrefs=4\ndirectpred=3\ntrellis=1\nflags2=+wpred+mixed_refs+dct8x8+fastpskip\nwpredp=2"},
    {"libx264-ipod320",
     "coder=0\nbf=0\nflags2=-wpred-dct8x8\nlevel=13\nmaxrate=768000\nbufsize=3000000\nwpredp=0"},
    {"libx264-ipod640",
     "coder=0\nbf=0\nrefs=1\nflags2=-wpred-dct8x8\nlevel=30\nmaxrate=10000000\nbufsize=10000000\n"
     "wpredp=0"},
    {"libx264-lossless_fast",
     "coder=0\nflags=+loop\n" CMP STD_PARTS "me_method=hex\nsubq=3\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF QRANGE "bf=0\nrefs=2\ndirectpred=1\ntrellis=0\n"
     "flags2=+mixed_refs+dct8x8+fastpskip\ncqp=0"},
    {"libx264-lossless_max",
     "coder=1\nflags=+loop\n" CMP ALL_PARTS "me_method=esa\nsubq=8\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF QRANGE "bf=0\nrefs=16\ndirectpred=1\ntrellis=0\n"
     "flags2=+mixed_refs+dct8x8+fastpskip\ncqp=0"},
    {"libx264-lossless_medium",
     "coder=1\nflags=+loop\n" CMP STD_PARTS "me_method=hex\nsubq=5\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF QRANGE "bf=0\nrefs=2\ndirectpred=1\ntrellis=0\n"
     "flags2=+mixed_refs+dct8x8+fastpskip\ncqp=0"},
    {"libx264-lossless_slow",
     "coder=1\nflags=+loop\n" CMP ALL_PARTS "me_method=umh\nsubq=6\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF QRANGE "bf=0\nrefs=4\ndirectpred=1\ntrellis=0\n"
     "flags2=+mixed_refs+dct8x8+fastpskip\ncqp=0"},
    {"libx264-lossless_slower",
     "coder=1\nflags=+loop\n" CMP ALL_PARTS "me_method=umh\nsubq=8\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF QRANGE "bf=0\nrefs=4\ndirectpred=1\ntrellis=0\n"
     "flags2=+mixed_refs+dct8x8+fastpskip\ncqp=0"},
    {"libx264-lossless_ultrafast",
     "coder=0\nflags=-loop\n" CMP NO_PARTS "me_method=dia\nsubq=0\nme_range=16\n" GOP
     "sc_threshold=0\n" IQF QRANGE "bf=0\nrefs=1\ndirectpred=1\ntrellis=0\n"
     "flags2=-mixed_refs-dct8x8+fastpskip\ncqp=0"},
    {"libx264-main", "flags2=-dct8x8"},
    {"libx264-max",
     "coder=1\nflags=+loop\n" CMP ALL_PARTS "me_method=tesa\nsubq=10\nme_range=24\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=2\n" QRANGE
     "bf=16\nrefs=16\ndirectpred=3\ntrellis=2\nflags2=+bpyramid+mixed_refs+wpred+dct8x8-fastpskip\nwpredp=2"},
    {"libx264-medium",
     "coder=1\nflags=+loop\n" CMP STD_PARTS "me_method=hex\nsubq=7\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=3\ndirectpred=1\ntrellis=1\nflags2=+bpyramid+mixed_refs+wpred+dct8x8+fastpskip\nwpredp=2"},
    {"libx264-medium_firstpass",
     "coder=1\nflags=+loop\n" CMP NO_PARTS "me_method=dia\nsubq=2\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=1\ndirectpred=1\ntrellis=0\nflags2=+bpyramid-mixed_refs+wpred-dct8x8+fastpskip\nwpredp=2"},
    {"libx264-normal",
     "coder=1\nflags=+loop\n" CMP STD_PARTS "me_method=hex\nsubq=6\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=2\ndirectpred=3\ntrellis=0\nflags2=+wpred+dct8x8+fastpskip\nwpredp=2"},
    {"libx264-placebo",
     "coder=1\nflags=+loop\n" CMP ALL_PARTS "me_method=tesa\nsubq=10\nme_range=24\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=2\n" QRANGE
     "bf=16\nrefs=16\ndirectpred=3\ntrellis=2\nflags2=+bpyramid+mixed_refs+wpred+dct8x8-fastpskip\nwpredp=2"},
    {"libx264-placebo_firstpass",
     "coder=1\nflags=+loop\n" CMP NO_PARTS "me_method=dia\nsubq=2\nme_range=24\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=2\n" QRANGE
     "bf=16\nrefs=1\ndirectpred=3\ntrellis=0\nflags2=+bpyramid-mixed_refs+wpred-dct8x8-fastpskip\nwpredp=2"},
    {"libx264-slow",
     "coder=1\nflags=+loop\n" CMP STD_PARTS "me_method=umh\nsubq=8\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=2\n" QRANGE
     "bf=3\nrefs=5\ndirectpred=3\ntrellis=1\nflags2=+bpyramid+mixed_refs+wpred+dct8x8+fastpskip\nwpredp=2"},
    {"libx264-slow_firstpass",
     "coder=1\nflags=+loop\n" CMP NO_PARTS "me_method=dia\nsubq=2\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=2\n" QRANGE
     "bf=3\nrefs=1\ndirectpred=3\ntrellis=0\nflags2=+bpyramid-mixed_refs+wpred-dct8x8+fastpskip\nwpredp=2"},
    {"libx264-slower",
     "coder=1\nflags=+loop\n" CMP ALL_PARTS "me_method=umh\nsubq=9\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=2\n" QRANGE
     "bf=3\nrefs=8\ndirectpred=3\ntrellis=2\nflags2=+bpyramid+mixed_refs+wpred+dct8x8+fastpskip\nwpredp=2"},
    {"libx264-slower_firstpass",
     "coder=1\nflags=+loop\n" CMP NO_PARTS "me_method=dia\nsubq=2\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=2\n" QRANGE
     "bf=3\nrefs=1\ndirectpred=3\ntrellis=0\nflags2=+bpyramid-mixed_refs+wpred-dct8x8+fastpskip\nwpredp=2"},
    {"libx264-slowfirstpass",
     "coder=1\nflags=+loop\n" CMP STD_PARTS "me_method=hex\nsubq=6\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=1\ndirectpred=3\ntrellis=0\nflags2=+wpred+dct8x8+fastpskip\nwpredp=2"},
    {"libx264-superfast",
     "coder=1\nflags=+loop\n" CMP "partitions=+parti8x8+parti4x4-partp8x8-partb8x8\n"
     "me_method=dia\nsubq=1\nme_range=16\n" GOP "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=1\ndirectpred=1\ntrellis=0\nflags2=-bpyramid-mixed_refs+wpred+dct8x8+fastpskip-mbtree\n"
     "wpredp=0"},
    {"libx264-superfast_firstpass",
     "coder=1\nflags=+loop\n" CMP NO_PARTS "me_method=dia\nsubq=1\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=1\ndirectpred=1\ntrellis=0\nflags2=-bpyramid-mixed_refs+wpred-dct8x8+fastpskip-mbtree\n"
     "wpredp=0"},
    {"libx264-ultrafast",
     "coder=0\nflags=-loop\n" CMP NO_PARTS "me_method=dia\nsubq=0\nme_range=16\n" GOP
     "sc_threshold=0\n" IQF "b_strategy=0\n" QRANGE
     "bf=0\nrefs=1\ndirectpred=1\ntrellis=0\nflags2=-bpyramid-mixed_refs-wpred-dct8x8+fastpskip-mbtree\n"
     "wpredp=0"},
    {"libx264-ultrafast_firstpass",
     "coder=0\nflags=-loop\n" CMP NO_PARTS "me_method=dia\nsubq=0\nme_range=16\n" GOP
     "sc_threshold=0\n" IQF "b_strategy=0\n" QRANGE
     "bf=0\nrefs=1\ndirectpred=1\ntrellis=0\nflags2=-bpyramid-mixed_refs-wpred-dct8x8+fastpskip-mbtree\n"
     "wpredp=0"},
    {"libx264-veryfast",
     "coder=1\nflags=+loop\n" CMP STD_PARTS "me_method=hex\nsubq=2\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=1\ndirectpred=1\ntrellis=0\nflags2=+bpyramid-mixed_refs+wpred+dct8x8+fastpskip\nwpredp=0"},
    {"libx264-veryfast_firstpass",
     "coder=1\nflags=+loop\n" CMP NO_PARTS "me_method=dia\nsubq=1\nme_range=16\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=1\n" QRANGE
     "bf=3\nrefs=1\ndirectpred=1\ntrellis=0\nflags2=+bpyramid-mixed_refs+wpred-dct8x8+fastpskip\nwpredp=0"},
    {"libx264-veryslow",
     "coder=1\nflags=+loop\n" CMP ALL_PARTS "me_method=umh\nsubq=10\nme_range=24\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=2\n" QRANGE
     "bf=8\nrefs=16\ndirectpred=3\ntrellis=2\nflags2=+bpyramid+mixed_refs+wpred+dct8x8+fastpskip\nwpredp=2"},
    {"libx264-veryslow_firstpass",
     "coder=1\nflags=+loop\n" CMP NO_PARTS "me_method=dia\nsubq=2\nme_range=24\n" GOP
     "sc_threshold=40\n" IQF "b_strategy=2\n" QRANGE
     "bf=8\nrefs=1\ndirectpred=3\ntrellis=0\nflags2=+bpyramid-mixed_refs+wpred-dct8x8+fastpskip\nwpredp=2"},
}};

#undef CMP
#undef GOP
#undef IQF
#undef QRANGE
#undef NO_PARTS
#undef STD_PARTS
#undef ALL_PARTS

}  // namespace

std::span<const TBuiltinPreset> BuiltinPresets() { return kPresets; }

String FindBuiltinPreset(const String& name) {
  for (const TBuiltinPreset& preset : kPresets)
    if (pl::SameText(preset.Name, name)) return preset.Text;
  return {};
}

}  // namespace media
