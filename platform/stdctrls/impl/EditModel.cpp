#include "platform/stdctrls/impl/EditModel.h"

#include <algorithm>
#include <utility>

namespace pl::impl {

void EditModel::Rewritten() {
  rewrittenAt_ = ++version_;
  linesKnown_ = false;
}

void EditModel::SetText(std::u32string value) {
  text = std::move(value);
  Rewritten();
  anchor = caret = 0;
  EmptyUndo();
}

bool EditModel::Replace(std::u32string insert, bool keepUndo, bool applyLimit, bool* truncated) {
  if (truncated) *truncated = false;
  const std::size_t from = SelMin(), to = SelMax();
  if (applyLimit) {
    const std::size_t rest = text.size() - (to - from);
    const std::size_t room = limit > rest ? limit - rest : 0;
    if (insert.size() > room) {
      insert.resize(room);
      if (truncated) *truncated = true;
    }
  }
  if (from == to && insert.empty()) return false;
  if (keepUndo) {
    undoText_ = text;
    undoAnchor_ = anchor;
    undoCaret_ = caret;
    canUndo_ = true;
  }
  if (from == to && from == text.size()) {  // an append: the text before stays
    ++version_;
    if (linesKnown_)
      for (std::size_t i = 0; i < insert.size(); ++i)
        if (insert[i] == U'\n') lineStarts_.push_back(from + i + 1);
    text += insert;
  } else {
    text.replace(from, to - from, insert);
    Rewritten();
  }
  anchor = caret = from + insert.size();
  return true;
}

void EditModel::Select(std::size_t a, std::size_t c) {
  anchor = std::min(a, text.size());
  caret = std::min(c, text.size());
}

bool EditModel::Undo() {
  if (!canUndo_) return false;
  std::swap(text, undoText_);
  Rewritten();
  const std::size_t a = anchor, c = caret;
  anchor = std::min(undoAnchor_, text.size());
  caret = std::min(undoCaret_, text.size());
  undoAnchor_ = a;
  undoCaret_ = c;
  return true;
}

namespace {

// Offset just past the line break starting at i, or i when there is none.
std::size_t BreakEnd(const std::u32string& t, std::size_t i) {
  if (i < t.size() && t[i] == U'\r' && i + 1 < t.size() && t[i + 1] == U'\n') return i + 2;
  if (i < t.size() && t[i] == U'\n') return i + 1;
  return i;
}

bool IsWordChar(char32_t c) {
  if (c >= U'0' && c <= U'9') return true;
  if ((c | 0x20) >= U'a' && (c | 0x20) <= U'z') return true;
  if (c == U'_') return true;
  return c >= 0x80 && c != 0x3000 && !(c >= 0x3001 && c <= 0x303F) &&
         !(c >= 0xFF00 && c <= 0xFF0F);
}

}  // namespace

const std::vector<std::size_t>& EditModel::LineStarts() const {
  if (!linesKnown_) {
    lineStarts_.assign(1, 0);
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == U'\n') lineStarts_.push_back(i + 1);  // every break ends with its "\n"
    linesKnown_ = true;
  }
  return lineStarts_;
}

std::size_t EditModel::LineCount() const {
  if (!multiline) return 1;
  return LineStarts().size();
}

std::size_t EditModel::LineIndex(std::size_t line) const {
  if (!multiline) return line == 0 ? 0 : std::u32string::npos;
  const std::vector<std::size_t>& starts = LineStarts();
  return line < starts.size() ? starts[line] : std::u32string::npos;
}

std::vector<EditModel::LineSpan> EditModel::LineSpans() const {
  if (!multiline) return {{0, text.size()}};
  const std::vector<std::size_t>& starts = LineStarts();
  std::vector<LineSpan> spans;
  spans.reserve(starts.size());
  for (std::size_t line = 0; line < starts.size(); ++line) spans.push_back({starts[line], LineLength(line)});
  return spans;
}

std::size_t EditModel::LineFromChar(std::size_t index) const {
  if (!multiline) return 0;
  // A position inside a "\r\n" break still belongs to the line before it.
  const std::vector<std::size_t>& starts = LineStarts();
  return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin()) - 1;
}

std::size_t EditModel::LineLength(std::size_t line) const {
  if (!multiline) {
    if (line != 0) return 0;
    std::size_t i = 0;
    while (i < text.size() && BreakEnd(text, i) == i) ++i;
    return i;
  }
  const std::vector<std::size_t>& starts = LineStarts();
  if (line >= starts.size()) return 0;
  if (line + 1 == starts.size()) return text.size() - starts[line];
  std::size_t end = starts[line + 1] - 1;  // the "\n"
  if (end > starts[line] && text[end - 1] == U'\r') --end;
  return end - starts[line];
}

std::size_t EditModel::WordLeft(std::size_t from) const {
  std::size_t i = std::min(from, text.size());
  while (i > 0 && !IsWordChar(text[i - 1])) --i;
  while (i > 0 && IsWordChar(text[i - 1])) --i;
  return i;
}

std::size_t EditModel::WordRight(std::size_t from) const {
  std::size_t i = std::min(from, text.size());
  while (i < text.size() && IsWordChar(text[i])) ++i;
  while (i < text.size() && !IsWordChar(text[i])) ++i;
  return i;
}

}  // namespace pl::impl
