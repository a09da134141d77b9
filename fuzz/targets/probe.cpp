// The media probe: any file opens or fails with a message, and an open file's report, file
// values and stream records can be read. The input goes through a file, as the probe reads
// files.

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "fuzz/FuzzTarget.h"
#include "media/AVProbe/AVProbe.h"
#include "media/tests/TestMedia.h"
#include "platform/testkit/TestFiles.h"

using namespace media;

namespace {

std::string path;

std::string ReadAll(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

void fuzz::Setup() {
  SetupCore();
  testmedia::LoadTestLibraries();
  path = "/tmp/tolvane_probe_fuzz_" + std::to_string(::getpid());
}

std::vector<std::string> fuzz::Seeds() {
  pl::testkit::TempDir dir("probe_seeds_");
  testmedia::TTestMediaParams params;
  params.Seconds = 0.2;
  params.Width = 32;
  params.Height = 24;
  params.SampleRate = 8000;
  params.Channels = 1;
  std::vector<std::string> seeds;
  for (testmedia::TTestMedia kind : {testmedia::TTestMedia::Wav, testmedia::TTestMedia::Mp3,
                                     testmedia::TTestMedia::AviMpeg4Mp3, testmedia::TTestMedia::MkvSrt})
    seeds.push_back(ReadAll(testmedia::WriteTestMedia(dir.Path(), kind, params)));
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  TCustomAVProbe probe(nullptr);
  if (probe.LoadFile(path)) {
    fuzz::Check(probe.FileSize() == static_cast<std::int64_t>(size), "the probe reports another file size");
    const String report = probe.FileInfoText();
    fuzz::Check(report.ends_with("\r\n"), "the report's last line has no line end");
    probe.FileStreamInfo();
    for (int i = 0; i < probe.StreamCount(); ++i) {
      probe.GetAudioStreamInfo(i);
      probe.GetVideoStreamInfo(i);
      probe.GetSubtitleStreamInfo(i);
    }
    probe.CloseFile();
  } else {
    fuzz::Check(!probe.LastErrMsg().empty(), "a failed load gives no message");
  }
  std::remove(path.c_str());
  return 0;
}
