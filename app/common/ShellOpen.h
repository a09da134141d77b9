#pragma once
// Opening a folder, a web page or a mail message with the desktop's handlers, and the text the
// user reads when that cannot work (no file manager, browser or mail program, or no folder).
// The callers show the text in the skinned "提示" box. Threads: UI thread (the shell's rule); a
// late text comes on the UI thread too.

#include <functional>

#include "platform/core/String.h"
#include "platform/shell/ShellOps.h"
#include "platform/win/Messages.h"

namespace app {

enum TOpenTarget { otFolder, otWebPage, otMail };

// The message for a refused open of AWhat (a folder path, an address, a mail address without
// "mailto:"); AAnswer is ShellExecute's answer (32 or below).
inline pl::String OpenFailureText(TOpenTarget ATarget, const pl::String& AWhat, pl::HINSTANCE AAnswer) {
  switch (ATarget) {
    case otFolder:
      if (AAnswer == pl::SE_ERR_FNF || AAnswer == pl::SE_ERR_PNF)
        return "无法打开文件夹“" + AWhat + "”：该文件夹不存在！";
      return "无法打开文件夹“" + AWhat + "”：系统中没有可以打开文件夹的文件管理器！";
    case otWebPage:
      return "无法打开网页：系统中没有可用的网页浏览器！请您用浏览器访问 " + AWhat;
    case otMail:
      return "无法打开邮件程序：系统中没有可用的邮件程序！请您发送邮件到 " + AWhat;
  }
  return {};
}

// Tells the user why something could not be opened.
using TSayOpenFailure = std::function<void(const pl::String& AText)>;

// Opens AWhat with the shell's default verb (a mail address gets "mailto:"); nothing waits for
// the desktop's opener. ASay (may be empty) gets the failure text: at once when no opener takes
// it, or later, from the UI thread's loop, when the opener fails; never when it opens. A late ASay
// may find its caller gone: it guards what it uses.
inline void OpenWithShell(pl::HWND AOwner, TOpenTarget ATarget, const pl::String& AWhat, const TSayOpenFailure& ASay) {
  const pl::String target = ATarget == otMail ? "mailto:" + AWhat : AWhat;
  const pl::HINSTANCE answer =
      pl::ShellExecute(AOwner, "", target, "", "", pl::SW_SHOWNORMAL, [ATarget, AWhat, ASay](pl::HINSTANCE ALate) {
        if (ASay) ASay(OpenFailureText(ATarget, AWhat, ALate));
      });
  if (answer <= 32 && ASay) ASay(OpenFailureText(ATarget, AWhat, answer));
}

}  // namespace app
