#pragma once
// The text engine of the "Edit" class: code points, an anchor and a caret, one level of undo
// (undoing twice redoes, as the message model expects), the limit and the line structure of a
// memo (lines end at "\r\n" or "\n"). Pure data; the window procedure drives it.
// The text changes only through SetText, Replace and Undo. Each change counts a version, and the
// versions tell a text that only grew at its end (a log's appended lines) from one rewritten, so
// that the window's layout and text copy redo only what was appended. The line starts are kept
// the same way: an append adds its own, other changes have them found again when next asked.

#include <cstddef>
#include <string>
#include <vector>

namespace pl::impl {

struct EditModel {
  std::u32string text;
  std::size_t anchor = 0, caret = 0;
  std::size_t limit = 30000;
  bool multiline = false;

  std::size_t SelMin() const { return anchor < caret ? anchor : caret; }
  std::size_t SelMax() const { return anchor < caret ? caret : anchor; }
  bool HasSel() const { return anchor != caret; }
  std::u32string SelText() const { return text.substr(SelMin(), SelMax() - SelMin()); }

  // Sets the whole text (clamped to nothing: the program's text is taken as it is), empties the
  // undo buffer and puts the caret at the start.
  void SetText(std::u32string value);
  // Replaces the selection; with a limit, the insertion is cut to fit and `truncated` tells.
  // Returns whether anything changed.
  bool Replace(std::u32string insert, bool keepUndo, bool applyLimit, bool* truncated = nullptr);
  void Select(std::size_t a, std::size_t c);
  bool CanUndo() const { return canUndo_; }
  bool Undo();
  void EmptyUndo() { canUndo_ = false; undoText_.clear(); }

  // Counts every change of the text; RewrittenAt is the version of the last change that was more
  // than an insertion at the end (the text before that end stayed as it was since).
  std::size_t Version() const { return version_; }
  std::size_t RewrittenAt() const { return rewrittenAt_; }

  // Lines.
  std::size_t LineCount() const;
  std::size_t LineFromChar(std::size_t index) const;
  std::size_t LineIndex(std::size_t line) const;  // npos past the last line
  std::size_t LineLength(std::size_t line) const;
  struct LineSpan {
    std::size_t start, length;
  };
  // Every line's start and length (without its break), in one pass over the text.
  std::vector<LineSpan> LineSpans() const;

  // Word boundary moves (letters/digits and ideographs are word characters).
  std::size_t WordLeft(std::size_t from) const;
  std::size_t WordRight(std::size_t from) const;

 private:
  void Rewritten();
  // Index of every line's first code point (0, then past each "\n"); valid while linesKnown_.
  const std::vector<std::size_t>& LineStarts() const;

  std::size_t version_ = 0, rewrittenAt_ = 0;
  mutable std::vector<std::size_t> lineStarts_;
  mutable bool linesKnown_ = false;
  std::u32string undoText_;
  std::size_t undoAnchor_ = 0, undoCaret_ = 0;
  bool canUndo_ = false;
};

}  // namespace pl::impl
