#pragma once
// The facts of the media-information dialog: the main window's T_ fields, filled from a probe of
// a queued source (names, the text report and the first audio and video streams' records) and
// cut from the report by its labels, and the fifteen label texts the dialog shows.
//
// The cuts work line by line: a value is the rest of its labelled line, so a missing start-time
// line, a five-digit bit rate or the CR LF of a line never leak into a value; a stream's
// description is the text of its "Stream #" line from "Video:" (or "Audio:") up to the stream's
// ", StartTime:" (or ", Duration:" when it has none).
// Threads: any thread for the cuts; ProbeMediaInfo on the probe's thread.

#include <array>

#include "media/AVProbe/AVProbe.h"
#include "platform/core/String.h"

namespace app {

using pl::String;

struct TMediaInfo {
  String T_FileName;        // the probed file as the probe reports it
  String T_FormatName;
  String T_FormatLongName;
  String T_FileInfoText;    // the whole report
  String T_FileSize;        // " 1.50 MB"
  String T_FileTime;        // " 00:01:02" (no milliseconds); empty for "N/A"
  String T_FileBit;         // " 1234 kb/s", " N/A"
  String T_FileInfo_V;      // "Video: ..." of the first video stream line; empty when none
  String T_FileInfo_A;      // "Audio: ..."
  String T_Video_Width, T_Video_Height;
  String T_Video_BitRate;        // kb/s, truncated; "N/A" when the stream tells none
  String T_Video_FrameRate_num;  // "29.97"
  String T_Audio_SampleRate;
  String T_Audio_Channels;
  String T_Audio_BitRate;        // kb/s, truncated; "N/A" when the stream tells none
};

// The value after ALabel on the first line that holds it, up to the line's end; empty when no
// line holds it.
String ReportValue(const String& AReport, const String& ALabel);
// The description of the first stream line (a line starting "Stream #") that holds ALabel
// ("Video:" or "Audio:"), from the label up to ", StartTime:", else ", Duration:", else the
// line's end; empty when no stream line holds it.
String StreamDescription(const String& AReport, const String& ALabel);

// The report fields and the stream numbers (a missing stream's record keeps its -1 values:
// "-1", "0" kb/s, frame rate "1.00").
TMediaInfo CutMediaInfo(const String& AFileName, const String& AFormatName,
                        const String& AFormatLongName, const String& AReport,
                        const media::TAudioStreamInfo& AAudio, const media::TVideoStreamInfo& AVideo);
// The message for a source the probe cannot read.
String MediaInfoUnreadableText(const String& AFileName);

// Opens AFileName with the probe (a failure leaves the report empty and the streams at their
// defaults) and cuts its facts.
TMediaInfo ProbeMediaInfo(media::TCustomAVProbe& AProbe, const String& AFileName);

// The dialog's value labels, in this order.
enum TMediaInfoLabel {
  miFileName,       // Label10 "文件名："
  miFormatName,     // Label15 "文件格式："
  miFileTime,       // Label16 "播放时长："
  miFileSize,       // Label17 "文件大小："
  miFileBit,        // Label18 "比特率："
  miFormatLongName, // Label28 "文件格式全名："
  miFileExt,        // Label30 "文件扩展名："
  miResolution,     // Label19 "视频分辨率："
  miFrameRate,      // Label20 "视频帧率："
  miVideoBitRate,   // Label21 "视频比特率："
  miVideoInfo,      // Label22 "视频流信息："
  miSampleRate,     // Label23 "音频采样率："
  miChannels,       // Label24 "音频声道："
  miAudioBitRate,   // Label25 "音频比特率："
  miAudioInfo,      // Label26 "音频流信息："
  miLabelCount
};
using TMediaInfoTexts = std::array<String, miLabelCount>;

// The texts the dialog shows for AInfo. Channels: "单声道" for 1, "立体声  " for 2, else the
// count as it stands ("-1" without audio).
TMediaInfoTexts MediaInfoTexts(const TMediaInfo& AInfo);

}  // namespace app
