// Cursor shapes and the cursor position.
#include <QCursor>
#include <QWidget>
#include <map>

#include "platform/gfx/impl/Handles.h"
#include "platform/gfx/impl/Objects.h"
#include "platform/gfx/impl/Surface.h"
#include "platform/win/impl/InputState.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace impl {
namespace {

struct StandardCursor {
  int id;
  Qt::CursorShape shape;
};
constexpr StandardCursor kStandardCursors[] = {
    {IDC_ARROW, Qt::ArrowCursor},        {IDC_IBEAM, Qt::IBeamCursor},
    {IDC_WAIT, Qt::WaitCursor},          {IDC_CROSS, Qt::CrossCursor},
    {IDC_UPARROW, Qt::UpArrowCursor},    {IDC_SIZE, Qt::SizeAllCursor},
    {IDC_ICON, Qt::ArrowCursor},         {IDC_SIZENWSE, Qt::SizeFDiagCursor},
    {IDC_SIZENESW, Qt::SizeBDiagCursor}, {IDC_SIZEWE, Qt::SizeHorCursor},
    {IDC_SIZENS, Qt::SizeVerCursor},     {IDC_SIZEALL, Qt::SizeAllCursor},
    {IDC_NO, Qt::ForbiddenCursor},       {IDC_HAND, Qt::PointingHandCursor},
    {IDC_APPSTARTING, Qt::BusyCursor},   {IDC_HELP, Qt::WhatsThisCursor},
};

// The shared handles of the standard cursors: stock icon objects with a blank 32×32 mask.
std::map<int, HCURSOR>& Loaded() {
  static std::map<int, HCURSOR> loaded;
  return loaded;
}

Qt::CursorShape ShapeOf(HCURSOR cursor) {
  for (const auto& [id, handle] : Loaded()) {
    if (handle != cursor) continue;
    for (const StandardCursor& c : kStandardCursors)
      if (c.id == id) return c.shape;
  }
  return Qt::ArrowCursor;
}

}  // namespace

void ApplyCursorShape() {
  const InputState& s = State();
  if (!s.mouseTopLevel) return;
  if (QWidget* frame = DisplayFrame(s.mouseTopLevel))
    frame->setCursor(s.shape ? QCursor(ShapeOf(s.shape)) : QCursor(Qt::BlankCursor));
}

}  // namespace impl

using namespace impl;

HCURSOR LoadCursor(std::nullptr_t, int id) {
  CheckUiThread("LoadCursor");
  const auto it = Loaded().find(id);
  if (it != Loaded().end()) return it->second;
  for (const StandardCursor& c : kStandardCursors) {
    if (c.id != id) continue;
    auto icon = std::make_shared<IconObject>();
    icon->stock = true;
    icon->isIcon = FALSE;
    icon->mask = Surface::Create(32, 32, 1);
    const HCURSOR handle(Register(icon));
    Loaded()[id] = handle;
    return handle;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  CheckUiThread("SetCursor");
  InputState& s = State();
  const HCURSOR old = s.shape;
  s.shape = cursor;
  if (old != cursor) ApplyCursorShape();
  return old;
}

HCURSOR GetCursor() {
  CheckUiThread("GetCursor");
  return State().shape;
}

BOOL GetCursorPos(POINT* point) {
  CheckUiThread("GetCursorPos");
  if (!point) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (Offscreen()) {
    *point = State().cursor;
  } else {
    const QPoint p = QCursor::pos();
    *point = {p.x(), p.y()};
  }
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  CheckUiThread("SetCursorPos");
  SetVirtualCursor({x, y});
  if (!Offscreen()) QCursor::setPos(x, y);
  return TRUE;
}

}  // namespace pl
