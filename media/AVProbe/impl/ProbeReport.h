#pragma once
// The pieces of the probe's text report, as plain functions of a format context (read only).
// Each call owns what it makes; any thread may call them while the context is not being
// changed.

#include <cstdint>
#include <vector>

#include "media/AVProbe/AVProbe.h"

namespace media::probereport {

// The report's name of a metadata key: the plain name of an ID3v2 frame identifier (exact case),
// else the key unchanged.
String MetadataKeyName(const char* key);
// ", %3.2f <postfix>" / ", %1.0f <postfix>" / ", %1.0fk <postfix>" of a rate, chosen by its
// hundredths (ties rounded to even).
String FormatFps(double rate, const char* postfix);
// "s.uuuuuu" of a time in microseconds, with a leading '-' for a negative time.
String FormatSeconds(std::int64_t microseconds);
// Appends the "<indent>Metadata:" block of a dictionary (nothing for none, or for one tag when a
// "language" tag exists); "language" tags are left out.
void AppendMetadata(std::vector<String>& lines, const AVDictionary* metadata, const String& indent);
// The line of stream `index` followed by its metadata block (indent of two spaces).
void AppendStream(std::vector<String>& lines, const AVFormatContext& context, unsigned index);
// The whole report; every line ends with "\r\n".
String FileInfoText(const AVFormatContext& context, std::int64_t fileSize,
                    const TFileStreamInfo& info);
// The stream's time base with a zero denominator replaced by the numerator, or 1.
AVRational RepairedTimeBase(AVRational timeBase);

}  // namespace media::probereport
