// The context menu of one item: its verbs, the clipboard's cut, copy and paste, the trash.
#include <fcntl.h>
#include <sys/stat.h>

#include <QDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/Files.h"
#include "platform/shell/impl/Model.h"
#include "platform/win/Clipboard.h"
#include "platform/win/NativeMenu.h"

namespace pl::impl {
namespace {

enum TVerb { vOpen, vCut, vCopy, vPaste, vDelete, vRename, vProperties, vCount };
// Verbs of one group stand together; a line parts the groups.
struct VerbInfo {
  const char* verb;
  const char* caption;
  int group;
};
const VerbInfo kVerbs[vCount] = {
    {"open", "&Open", 0},
    {"cut", "Cu&t", 1},
    {"copy", "&Copy", 1},
    {"paste", "&Paste", 1},
    {"delete", "&Delete", 2},
    {"rename", "Rena&me", 2},
    {"properties", "P&roperties", 3},
};

const char* const kUriList = "text/uri-list";
const char* const kCopiedFiles = "x-special/gnome-copied-files";

String FileUrl(const String& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path))
      .toString(QUrl::FullyEncoded)
      .toStdString();
}

// The file URLs on the clipboard and whether they were cut.
std::vector<String> ClipboardFiles(bool& cut) {
  cut = false;
  std::vector<String> files;
  TClipboard* clipboard = Clipboard();
  String list = clipboard->MimeData(kCopiedFiles);
  if (!list.empty()) {
    const std::size_t eol = list.find('\n');
    cut = list.substr(0, eol) == "cut";
    list = eol == String::npos ? "" : list.substr(eol + 1);
  } else {
    list = clipboard->MimeData(kUriList);
  }
  std::size_t at = 0;
  while (at < list.size()) {
    std::size_t end = list.find('\n', at);
    if (end == String::npos) end = list.size();
    String line = list.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const QUrl url(QString::fromStdString(line));
    if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
  }
  return files;
}

void ShowProperties(const Node& node) {
  const QFileInfo info(QString::fromStdString(node.path));
  auto* dialog = new QDialog;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QString::fromStdString(NodeName(node) + " Properties"));
  auto* form = new QFormLayout(dialog);
  const auto row = [form](const char* label, const String& value) {
    form->addRow(QString::fromUtf8(label), new QLabel(QString::fromStdString(value)));
  };
  row("Name:", NodeName(node));
  row("Type:", NodeTypeName(node));
  row("Location:", ExtractFileDir(node.path));
  if (!info.isDir()) row("Size:", std::to_string(info.size()) + " bytes");
  row("Modified:", info.lastModified().toString(Qt::ISODate).toStdString());
  const QDateTime birth = info.birthTime();
  row("Created:",
      (birth.isValid() ? birth : info.metadataChangeTime()).toString(Qt::ISODate).toStdString());
  char mode[11] = "----------";
  struct stat st {};
  if (::lstat(node.path.c_str(), &st) == 0) {
    mode[0] = S_ISDIR(st.st_mode) ? 'd' : S_ISLNK(st.st_mode) ? 'l' : '-';
    const char* letters = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
      if (st.st_mode & (0400 >> i)) mode[i + 1] = letters[i];
  }
  row("Permissions:", mode);
  dialog->setModal(false);
  dialog->show();
}

class ShellContextMenu final : public IContextMenu2 {
 public:
  explicit ShellContextMenu(Node node) : node_(std::move(node)) {
    attributes_ = NodeAttributes(
        node_, SFGAO_FOLDER | SFGAO_CANMOVE | SFGAO_CANDELETE | SFGAO_CANRENAME | SFGAO_DROPTARGET);
  }

  HRESULT QueryContextMenu(HMENU Menu, UINT Index, UINT IdFirst, UINT IdLast, UINT Flags) override {
    offered_ = Offered(Flags);
    UINT position = Index, highest = 0;
    int lastGroup = -1;
    for (int v = 0; v < vCount; ++v) {
      if (!offered_[v]) continue;
      if (IdFirst + v > IdLast) break;
      if (lastGroup >= 0 && kVerbs[v].group != lastGroup)
        InsertMenu(Menu, position++, MF_BYPOSITION | MF_SEPARATOR, 0, "");
      InsertMenu(Menu, position++, MF_BYPOSITION | MF_STRING, IdFirst + v, kVerbs[v].caption);
      if (v == vOpen) SetMenuDefaultItem(Menu, IdFirst + v, FALSE);
      highest = static_cast<UINT>(v) + 1;
      lastGroup = kVerbs[v].group;
    }
    return MAKE_HRESULT_SUCCESS(static_cast<std::uint16_t>(highest));
  }

