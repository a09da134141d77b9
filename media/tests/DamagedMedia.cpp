#include "media/tests/DamagedMedia.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/Exceptions.h"

namespace media::testmedia {
namespace {

// Calls `fn` with every picture packet of the file, until it answers false.
void ForEachPicture(const pl::String& fileName, const std::function<bool(const AVPacket&)>& fn) {
  AVFormatContext* ic = nullptr;
  if (ff::avformat_open_input(&ic, fileName.c_str(), nullptr, nullptr) < 0)
    throw pl::Exception("Damaged media: cannot open " + fileName);
  AVPacket* pkt = ff::av_packet_alloc();
  bool more = pkt != nullptr;
  while (more && ff::av_read_frame(ic, pkt) >= 0) {
    if (ic->streams[pkt->stream_index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) more = fn(*pkt);
    ff::av_packet_unref(pkt);
  }
  ff::av_packet_free(&pkt);
  ff::avformat_close_input(&ic);
}

}  // namespace

void CutInsideAPicture(const pl::String& fileName, double fraction) {
  const auto at = static_cast<std::int64_t>(
      static_cast<double>(std::filesystem::file_size(fileName)) * fraction);
  std::int64_t cut = -1;
  ForEachPicture(fileName, [&](const AVPacket& pkt) {
    if (pkt.pos >= 0 && pkt.pos + pkt.size > at) cut = pkt.pos + pkt.size / 2;
    return cut < 0;
  });
  if (cut < 0) throw pl::Exception("Damaged media: " + fileName + " has no picture to cut inside");
  std::filesystem::resize_file(fileName, static_cast<std::uintmax_t>(cut));
}

void BreakEveryPicture(const pl::String& fileName) {
  std::string bytes;
  {
    std::ifstream in(fileName, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  int broken = 0;
  ForEachPicture(fileName, [&](const AVPacket& pkt) {
    if (pkt.pos < 0 || pkt.size <= 0) return true;
    // The packet's bytes, found from where the container says the packet is.
    const auto size = static_cast<std::size_t>(pkt.size);
    const std::string head(reinterpret_cast<const char*>(pkt.data), std::min<std::size_t>(size, 16));
    const std::size_t at = bytes.find(head, static_cast<std::size_t>(pkt.pos));
    if (at != std::string::npos && at + size <= bytes.size()) {
      bytes.replace(at, size, size, '\0');
      ++broken;
    }
    return true;
  });
  if (broken == 0) throw pl::Exception("Damaged media: " + fileName + " has no picture to break");
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw pl::Exception("Damaged media: cannot write " + fileName);
}

}  // namespace media::testmedia
