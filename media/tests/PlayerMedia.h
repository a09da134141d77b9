#pragma once
// Extra synthetic media for the player's tests: a file with two audio streams, a tone alone in a
// given container, a video with a bitmap (DVD) subtitle stream, a video with a tone in a given
// container and a cut of one made by copying its packets. Each writer puts one file into the
// given folder and returns its full path; it raises pl::Exception with a clear message when a
// step fails. Any thread may call them; each call owns everything it creates. The player's
// library set must be loaded.

#include <cstdint>

#include "media/tests/FrameMedia.h"
#include "platform/core/String.h"

namespace media::testmedia {

// "two_audio.mkv": two pcm_s16le tones of `seconds`, stream 0 at 44100 Hz stereo and stream 1 at
// 22050 Hz mono.
pl::String WriteTwoAudioStreams(const pl::String& folder, double seconds = 1.0);

// The cue of WriteBitmapSubtitleVideo: a kCueWidth x kCueHeight rectangle at (8, 8) shown from
// 0 ms for kCueMs, its upper half opaque white, its lower half opaque red, on a transparent
// background colour.
inline constexpr int kCueWidth = 16;
inline constexpr int kCueHeight = 8;
inline constexpr int kCueMs = 500;

// "dvdsub.mkv": the frame-number video of FrameMedia.h (`frames` frames at 25 fps, 160 x 64) and a
// dvd_subtitle stream with one cue.
pl::String WriteBitmapSubtitleVideo(const pl::String& folder, int frames = 25);

// A 440 Hz MP2 tone (44100 Hz stereo) of `seconds` alone in the container `muxer` (e.g. an MPEG
// program stream, "vob"), as folder/fileName.
pl::String WriteTone(const pl::String& folder, double seconds, const char* muxer, const pl::String& fileName);

// The frame-number video of FrameMedia.h as `video` describes it (its Muxer and FileName aside)
// with a 440 Hz MP2 tone (44100 Hz stereo) of `toneSeconds` beside it, in the container `muxer`,
// as folder/fileName: e.g. MPEG-2 in an MPEG program stream ("dvd"), as the program writes for
// DVD, or in a transport stream ("mpegts") whose sound goes on past its pictures. The first
// picture and the tone start together, the tone's first packet 11 ms ahead (the MP2 encoder's
// delay: the file's start time); the pictures' decoding times may start before them (MPEG-2's
// one picture before, B-frames' more).
pl::String WriteFrameNumberVideoWithTone(const pl::String& folder, TFrameVideoParams video, double toneSeconds,
                                         const char* muxer, const pl::String& fileName);

// A cut of `source` (a video with sound, e.g. of WriteFrameNumberVideoWithTone) made by copying
// its packets into the container `muxer`, as folder/fileName, the way a cut that copies packets
// without decoding writes it: the pictures from its `keyPicture`-th key picture on (0 the first)
// in decoding order, so with B-frames (an open group of pictures) the pictures that follow it
// refer to one left out; that key picture's packet without a pts unless `keyPts`; the sound from
// `soundLead` seconds before that picture's decoding time, where the cut's times start.
pl::String WriteCopiedCut(const pl::String& folder, const pl::String& source, int keyPicture, double soundLead,
                          const char* muxer, const pl::String& fileName, bool keyPts = false);

}  // namespace media::testmedia
