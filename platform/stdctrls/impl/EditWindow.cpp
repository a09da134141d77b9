// The "Edit" class's native procedure: the message model over EditModel, painting into the
// window image.

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/impl/EditModel.h"
#include "platform/stdctrls/impl/TextUtil.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Input.h"
#include "platform/win/NonClient.h"

namespace pl {
namespace {

constexpr const char* kProp = "pl.EditData";
constexpr std::size_t kNoLimit = 0x7FFFFFFE;

struct Row {
  std::size_t start = 0, len = 0;  // code points, without the line end
  bool lastOfLine = true;
};

// The rows of the text as last laid out, for one width, wrapping and font: a change that only
// appended text lays out again from the start of the line it was appended to.
struct Layout {
  bool valid = false;
  std::size_t version = 0, size = 0;  // the model's version and text size it was made for
  int width = 0;
  bool wrap = false;
  HFONT font;
  std::vector<Row> rows;
  std::unordered_map<char32_t, int> advances;  // of `font`
  int widest = 0;            // the widest of rows[0, measured)
  std::size_t measured = 0;
};

struct EditData {
  impl::EditModel model;
  Layout layout;
  // The text as UTF-8 (WM_GETTEXT), made for the model's version `utf8Version`, whose text had
  // `utf8Size` code points.
  String utf8;
  std::size_t utf8Version = 0, utf8Size = 0;
  char32_t passwordChar = 0;
  bool modified = false;
  bool focused = false;
  bool tracking = false;
  int marginLeft = 1, marginRight = 1;
  bool rectSet = false;
  RECT rect{};  // the formatting rectangle when set
  HFONT font;
  int scrollX = 0;          // pixels scrolled off at the left (one line)
  std::size_t topLine = 0;  // memo: first visible line
};

EditData* Data(HWND h) { return impl::WindowData<EditData>(h, kProp); }

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }
bool IsReadOnly(HWND h) { return (Style(h) & ES_READONLY) != 0; }

// The shown form of a text: masked by the password character.
std::u32string Shown(const EditData& d, std::u32string_view s) {
  if (d.passwordChar && !d.model.multiline) return std::u32string(s.size(), d.passwordChar);
  return std::u32string(s);
}

RECT FormatRect(HWND h, const EditData& d) {
  if (d.rectSet) return d.rect;
  RECT r{};
  GetClientRect(h, &r);
  r.Left += d.marginLeft;
  r.Right -= d.marginRight;
  return r;
}

struct FontDC {
  HWND hwnd;
  HDC dc;
  HGDIOBJ old;
  FontDC(HWND h, HFONT f) : hwnd(h), dc(GetDC(h)) {
    old = SelectObject(dc, f ? HGDIOBJ(f) : GetStockObject(DEFAULT_GUI_FONT));
  }
  ~FontDC() {
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
  }
};

int TextWidth(HDC dc, std::u32string_view s) {
  if (s.empty()) return 0;
  const String u = impl::FromU32(s);
  SIZE sz{};
  GetTextExtentPoint32(dc, u, static_cast<int>(u.size()), &sz);
  return sz.cx;
}

int LineHeight(HDC dc) {
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  return std::max<int>(1, tm.tmHeight);
}

// ---- Rows: the lines as shown ----
// A memo without ES_AUTOHSCROLL and WS_HSCROLL wraps its lines at the formatting rectangle's
// width: after blanks (which stay at the row's end), before or after an ideograph, and inside a
// word wider than the row at its last fitting character. Everything else shows one row a line.

bool Wraps(HWND h, const EditData& d) {
  return d.model.multiline && !(Style(h) & (ES_AUTOHSCROLL | WS_HSCROLL));
}

bool IsIdeograph(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Lays out the lines from `firstLine` on, adding their rows to the layout.
void LayOut(HDC dc, const impl::EditModel& m, Layout& layout, std::size_t firstLine) {
  // Character advances measured once per font: a long memo repeats the same few characters.
  const auto advance = [&](char32_t c) {
    auto [it, added] = layout.advances.try_emplace(c, 0);
    if (added) it->second = TextWidth(dc, std::u32string_view(&c, 1));
    return it->second;
  };
  const std::size_t lines = m.LineCount();
  for (std::size_t line = firstLine; line < lines; ++line) {
    const std::size_t start = m.LineIndex(line), len = m.LineLength(line);
    if (!layout.wrap) {
      layout.rows.push_back({start, len, true});
      continue;
    }
    const std::u32string_view s = std::u32string_view(m.text).substr(start, len);
    std::size_t pos = 0;
    do {
      // The longest part that fits (advances add up: no kerning).
      std::size_t fit = pos;
      int w = 0;
      while (fit < s.size()) {
        const int cw = advance(s[fit]);
        if (w + cw > layout.width && s[fit] != U' ') break;
        w += cw;
        ++fit;
      }
      std::size_t end = fit;
      if (fit < s.size()) {
        std::size_t brk = 0;
        for (std::size_t k = fit; k > pos && !brk; --k)
          if (s[k - 1] == U' ' || s[k - 1] == U'\t' || IsIdeograph(s[k - 1]) || IsIdeograph(s[k])) brk = k;
        end = brk ? brk : std::max(fit, pos + 1);
      }
      layout.rows.push_back({start + pos, end - pos, end >= s.size()});
      pos = end;
    } while (pos < s.size());
  }
}

// The rows of the text at `width`, from the layout when it still holds.
const std::vector<Row>& Rows(HWND h, HDC dc, EditData& d, int width) {
  const auto& m = d.model;
  Layout& layout = d.layout;
  const bool wrap = Wraps(h, d) && width > 0;
  const bool same = layout.valid && layout.width == width && layout.wrap == wrap && layout.font == d.font;
  if (same && layout.version == m.Version()) return layout.rows;
  if (!same) layout.advances.clear();
  if (same && m.RewrittenAt() <= layout.version && layout.size <= m.text.size()) {
    // Only appended to: the rows of the line that grew go and it is laid out again with the rest.
    const std::size_t line = m.LineFromChar(layout.size);
    const std::size_t from = m.LineIndex(line);
    while (!layout.rows.empty() && layout.rows.back().start >= from) layout.rows.pop_back();
    layout.measured = std::min(layout.measured, layout.rows.size());
    LayOut(dc, m, layout, line);
  } else {
    layout.rows.clear();
    layout.widest = 0;
    layout.measured = 0;
    layout.width = width;
    layout.wrap = wrap;
    layout.font = d.font;
    LayOut(dc, m, layout, 0);
  }
  layout.valid = true;
  layout.version = m.Version();
  layout.size = m.text.size();
  return layout.rows;
}

// The widest row in pixels (a row that grew replaces its shorter self, so what was measured holds).
int WidestRow(HDC dc, EditData& d, const std::vector<Row>& rows) {
  Layout& layout = d.layout;
  for (; layout.measured < rows.size(); ++layout.measured) {
    const Row& row = rows[layout.measured];
    layout.widest = std::max(layout.widest, TextWidth(dc, std::u32string_view(d.model.text).substr(row.start, row.len)));
  }
  return layout.widest;
}

// The row holding code point `index`: a position at a wrap belongs to the row it starts.
std::size_t RowOf(const std::vector<Row>& rows, std::size_t index) {
  if (rows.empty()) return 0;
  // Row ends never decrease: the first row ending at or after the index, past a wrap that ends there.
  auto it = std::lower_bound(rows.begin(), rows.end(), index,
                             [](const Row& r, std::size_t i) { return r.start + r.len < i; });
  while (it != rows.end() && it->start + it->len == index && !it->lastOfLine) ++it;
  return it == rows.end() ? rows.size() - 1 : static_cast<std::size_t>(it - rows.begin());
}

// The code point index in the row nearest to pixel x (relative to the row start).
std::size_t HitInRow(HDC dc, const EditData& d, const Row& row, int x) {
  const std::u32string shown = Shown(d, std::u32string_view(d.model.text).substr(row.start, row.len));
  int prev = 0;
  for (std::size_t i = 1; i <= shown.size(); ++i) {
    const int w = TextWidth(dc, std::u32string_view(shown).substr(0, i));
    if (x < (prev + w) / 2) return row.start + i - 1;
    prev = w;
  }
  // The end of a wrapped row is the next row's start: stay before its last character.
  return row.start + shown.size() - (!row.lastOfLine && !shown.empty() ? 1 : 0);
}

int VisibleRows(HWND h, HDC dc, const EditData& d) {
  const RECT r = FormatRect(h, d);
  return std::max(1, (r.Bottom - r.Top) / LineHeight(dc));
}

// The scroll bars a memo asked for (WS_VSCROLL, WS_HSCROLL) follow its rows and width.
void UpdateScrollBars(HWND h, EditData& d) {
  const DWORD style = Style(h);
  if (!d.model.multiline || !(style & (WS_VSCROLL | WS_HSCROLL))) return;
  FontDC fdc(h, d.font);
  const RECT r = FormatRect(h, d);
  const std::vector<Row>& rows = Rows(h, fdc.dc, d, r.Right - r.Left);
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;  // a bar asked for stays
  if (style & WS_VSCROLL) {
    si.nMin = 0;
    si.nMax = static_cast<int>(rows.size()) - 1;
    si.nPage = static_cast<UINT>(VisibleRows(h, fdc.dc, d));
    si.nPos = static_cast<int>(d.topLine);
    SetScrollInfo(h, SB_VERT, &si, TRUE);
  }
  if (style & WS_HSCROLL) {
    si.nMin = 0;
    si.nMax = WidestRow(fdc.dc, d, rows);
    si.nPage = static_cast<UINT>(std::max(1, r.Right - r.Left));
    si.nPos = d.scrollX;
    SetScrollInfo(h, SB_HORZ, &si, TRUE);
  }
}

// Keeps the caret inside the formatting rectangle.
void ScrollToCaret(HWND h, EditData& d) {
  FontDC fdc(h, d.font);
  const RECT r = FormatRect(h, d);
  const int width = std::max<int>(1, r.Right - r.Left);
  const std::vector<Row>& rows = Rows(h, fdc.dc, d, r.Right - r.Left);
  const std::size_t row = RowOf(rows, d.model.caret);
  const std::size_t start = rows.empty() ? 0 : rows[row].start;
  const int x = TextWidth(
      fdc.dc, Shown(d, std::u32string_view(d.model.text).substr(start, d.model.caret - start)));
  if (Wraps(h, d)) {
    d.scrollX = 0;
  } else {
    if (x - d.scrollX > width - 1) d.scrollX = x - width + 1;
    if (x < d.scrollX) d.scrollX = std::max(0, x - width / 3);
  }
  if (d.model.multiline) {
    const std::size_t visible = static_cast<std::size_t>(VisibleRows(h, fdc.dc, d));
    if (row < d.topLine) d.topLine = row;
    if (row >= d.topLine + visible) d.topLine = row - visible + 1;
    d.topLine = std::min(d.topLine, rows.size() > visible ? rows.size() - visible : 0);
  }
  UpdateScrollBars(h, d);
}

// Scrolls a memo to show `top` as its first row (the caret stays where it is).
void ScrollTo(HWND h, EditData& d, long long top, int x) {
  if (!d.model.multiline) return;
  FontDC fdc(h, d.font);
  const RECT r = FormatRect(h, d);
  const std::vector<Row>& rows = Rows(h, fdc.dc, d, r.Right - r.Left);
  const long long last = std::max<long long>(0, static_cast<long long>(rows.size()) - VisibleRows(h, fdc.dc, d));
  d.topLine = static_cast<std::size_t>(std::clamp<long long>(top, 0, last));
  if (!Wraps(h, d)) {
    const int widest = WidestRow(fdc.dc, d, rows);
    d.scrollX = std::clamp(x, 0, std::max(0, widest - (r.Right - r.Left)));
  }
  UpdateScrollBars(h, d);
  InvalidateRect(h, nullptr, FALSE);
}

void OnScroll(HWND h, EditData& d, int code, int thumb, bool horizontal) {
  FontDC fdc(h, d.font);
  const RECT r = FormatRect(h, d);
  const long long top = static_cast<long long>(d.topLine);
  if (horizontal) {
    const int line = std::max(1, TextWidth(fdc.dc, U"x")), page = std::max(1, r.Right - r.Left);
    int x = d.scrollX;
    switch (code) {
      case SB_LINELEFT: x -= line; break;
      case SB_LINERIGHT: x += line; break;
      case SB_PAGELEFT: x -= page; break;
      case SB_PAGERIGHT: x += page; break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK: x = thumb; break;
      case SB_LEFT: x = 0; break;
      case SB_RIGHT: x = 0x7FFFFFF; break;
      default: return;
    }
    ScrollTo(h, d, top, x);
    return;
  }
  const int page = std::max(1, VisibleRows(h, fdc.dc, d) - 1);
  switch (code) {
    case SB_LINEUP: ScrollTo(h, d, top - 1, d.scrollX); break;
    case SB_LINEDOWN: ScrollTo(h, d, top + 1, d.scrollX); break;
    case SB_PAGEUP: ScrollTo(h, d, top - page, d.scrollX); break;
    case SB_PAGEDOWN: ScrollTo(h, d, top + page, d.scrollX); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollTo(h, d, thumb, d.scrollX); break;
    case SB_TOP: ScrollTo(h, d, 0, d.scrollX); break;
    case SB_BOTTOM: ScrollTo(h, d, 0x7FFFFFFF, d.scrollX); break;
    default: break;
  }
}

// The UTF-8 copy of the text brought up to the model: what was appended, or the whole text.
const String& Utf8Text(EditData& d) {
  const auto& m = d.model;
  if (d.utf8Version == m.Version()) return d.utf8;
  if (m.RewrittenAt() <= d.utf8Version && d.utf8Size <= m.text.size())
    d.utf8 += impl::FromU32(std::u32string_view(m.text).substr(d.utf8Size));
  else
    d.utf8 = impl::FromU32(m.text);
  d.utf8Version = m.Version();
  d.utf8Size = m.text.size();
  return d.utf8;
}

void Changed(HWND h, EditData& d, bool user) {
  // WM_GETTEXT answers from the model (Utf8Text), made when asked.
  if (user) d.modified = true;
  ScrollToCaret(h, d);
  InvalidateRect(h, nullptr, FALSE);
  impl::NotifyParent(h, EN_UPDATE);
  impl::NotifyParent(h, EN_CHANGE);
}

void SelectionMoved(HWND h, EditData& d) {
  ScrollToCaret(h, d);
  InvalidateRect(h, nullptr, FALSE);
}

// A user's insertion: the limit applies and a cut-off insertion reports EN_MAXTEXT.
void UserInsert(HWND h, EditData& d, std::u32string s) {
  if (!d.model.multiline) {
    const auto br = s.find_first_of(U"\r\n");
    if (br != std::u32string::npos) s.resize(br);
  }
  const DWORD style = Style(h);
  for (char32_t& c : s) {
    if ((style & ES_UPPERCASE) && c >= U'a' && c <= U'z') c -= 32;
    if ((style & ES_LOWERCASE) && c >= U'A' && c <= U'Z') c += 32;
  }
  bool truncated = false;
  const bool changed = d.model.Replace(std::move(s), true, true, &truncated);
  if (changed) Changed(h, d, true);
  if (truncated) impl::NotifyParent(h, EN_MAXTEXT);
}

void DeleteSel(HWND h, EditData& d) {
  if (d.model.Replace(U"", true, false)) Changed(h, d, true);
}

void CopySel(const EditData& d) {
  if (!d.model.HasSel() || d.passwordChar) return;
  Clipboard()->SetAsText(impl::FromU32(d.model.SelText()));
}

void Paste(HWND h, EditData& d) {
  if (IsReadOnly(h)) return;
  const String t = Clipboard()->AsText();
  if (t.empty()) return;
  UserInsert(h, d, impl::ToU32(t));
}

void OnChar(HWND h, EditData& d, char32_t c) {
  const bool readOnly = IsReadOnly(h);
  switch (c) {
    case 0x03: CopySel(d); return;                      // Ctrl+C
    case 0x01: d.model.Select(0, d.model.text.size());  // Ctrl+A
      SelectionMoved(h, d);
      return;
    case 0x16: Paste(h, d); return;                     // Ctrl+V
    case 0x18:                                          // Ctrl+X
      if (readOnly) return;
      CopySel(d);
      DeleteSel(h, d);
      return;
    case 0x1A:  // Ctrl+Z
      if (!readOnly && d.model.Undo()) Changed(h, d, true);
      return;
    default: break;
  }
  if (readOnly) return;
  if (c == 0x08) {
    if (!d.model.HasSel() && d.model.caret > 0) {
      std::size_t from = d.model.caret - 1;
      if (from > 0 && d.model.text[from] == U'\n' && d.model.text[from - 1] == U'\r') --from;
      d.model.Select(from, d.model.caret);
    }
    DeleteSel(h, d);
    return;
  }
  if (c == U'\r' || c == U'\n') {
    if (d.model.multiline) UserInsert(h, d, U"\r\n");
    return;
  }
  if (c == U'\t') {
    if (d.model.multiline) UserInsert(h, d, U"\t");
    return;
  }
  if (c < 0x20 || c == 0x7F) return;
  if ((Style(h) & ES_NUMBER) && !(c >= U'0' && c <= U'9')) return;
  UserInsert(h, d, std::u32string(1, c));
}

void MoveCaret(HWND h, EditData& d, std::size_t to, bool extend) {
  to = std::min(to, d.model.text.size());
  d.model.Select(extend ? d.model.anchor : to, to);
  SelectionMoved(h, d);
}

bool OnKeyDown(HWND h, EditData& d, WPARAM vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool readOnly = IsReadOnly(h);
  auto& m = d.model;
  switch (vk) {
    case VK_LEFT: {
      std::size_t to = m.caret;
      if (!shift && m.HasSel() && !ctrl) to = m.SelMin();
      else if (ctrl) to = m.WordLeft(m.caret);
      else if (to > 0) {
        --to;
        if (to > 0 && m.text[to] == U'\n' && m.text[to - 1] == U'\r') --to;
      }
      MoveCaret(h, d, to, shift);
      return true;
    }
    case VK_RIGHT: {
      std::size_t to = m.caret;
      if (!shift && m.HasSel() && !ctrl) to = m.SelMax();
      else if (ctrl) to = m.WordRight(m.caret);
      else if (to < m.text.size()) {
        to += (m.text[to] == U'\r' && to + 1 < m.text.size() && m.text[to + 1] == U'\n') ? 2 : 1;
      }
      MoveCaret(h, d, to, shift);
      return true;
    }
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN: {
      // Home and End go to the row's ends, Up and Down to the nearest place in the next row.
      FontDC fdc(h, d.font);
      const RECT r = FormatRect(h, d);
      const std::vector<Row>& rows = Rows(h, fdc.dc, d, r.Right - r.Left);
      const std::size_t row = RowOf(rows, m.caret);
      const Row& cur = rows[row];
      if (vk == VK_HOME) {
        MoveCaret(h, d, ctrl ? 0 : cur.start, shift);
        return true;
      }
      if (vk == VK_END) {
        MoveCaret(h, d, ctrl ? m.text.size() : cur.start + cur.len - (cur.lastOfLine || cur.len == 0 ? 0 : 1), shift);
        return true;
      }
      if (!m.multiline) return true;
      if ((vk == VK_UP && row == 0) || (vk == VK_DOWN && row + 1 >= rows.size())) return true;
      const int x = TextWidth(fdc.dc, std::u32string_view(m.text).substr(cur.start, m.caret - cur.start));
      MoveCaret(h, d, HitInRow(fdc.dc, d, rows[vk == VK_UP ? row - 1 : row + 1], x), shift);
      return true;
    }
    case VK_DELETE:
      if (readOnly) return true;
      if (shift) {  // Shift+Del cuts
        CopySel(d);
        DeleteSel(h, d);
        return true;
      }
      if (!m.HasSel() && m.caret < m.text.size()) {
        const bool crlf = m.text[m.caret] == U'\r' && m.caret + 1 < m.text.size() &&
                          m.text[m.caret + 1] == U'\n';
        m.Select(m.caret, m.caret + (crlf ? 2 : 1));
      }
      DeleteSel(h, d);
      return true;
    case VK_INSERT:
      if (shift) Paste(h, d);
      else if (ctrl) CopySel(d);
      return true;
    default:
      return false;
  }
}

void SetCaretFromPoint(HWND h, EditData& d, int x, int y, bool extend) {
  FontDC fdc(h, d.font);
  const RECT r = FormatRect(h, d);
  const std::vector<Row>& rows = Rows(h, fdc.dc, d, r.Right - r.Left);
  std::size_t row = 0;
  if (d.model.multiline) {
    const int at = std::max(0, (y - r.Top) / LineHeight(fdc.dc));
    row = std::min(d.topLine + static_cast<std::size_t>(at), rows.size() - 1);
  }
  const std::size_t at = HitInRow(fdc.dc, d, rows[row], x - r.Left + d.scrollX);
  d.model.Select(extend ? d.model.anchor : at, at);
  SelectionMoved(h, d);
}

void Paint(HWND h, EditData& d, HDC dc) {
  RECT client{};
  GetClientRect(h, &client);
  const HGDIOBJ oldFont = SelectObject(dc, d.font ? HGDIOBJ(d.font) : GetStockObject(DEFAULT_GUI_FONT));
  const bool readOnly = IsReadOnly(h), enabled = IsWindowEnabled(h);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(readOnly || !enabled ? COLOR_BTNFACE : COLOR_WINDOW));
  HBRUSH brush = GetSysColorBrush(readOnly || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
  if (const HWND parent = GetParent(h)) {
    // The parent's (or the control's reflected) answer gives the brush and the text colour.
    const LRESULT b = SendMessage(parent, readOnly || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                  static_cast<WPARAM>(dc.Value()),
                                  static_cast<LPARAM>(h.Value()));
    if (b) brush = HBRUSH(static_cast<std::uint64_t>(b));
  }
  FillRect(dc, &client, brush);
  SetBkMode(dc, TRANSPARENT);
  const COLORREF textColor = GetTextColor(dc);

  const RECT r = FormatRect(h, d);
  const HRGN clip = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
  const int saved = SaveDC(dc);
  ExtSelectClipRgn(dc, clip, RGN_AND);
  DeleteObject(clip);
  const int lh = LineHeight(dc);
  const std::vector<Row>& rows = Rows(h, dc, d, r.Right - r.Left);
  const std::size_t selMin = d.model.SelMin(), selMax = d.model.SelMax();
  const bool showSel = d.focused || (Style(h) & ES_NOHIDESEL);
  const DWORD align = Style(h) & (ES_CENTER | ES_RIGHT);
  const std::size_t caretRow = RowOf(rows, d.model.caret);
  for (std::size_t row = d.model.multiline ? d.topLine : 0; row < rows.size(); ++row) {
    const int y = r.Top + static_cast<int>(row - (d.model.multiline ? d.topLine : 0)) * lh;
    if (y >= r.Bottom) break;
    const std::size_t start = rows[row].start, len = rows[row].len;
    const std::u32string shown = Shown(d, std::u32string_view(d.model.text).substr(start, len));
    const int full = TextWidth(dc, shown);
    int x0 = r.Left - d.scrollX;
    if (!d.model.multiline && full < r.Right - r.Left) {
      if (align == ES_RIGHT) x0 = r.Right - full - 1;
      else if (align == ES_CENTER) x0 = r.Left + (r.Right - r.Left - full) / 2;
    }
    const String u = impl::FromU32(shown);
    TextOut(dc, x0, y, u, static_cast<int>(u.size()));
    // The selected part, drawn again on the highlight.
    const std::size_t a = std::clamp(selMin, start, start + len) - start;
    const std::size_t b = std::clamp(selMax, start, start + len) - start;
    if (showSel && b > a) {
      const int xa = x0 + TextWidth(dc, std::u32string_view(shown).substr(0, a));
      const int xb = x0 + TextWidth(dc, std::u32string_view(shown).substr(0, b));
      RECT sel{xa, y, xb, y + lh};
      FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      const String part = impl::FromU32(std::u32string_view(shown).substr(a, b - a));
      TextOut(dc, xa, y, part, static_cast<int>(part.size()));
      SetTextColor(dc, textColor);
    }
    if (d.focused && !d.model.HasSel() && row == caretRow) {
      const int xc = x0 + TextWidth(dc, std::u32string_view(shown).substr(0, d.model.caret - start));
      RECT caret{xc, y, xc + 1, y + lh};
      const HBRUSH cb = CreateSolidBrush(textColor);
      FillRect(dc, &caret, cb);
      DeleteObject(cb);
    }
  }
  RestoreDC(dc, saved);
  SelectObject(dc, oldFont);
}

LRESULT EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  EditData* d = Data(h);
  if (msg == WM_NCCREATE) {
    auto owned = std::make_unique<EditData>();
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    owned->model.multiline = cs && (static_cast<DWORD>(cs->style) & ES_MULTILINE);
    if (cs && cs->lpszName) owned->model.SetText(impl::ToU32(cs->lpszName));
    if (cs && (static_cast<DWORD>(cs->style) & ES_PASSWORD) && !owned->model.multiline)
      owned->passwordChar = U'*';
    SetProp(h, kProp, reinterpret_cast<LONG_PTR>(owned.release()));
    return DefWindowProc(h, msg, wParam, lParam);
  }
  if (!d) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      delete reinterpret_cast<EditData*>(RemoveProp(h, kProp));
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
             (d->model.multiline ? DLGC_WANTALLKEYS : 0);
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProc(h, msg, wParam, lParam);
      const char* s = reinterpret_cast<const char*>(lParam);
      d->model.SetText(impl::ToU32(s ? s : ""));
      d->modified = false;
      d->scrollX = 0;
      d->topLine = 0;
      Changed(h, *d, false);
      return r;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      const String& text = Utf8Text(*d);
      std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
      while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
      std::memcpy(buffer, text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(Utf8Text(*d).size());
    case WM_SETFONT:
      d->font = HFONT(static_cast<std::uint64_t>(wParam));
      if (LOWORD(static_cast<std::uint64_t>(lParam))) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(d->font.Value());
    case WM_CHAR:
      OnChar(h, *d, static_cast<char32_t>(wParam));
      return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(h, *d, wParam)) return 0;
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_CUT:
      if (IsReadOnly(h)) return 0;
      CopySel(*d);
      DeleteSel(h, *d);
      return 0;
    case WM_COPY:
      CopySel(*d);
      return 0;
    case WM_PASTE:
      Paste(h, *d);
      return 0;
    case WM_CLEAR:
      if (!IsReadOnly(h)) DeleteSel(h, *d);
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      if (IsReadOnly(h) || !d->model.Undo()) return FALSE;
      Changed(h, *d, true);
      return TRUE;
    case EM_CANUNDO:
      return d->model.CanUndo();
    case EM_EMPTYUNDOBUFFER:
      d->model.EmptyUndo();
      return 0;
    case EM_GETSEL: {
      const auto a = static_cast<DWORD>(d->model.SelMin()), b = static_cast<DWORD>(d->model.SelMax());
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = a;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = b;
      return static_cast<LRESULT>(MAKELONG(std::min<DWORD>(a, 0xFFFF), std::min<DWORD>(b, 0xFFFF)));
    }
    case EM_SETSEL: {
      const auto start = static_cast<std::intptr_t>(static_cast<int>(wParam));
      const auto end = static_cast<std::intptr_t>(static_cast<int>(lParam));
      const std::size_t n = d->model.text.size();
      if (start < 0) {
        d->model.Select(d->model.caret, d->model.caret);
      } else {
        const std::size_t a = static_cast<std::size_t>(start);
        const std::size_t b = end < 0 ? n : static_cast<std::size_t>(end);
        d->model.Select(std::min(a, n), std::min(b, n));
      }
      SelectionMoved(h, *d);
      return 0;
    }
    case EM_REPLACESEL: {
      const char* s = reinterpret_cast<const char*>(lParam);
      std::u32string t = impl::ToU32(s ? s : "");
      if (!d->model.multiline) {
        const auto br = t.find_first_of(U"\r\n");
        if (br != std::u32string::npos) t.resize(br);
      }
      if (d->model.Replace(std::move(t), wParam != 0, false)) Changed(h, *d, true);
      return 0;
    }
    case EM_LIMITTEXT:
      d->model.limit = wParam == 0 ? kNoLimit : static_cast<std::size_t>(wParam);
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(d->model.limit);
    case EM_SETREADONLY: {
      const DWORD style = Style(h);
      SetWindowLong(h, GWL_STYLE,
                    static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      if (d->model.multiline) return 0;
      d->passwordChar = static_cast<char32_t>(wParam);
      {
        const DWORD style = Style(h);
        SetWindowLong(h, GWL_STYLE,
                      static_cast<LONG>(wParam ? style | ES_PASSWORD : style & ~ES_PASSWORD));
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR:
      return static_cast<LRESULT>(d->passwordChar);
    case EM_SETMARGINS:
      if (wParam == EC_USEFONTINFO) {
        d->marginLeft = d->marginRight = 1;
      } else {
        if (wParam & EC_LEFTMARGIN) d->marginLeft = LOWORD(static_cast<std::uint64_t>(lParam));
        if (wParam & EC_RIGHTMARGIN) d->marginRight = HIWORD(static_cast<std::uint64_t>(lParam));
      }
      d->rectSet = false;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETMARGINS:
      return static_cast<LRESULT>(MAKELONG(d->marginLeft, d->marginRight));
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = FormatRect(h, *d);
      return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
      if (lParam) {
        d->rect = *reinterpret_cast<const RECT*>(lParam);
        d->rectSet = true;
      } else {
        d->rectSet = false;
      }
      if (msg == EM_SETRECT) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETMODIFY:
      return d->modified;
    case EM_SETMODIFY:
      d->modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(d->model.LineCount());
    case EM_LINEINDEX: {
      const auto line = static_cast<int>(wParam);
      const std::size_t at = d->model.LineIndex(
          line < 0 ? d->model.LineFromChar(d->model.caret) : static_cast<std::size_t>(line));
      return at == std::u32string::npos ? -1 : static_cast<LRESULT>(at);
    }
    case EM_LINEFROMCHAR: {
      const auto at = static_cast<int>(wParam);
      return static_cast<LRESULT>(
          d->model.LineFromChar(at < 0 ? d->model.SelMin() : static_cast<std::size_t>(at)));
    }
    case EM_LINELENGTH: {
      const auto at = static_cast<int>(wParam);
      if (at < 0) return 0;
      return static_cast<LRESULT>(
          d->model.LineLength(d->model.LineFromChar(static_cast<std::size_t>(at))));
    }
    case EM_GETLINE: {
      // The buffer's first WORD is its size in bytes; no terminating 0 is written.
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer) return 0;
      WORD size = 0;
      std::memcpy(&size, buffer, sizeof size);
      const std::size_t start = d->model.LineIndex(static_cast<std::size_t>(wParam));
      if (start == std::u32string::npos) return 0;
      const String line = impl::FromU32(
          std::u32string_view(d->model.text).substr(start, d->model.LineLength(wParam)));
      std::size_t n = std::min<std::size_t>(line.size(), size);
      while (n > 0 && n < line.size() && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
      std::memcpy(buffer, line.data(), n);
      return static_cast<LRESULT>(n);
    }
    case EM_GETFIRSTVISIBLELINE:
      return static_cast<LRESULT>(d->model.multiline ? d->topLine : 0);
    case EM_SCROLLCARET:
      ScrollToCaret(h, *d);
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    case WM_SETFOCUS:
      d->focused = true;
      InvalidateRect(h, nullptr, FALSE);
      impl::NotifyParent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      d->focused = false;
      InvalidateRect(h, nullptr, FALSE);
      impl::NotifyParent(h, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      if (GetFocus() != h) SetFocus(h);
      SetCaretFromPoint(h, *d, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                        (wParam & MK_SHIFT) != 0);
      SetCapture(h);
      d->tracking = true;
      return 0;
    case WM_MOUSEMOVE:
      if (d->tracking)
        SetCaretFromPoint(h, *d, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), true);
      return 0;
    case WM_LBUTTONUP:
      if (d->tracking) {
        d->tracking = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      const std::size_t a = d->model.WordLeft(d->model.caret);
      std::size_t b = d->model.caret;
      while (b < d->model.text.size() && d->model.WordRight(b) != b &&
             d->model.WordLeft(d->model.WordRight(b)) <= a)
        b = d->model.WordRight(b);
      d->model.Select(a, std::max(b, d->model.WordRight(a)));
      SelectionMoved(h, *d);
      return 0;
    }
    case WM_CAPTURECHANGED:
      d->tracking = false;
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      OnScroll(h, *d, LOWORD(static_cast<std::uint64_t>(wParam)),
               static_cast<std::int16_t>(HIWORD(static_cast<std::uint64_t>(wParam))), msg == WM_HSCROLL);
      return 0;
    case WM_MOUSEWHEEL:
      if (!d->model.multiline) return 0;
      ScrollTo(h, *d, static_cast<long long>(d->topLine) -
                          3 * static_cast<std::int16_t>(HIWORD(static_cast<std::uint64_t>(wParam))) / 120,
               d->scrollX);
      return 0;
    case WM_SIZE:
      ScrollToCaret(h, *d);
      InvalidateRect(h, nullptr, FALSE);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_STYLECHANGED:
      ScrollToCaret(h, *d);  // wrapping and scroll bars may have changed
      InvalidateRect(h, nullptr, TRUE);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_ENABLE:
      InvalidateRect(h, nullptr, TRUE);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;  // the paint fills the background
    case WM_PAINT: {
      if (wParam) {
        Paint(h, *d, HDC(static_cast<std::uint64_t>(wParam)));
        return 0;
      }
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(h, &ps);
      Paint(h, *d, dc);
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterEditClass() {
  WNDCLASS existing;
  if (GetClassInfo("Edit", &existing)) return;
  static const WNDPROC proc = MakeWndProc(EditProc);
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  wc.lpszClassName = "Edit";
  RegisterClass(wc);
}

}  // namespace pl
