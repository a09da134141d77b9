#include "tools/skingen/SkinPreview.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <vector>

#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinElements.h"

namespace skingen {

using namespace skin;

namespace {

QImage ToQ(pl::TBitmap* B) {
  if (!B || B->Empty()) return {};
  pl::TBitmap copy;
  copy.Assign(B);
  copy.SetPixelFormat(pl::pf24bit);
  QImage out(copy.Width(), copy.Height(), QImage::Format_RGB32);
  for (int y = 0; y < copy.Height(); ++y) {
    const auto* row = static_cast<const unsigned char*>(copy.ScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < copy.Width(); ++x) dst[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  }
  return out;
}

QColor Q(pl::TColor C) { return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }
QRect Q(const pl::TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

class TSheet {
 public:
  TSheet(TbsSkinData& AD, QPainter& AP) : D(AD), P(AP) {
    for (auto& b : D.FActivePictures) Pictures.push_back(ToQ(b.get()));
    P.setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
  TbsSkinData& D;
  QPainter& P;
  std::vector<QImage> Pictures;

  const QImage& Pic(int I) {
    static const QImage none;
    return I >= 0 && I < static_cast<int>(Pictures.size()) ? Pictures[static_cast<size_t>(I)] : none;
  }
  template <typename T>
  T* Element(const char* Name) {
    const int i = D.GetControlIndex(Name);
    return i < 0 ? nullptr : dynamic_cast<T*>(D.CtrlList[static_cast<size_t>(i)].get());
  }
  template <typename T>
  T* Object(const char* Name) {
    const int i = D.GetIndex(Name);
    return i < 0 ? nullptr : dynamic_cast<T*>(D.ObjectList[static_cast<size_t>(i)].get());
  }

  // Nine pieces: corners copied, edges and middle stretched.
  void Nine(const QImage& Src, QRect S, int L, int T, int R, int B, QRect Dst) {
    if (S.isEmpty() || Src.isNull()) return;
    const int sx[4] = {S.left(), S.left() + L, S.right() + 1 - R, S.right() + 1};
    const int sy[4] = {S.top(), S.top() + T, S.bottom() + 1 - B, S.bottom() + 1};
    const int dx[4] = {Dst.left(), Dst.left() + L, Dst.right() + 1 - R, Dst.right() + 1};
    const int dy[4] = {Dst.top(), Dst.top() + T, Dst.bottom() + 1 - B, Dst.bottom() + 1};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const QRect s(sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]);
        const QRect d(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
        if (!s.isEmpty() && !d.isEmpty()) P.drawImage(d, Src, s);
      }
  }
  void NineElement(const TbsDataSkinCustomControl& E, const pl::TRect& State, QRect Dst) {
    const int w = E.SkinRect.Width(), h = E.SkinRect.Height();
    Nine(Pic(E.PictureIndex), Q(State), E.LTPoint.X, E.LTPoint.Y, w - E.RBPoint.X, h - E.RBPoint.Y, Dst);
  }
  void HStrip(const QImage& Src, QRect S, int LO, int RO, QRect Dst) {
    Nine(Src, S, LO, 0, RO, 0, Dst);
  }
  void Text(QRect R, const QString& S, pl::TColor C, int Flags = Qt::AlignVCenter | Qt::AlignLeft, bool Bold = false) {
    QFont f("Tahoma");
    f.setPixelSize(12);
    f.setBold(Bold);
    P.setFont(f);
    P.setPen(Q(C));
    P.drawText(R, Flags, S);
  }

  void Button(const char* Name, int State, QRect Dst, const QString& Caption) {
    auto* b = Element<TbsDataSkinButtonControl>(Name);
    if (!b) return;
    const pl::TRect rects[5] = {b->SkinRect, b->ActiveSkinRect, b->DownSkinRect, b->FocusedSkinRect.Width() > 0 ? b->FocusedSkinRect : b->SkinRect,
                                b->DisabledSkinRect};
    NineElement(*b, rects[State], Dst);
    const pl::TColor colors[5] = {b->FontColor, b->ActiveFontColor, b->DownFontColor, b->FontColor, b->DisabledFontColor};
    if (!Caption.isEmpty()) Text(Dst.translated(State == 2 ? 1 : 0, State == 2 ? 1 : 0), Caption, colors[State], Qt::AlignCenter);
  }
};

}  // namespace

QImage RenderPreview(TbsSkinData& D, const QString& Title) {
  QImage sheet(800, 640, QImage::Format_RGB32);
  {
    QPainter bg(&sheet);
    QLinearGradient g(0, 0, 0, 640);
    g.setColorAt(0, QColor(0x8A, 0x93, 0x9F));
    g.setColorAt(1, QColor(0x5E, 0x66, 0x72));
    bg.fillRect(sheet.rect(), g);
  }
  QPainter p(&sheet);
  TSheet s(D, p);

  // ---- Frame: nine-slice of the frame picture, rounded by its mask ----
  const QImage frame = ToQ(D.FPicture.get());
  const QImage inactiveFrame = D.FInActivePicture && !D.FInActivePicture->Empty() ? ToQ(D.FInActivePicture.get()) : frame;
  const QImage mask = ToQ(D.FMask.get());
  const QRect win(20, 20, 560, 480);
  {
    QImage w(win.size(), QImage::Format_ARGB32);
    w.fill(Qt::transparent);
    QPainter wp(&w);
    TSheet ws(D, wp);
    const int fw = frame.width(), fh = frame.height();
    ws.Nine(frame, frame.rect(), D.LTPoint.X, D.LTPoint.Y, fw - D.RBPoint.X, fh - D.RBPoint.Y, w.rect());
    wp.end();
    // Mask corners (black inside).
    QImage m(win.size(), QImage::Format_RGB32);
    QPainter mp(&m);
    TSheet ms(D, mp);
    ms.Nine(mask, mask.rect(), D.LTPoint.X, D.LTPoint.Y, fw - D.RBPoint.X, fh - D.RBPoint.Y, m.rect());
    mp.end();
    for (int y = 0; y < w.height(); ++y)
      for (int x = 0; x < w.width(); ++x)
        if (qRed(m.pixel(x, y)) != 0) w.setPixel(x, y, 0);
    p.drawImage(win.topLeft(), w);
  }
  const int dw = win.width() - frame.width();
  // Caption text and buttons.
  if (auto* c = s.Object<TbsDataSkinCaption>("caption")) {
    QRect tr = Q(c->TextRct).translated(win.left() + c->SkinRect.Left, win.top() + c->SkinRect.Top);
    tr.setRight(tr.right() + dw - 80);
    if (c->Shadow) s.Text(tr.translated(1, 1), Title, c->ActiveShadowColor, Qt::AlignVCenter | Qt::AlignLeft, true);
    s.Text(tr, Title, c->ActiveFontColor, Qt::AlignVCenter | Qt::AlignLeft, true);
  }
  {
    int x = win.left() + D.ButtonsRect.Right + dw;
    const int y = win.top() + D.ButtonsRect.Top;
    for (const char* name : {"closebutton", "maxbutton", "minbutton"}) {
      auto* b = s.Object<TbsDataSkinStdButton>(name);
      if (!b) continue;
      const int bw = b->SkinRect.Width();
      x -= bw;
      const pl::TRect r = std::string(name) == "maxbutton" ? b->ActiveSkinRect : b->SkinRect;
      p.drawImage(QPoint(x, y), s.Pic(b->ActivePictureIndex), Q(r));
      x -= D.ButtonsOffset;
    }
  }
  const QRect client(win.left() + D.ClRect.Left, win.top() + D.ClRect.Top, win.width() - (frame.width() - D.ClRect.Width()),
                     win.height() - (frame.height() - D.ClRect.Height()));
  pl::TColor text = D.SkinColors()->cBtnText();

  // ---- Tool bar ----
  int y = client.top();
  if (auto* t = s.Element<TbsDataSkinPanelControl>("toolpanel")) s.NineElement(*t, t->SkinRect, QRect(client.left(), y, client.width(), 25));
  for (int i = 0; i < 3; ++i) {
    const QRect r(client.left() + 4 + i * 29, y, 27, 25);
    s.Button("toolbutton", i, r, "");
    p.setPen(Q(text));
    for (int k = 0; k < 3; ++k) p.drawLine(r.left() + 9, r.top() + 8 + k * 4, r.left() + 17, r.top() + 8 + k * 4);
  }
  if (auto* m = s.Element<TbsDataSkinMenuButtonControl>("toolmenubutton")) {
    const QRect r(client.left() + 4 + 3 * 29, y, 37, 25);
    s.Button("toolmenubutton", 1, r, "");
    s.Text(r.adjusted(6, 0, 0, 0), "样式", m->ActiveFontColor);
    QImage marker = s.Pic(0).copy(Q(m->MenuMarkerActiveRect)).convertToFormat(QImage::Format_ARGB32);
    for (int my = 0; my < marker.height(); ++my)
      for (int mx = 0; mx < marker.width(); ++mx)
        if (marker.pixel(mx, my) == Q(m->MenuMarkerTransparentColor).rgb()) marker.setPixel(mx, my, 0);
    p.drawImage(QPoint(r.right() - 11, r.center().y() - 1), marker);
  }
  y += 33;

  // ---- Buttons in each state ----
  const char* captions[] = {"确定", "取消", "应用", "默认", "禁用"};
  for (int i = 0; i < 5; ++i) s.Button("button", i, QRect(client.left() + 10 + i * 83, y, 75, 25), captions[i]);
  y += 35;

  // ---- Edits, combo boxes ----
  if (auto* e = s.Element<TbsDataSkinEditControl>("edit")) {
    for (int i = 0; i < 2; ++i) {
      const QRect r(client.left() + 10 + i * 200, y, 190, 22);
      s.NineElement(*e, i ? e->ActiveSkinRect : e->SkinRect, r);
      s.Text(QRect(r.left() + e->ClRect.Left, r.top(), r.width() - 8, r.height()), i ? "/home/用户/Tolvane视频输出" : "输出文件存放目录", e->FontColor);
    }
  }
  y += 30;
  if (auto* c = s.Element<TbsDataSkinComboBox>("combobox")) {
    for (int i = 0; i < 2; ++i) {
      const QRect r(client.left() + 10 + i * 200, y, 190, 22);
      const int w = c->SkinRect.Width();
      s.HStrip(s.Pic(c->PictureIndex), Q(i ? c->ActiveSkinRect : c->SkinRect), c->LTPoint.X, w - c->RTPoint.X, r);
      QRect item(r.left() + c->ClRect.Left, r.top() + c->ClRect.Top, r.width() - (w - c->ClRect.Width()), c->ClRect.Height());
      if (i) s.HStrip(s.Pic(0), Q(c->FocusItemRect), c->ItemLeftOffset, c->ItemRightOffset, item);
      s.Text(item.adjusted(c->ItemTextRect.Left, 0, 0, 0), i ? "自动生成相应的新文件名" : "打开转换输出文件夹", i ? c->FocusFontColor : c->FontColor);
      if (i) p.drawImage(QRect(r.right() + 1 - (w - c->ButtonRect.Left), r.top() + c->ButtonRect.Top, c->ButtonRect.Width(), c->ButtonRect.Height()),
                         s.Pic(0), Q(c->ActiveButtonRect));
    }
  }
  y += 32;

  // ---- Check and radio boxes ----
  {
    int x = client.left() + 10;
    const auto glyphs = [&](const char* Name, const QString& Caption, int Which) {
      auto* c = s.Element<TbsDataSkinCheckRadioControl>(Name);
      if (!c) return;
      const pl::TRect g[4] = {c->CheckImageRect, c->ActiveUnCheckImageRect, c->UnEnabledCheckImageRect, c->UnCheckImageRect};
      const QRect r(x, y, 90, 20);
      s.NineElement(*c, c->SkinRect, r);
      p.drawImage(QPoint(r.left() + c->CheckImageArea.Left, r.top() + c->CheckImageArea.Top), s.Pic(0), Q(g[Which]));
      s.Text(QRect(r.left() + c->TextArea.Left, r.top(), 70, 20), Caption, Which == 2 ? c->UnEnabledFontColor : c->FontColor);
      x += 92;
    };
    glyphs("checkbox", "选中", 0);
    glyphs("checkbox", "悬停", 1);
    glyphs("checkbox", "禁用", 2);
    glyphs("radiobox", "立体声", 0);
    glyphs("radiobox", "单声道", 3);
  }
  y += 30;

  // ---- List with header and scroll bars ----
  const int listTop = y;
  {
    const QRect header(client.left() + 10, y, 240, 22);
    const char* cols[] = {"序号", "视频源文件", "状态"};
    const int widths[] = {50, 130, 60};
    int hx = header.left();
    for (int i = 0; i < 3; ++i) {
      s.Button("resizetoolbutton", i == 1 ? 1 : 0, QRect(hx, y, widths[i], 22), cols[i]);
      hx += widths[i];
    }
    y += 22;
    auto* l = s.Element<TbsDataSkinListBox>("plainlistbox");
    if (!l) l = s.Element<TbsDataSkinListBox>("listbox");
    auto* v = s.Element<TbsDataSkinScrollBarControl>("vscrollbar");
    auto* h = s.Element<TbsDataSkinScrollBarControl>("hscrollbar");
    const QRect box(client.left() + 10, y, 240, 150);
    if (l) {
      s.NineElement(*l, l->SkinRect, box);
      const char* items[] = {"Apple视频", "MP4视频", "iPhone视频", "iPad视频", "iPod视频", "H.264视频", "AVI视频"};
      for (int i = 0; i < 7; ++i) {
        const QRect ir(box.left() + l->ClRect.Left, box.top() + l->ClRect.Top + i * l->SItemRect.Height(), box.width() - 4 - 19,
                       l->SItemRect.Height());
        const pl::TRect src = i == 1 ? l->ActiveItemRect : i == 2 ? l->FocusItemRect : l->SItemRect;
        s.HStrip(s.Pic(0), Q(src), l->ItemLeftOffset, l->ItemRightOffset, ir);
        s.Text(ir.adjusted(l->ItemTextRect.Left, 0, 0, 0), items[i], i == 2 ? l->FocusFontColor : l->FontColor);
      }
    }
    if (v) {
      const QRect vr(box.right() - 19 - 1, box.top() + 1, 19, box.height() - 2 - 19);
      const int sh = v->SkinRect.Height();
      s.Nine(s.Pic(0), Q(v->SkinRect), 0, v->LTPoint.Y, 0, sh - v->LBPoint.Y, vr);
      p.drawImage(QPoint(vr.left(), vr.bottom() + 1 - 17), s.Pic(0), Q(v->ActiveUpButtonRect));
      const QRect thumb(vr.left() + 2, vr.top() + 30, v->ThumbRect.Width(), 40);
      s.Nine(s.Pic(0), Q(v->ActiveThumbRect), 0, v->ThumbOffset1, 0, v->ThumbOffset2, thumb);
      const QRect g = Q(v->ActiveGlyphRect);
      QImage glyph = s.Pic(0).copy(g).convertToFormat(QImage::Format_ARGB32);
      for (int gy = 0; gy < glyph.height(); ++gy)
        for (int gx = 0; gx < glyph.width(); ++gx)
          if ((glyph.pixel(gx, gy) & 0xFFFFFF) == 0xFF00FF) glyph.setPixel(gx, gy, 0);
      p.drawImage(QPoint(thumb.center().x() - glyph.width() / 2 + 1, thumb.center().y() - glyph.height() / 2 + 1), glyph);
    }
    if (h) {
      const QRect hr(box.left() + 1, box.bottom() - 19 + 1, box.width() - 2 - 19, 19);
      const int sw = h->SkinRect.Width();
      s.HStrip(s.Pic(0), Q(h->SkinRect), h->LTPoint.X, sw - h->RTPoint.X, hr);
      const QRect thumb(hr.left() + 60, hr.top() + 2, 50, h->ThumbRect.Height());
      s.HStrip(s.Pic(0), Q(h->ThumbRect), h->ThumbOffset1, h->ThumbOffset2, thumb);
      const QRect g = Q(h->GlyphRect);
      QImage glyph = s.Pic(0).copy(g).convertToFormat(QImage::Format_ARGB32);
      for (int gy = 0; gy < glyph.height(); ++gy)
        for (int gx = 0; gx < glyph.width(); ++gx)
          if ((glyph.pixel(gx, gy) & 0xFFFFFF) == 0xFF00FF) glyph.setPixel(gx, gy, 0);
      p.drawImage(QPoint(thumb.center().x() - glyph.width() / 2 + 1, thumb.center().y() - glyph.height() / 2 + 1), glyph);
      p.drawImage(QPoint(hr.left(), hr.top()), s.Pic(0), Q(h->DownDownButtonRect));
    }
    y = box.bottom() + 8;
  }

  // ---- Right column: group box, slider, preview buttons, tabs ----
  {
    int ry = listTop;
    const int rx = client.left() + 270;
    if (auto* g = s.Element<TbsDataSkinPanelControl>("groupbox")) {
      const QRect r(rx, ry, 264, 92);
      s.NineElement(*g, g->SkinRect, r);
      s.Text(QRect(r.left() + g->CaptionRect.Left, r.top() + g->CaptionRect.Top, 200, g->CaptionRect.Height()), "视频格式信息", g->FontColor,
             Qt::AlignVCenter | Qt::AlignLeft, true);
      s.Text(QRect(r.left() + 12, r.top() + 30, 240, 18), "视频分辨率：  320*240", text);
      s.Text(QRect(r.left() + 12, r.top() + 50, 240, 18), "视频比特率：  768 kbps", text);
      s.Text(QRect(r.left() + 12, r.top() + 70, 240, 18), "视频帧率：    25.00", text);
      ry += 100;
    }
    if (auto* sl = s.Element<TbsDataSkinSlider>("slider")) {
      const QRect r(rx, ry, 254, 31);
      p.fillRect(r, Q(sl->BGColor));
      const QRect ruler(r.left() + 6, r.top() + 6 + (15 - sl->HRulerRect.Height()) / 2, r.width() - 12, sl->HRulerRect.Height());
      s.HStrip(s.Pic(0), Q(sl->HRulerRect), sl->EdgeSize, sl->EdgeSize, ruler);
      QImage th = s.Pic(0).copy(Q(sl->HThumbRect)).convertToFormat(QImage::Format_ARGB32);
      const QRgb key = th.pixel(0, th.height() - 1);
      for (int ty = 0; ty < th.height(); ++ty)
        for (int tx = 0; tx < th.width(); ++tx)
          if (th.pixel(tx, ty) == key) th.setPixel(tx, ty, 0);
      const int half = th.width() / 2;
      p.drawImage(QPoint(r.left() + 6 + 80, r.top() + 6), th.copy(0, 0, half, th.height()));
      p.drawImage(QPoint(r.left() + 6 + 180, r.top() + 6), th.copy(half, 0, half, th.height()));
      ry += 36;
    }
    for (int i = 0; i < 4; ++i) {
      const QRect r(rx + i * 34, ry, 30, 30);
      s.Button("resizetoolbutton", i == 1 ? 1 : i == 2 ? 2 : 0, r, "");
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(Qt::NoPen);
      p.setBrush(Q(text));
      if (i == 0) p.drawPolygon(QPolygon({QPoint(r.left() + 12, r.top() + 9), QPoint(r.left() + 20, r.top() + 15), QPoint(r.left() + 12, r.top() + 21)}));
      if (i == 1) {
        p.drawRect(r.left() + 10, r.top() + 9, 3, 12);
        p.drawRect(r.left() + 17, r.top() + 9, 3, 12);
      }
      if (i == 2) p.drawRect(r.left() + 10, r.top() + 10, 10, 10);
      if (i == 3) p.drawEllipse(QPoint(r.left() + 15, r.top() + 15), 5, 5);
      p.setRenderHint(QPainter::Antialiasing, false);
    }
    ry += 40;
    if (auto* t = s.Element<TbsDataSkinTabControl>("tab")) {
      const QRect page(rx, ry + t->TabRect.Height(), 264, 70);
      s.Nine(s.Pic(0), Q(t->SkinRect), t->LTPoint.X, t->LTPoint.Y, t->SkinRect.Width() - t->RBPoint.X, t->SkinRect.Height() - t->RBPoint.Y, page);
      const char* tabs[] = {"视频", "音频", "字幕"};
      for (int i = 0; i < 3; ++i) {
        const pl::TRect src = i == 0 ? t->ActiveTabRect : i == 1 ? t->MouseInTabRect : t->TabRect;
        const QRect tr(rx + 2 + i * 62, ry, 62, t->TabRect.Height() + (i == 0 ? 1 : 0));
        s.HStrip(s.Pic(0), Q(src), t->TabLeftOffset, t->TabRightOffset, QRect(tr.left(), tr.top(), tr.width(), t->TabRect.Height()));
        s.Text(tr.adjusted(0, 0, 0, -1), tabs[i], t->FontColor, Qt::AlignCenter);
      }
      s.Text(page.adjusted(12, 6, 0, 0), "请选择您要转换的影片格式：", text, Qt::AlignTop | Qt::AlignLeft);
    }
  }

  // ---- Status bar ----
  if (auto* sb = s.Element<TbsDataSkinPanelControl>("statusbar")) {
    const QRect r(client.left(), client.bottom() + 1 - 23, client.width(), 23);
    s.NineElement(*sb, sb->SkinRect, r);
    if (auto* sp = s.Element<TbsDataSkinLabelControl>("statuspanel")) {
      const QRect pr(r.left() + 3, r.top() + 3, 300, 19);
      s.NineElement(*sp, sp->SkinRect, pr);
      s.Text(pr.adjusted(6, 0, 0, 0), "添加要转换的视频音频文件", sp->FontColor);
    }
  }

  // ---- Popup menu ----
  if (auto* m = s.Object<TbsDataSkinMenuItem>("menuitem")) {
    const QImage& pic = s.Pic(D.PopupWindow->WindowPictureIndex);
    const int ih = m->SkinRect.Height();
    const QRect menu(600, 40, 180, 3 + 6 * ih + m->DividerRect.Height() + 3);
    const auto& w = *D.PopupWindow;
    s.Nine(pic, pic.rect(), w.LTPoint.X, w.LTPoint.Y, pic.width() - w.RBPoint.X, pic.height() - w.RBPoint.Y, menu);
    int my = menu.top() + w.ItemsRect.Top;
    const char* items[] = {"添加一个文件", "添加多个文件", "-", "快照保存类型", "BMP文件", "JPG文件", "GIF文件"};
    for (int i = 0; i < 7; ++i) {
      const QRect ir(menu.left() + w.ItemsRect.Left, my, menu.width() - (pic.width() - w.ItemsRect.Width()), ih);
      if (items[i][0] == '-') {
        const QRect dr(ir.left(), my, ir.width(), m->DividerRect.Height());
        s.Nine(s.Pic(0), Q(m->DividerRect), m->DividerLO, 0, m->DividerRO, 0, dr);
        my += m->DividerRect.Height();
        continue;
      }
      const bool hot = i == 1;
      s.HStrip(s.Pic(0), Q(hot ? m->ActiveSkinRect : m->SkinRect), m->ItemLO, m->ItemRO, ir);
      s.Text(QRect(ir.left() + m->TextRct.Left, ir.top(), ir.width() - m->TextRct.Left, ih), items[i],
             i == 6 ? m->UnEnabledFontColor : hot ? m->ActiveFontColor : m->FontColor);
      if (i == 4) p.drawImage(QPoint(ir.left() + m->ImageRct.Left, ir.top() + m->ImageRct.Top), s.Pic(0), Q(m->CheckImageRect));
      if (i == 3) p.drawImage(QPoint(ir.right() - 17, ir.top() + 3), s.Pic(0), Q(m->ArrowImageRect));
      if (hot) p.drawImage(QPoint(ir.left() + m->ImageRct.Left, ir.top() + m->ImageRct.Top), s.Pic(0), Q(m->ActiveRadioImageRect));
      my += ih;
    }
  }

  // ---- Hint ----
  {
    const auto& h = *D.HintWindow;
    const QImage& pic = s.Pic(h.WindowPictureIndex);
    const QRect r(600, 250, 180, 26);
    s.Nine(pic, pic.rect(), h.LTPoint.X, h.LTPoint.Y, pic.width() - h.RBPoint.X, pic.height() - h.RBPoint.Y, r);
    s.Text(r.adjusted(h.ClRect.Left + 2, 0, 0, 0), "更换软件外观皮肤", h.FontColor);
  }

  // ---- Caption buttons in every state, on the caption ----
  {
    const QRect band(600, 300, 180, frame.height() > 26 ? 26 : frame.height());
    s.Nine(frame, QRect(0, 0, frame.width(), 26), D.LTPoint.X, 0, frame.width() - D.RTPoint.X, 0, band);
    // One row per state below the band.
    int by = band.bottom() + 6;
    for (int k = 0; k < 4; ++k) {
      s.Nine(k == 3 ? inactiveFrame : frame, QRect(0, 0, frame.width(), 26), D.LTPoint.X, 0, frame.width() - D.RTPoint.X, 0,
             QRect(600, by, 180, 26));
      int bx = 604;
      for (const char* name : {"sysmenubutton", "rollupbutton", "minbutton", "maxbutton", "closebutton"}) {
        auto* b = s.Object<TbsDataSkinStdButton>(name);
        if (!b) continue;
        const pl::TRect states[4] = {b->SkinRect, b->ActiveSkinRect, b->DownRect, b->InActiveSkinRect};
        p.drawImage(QPoint(bx, by + D.ButtonsRect.Top), s.Pic(b->ActivePictureIndex), Q(states[k]));
        bx += b->SkinRect.Width() + D.ButtonsOffset;
      }
      const char* labels[] = {"常态", "悬停", "按下", "非活动"};
      s.Text(QRect(bx + 6, by, 60, 26), labels[k], 0xFFFFFF);
      by += 30;
    }
  }
  // ---- The main tool bar with big tool buttons ----
  if (auto* t = s.Element<TbsDataSkinPanelControl>("resizetoolpanel")) {
    const QRect bar(20, 520, 560, 90);
    s.NineElement(*t, t->SkinRect, bar);
    const char* captions[] = {"添加", "开始", "暂停", "皮肤", "帮助"};
    for (int i = 0; i < 5; ++i) {
      const QRect r(bar.left() + 8 + i * 72, bar.top() + 8, 66, 74);
      const int state = i == 1 ? 1 : i == 2 ? 2 : i == 4 ? 4 : 0;
      s.Button("resizetoolbutton", state, r, "");
      auto* b = s.Element<TbsDataSkinButtonControl>("resizetoolbutton");
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(state == 4 ? 0xB0B4BA : 0x3D7CC2));
      p.drawRoundedRect(QRect(r.center().x() - 16, r.top() + 9, 32, 32), 7, 7);
      p.setRenderHint(QPainter::Antialiasing, false);
      s.Text(QRect(r.left(), r.bottom() - 26, r.width(), 20), captions[i], state == 4 ? b->DisabledFontColor : b->FontColor,
             Qt::AlignCenter);
    }
  }
  p.end();
  return sheet;
}

}  // namespace skingen
