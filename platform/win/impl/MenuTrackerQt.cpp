// The default menu tracker: a QMenu run in its own nested loop.
#include <QAction>
#include <QFont>
#include <QMenu>

#include "platform/gfx/impl/Font.h"
#include "platform/win/impl/NativeMenuInternal.h"

namespace pl::impl {
namespace {

// The menu font of the layer's system metrics: Tahoma 8 pt (11 px), CJK through fallback.
QFont MenuFont() {
  QFont font(QString::fromStdString(ResolveFamily("Tahoma")));
  font.setFamilies({font.family(), QString::fromStdString(CjkFamily())});
  font.setPixelSize(11);
  return font;
}

void Fill(QMenu& menu, const std::vector<MenuTrackItem>& items) {
  menu.setFont(MenuFont());
  for (const MenuTrackItem& item : items) {
    if (item.separator) {
      menu.addSeparator();
      continue;
    }
    const QString text = QString::fromStdString(item.text);
    QAction* action = nullptr;
    if (item.IsSubMenu()) {
      QMenu* sub = menu.addMenu(text);
      Fill(*sub, item.items);
      action = sub->menuAction();
    } else {
      action = menu.addAction(text);
      action->setData(item.id);
    }
    action->setEnabled(item.enabled);
    if (item.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    if (item.isDefault) {
      QFont font = action->font();
      font.setBold(true);
      action->setFont(font);
    }
  }
}

class QMenuTracker final : public MenuTracker {
 public:
  UINT Track(const MenuTrackRequest& request) override {
    QMenu menu;
    Fill(menu, request.items);
    QPoint at(request.point.X, request.point.Y);
    const QSize size = menu.sizeHint();
    if (request.flags & TPM_RIGHTALIGN)
      at.rx() -= size.width();
    else if (request.flags & TPM_CENTERALIGN)
      at.rx() -= size.width() / 2;
    if (request.flags & TPM_BOTTOMALIGN)
      at.ry() -= size.height();
    else if (request.flags & TPM_VCENTERALIGN)
      at.ry() -= size.height() / 2;
    const QAction* chosen = menu.exec(at);
    return chosen ? chosen->data().toUInt() : 0;
  }
};

}  // namespace

MenuTracker& DefaultMenuTracker() {
  static QMenuTracker tracker;
  return tracker;
}

}  // namespace pl::impl
