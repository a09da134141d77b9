// The message box seam and its default: a modal Qt message box.

#include <QAbstractButton>
#include <QMessageBox>
#include <QString>
#include <QWindow>

#include "platform/controls/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/impl/Wnd.h"

namespace pl {

namespace {

// The shown top-level the box belongs to, as modal forms belong to their owner: the active
// window, else the main form; null when neither is on the screen.
QWidget* OwnerFrame() {
  HWND owner = GetActiveWindow();
  if (!owner)
    if (TCustomForm* main = Application->MainForm(); main && main->HandleAllocated()) owner = main->Handle();
  QWidget* frame = owner ? impl::FrameWidgetOf(owner) : nullptr;
  return frame && frame->isWindow() && frame->isVisible() ? frame : nullptr;
}

class QtMessageBox final : public MessageBoxHandler {
 public:
  int Show(const String& Text, const String& Caption, UINT Flags) override {
    QMessageBox box;
    box.setWindowTitle(QString::fromUtf8(Caption.data(), static_cast<int>(Caption.size())));
    // Transient for its owner (WM_TRANSIENT_FOR): the window manager keeps it above and places it there.
    if (QWidget* owner = OwnerFrame()) {
      box.winId();
      if (QWindow* window = box.windowHandle()) window->setTransientParent(owner->windowHandle());
    }
    box.setText(QString::fromUtf8(Text.data(), static_cast<int>(Text.size())));
    switch (Flags & 0xF0) {
      case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
      case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
      default: break;
    }
    struct Button {
      QMessageBox::StandardButton button;
      int id;
    };
    std::vector<Button> buttons;
    switch (Flags & 0xF) {
      case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
      case MB_ABORTRETRYIGNORE:
        buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
      case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
      case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
      case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
      default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const Button& b : buttons) set |= b.button;
    box.setStandardButtons(set);
    std::size_t def = (Flags & MB_DEFBUTTON3) ? 2 : (Flags & MB_DEFBUTTON2) ? 1 : 0;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].button);
    const int answer = box.exec();
    for (const Button& b : buttons)
      if (b.button == answer) return b.id;
    // Closed by the window manager: the cancel answer when there is one, else the only button.
    for (const Button& b : buttons)
      if (b.id == IDCANCEL) return IDCANCEL;
    return buttons.size() == 1 ? buttons.front().id : IDCANCEL;
  }
};

std::shared_ptr<MessageBoxHandler> MakeDefault() { return std::make_shared<QtMessageBox>(); }

}  // namespace

TServiceSlot<MessageBoxHandler>& MessageBoxService() {
  static auto* slot = new TServiceSlot<MessageBoxHandler>(&MakeDefault);
  return *slot;
}

}  // namespace pl
