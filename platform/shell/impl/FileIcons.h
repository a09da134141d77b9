#pragma once
// File-type pictures drawn in code, for the system image list when the icon theme has none: a
// page with a folded corner, plain for the generic document, with a tinted mark for video,
// audio and images. Returns a new image each call; UI thread (it paints with QPainter).

#include <QImage>
#include <string>

namespace pl::impl {

enum class TFileIconKind { Document, Video, Audio, Image };

// The kind an icon name stands for by its MIME media type ("video-mp4", "audio-x-generic" ...);
// Document for anything else.
TFileIconKind FileIconKindOf(const std::string& IconName);

// The picture of Kind, Size × Size pixels (16 and 32 are drawn pixel-aligned), premultiplied ARGB.
QImage DrawFileIcon(TFileIconKind Kind, int Size);

}  // namespace pl::impl
