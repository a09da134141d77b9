// The preview window of a task.
#include "media/FFmpeg/Previewer.h"

namespace media {

TPreviewer::TPreviewer() = default;
TPreviewer::~TPreviewer() = default;

bool TPreviewer::PaintFrame(pl::TBitmap*, std::int32_t, std::int64_t) { return !FClosed; }

void TPreviewer::Paint() {}
void TPreviewer::CreateForm() {}
void TPreviewer::FreeForm() {}

}  // namespace media
