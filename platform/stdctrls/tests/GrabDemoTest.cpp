// Run by hand to look at the controls: writes a PNG of a demo form to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/lv.png pl_stdctrls_tests
//     --gtest_also_run_disabled_tests --gtest_filter='StdCtrlsGrab.*'
// (StdCtrlsGrab.DISABLED_PagesTreeAndIcons writes $TOLVANE_GRAB_PNG with "-pages" before ".png").
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/controls/Forms.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/TabControl.h"
#include "platform/stdctrls/TreeView.h"
#include "platform/testkit/Testkit.h"

using namespace pl;

namespace {

class StdCtrlsGrab : public testkit::WindowTest {};

// The window's backing image with every descendant's drawn over it at its place.
std::unique_ptr<TBitmap> GrabWithChildren(HWND form) {
  std::unique_ptr<TBitmap> shot = testkit::Grab(form);
  std::function<void(HWND)> compose = [&](HWND parentWnd) {
    EnumChildWindows(parentWnd, [&](HWND child) {
      if (GetParent(child) != parentWnd || !IsWindowVisible(child)) return TRUE;
      RECT r{};
      GetWindowRect(child, &r);
      POINT p{r.Left, r.Top};
      ScreenToClient(form, &p);
      if (std::unique_ptr<TBitmap> part = testkit::Grab(child)) shot->Canvas()->Draw(p.X, p.Y, part.get());
      compose(child);
      return TRUE;
    });
  };
  compose(form);
  return shot;
}

TEST_F(StdCtrlsGrab, DISABLED_ReportListView) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  InitCommonControls();
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProcProc();
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = "GrabDemoForm";
  RegisterClass(wc);
  HWND form = CreateWindowEx(0, "GrabDemoForm", "Demo", WS_POPUP | WS_VISIBLE, 50, 50, 440, 260, nullptr, 0, nullptr);
  SetWindowPos(form, nullptr, 0, 0, 700, 260, SWP_NOMOVE | SWP_NOZORDER);
  HWND lv = CreateWindowEx(WS_EX_CLIENTEDGE, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS,
                           10, 10, 420, 240, form, 1, nullptr);
  SendMessage(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
              LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const char* cols[] = {"文件名", "时长", "大小", "状态"};
  int widths[] = {150, 70, 80, 100};
  for (int c = 0; c < 4; ++c) {
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = cols[c];
    col.cx = widths[c];
    col.fmt = c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    SendMessage(lv, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
  }
  HDITEM sort;
  sort.mask = HDI_FORMAT;
  sort.fmt = HDF_STRING | HDF_SORTUP;
  SendMessage(HWND(SendMessage(lv, LVM_GETHEADER)), HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&sort));
  const char* rows[][4] = {{"假期视频.avi", "00:03:25", "48.2 MB", "等待"},
                           {"concert_live_recording.mkv", "01:12:08", "1.4 GB", "转换中 42%"},
                           {"讲座.wmv", "00:45:10", "210.0 MB", "完成"},
                           {"clip.mp4", "00:00:12", "3.1 MB", "等待"}};
  for (int i = 0; i < 4; ++i) {
    LVITEM it;
    it.mask = LVIF_TEXT;
    it.iItem = i;
    it.pszText = rows[i][0];
    SendMessage(lv, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it));
    for (int c = 1; c < 4; ++c) {
      it.iSubItem = c;
      it.pszText = rows[i][c];
      SendMessage(lv, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
    }
  }
  LVITEM st;
  st.state = st.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessage(lv, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&st));
  st.state = INDEXTOSTATEIMAGEMASK(2);
  st.stateMask = LVIS_STATEIMAGEMASK;
  SendMessage(lv, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&st));
  HWND tc = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE, 440, 10, 250, 240, form, 2, nullptr);
  const char* tabs[] = {"常规", "视频", "音频", "高级"};
  for (int i = 0; i < 4; ++i) {
    TCITEM ti;
    ti.mask = TCIF_TEXT;
    ti.pszText = tabs[i];
    SendMessage(tc, TCM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&ti));
  }
  SendMessage(tc, TCM_SETCURSEL, 1);
  RECT page{};
  GetClientRect(tc, &page);
  SendMessage(tc, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  HWND tree = CreateWindowEx(WS_EX_CLIENTEDGE, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES |
                             TVS_LINESATROOT | TVS_SHOWSELALWAYS, page.Left + 4, page.Top + 4, page.Width() - 8,
                             page.Height() - 8, tc, 3, nullptr);
  auto add = [&](HTREEITEM parentItem, const char* text) {
    TVINSERTSTRUCT ins;
    ins.hParent = parentItem;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = text;
    return HTREEITEM(static_cast<std::uint64_t>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins))));
  };
  HTREEITEM video = add(TVI_ROOT, "视频格式");
  add(video, "MP4 (H.264)");
  HTREEITEM avi = add(video, "AVI");
  add(video, "WMV");
  HTREEITEM audio = add(TVI_ROOT, "音频格式");
  add(audio, "MP3");
  add(TVI_ROOT, "移动设备");
  SendMessage(tree, TVM_EXPAND, TVE_EXPAND, static_cast<LPARAM>(video.Value()));
  SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(avi.Value()));
  SetFocus(lv);
  ProcessMessages();
  PaintPendingWindows();
  // Each window has its own backing image: put the children onto the form's.
  std::unique_ptr<TBitmap> shot = testkit::Grab(form);
  std::function<void(HWND)> compose = [&](HWND parentWnd) {
    EnumChildWindows(parentWnd, [&](HWND child) {
      if (GetParent(child) != parentWnd) return TRUE;
      RECT r{};
      GetWindowRect(child, &r);
      POINT p{r.Left, r.Top};
      ScreenToClient(form, &p);
      if (std::unique_ptr<TBitmap> part = testkit::Grab(child)) shot->Canvas()->Draw(p.X, p.Y, part.get());
      compose(child);
      return TRUE;
    });
  };
  compose(form);
  TPngImage png;
  png.Assign(shot.get());
  png.SaveToFile(out);
}