  HRESULT InvokeCommand(const CMINVOKECOMMANDINFO* Info) override {
    if (!Info) return E_INVALIDARG;
    int verb = -1;
    if (Info->lpVerbOffset >= 0) {
      verb = Info->lpVerbOffset;
    } else {
      for (int v = 0; v < vCount; ++v)
        if (Info->lpVerb == kVerbs[v].verb) verb = v;
    }
    if (verb < 0 || verb >= vCount) return E_INVALIDARG;
    const bool file = node_.kind == Node::kFile && !node_.junction;
    switch (verb) {
      case vOpen:
        if (!HasPath(node_)) return S_OK;  // a virtual folder: nothing to open
        return ShellExecute(Info->hwnd, "open", node_.path, "", "", Info->nShow) > 32 ? S_OK
                                                                                      : E_FAIL;
      case vCut:
      case vCopy: {
        if (!file) return E_FAIL;
        TClipboard* clipboard = Clipboard();
        clipboard->Open();
        clipboard->SetMimeData(kUriList, FileUrl(node_.path) + "\r\n");
        clipboard->SetMimeData(kCopiedFiles,
                               String(verb == vCut ? "cut" : "copy") + "\n" + FileUrl(node_.path));
        clipboard->Close();
        return S_OK;
      }
      case vPaste:
        return Paste();
      case vDelete:
        if (!file) return E_FAIL;
        return MoveToTrash(Info->hwnd, node_.path, true);
      case vRename:
        return E_NOTIMPL;  // only a view renames, through its verb handler
      default:
        if (!HasPath(node_)) return E_FAIL;
        ShowProperties(node_);
        return S_OK;
    }
  }

  HRESULT GetCommandString(UINT_PTR Command, UINT Type, UINT*, char* Name, UINT Max) override {
    if (Type != GCS_VERBA || !Name || Max == 0) return E_INVALIDARG;
    Name[0] = 0;
    if (Command >= vCount) return E_INVALIDARG;
    const std::size_t n = std::min<std::size_t>(std::strlen(kVerbs[Command].verb), Max - 1);
    std::memcpy(Name, kVerbs[Command].verb, n);
    Name[n] = 0;
    return S_OK;
  }

  HRESULT HandleMenuMsg(UINT, WPARAM, LPARAM) override { return S_OK; }

 private:
  std::array<bool, vCount> Offered(UINT flags) const {
    const bool file = node_.kind == Node::kFile && !node_.junction;
    std::array<bool, vCount> offered{};
    offered[vOpen] = true;
    if (flags & CMF_DEFAULTONLY) return offered;
    offered[vCut] = file && (attributes_ & SFGAO_CANMOVE);
    offered[vCopy] = file;
    bool cut = false;
    offered[vPaste] = (attributes_ & SFGAO_FOLDER) && (attributes_ & SFGAO_DROPTARGET) &&
                      !ClipboardFiles(cut).empty();
    offered[vDelete] = file && (attributes_ & SFGAO_CANDELETE);
    offered[vRename] = file && (attributes_ & SFGAO_CANRENAME) && (flags & CMF_CANRENAME);
    offered[vProperties] = HasPath(node_);
    return offered;
  }

  // Copies (after a cut: moves) the clipboard's files into the folder; never over an existing
  // file.
  HRESULT Paste() {
    if (!(attributes_ & SFGAO_FOLDER) || !HasPath(node_)) return E_FAIL;
    bool cut = false;
    const std::vector<String> files = ClipboardFiles(cut);
    if (files.empty()) return E_FAIL;
    HRESULT result = S_OK;
    for (const String& from : files) {
      const String to = JoinPath(node_.path, ExtractFileName(ExcludeTrailingPathDelimiter(from)));
      struct stat st {};
      if (::lstat(to.c_str(), &st) == 0) {
        result = HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
        continue;
      }
      std::error_code error;
      if (cut) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
          continue;
        if (errno != EXDEV) {
          result = HResultFromErrno(errno);
          continue;
        }
      }
      std::filesystem::copy(
          from, to,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
          error);
      if (error) {
        result = HResultFromErrno(error.value());
        continue;
      }
      if (cut) std::filesystem::remove_all(from, error);  // moved across file systems
    }
    if (cut && SUCCEEDED(result)) Clipboard()->Clear();
    return result;
  }

  Node node_;
  ULONG attributes_ = 0;
  std::array<bool, vCount> offered_{};
};

}  // namespace

std::shared_ptr<IContextMenu2> MakeContextMenu(const Node& Item) {
  return std::make_shared<ShellContextMenu>(Item);
}

}  // namespace pl::impl
