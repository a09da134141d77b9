// Shell execute and the trash, with their default seams.
#include "platform/shell/ShellOps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/shell/ShellFolder.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace {

// The defaults refuse in an offscreen process: nothing there may act on the desktop.
bool Offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

class OffscreenRefusingOpener final : public ShellOpener {
 public:
  bool Open(const String& Url, const TShellOpenFailed& OnFailed) override {
    if (Offscreen()) return false;
    return DesktopShellOpener().Open(Url, OnFailed);
  }
};

class DesktopTrash final : public TrashCan {
 public:
  bool MoveToTrash(const String& Path, String& Error) override {
    if (Offscreen()) {
      Error = "The trash is not available";
      return false;
    }
    QFile file(QString::fromStdString(Path));
    if (file.moveToTrash()) return true;
    Error = file.errorString().toStdString();
    return false;
  }
};

class MessageBoxConfirm final : public ShellConfirm {
 public:
  bool Confirm(HWND Owner, const String& Question) override {
    if (Offscreen()) return false;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                    QString::fromStdString(Question), QMessageBox::Yes | QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    (void)Owner;
    return box.exec() == QMessageBox::Yes;
  }
};

ShellOpener* gOpener = nullptr;
TrashCan* gTrash = nullptr;
ShellConfirm* gConfirm = nullptr;

ShellOpener& Opener() {
  static OffscreenRefusingOpener opener;
  return gOpener ? *gOpener : opener;
}
TrashCan& Trash() {
  static DesktopTrash trash;
  return gTrash ? *gTrash : trash;
}
ShellConfirm& Confirmer() {
  static MessageBoxConfirm confirm;
  return gConfirm ? *gConfirm : confirm;
}

// "scheme:" of two or more characters, letters first.
bool IsUrl(const String& text) {
  const std::size_t colon = text.find(':');
  if (colon == String::npos || colon < 2) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = text[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (i == 0 ? !letter : !(letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))
      return false;
  }
  return true;
}

String Absolute(const String& path, const String& directory) {
  if (!path.empty() && path[0] == '/') return path;
  const String base = directory.empty() ? GetCurrentDir() : directory;
  return ExpandFileName(IncludeTrailingPathDelimiter(base) + path);
}

String FileUrl(const String& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path))
      .toString(QUrl::FullyEncoded)
      .toStdString();
}

HINSTANCE OpenPath(const String& verb, const String& path, const TShellOpenFailed& onFailed) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const String parent = ExtractFileDir(path);
    struct stat pst {};
    const bool parentExists =
        parent.empty() || (::stat(parent.c_str(), &pst) == 0 && S_ISDIR(pst.st_mode));
    return parentExists ? SE_ERR_FNF : SE_ERR_PNF;
  }
  const bool folder = S_ISDIR(st.st_mode);
  if (!folder && verb == "explore") return SE_ERR_NOASSOC;
  // Only folders and plain documents: no programs, devices, pipes or sockets.
  if (!folder && !S_ISREG(st.st_mode)) return SE_ERR_ACCESSDENIED;
  if (!folder && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))) return SE_ERR_ACCESSDENIED;
  if (!folder && SameText(ExtractFileExt(path), ".desktop")) return SE_ERR_ACCESSDENIED;
  return Opener().Open(FileUrl(path), onFailed) ? kShellExecuteOk : SE_ERR_NOASSOC;
}

}  // namespace

ShellOpener* SetShellOpener(ShellOpener* Opener) {
  impl::CheckUiThread("SetShellOpener");
  ShellOpener* previous = gOpener;
  gOpener = Opener;
  return previous;
}

TrashCan* SetTrashCan(TrashCan* Trash) {
  impl::CheckUiThread("SetTrashCan");
  TrashCan* previous = gTrash;
  gTrash = Trash;
  return previous;
}

ShellConfirm* SetShellConfirm(ShellConfirm* Confirm) {
  impl::CheckUiThread("SetShellConfirm");
  ShellConfirm* previous = gConfirm;
  gConfirm = Confirm;
  return previous;
}

HINSTANCE ShellExecute(HWND /*hwnd*/, const String& Operation, const String& File,
                       const String& /*Parameters*/, const String& Directory, int /*ShowCmd*/,
                       const TShellOpenFailed& OnFailed) {
  impl::CheckUiThread("ShellExecute");
  const String verb = Operation.empty() ? "open" : LowerCase(Operation);
  if (verb != "open" && verb != "explore") return SE_ERR_NOASSOC;
  if (File.empty()) return SE_ERR_FNF;
  if (IsUrl(File)) {
    const QUrl url(QString::fromStdString(File));
    if (url.isLocalFile()) return OpenPath(verb, url.toLocalFile().toStdString(), OnFailed);
    if (verb == "explore" || !url.isValid()) return SE_ERR_NOASSOC;
    return Opener().Open(File, OnFailed) ? kShellExecuteOk : SE_ERR_NOASSOC;
  }
  return OpenPath(verb, Absolute(File, Directory), OnFailed);
}

BOOL ShellExecuteEx(SHELLEXECUTEINFO* Info) {
  impl::CheckUiThread("ShellExecuteEx");
  String idListPath;
  if (Info && Info->lpFile.empty() && Info->lpIDList &&
      (Info->fMask & SEE_MASK_IDLIST) == SEE_MASK_IDLIST &&
      !SHGetPathFromIDList(static_cast<LPCITEMIDLIST>(Info->lpIDList), idListPath)) {
    // A virtual folder: nothing opens it.
    Info->hInstApp = SE_ERR_NOASSOC;
    SetLastError(static_cast<DWORD>(SE_ERR_NOASSOC));
    return FALSE;
  }
  const String file = Info && Info->lpFile.empty() ? idListPath : Info ? Info->lpFile : "";
  if (!Info || Info->cbSize != sizeof(SHELLEXECUTEINFO) || file.empty()) {
    if (Info) Info->hInstApp = SE_ERR_FNF;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Info->hInstApp = ShellExecute(Info->hwnd, Info->lpVerb, file, Info->lpParameters,
                                Info->lpDirectory, Info->nShow);
  if (Info->hInstApp > 32) return TRUE;
  SetLastError(static_cast<DWORD>(Info->hInstApp));
  return FALSE;
}

HRESULT MoveToTrash(HWND Owner, const String& Path, bool Confirm, String* Error) {
  impl::CheckUiThread("MoveToTrash");
  const auto fail = [Error](HRESULT hr, const String& reason) {
    if (Error) *Error = reason;
    return hr;
  };
  if (Path.empty()) return fail(E_INVALIDARG, "No file name");
  const String path = ExcludeTrailingPathDelimiter(Absolute(Path, ""));
  if (path.empty() || path == "/") return fail(E_INVALIDARG, "The root folder cannot be moved");
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return fail(E_FAIL, Format("\"%s\" does not exist", {path}));
  if (Confirm &&
      !Confirmer().Confirm(Owner, Format("Move \"%s\" to the trash?", {ExtractFileName(path)})))
    return E_ABORT;
  String reason;
  if (!Trash().MoveToTrash(path, reason))
    return fail(E_FAIL,
                reason.empty() ? Format("\"%s\" could not be moved to the trash", {path}) : reason);
  return S_OK;
}

}  // namespace pl
