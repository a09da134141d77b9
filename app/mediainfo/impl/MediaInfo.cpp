#include "app/mediainfo/MediaInfo.h"

#include <cstdio>
#include <vector>

#include "platform/core/Files.h"

namespace app {

namespace {

// The report's lines without their line ends.
std::vector<String> Lines(const String& AReport) {
  std::vector<String> lines;
  std::size_t start = 0;
  while (start < AReport.size()) {
    std::size_t end = AReport.find('\n', start);
    if (end == String::npos) end = AReport.size();
    String line = AReport.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

String Decimal(long long AValue) { return std::to_string(AValue); }

// A stream's bit rate in kb/s; "N/A" when the stream is there but tells none (0), while a missing
// stream's -1 gives "0".
String KiloBits(int ABitRate) { return ABitRate == 0 ? String("N/A") : Decimal(ABitRate / 1000); }

String TwoDecimals(double AValue) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", AValue);
  return text;
}

}  // namespace

String ReportValue(const String& AReport, const String& ALabel) {
  for (const String& line : Lines(AReport)) {
    const std::size_t p = line.find(ALabel);
    if (p != String::npos) return line.substr(p + ALabel.size());
  }
  return {};
}

String StreamDescription(const String& AReport, const String& ALabel) {
  for (const String& line : Lines(AReport)) {
    if (line.rfind("Stream #", 0) != 0) continue;
    const std::size_t p = line.find(ALabel);
    if (p == String::npos) continue;
    std::size_t end = line.find(", StartTime:", p);
    if (end == String::npos) end = line.find(", Duration:", p);
    return line.substr(p, end == String::npos ? String::npos : end - p);
  }
  return {};
}

TMediaInfo CutMediaInfo(const String& AFileName, const String& AFormatName,
                        const String& AFormatLongName, const String& AReport,
                        const media::TAudioStreamInfo& AAudio, const media::TVideoStreamInfo& AVideo) {
  TMediaInfo info;
  info.T_FileName = AFileName;
  info.T_FormatName = AFormatName;
  info.T_FileInfoText = AReport;
  info.T_FormatLongName = AFormatLongName;
  info.T_FileInfo_V = StreamDescription(AReport, "Video:");
  info.T_FileInfo_A = StreamDescription(AReport, "Audio:");
  info.T_FileSize = ReportValue(AReport, "File Size:");
  // Hours, minutes and seconds: the milliseconds (".zzz") go.
  info.T_FileTime = ReportValue(AReport, "Duration:");
  if (info.T_FileTime == " N/A")
    info.T_FileTime.clear();
  else if (info.T_FileTime.size() >= 4 && info.T_FileTime[info.T_FileTime.size() - 4] == '.')
    info.T_FileTime.resize(info.T_FileTime.size() - 4);
  info.T_FileBit = ReportValue(AReport, "Bit Rate:");

  info.T_Audio_SampleRate = Decimal(AAudio.SampleRate);
  info.T_Audio_Channels = Decimal(AAudio.Channels);
  info.T_Audio_BitRate = KiloBits(AAudio.BitRate);

  info.T_Video_BitRate = KiloBits(AVideo.BitRate);
  info.T_Video_Height = Decimal(AVideo.Height);
  info.T_Video_Width = Decimal(AVideo.Width);
  info.T_Video_FrameRate_num =
      AVideo.FrameRate.den == 0 ? TwoDecimals(0)
                                : TwoDecimals(static_cast<double>(AVideo.FrameRate.num) / AVideo.FrameRate.den);
  return info;
}

String MediaInfoUnreadableText(const String& AFileName) {
  return "无法读取文件“" + pl::ExtractFileName(AFileName) + "”的视频和音频信息：该文件已损坏或不是支持的视频/音频格式！";
}

TMediaInfo ProbeMediaInfo(media::TCustomAVProbe& AProbe, const String& AFileName) {
  AProbe.LoadFile(AFileName);
  // Without a file the getters give empty texts and the records their defaults.
  const bool loaded = AProbe.FileHandle() != nullptr;
  const String fileName = loaded ? AProbe.FileName() : AFileName;
  const String formatName = loaded ? AProbe.FormatName() : String();
  const String report = loaded ? AProbe.FileInfoText() : String();
  const String longName = loaded ? AProbe.FormatLongName() : String();
  const media::TAudioStreamInfo audio =
      loaded && AProbe.FirstAudioStreamIndex() >= 0 ? AProbe.GetAudioStreamInfo(AProbe.FirstAudioStreamIndex())
                                                    : media::TAudioStreamInfo{};
  const media::TVideoStreamInfo video =
      loaded && AProbe.FirstVideoStreamIndex() >= 0 ? AProbe.GetVideoStreamInfo(AProbe.FirstVideoStreamIndex())
                                                    : media::TVideoStreamInfo{};
  return CutMediaInfo(fileName, formatName, longName, report, audio, video);
}

TMediaInfoTexts MediaInfoTexts(const TMediaInfo& AInfo) {
  const auto orNone = [](const String& s) { return s.empty() || s.rfind("File Name", 0) == 0 ? String("无") : s; };
  TMediaInfoTexts t;
  t[miFileName] = pl::ExtractFileName(AInfo.T_FileName) + String(22, ' ');
  t[miFormatName] = AInfo.T_FormatName;
  t[miFileTime] = AInfo.T_FileTime;
  t[miFileSize] = AInfo.T_FileSize;
  t[miFileBit] = AInfo.T_FileBit;
  t[miFormatLongName] = AInfo.T_FormatLongName;
  t[miFileExt] = pl::ExtractFileExt(AInfo.T_FileName);
  t[miResolution] = AInfo.T_Video_Width + "*" + AInfo.T_Video_Height;
  t[miFrameRate] = AInfo.T_Video_FrameRate_num;
  const auto kbps = [](const String& ARate) { return ARate == "N/A" ? ARate : ARate + "  kbps"; };
  t[miVideoBitRate] = kbps(AInfo.T_Video_BitRate);
  t[miVideoInfo] = orNone(AInfo.T_FileInfo_V);
  t[miSampleRate] = AInfo.T_Audio_SampleRate;
  t[miChannels] = AInfo.T_Audio_Channels == "1"   ? String("单声道")
                  : AInfo.T_Audio_Channels == "2" ? String("立体声  ")
                                                  : AInfo.T_Audio_Channels;
  t[miAudioBitRate] = kbps(AInfo.T_Audio_BitRate);
  t[miAudioInfo] = orNone(AInfo.T_FileInfo_A);
  return t;
}

}  // namespace app
