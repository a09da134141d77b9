#include "platform/stdctrls/impl/EditModel.h"

#include <algorithm>
#include <utility>

namespace pl::impl {

void EditModel::SetText(std::u32string value) {
  text = std::move(value);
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
  text.replace(from, to - from, insert);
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

std::size_t EditModel::LineCount() const {
  if (!multiline) return 1;
  std::size_t n = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t e = BreakEnd(text, i);
    if (e != i) {
      ++n;
      i = e - 1;
    }
  }
  return n;
}

std::size_t EditModel::LineIndex(std::size_t line) const {
  std::size_t start = 0;
  if (!multiline) return line == 0 ? 0 : std::u32string::npos;
  for (std::size_t i = 0; i < text.size() && line > 0; ++i) {
    const std::size_t e = BreakEnd(text, i);
    if (e != i) {
      --line;
      start = e;
      i = e - 1;
    }
  }
  return line == 0 ? start : std::u32string::npos;
}

std::vector<EditModel::LineSpan> EditModel::LineSpans() const {
  std::vector<LineSpan> spans;
  if (!multiline) return {{0, text.size()}};
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t e = BreakEnd(text, i);
    if (e != i) {
      spans.push_back({start, i - start});
      start = e;
      i = e - 1;
    }
  }
  spans.push_back({start, text.size() - start});
  return spans;
}

std::size_t EditModel::LineFromChar(std::size_t index) const {
  if (!multiline) return 0;
  std::size_t line = 0;
  for (std::size_t i = 0; i < text.size() && i < index; ++i) {
    const std::size_t e = BreakEnd(text, i);
    if (e != i) {
      if (index < e) break;  // inside the break: still this line
      ++line;
      i = e - 1;
    }
  }
  return line;
}

std::size_t EditModel::LineLength(std::size_t line) const {
  const std::size_t start = LineIndex(line);
  if (start == std::u32string::npos) return 0;
  std::size_t i = start;
  while (i < text.size() && BreakEnd(text, i) == i) ++i;
  return i - start;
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
