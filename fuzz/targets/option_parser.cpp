// The engine's option parser: any sequence of "name=value" options is taken or refused with
// the engine's exception, on a fresh engine each time. "vhook" (which loads the library it
// names) and values naming a path are left out: loading files is not parsing.

#include "fuzz/FuzzTarget.h"
#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegQueue/OptionText.h"
#include "platform/core/Exceptions.h"

using namespace media;

void fuzz::Setup() {
  SetupCore();
  Check(FFLoader().Load(kQueueLibraries), "the media libraries do not load");
}

std::vector<std::string> fuzz::Seeds() {
  return {
      "f=avi\nvcodec=mpeg4\nb=800k\ns=320x240\nr=25\naspect=4:3\nacodec=libmp3lame\nab=128k\nar=44100\nac=2\n",
      "target=pal-dvd\nss=00:00:05.5\nt=10\nmetadata=title=x\nmap=0:0\nmap=0:1:0:2\nstreamid=0:33\n",
      "vcodec=libx264\nvpre=medium\ncoder=1\nflags2=+mixed_refs+wpred\npartitions=+parti8x8\nqscale=3\n",
      "intra_matrix=1,2,3\ncroptop=-2\npix_fmt=nonsense\nvtag=XVID\natag=12345\nsample_fmt=s16\nvf=scale=1:1\n",
      "newvideo\nnewaudio\nnewsubtitle\nscodec=copy\nitsscale=0:1.5\ntimestamp=now\nvbsf=h264_mp4toannexb\n",
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TCustomFFmpeg engine(2);
  engine.Reset();
  int applied = 0;
  for (const TOptionLine& line : SplitOptionText(String(fuzz::Text(data, size)))) {
    if (line.Name == "vhook" || line.Value.find('/') != String::npos) continue;
    if (++applied > 64) break;
    try {
      engine.ParseOption(line.Name, line.Value);
    } catch (const pl::Exception&) {
    }
  }
  return 0;
}
