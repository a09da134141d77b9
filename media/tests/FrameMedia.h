#pragma once
// Test video whose pictures carry their own frame number, for the frame decoder's tests: mpeg4
// (or another codec), without B-frames unless asked, in an AVI (or another container), with a
// key frame every Gop frames, in which frame n shows eight vertical bars, bar b white when bit b
// of n is set and black otherwise.
// ReadFrameNumber reads the number back from any decoded picture or bitmap. Any thread may call
// these functions; each call owns everything it creates and raises pl::Exception when a step
// fails.

#include <functional>

#include "media/tests/TestMedia.h"
#include "platform/core/String.h"

namespace media::testmedia {

using pl::String;

enum class TKeyFrames {
  Normal,            // key frames flagged as the encoder made them
  NoneFlagged,       // every packet's key flag cleared
  FirstKeyDropped,   // the first key frame's packet left out: the stream starts with P-frames
};

// Built by naming the fields ({.Frames = 20, .Gop = 5}).
struct TFrameVideoParams {
  TNamedFieldsOnly NamedFieldsOnly{};
  int Frames = 50;  // at most 256
  int Gop = 10;
  int Width = 160;
  int Height = 64;
  int FrameRate = 25;
  TKeyFrames KeyFrames = TKeyFrames::Normal;
  String FileName = "frames.avi";
  String Muxer = "avi";  // or another container the muxers know, e.g. "mp4"
  String Codec = "mpeg4";  // or another encoder, e.g. "mpeg2video", "libx264"
  // B-frames between two reference frames: each is decoded after the next reference frame, so
  // the stream's decoding times start before its first picture's time.
  int BFrames = 0;
};

// Writes the video into `folder`; returns its path. Loads the libraries first.
String WriteFrameNumberVideo(const String& folder, const TFrameVideoParams& params = {});

// A JPEG still image (the "image2" demuxer reads it) showing `number` the same way.
String WriteFrameNumberImage(const String& folder, int number, const String& fileName = "still.jpg");

// The frame number shown by a picture of `width` x `height` whose brightness (0..255) at a pixel
// `brightness` gives; -1 when a bar is neither clearly white nor clearly black.
int ReadFrameNumber(const std::function<int(int x, int y)>& brightness, int width, int height);

}  // namespace media::testmedia
