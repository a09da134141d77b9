// Run by hand to look at the queue list: writes PNGs of the converter's queue list (plain header,
// as the converter keeps it) and of the same list with an owner-drawn header to
// $TOLVANE_GRAB_PNG (…-owner.png for the second), e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/queue.png listview_tests \
//     --gtest_also_run_disabled_tests --gtest_filter='ReportListGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "listview/ReportList.h"
#include "platform/core/Format.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/testkit/Testkit.h"

using namespace pl;
using namespace pl::listview;

namespace {

class ReportListGrab : public stdtest::StdControlTest {
 protected:
  void Shoot(TForm* form, const String& path) {
    ProcessMessages();
    PaintPendingWindows();
    std::unique_ptr<TBitmap> shot = testkit::Grab(form->Handle());
    std::function<void(HWND)> compose = [&](HWND parentWnd) {
      EnumChildWindows(parentWnd, [&](HWND child) {
        if (GetParent(child) != parentWnd) return TRUE;
        RECT r{};
        GetWindowRect(child, &r);
        POINT p{r.Left, r.Top};
        ScreenToClient(form->Handle(), &p);
        if (std::unique_ptr<TBitmap> part = testkit::Grab(child)) shot->Canvas()->Draw(p.X, p.Y, part.get());
        compose(child);
        return TRUE;
      });
    };
    compose(form->Handle());
    TPngImage png;
    png.Assign(shot.get());
    png.SaveToFile(path);
  }
};

TEST_F(ReportListGrab, DISABLED_QueueList) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  for (bool ownerHeader : {false, true}) {
    TForm* form = stdtest::ShownForm();
    form->SetBounds(50, 50, 640, 260);
    auto* lv = stdtest::Child<TReportListView>(form, form, TRect{8, 8, 632, 252});
    lv->SetViewStyle(vsReport);
    lv->SetGridLines(true);
    lv->SetOwnerDraw(true);
    lv->SetRowSelect(true);
    lv->SetHeaderColor(static_cast<TColor>(0xE9B478));
    lv->SetHeaderHeight(15);
    lv->HeaderFont()->SetName("宋体");
    lv->HeaderFont()->SetHeight(-12);
    lv->HeaderFont()->SetCharset(GB2312_CHARSET);
    lv->SetItemHeight(20);
    lv->ProgressSettings()->SetColorFrom(clBlue);
    lv->ProgressSettings()->SetFontColorFrom(clWhite);
    lv->ProgressSettings()->SetValueFormat("%d%%");
    lv->PrintSettings()->DateFormat = "dd/mm/yyyy";
    lv->PrintSettings()->PageNumSep = "/";
    lv->DetailView()->Font()->SetColor(clBlue);
    const char* captions[] = {"序号", "视频源文件", "源格式", "目标格式", "当前时间", "转换大小", "转换进度", "状态"};
    const int widths[] = {40, 120, 60, 60, 80, 70, 100, 70};
    for (int c = 0; c < 8; ++c) {
      TListColumn* col = lv->Columns()->Add();
      col->SetCaption(captions[c]);
      col->SetWidth(widths[c]);
    }
    if (ownerHeader) lv->SetHeaderOwnerDraw(true);
    struct Row {
      const char *file, *from, *to, *time, *size;
      int progress;
      const char* state;
    } rows[] = {{"假期视频.avi", "AVI", "MP4", "00:03:25", "48.2 MB", 100, "完成"},
                {"concert_live_recording.mkv", "MKV", "MP4", "00:31:08", "512.0 MB", 45, "转换中"},
                {"讲座录像.wmv", "WMV", "AVI", "00:05:10", "21.7 MB", 8, "转换中"},
                {"family_dinner.mov", "MOV", "3GP", "00:00:00", "0 KB", 0, "等待"},
                {"音乐会.flv", "FLV", "MP3", "00:00:00", "0 KB", 0, "等待"},
                {"clip.mp4", "MP4", "WMV", "00:00:12", "3.1 MB", 73, "暂停"}};
    int r = 0;
    for (const Row& row : rows) {
      lv->Items()->Add();
      lv->SetTextAtColRow(0, r, IntToStr(r + 1));
      lv->SetTextAtColRow(1, r, row.file);
      lv->SetTextAtColRow(2, r, row.from);
      lv->SetTextAtColRow(3, r, row.to);
      lv->SetTextAtColRow(4, r, row.time);
      lv->SetTextAtColRow(5, r, row.size);
      lv->SetProgressCell(r, 6, row.progress);
      lv->SetTextAtColRow(7, r, row.state);
      ++r;
    }
    lv->Items()->Item(1)->SetSelected(true);
    lv->Items()->Item(1)->SetFocused(true);
    lv->SetFocus();
    String path = out;
    if (ownerHeader) path = path.substr(0, path.size() - 4) + "-owner.png";
    Shoot(form, path);
    delete form;
  }
}

}  // namespace
