#pragma once
// The clipboard: text, pictures and data named by a MIME type (a file list as "text/uri-list",
// the cut/copy marker "x-special/gnome-copied-files", …), over the display's clipboard.
//
// Each write replaces what the clipboard held. To put several formats there together, Open,
// write them, Close: the first write (or a Clear) of that session empties the clipboard, the
// writes are gathered and published at the last Close, and reads in between see them. Offscreen the
// clipboard lives in the process, so tests round-trip through it without touching the desktop.
// Ownership: Clipboard() is one object for the process, never freed by callers.
// Threads: UI thread only (EThread elsewhere).

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/String.h"
#include "platform/win/Messages.h"

namespace pl {

// Standard formats; RegisterClipboardFormat gives ids from 0xC000 on.
constexpr UINT CF_TEXT = 1, CF_BITMAP = 2, CF_DIB = 8, CF_UNICODETEXT = 13;

// The id of a named format (the name is its MIME type), the same id for the same name; 0 for
// an empty name.
UINT RegisterClipboardFormat(const String& Name);

class TClipboard : public TPersistent {
 public:
  PL_CLASS(TClipboard, TPersistent)
  TClipboard();
  ~TClipboard() override;

  // Nesting counts; the last Close publishes what was written since the first Open. Close
  // without Open does nothing.
  void Open();
  void Close();
  // Empties the clipboard.
  void Clear();

  // The text (UTF-8), "" when there is none.
  String AsText();
  void SetAsText(const String& Value);
  // CF_TEXT and CF_UNICODETEXT: text; CF_BITMAP and CF_DIB: a picture; a registered id: data of
  // that MIME type.
  bool HasFormat(UINT Format);

  // Bytes under a MIME type ("" when absent; HasMimeData tells an empty entry from none).
  bool HasMimeData(const String& MimeType);
  std::string MimeData(const String& MimeType);
  void SetMimeData(const String& MimeType, const std::string& Data);

  // A TBitmap (or a TPicture holding one) becomes the clipboard's picture, opaque; anything else
  // raises EConvertError "Cannot assign a … to a TClipboard". Null empties the clipboard.
  void Assign(TPersistent* Source) override;

 protected:
  // Into a TBitmap (Bitmap->Assign(Clipboard())): a 32-bit copy of the picture, an empty bitmap
  // when there is none.
  void AssignTo(TPersistent* Dest) override;

 public:
  struct Pending;  // the implementation's

 private:
  Pending* pending_ = nullptr;
  int openCount_ = 0;
};

// The process's clipboard object.
TClipboard* Clipboard();

}  // namespace pl
