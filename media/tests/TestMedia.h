#pragma once
// Synthetic media for the engine's tests, written with the bound libraries: moving colour bars
// and a 440 Hz tone, in the containers and codecs of Debian's FFmpeg build, plus the broken files
// (truncated, empty, not media) that the engine must refuse cleanly. Every writer puts one file
// into the given folder (a testkit::TempDir) and returns its full path; it raises pl::Exception
// with a clear message when an encoder is missing or a step fails.
// Any thread may call these functions; each call owns everything it creates.

#include <cstdint>

#include "platform/core/String.h"

namespace media::testmedia {

using pl::String;

enum class TTestMedia {
  AviMpeg4Mp3,  // "bars.avi": mpeg4 + libmp3lame
  Mp4H264Aac,   // "bars.mp4": libx264 + aac
  Mp3,          // "tone.mp3": libmp3lame, no video
  Wav,          // "tone.wav": pcm_s16le, no video
  MkvSrt,       // "bars.mkv": mpeg4 + libmp3lame + one SubRip subtitle stream (two cues)
  MkvFlac,      // "flac.mkv": mpeg4 + flac (4608-sample frames at 44100 Hz)
  Adts,         // "tone.aac": aac in ADTS frames, no video; its length is a guess from the bit rate
  // Containers without an index, and the same pictures in other containers.
  TsH264Aac,       // "bars.ts": libx264 + aac in MPEG-TS
  MpegPs,          // "bars.mpg": mpeg1video + mp2 in MPEG-PS
  MpegVideo,       // "bars.m1v": an MPEG-1 video stream, no container
  MkvH264Aac,      // "h264.mkv": libx264 + aac
  FlvH264Aac,      // "bars.flv": libx264 + aac
  AviH264Mp3,      // "h264.avi": libx264 + libmp3lame
  WebmVp8Vorbis,   // "bars.webm": libvpx + libvorbis
  MkvMpeg4Mp3,     // "mp3.mkv": mpeg4 + libmp3lame
  H264Stream,      // "bars.h264": a bare H.264 stream (libx264), no container and no time stamps
};

// The first member of a parameter record that is built by naming its fields: a list of values in
// field order does not compile, so a field added in the middle never shifts the values after it.
struct TNamedFieldsOnly {
  explicit TNamedFieldsOnly() = default;
};

// Small by default, so tests stay fast. Built by naming the fields ({.Seconds = 2, ...}).
struct TTestMediaParams {
  TNamedFieldsOnly NamedFieldsOnly{};
  double Seconds = 1.0;
  int Width = 160;
  int Height = 120;
  int FrameRate = 25;
  int Gop = 12;  // pictures from one key frame to the next (H.264: no key frames in between)
  int SampleRate = 44100;
  int Channels = 2;
  // When not negative: silence with a beep at this second (kBeepHz, kBeepSeconds long) in place
  // of the tone, so that a test can find that moment in a conversion's output.
  double BeepAt = -1;
  // Fine noise over the bars' brightness (and a high bit rate to keep it), so that a video
  // encoder has detail to code in every block of every picture.
  bool Grain = false;
  // MP4: the index ("moov") ahead of the media data, as in a file made for streaming, so that a
  // cut copy (a partial download) still opens.
  bool IndexFirst = false;
  // MP3: the Xing/Info frame that gives the exact length; without it the length is a guess from
  // the bit rate.
  bool LengthHeader = true;
  // B-pictures between two reference pictures (libx264, mpeg4, mpeg1video).
  int BFrames = 0;
  // The sound stream is in the file's header but holds no packet.
  bool EmptySound = false;
};

inline constexpr double kBeepHz = 1000;
inline constexpr double kBeepSeconds = 0.2;

// The texts of the two subtitle cues of MkvSrt, shown from 0 s and from half the duration, each
// for a quarter of it.
inline constexpr const char* kSubtitleCue1 = "Hello";
inline constexpr const char* kSubtitleCue2 = "视频 subtitle";

// Loads the probe's library set through FFLoader (once per process); raises pl::Exception with
// the loader's text when that fails.
void LoadTestLibraries();

// The file name a kind gets when none is given.
String DefaultFileName(TTestMedia kind);
// Writes one file of `kind`; loads the libraries first.
String WriteTestMedia(const String& folder, TTestMedia kind, const TTestMediaParams& params = {},
                      const String& fileName = {});
// An AVI (mpeg4 + mp3) whose name has Chinese characters: "彩条测试视频.avi".
String WriteChineseNamedMedia(const String& folder, const TTestMediaParams& params = {});
// A file of `kind` cut to `fraction` of its bytes: "truncated" + the kind's extension.
String WriteTruncatedMedia(const String& folder, TTestMedia kind = TTestMedia::AviMpeg4Mp3,
                           double fraction = 0.5, const TTestMediaParams& params = {});
// A zero-byte file, "empty.avi" by default.
String WriteEmptyFile(const String& folder, const String& fileName = "empty.avi");
// A text file with a media extension, "not_media.avi" by default.
String WriteNonMediaFile(const String& folder, const String& fileName = "not_media.avi");
// A hostile 99-byte WAV header, "hostile.wav" by default: RIFF/WAVE, a 16-byte "fmt " chunk, then
// a "LIST" chunk of declared size 0xFA00001A holding "INFO" with one tag that claims 1.38 GB.
// Without a bound on the libraries' allocations, opening it clears a block of that size.
String WriteHostileWavHeader(const String& folder, const String& fileName = "hostile.wav");
inline constexpr std::uint32_t kHostileTagSize = 0x52666666;  // the tag's claim, in bytes

}  // namespace media::testmedia
