#pragma once
// A preview sheet of one skin: a mock window assembled from the skin's own pictures (caption with
// buttons, frame, tool bar and buttons in each state, edit, combo box, check and radio boxes,
// list with header and scroll bars, group box, slider, tabs, status bar, a popup menu and a hint),
// for judging the skins by eye while no skinned form exists. Needs a Qt GUI application; runs on
// its thread.

class QImage;
class QString;

namespace skin {
class TbsSkinData;
}

namespace skingen {

QImage RenderPreview(skin::TbsSkinData& D, const QString& Title);

}  // namespace skingen
