#pragma once
// The picture of an icon handle for Qt (window icons, TIcon::SetHandle). Threads: the UI thread.

#include <QImage>

#include "platform/gfx/Gdi.h"

namespace pl::impl {

// The ARGB image of an icon handle's bitmaps (the colour image's alpha bytes when it has any,
// else the AND mask); null when the handle is not an icon.
QImage ImageOfIcon(HICON icon);

}  // namespace pl::impl
