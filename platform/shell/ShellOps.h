#pragma once
// Shell operations: opening folders, documents and URLs with the desktop's handlers
// (ShellExecute, ShellExecuteEx) and moving files to the trash (MoveToTrash).
//
// Each goes through a seam: a ShellOpener (by default the desktop's opener), a TrashCan (by
// default the desktop trash) and a ShellConfirm for questions (by default a message box); tests
// install fakes (testkit/ShellFakes.h). In an offscreen process the defaults refuse, so nothing
// acts on the machine. Programs are never run, and nothing is ever deleted for good.
// Ownership: the caller of a Set… function owns the object and keeps it alive while installed.
// Threads: UI thread only (EThread elsewhere); a late failure (TShellOpenFailed) runs on the UI
// thread too. Nothing here throws otherwise.

#include <cstdint>
#include <functional>

#include "platform/core/String.h"
#include "platform/win/Messages.h"

namespace pl {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0, S_FALSE = 1;
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u),
                         E_FAIL = static_cast<HRESULT>(0x80004005u),
                         E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// ---- Seams ------------------------------------------------------------------------------------

// ShellExecute's answers: above 32 on success, else one of these.
using HINSTANCE = std::intptr_t;
inline constexpr HINSTANCE SE_ERR_FNF = 2, SE_ERR_PNF = 3, SE_ERR_ACCESSDENIED = 5,
                           SE_ERR_NOASSOC = 31, kShellExecuteOk = 42;

// Runs later, from the UI thread's loop, when an opener that took a URL fails after all: Answer is
// SE_ERR_FNF when it found no such file, else SE_ERR_NOASSOC. What it uses may be gone by then:
// it guards that itself.
using TShellOpenFailed = std::function<void(HINSTANCE Answer)>;

// Hands a URL ("file://…" for files and folders) to the desktop; answers whether an opener took
// it (was started). When it answered true, OnFailed (may be empty) runs if that opener then
// fails; nothing runs when it opens the URL.
class ShellOpener {
 public:
  virtual ~ShellOpener() = default;
  virtual bool Open(const String& Url, const TShellOpenFailed& OnFailed) = 0;
};
// Moves a file or folder (an absolute path) to the trash; on failure answers false with the
// reason in Error.
class TrashCan {
 public:
  virtual ~TrashCan() = default;
  virtual bool MoveToTrash(const String& Path, String& Error) = 0;
};
// Asks the user a yes/no question on behalf of Owner (may be null).
class ShellConfirm {
 public:
  virtual ~ShellConfirm() = default;
  virtual bool Confirm(HWND Owner, const String& Question) = 0;
};

// The desktop's opener: the first executable "xdg-open" in the absolute folders of PATH (read
// through the environment source), run with the URL as its one argument as a process of its own
// in a session of its own. Open answers at once (false when there is no xdg-open or it cannot be
// started); the process's end is heard later in the UI thread's loop, which reaps it, and an
// exit status other than 0 (2: no such file) or a signal is a failure. Nothing waits for the
// process: one still running when the program ends is left to the system. The default seam uses
// it except in an offscreen process; installed with SetShellOpener it acts there too (tests with
// a stand-in xdg-open). The process's one object, never destroyed.
ShellOpener& DesktopShellOpener();

// Each installs its seam (null = the default) and returns the previous one (null = default).
ShellOpener* SetShellOpener(ShellOpener* Opener);
TrashCan* SetTrashCan(TrashCan* Trash);
ShellConfirm* SetShellConfirm(ShellConfirm* Confirm);

// ---- Shell execute ----------------------------------------------------------------------------

// Opens File with the verb Operation ("" and "open": open; "explore": folders only):
// - a URL ("http:", "https:", "ftp:", "mailto:", any "scheme:" of two or more letters) goes to
//   the opener as given; a "file:" URL is treated as its path;
// - a path (relative ones against Directory, else the current folder) must exist: a folder or a
//   document goes to the opener as a file URL. Executable files, ".desktop" launchers and
//   anything but folders and regular files are refused (SE_ERR_ACCESSDENIED): programs are
//   never run.
// Answers kShellExecuteOk, or SE_ERR_FNF (no such file), SE_ERR_PNF (no such folder),
// SE_ERR_ACCESSDENIED, SE_ERR_NOASSOC (another verb, or no opener took it). The opener runs on
// its own: when it fails after a success answer, OnFailed (may be empty) runs later (see
// TShellOpenFailed). hwnd, Parameters and ShowCmd are accepted and ignored.
HINSTANCE ShellExecute(HWND hwnd, const String& Operation, const String& File,
                       const String& Parameters, const String& Directory, int ShowCmd,
                       const TShellOpenFailed& OnFailed = {});

inline constexpr ULONG SEE_MASK_DEFAULT = 0x00000000, SEE_MASK_IDLIST = 0x00000004,
                       SEE_MASK_INVOKEIDLIST = 0x0000000C, SEE_MASK_NOCLOSEPROCESS = 0x00000040,
                       SEE_MASK_FLAG_NO_UI = 0x00000400, SEE_MASK_ASYNCOK = 0x00100000;

struct SHELLEXECUTEINFO {
  DWORD cbSize = sizeof(SHELLEXECUTEINFO);
  ULONG fMask = 0;
  HWND hwnd;
  String lpVerb;
  String lpFile;
  String lpParameters;
  String lpDirectory;
  int nShow = 0;
  HINSTANCE hInstApp = 0;          // out: ShellExecute's answer
  const void* lpIDList = nullptr;  // an item ID list (the shell namespace resolves it)
};

// ShellExecute with the record's fields; TRUE when the answer is above 32, else FALSE with
// GetLastError() = the answer. Without lpFile, an item ID list (SEE_MASK_IDLIST) gives the path;
// a virtual item answers SE_ERR_NOASSOC. FALSE (ERROR_INVALID_PARAMETER) for a null record, a
// wrong cbSize, or neither a file nor an ID list.
BOOL ShellExecuteEx(SHELLEXECUTEINFO* Info);

// ---- Trash ------------------------------------------------------------------------------------

// Moves the file or folder at Path (relative: against the current folder) to the trash, after
// asking "Move \"<name>\" to the trash?" when Confirm is set. Answers S_OK, E_ABORT (the user
// said no), E_INVALIDARG (an empty path or "/") or E_FAIL (missing, or the trash refused; the
// reason in *Error when given). The item stays where it was unless it went to the trash.
HRESULT MoveToTrash(HWND Owner, const String& Path, bool Confirm, String* Error = nullptr);

}  // namespace pl
