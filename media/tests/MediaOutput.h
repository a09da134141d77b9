#pragma once
// The muxing side shared by the test-media writers: one output file with its encoders. The
// writer makes its encoders through NewEncoder (the output owns them), adds streams, then
// Begin, Encode/Write, End. Every failed step raises pl::Exception as
// "<label> <path>: <step> failed: <library error text>".
//
// Ownership: the output owns its format context, its packet and the encoders it made; the
// destructor frees them and closes the file, also after a failure.
// Threads: one object is used by one thread; the bound FFmpeg libraries must be loaded.

#include <vector>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/String.h"

namespace media::testmedia {

// The encoder `name`; raises "<label>: the encoder "<name>" is missing from this FFmpeg build".
const AVCodec* FindEncoder(const pl::String& label, const char* name);

class TMediaOutput {
 public:
  // Creates the format context of `muxer` for `path` (the file is opened by Begin).
  TMediaOutput(const pl::String& label, const pl::String& path, const char* muxer);
  ~TMediaOutput();
  TMediaOutput(const TMediaOutput&) = delete;
  TMediaOutput& operator=(const TMediaOutput&) = delete;

  // Raises the step's exception when `code` is negative.
  void Check(int code, const char* what) const;

  AVFormatContext* Context() const { return oc_; }
  AVPacket* Packet() const { return packet_; }

  // A new encoder context of `codec`, owned by the output.
  AVCodecContext* NewEncoder(const AVCodec* codec);
  // Opens the encoder `c` and adds its stream (time base and parameters from `c`).
  AVStream* AddEncoded(AVCodecContext* c, const AVCodec* codec);
  // Adds a stream whose parameters the caller fills.
  AVStream* AddStream();
  // Opens the file and writes the header.
  void Begin();
  // Writes Packet(), whose times are in `from`, into stream `st`.
  void Write(AVStream* st, AVRational from);
  // Sends `frame` (null: the end) to `c` and writes every packet it gives back into `st`.
  void Encode(AVCodecContext* c, AVStream* st, AVFrame* frame);
  // Writes the trailer and closes the file.
  void End();

 private:
  pl::String label_;
  pl::String path_;
  AVFormatContext* oc_ = nullptr;
  AVPacket* packet_ = nullptr;
  std::vector<AVCodecContext*> encoders_;
};

}  // namespace media::testmedia