// A page control with three sheets; on the first a tree view with nested nodes and images beside
// an icon-view list with 48×48 pictures and Chinese captions.
class StdCtrlsGrabForm : public testkit::ControlTest {};

TEST_F(StdCtrlsGrabForm, DISABLED_PagesTreeAndIcons) {
  const char* env = std::getenv("TOLVANE_GRAB_PNG");
  if (!env) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  String out = env;
  if (out.size() > 4 && out.substr(out.size() - 4) == ".png") out = out.substr(0, out.size() - 4);
  out += "-pages.png";
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  form->SetBorderStyle(bsNone);
  form->SetBounds(40, 40, 720, 420);
  form->SetColor(clBtnFace);
  auto* pages = TComponent::Create<TPageControl>(form);
  pages->SetBounds(8, 8, 704, 404);
  pages->SetParent(form);
  const char* captions[] = {"格式", "视频设置", "音频设置"};
  TTabSheet* sheets[3];
  for (int i = 0; i < 3; ++i) {
    sheets[i] = TComponent::Create<TTabSheet>(form);
    sheets[i]->SetPageControl(pages);
    sheets[i]->SetCaption(captions[i]);
  }

  // Pictures: coloured tiles with a white band, 48×48 and 16×16.
  auto makeImages = [&](int size, int count) {
    auto* list = TComponent::Create<TImageList>(form);
    list->SetWidth(size);
    list->SetHeight(size);
    const TColor colors[] = {TColor(0x00C06020), TColor(0x002080E0), TColor(0x0030A050), TColor(0x008040B0),
                             TColor(0x000060C0), TColor(0x00A08020)};
    for (int i = 0; i < count; ++i) {
      TBitmap bmp;
      bmp.SetSize(size, size);
      TCanvas* c = bmp.Canvas();
      c->Brush()->SetColor(clWhite);
      c->FillRect(TRect{0, 0, size, size});
      c->Brush()->SetColor(colors[i % 6]);
      c->Pen()->SetColor(TColor(0x00404040));
      c->RoundRect(1, 1, size - 1, size - 1, size / 4, size / 4);
      c->Brush()->SetColor(clWhite);
      c->Pen()->SetColor(clWhite);
      c->Rectangle(size / 5, size * 2 / 5, size * 4 / 5, size * 3 / 5);
      list->AddMasked(&bmp, clWhite);
    }
    return list;
  };
  TImageList* large = makeImages(48, 6);
  TImageList* small = makeImages(16, 6);

  auto* tree = TComponent::Create<TTreeView>(form);
  tree->SetBounds(6, 6, 220, 360);
  tree->SetParent(sheets[0]);
  tree->SetImages(small);
  tree->SetHideSelection(false);
  TTreeNodes* n = tree->Items();
  TTreeNode* video = n->Add(nullptr, "视频格式");
  TTreeNode* mp4 = n->AddChild(video, "MP4 (H.264)");
  n->AddChild(mp4, "高清 720p");
  n->AddChild(mp4, "标清 480p");
  TTreeNode* avi = n->AddChild(video, "AVI");
  n->AddChild(video, "WMV");
  TTreeNode* audio = n->Add(nullptr, "音频格式");
  n->AddChild(audio, "MP3");
  n->AddChild(audio, "AAC");
  TTreeNode* devices = n->Add(nullptr, "移动设备");
  n->AddChild(devices, "手机");
  int image = 0;
  for (TTreeNode* t = n->GetFirstNode(); t; t = t->GetNext()) {
    t->SetImageIndex(image % 6);
    t->SetSelectedIndex(image % 6);
    ++image;
  }
  video->Expand(true);
  avi->SetSelected(true);

  HWND lv = CreateWindowEx(WS_EX_CLIENTEDGE, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SHOWSELALWAYS,
                           234, 6, 452, 360, sheets[0]->Handle(), 5, nullptr);
  SendMessage(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, static_cast<LPARAM>(large->Handle().Value()));
  const char* names[] = {"MP4 视频", "AVI 视频", "WMV 视频", "MP3 音频", "苹果手机 高清视频", "网络视频 FLV",
                         "3GP 手机视频", "无损音频 FLAC", "DVD 光盘格式"};
  for (int i = 0; i < 9; ++i) {
    LVITEM it;
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = i;
    it.pszText = names[i];
    it.iImage = i % 6;
    SendMessage(lv, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it));
  }
  LVITEM st;
  st.state = st.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessage(lv, LVM_SETITEMSTATE, 4, reinterpret_cast<LPARAM>(&st));
  form->Show();
  ProcessMessages();
  PaintPendingWindows();
  std::unique_ptr<TBitmap> shot = GrabWithChildren(form->Handle());
  TPngImage png;
  png.Assign(shot.get());
  png.SaveToFile(out);
}
// Writes $TOLVANE_GRAB_PNG with "-memo" before ".png": a wrapped memo with a vertical bar.
TEST_F(StdCtrlsGrab, DISABLED_Memo) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  RegisterEditClass();
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProcProc();
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = "GrabMemoForm";
  RegisterClass(wc);
  HWND form = CreateWindowEx(0, "GrabMemoForm", "Demo", WS_POPUP | WS_VISIBLE, 50, 50, 300, 180, nullptr, 0, nullptr);
  HWND memo = CreateWindowEx(WS_EX_CLIENTEDGE, "Edit",
                             "转换完成后，视频会保存到输出文件夹，您可以直接把它复制到手机或平板电脑上播放。\r\n"
                             "Tip: choose the iPhone profile for videos that play on every recent Apple device.\r\n"
                             "第三行\r\n第四行\r\n第五行\r\n第六行\r\n第七行",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 10, 10, 280, 160, form, 1, nullptr);
  SendMessage(memo, WM_SETFONT, static_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT).Value()), 0);
  SetFocus(memo);
  SendMessage(memo, EM_SETSEL, 5, 5);
  ProcessMessages();
  PaintPendingWindows();
  std::unique_ptr<TBitmap> shot = GrabWithChildren(form);
  String path = out;
  const auto dot = path.rfind(".png");
  path.insert(dot == String::npos ? path.size() : dot, "-memo");
  TPngImage png;
  png.Assign(shot.get());
  png.SaveToFile(path);
}

}  // namespace
