// The main window's construction: skins, menus and the controls of its five areas.
#include "app/mainform/MainForm.h"

#include <cstdio>

#include "app/common/AssetPictures.h"
#include "app/common/FormParts.h"
#include "assets/Assets.h"
#include "platform/controls/ActnList.h"

namespace app {

namespace {

using pl::TComponent;

pl::TMenuItem* AddItem(pl::TComponent* Owner, pl::TMenuItem* Parent, const char* Caption, int ImageIndex = -1) {
  auto* item = TComponent::Create<pl::TMenuItem>(Owner);
  item->SetCaption(Caption);
  item->SetImageIndex(ImageIndex);
  Parent->Add(item);
  return item;
}

// A mixed with B: T = 0 gives A, 1 gives B.
pl::TColor BlendColors(pl::TColor A, pl::TColor B, double T) {
  const std::uint32_t a = pl::ColorToRGB(A), b = pl::ColorToRGB(B);
  const auto mix = [&](int shift) {
    const double v = ((a >> shift) & 0xFF) * (1 - T) + ((b >> shift) & 0xFF) * T;
    return static_cast<std::uint32_t>(v + 0.5) << shift;
  };
  return static_cast<pl::TColor>(mix(0) | mix(8) | mix(16));
}

// The preview's still picture: the program's picture, dimmed on black.
std::unique_ptr<pl::TGraphic> PreviewStill() {
  std::unique_ptr<pl::TPngImage> png = LoadPngAsset("pictures/about.png");
  auto still = std::make_unique<pl::TBitmap>();
  still->SetSize(png->Width(), png->Height());
  pl::TCanvas* c = still->Canvas();
  c->Brush()->SetColor(pl::clBlack);
  c->FillRect({0, 0, png->Width(), png->Height()});
  c->Draw(0, 0, png.get());
  for (int y = 0; y < png->Height(); ++y)
    for (int x = 0; x < png->Width(); ++x) c->SetPixels(x, y, BlendColors(c->Pixels(x, y), pl::clBlack, 0.55));
  return still;
}

}  // namespace

TForm1::TForm1(pl::TComponent* AOwner, const pl::String& SettingsFile)
    : pl::TForm(AOwner), settings_(SettingsFile) {
  SetBorderStyle(pl::bsSingle);
  SetBorderIcons(pl::TBorderIcons{pl::biSystemMenu, pl::biMinimize});
  SetPosition(pl::poScreenCenter);
  SetCaption(kAppTitle);
  CreateSkins();
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  CreateOptionsPanel();
  CreatePreviewPanel();
  CreateQueuePanel();
  mmoLog = MakeControl<pl::TMemo>(this, this, kMainClientWidth + 40, 0, 300, 120);
  mmoLog->SetVisible(false);
  // The owned components go in the reverse order: the logger after the task component and the
  // player, whose threads log through it until they are joined.
  FFLogger1 = TComponent::Create<media::TFFLogger>(this);
  FFmpegQueue1 = TComponent::Create<media::TFFmpegQueue>(this);
  FFPlayer = TComponent::Create<media::TFFPlayer>(this);
  HookHoverTexts();
  CreateQueue();
  CreatePreview();
  SetClientWidth(kMainClientWidth);
  SetClientHeight(kMainClientHeight);
  OnCreate = [this](pl::TObject* Sender) { FormCreate(Sender); };
  OnCloseQuery = [this](pl::TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
  OnShow = [this](pl::TObject*) {
    if (shown_) return;
    shown_ = true;
    if (!PendingSettingsError.empty())
      pl::Application->MessageBox(PendingSettingsError, kAppTitle, pl::MB_OK | pl::MB_ICONWARNING);
  };
}

TForm1::~TForm1() {
  // The controller goes first, while its host, its list and the task component are whole (a run
  // may still be under way: it detaches from the component's events), and the log handler that
  // reaches it before it. The members go next, then the components. A box from an opener that
  // fails meanwhile is no longer shown.
  *alive_ = false;
  FFLogger1->SetOnLog(nullptr);
  Queue.reset();
}

void TForm1::CreateSkins() {
  bsCompressedSkinList1 = TComponent::Create<skin::TbsCompressedSkinList>(this);
  assets::LoadUserSkinList(*bsCompressedSkinList1);
  bsCompressedSkinList2 = TComponent::Create<skin::TbsCompressedSkinList>(this);
  assets::LoadFixedSkinList(*bsCompressedSkinList2);
  bsSkinData1 = TComponent::Create<skin::TbsSkinData>(this);
  bsSkinData1->SetSkinList(bsCompressedSkinList1);  // loads stored skin 0
  bsSkinData2 = TComponent::Create<skin::TbsSkinData>(this);
  bsSkinData2->SetSkinList(bsCompressedSkinList2);
  bsSkinHint1 = TComponent::Create<skin::TbsSkinHint>(this);
  bsSkinHint1->SetSkinData(bsSkinData1);
  bsSkinMessage1 = TComponent::Create<skin::TbsSkinMessage>(this);
  bsSkinMessage1->SetSkinData(bsSkinData1);
  bsSkinMessage1->SetCtrlSkinData(bsSkinData1);
  bsSelectSkinDialog1 = TComponent::Create<skin::TbsSelectSkinDialog>(this);
  bsSelectSkinDialog1->Title = "Select skin";
  bsSelectSkinDialog1->SetSkinList(bsCompressedSkinList1);
  bsSelectSkinDialog1->SetSkinData(bsSkinData1);
  bsSelectSkinDialog1->SetCtrlSkinData(bsSkinData1);
  bsSkinSelectDirectoryDialog2 = TComponent::Create<skin::TbsSkinSelectDirectoryDialog>(this);
  bsSkinSelectDirectoryDialog2->Title = "选择输出目录";
  bsSkinSelectDirectoryDialog2->SetSkinData(bsSkinData1);
  bsSkinSelectDirectoryDialog2->SetCtrlSkinData(bsSkinData1);
  bsSkinForm1 = TComponent::Create<skin::TbsSkinForm>(this);
  bsSkinForm1->SetBorderIcons(skin::TbsBorderIcons{skin::biSystemMenu, skin::biMinimize});
  bsSkinForm1->SetSkinHint(bsSkinHint1);
  bsSkinForm1->SetSkinData(bsSkinData1);
  bsSkinForm1->SetMenusSkinData(bsSkinData1);

  bsPngImageList1 = TComponent::Create<skin::TbsPngImageList>(this);
  bsPngImageList1->SetWidth(24);
  bsPngImageList1->SetHeight(24);
  AddPngAssets(*bsPngImageList1, {"pictures/player/play.png", "pictures/player/pause.png", "pictures/player/stop.png",
                                  "pictures/player/mute.png", "pictures/player/unmute.png",
                                  "pictures/player/snapshot.png", "pictures/player/settings.png"});
  bsPngImageList2 = TComponent::Create<skin::TbsPngImageList>(this);
  bsPngImageList2->SetWidth(48);
  bsPngImageList2->SetHeight(48);
  AddPngAssets(*bsPngImageList2, {"pictures/toolbar/add.png", "pictures/toolbar/delete.png", "pictures/toolbar/clear.png",
                                  "pictures/toolbar/start.png", "pictures/toolbar/pause.png", "pictures/toolbar/stop.png",
                                  "pictures/toolbar/skin.png", "pictures/toolbar/help.png"});
  bsPngImageList3 = TComponent::Create<skin::TbsPngImageList>(this);
  AddPngAssets(*bsPngImageList3, {"pictures/menu/addfile.png", "pictures/menu/addfiles.png", "pictures/menu/addfolder.png",
                                  "pictures/menu/help.png", "pictures/menu/website.png", "pictures/menu/mail.png",
                                  "pictures/menu/about.png"});
}

void TForm1::CreateMenus() {
  MainMenu1 = TComponent::Create<pl::TMainMenu>(this);
  for (const char* c : {"文件", "编辑", "动作", "帮助"}) AddItem(this, MainMenu1->Items(), c);
  SetMenu(MainMenu1);

  const auto popup = [this] {
    auto* m = TComponent::Create<skin::TbsSkinPopupMenu>(this);
    m->SetSkinData(bsSkinData1);
    m->SetImages(bsPngImageList3);
    return m;
  };
  bsSkinPopupMenu1 = popup();
  N11111 = AddItem(this, bsSkinPopupMenu1->Items(), "添加一个文件", 0);
  N2222 = AddItem(this, bsSkinPopupMenu1->Items(), "添加多个文件", 1);
  N3333 = AddItem(this, bsSkinPopupMenu1->Items(), "添加整个目录", 2);

  bsSkinPopupMenu2 = popup();
  MenuItem1 = AddItem(this, bsSkinPopupMenu2->Items(), "打开快照目录");
  MenuItem2 = AddItem(this, bsSkinPopupMenu2->Items(), "设置快照目录");
  AddItem(this, bsSkinPopupMenu2->Items(), "-");
  N40 = AddItem(this, bsSkinPopupMenu2->Items(), "快照保存类型");
  pl::TMenuItem** types[] = {&BMP1, &JPEG1, &GIF1, &PNG1};
  const char* typeCaptions[] = {"BMP文件", "JPG文件", "GIF文件", "PNG文件"};
  for (int i = 0; i < 4; ++i) {
    *types[i] = AddItem(this, N40, typeCaptions[i]);
    (*types[i])->SetRadioItem(true);
    (*types[i])->SetGroupIndex(1);
  }

  bsSkinPopupMenu3 = popup();
  N22 = AddItem(this, bsSkinPopupMenu3->Items(), "帮助系统?", 3);
  N22->SetShortCut(pl::TextToShortCut("F1"));
  AddItem(this, bsSkinPopupMenu3->Items(), "-");
  N32 = AddItem(this, bsSkinPopupMenu3->Items(), "软件网站", 4);
  N33 = AddItem(this, bsSkinPopupMenu3->Items(), "联系信箱", 5);
  AddItem(this, bsSkinPopupMenu3->Items(), "-");
  N35 = AddItem(this, bsSkinPopupMenu3->Items(), "关于软件", 6);
  N22->OnClick = [this](pl::TObject* S) { N22Click(S); };
  // The tool bar's menus are no control's context menu: the window answers their shortcuts (F1).
  OnShortCut = [this](pl::TWMKey& Msg, bool& Handled) {
    const pl::TMessage key{Msg.Msg, Msg.CharCode, Msg.KeyData, 0};
    const std::initializer_list<pl::TPopupMenu*> menus{bsSkinPopupMenu1, bsSkinPopupMenu3};
    for (pl::TPopupMenu* m : menus)
      if (!Handled && m->IsShortCut(key)) Handled = true;
  };
  N32->OnClick = [this](pl::TObject* S) { N32Click(S); };
  N33->OnClick = [this](pl::TObject* S) { N33Click(S); };
  N35->OnClick = [this](pl::TObject* S) { N35Click(S); };
}

void TForm1::CreateToolBar() {
  bsSkinToolBar1 = TComponent::Create<skin::TbsSkinToolBar>(this);
  bsSkinToolBar1->SetParent(this);
  bsSkinToolBar1->SetAlign(pl::alTop);
  bsSkinToolBar1->SetHeight(90);
  bsSkinToolBar1->SetSkinDataName("resizetoolpanel");
  bsSkinToolBar1->SetImages(bsPngImageList2);
  bsSkinToolBar1->SetFlat(true);
  bsSkinToolBar1->SetShowCaptions(true);
  bsSkinToolBar1->SetSkinData(bsSkinData2);

  constexpr int kW = 72, kH = 80, kTop = 5;
  int x = 8;
  const auto button = [&](auto* b, const char* caption, int image) {
    b->SetParent(bsSkinToolBar1);
    b->SetBounds(x, kTop, kW, kH);
    b->SetCaption(caption);
    b->SetLayout(skin::blGlyphTop);
    b->SetImageIndex(image);
    b->SetFlat(true);
    b->SetUseSkinSize(false);
    b->SetSkinData(bsSkinData2);
    x += kW + 2;
    return b;
  };
  const auto bevel = [&] {
    auto* v = MakeControl<skin::TbsSkinBevel>(this, bsSkinToolBar1, x + 4, 12, 4, kH - 14);
    v->SetDividerMode(true);
    v->SetShape(pl::bsLeftLine);
    v->SetSkinData(bsSkinData2);
    x += 12;
    return v;
  };
  ToolButton1 = button(TComponent::Create<skin::TbsSkinMenuSpeedButton>(this), "添加", 0);
  ToolButton1->SetWidth(kW + 10);
  x += 10;
  ToolButton1->SetSkinPopupMenu(bsSkinPopupMenu1);
  ToolButton12 = button(TComponent::Create<skin::TbsSkinSpeedButton>(this), "删除", 1);
  ToolButton2 = button(TComponent::Create<skin::TbsSkinSpeedButton>(this), "清空", 2);
  bsSkinBevel1 = bevel();
  ToolButton3 = button(TComponent::Create<skin::TbsSkinSpeedButton>(this), "开始", 3);
  ToolButton5 = button(TComponent::Create<skin::TbsSkinSpeedButton>(this), "暂停", 4);
  ToolButton4 = button(TComponent::Create<skin::TbsSkinSpeedButton>(this), "停止", 5);
  bsSkinBevel2 = bevel();
  ToolButton11 = button(TComponent::Create<skin::TbsSkinSpeedButton>(this), "皮肤", 6);
  bsSkinMenuButton1 = button(TComponent::Create<skin::TbsSkinMenuSpeedButton>(this), "帮助", 7);
  bsSkinMenuButton1->SetWidth(kW + 10);
  bsSkinMenuButton1->SetSkinPopupMenu(bsSkinPopupMenu3);
  for (skin::TbsSkinSpeedButton* b : {ToolButton12, ToolButton2, ToolButton3, ToolButton5, ToolButton4})
    b->SetEnabled(false);
  ToolButton11->OnClick = [this](pl::TObject* S) { ToolButton11Click(S); };
}

void TForm1::CreateStatusBar() {
  bsSkinStatusBar1 = TComponent::Create<skin::TbsSkinStatusBar>(this);
  bsSkinStatusBar1->SetParent(this);
  bsSkinStatusBar1->SetAlign(pl::alBottom);
  bsSkinStatusBar1->SetHeight(23);
  bsSkinStatusBar1->SetSkinData(bsSkinData1);
  bsSkinStatusPanel1 = TComponent::Create<skin::TbsSkinStatusPanel>(this);
  bsSkinStatusPanel1->SetParent(bsSkinStatusBar1);
  bsSkinStatusPanel1->SetAlign(pl::alClient);
  bsSkinStatusPanel1->SetBorderStyle(skin::bvLowered);
  bsSkinStatusPanel1->SetSkinData(bsSkinData1);
  bsSkinStatusPanel1->SetCaption("");
}

void TForm1::CreateOptionsPanel() {
  bsSkinPanel3 = TComponent::Create<skin::TbsSkinPanel>(this);
  bsSkinPanel3->SetParent(this);
  bsSkinPanel3->SetAlign(pl::alBottom);
  bsSkinPanel3->SetHeight(74);
  bsSkinPanel3->SetSkinData(bsSkinData1);
  const auto label = [&](const char* caption, int l, int t) {
    auto* lb = MakeControl<skin::TbsSkinStdLabel>(this, bsSkinPanel3, l, t, 120, 16);
    lb->SetCaption(caption);
    lb->SetSkinData(bsSkinData1);
    return lb;
  };
  const auto list = [&](int l, int t, int w, std::initializer_list<const char*> items) {
    auto* cb = MakeControl<TAppComboBox>(this, bsSkinPanel3, l, t, w, 22);
    cb->SetSkinData(bsSkinData1);
    for (const char* i : items) cb->Items()->Add(i);
    return cb;
  };
  Label1 = label("输出文件存放目录：", 14, 13);
  suiEdit1 = MakeControl<skin::TbsSkinEdit>(this, bsSkinPanel3, 136, 10, 468, 22);
  suiEdit1->SetReadOnly(true);
  suiEdit1->SetSkinData(bsSkinData1);
  suiButton3 = MakeControl<skin::TbsSkinButton>(this, bsSkinPanel3, 614, 8, 80, 26);
  suiButton3->SetCaption("浏览...");
  suiButton3->SetSkinData(bsSkinData2);
  suiButton3->OnClick = [this](pl::TObject* S) { suiButton3Click(S); };
  suiButton11 = MakeControl<skin::TbsSkinButton>(this, bsSkinPanel3, 702, 8, 80, 26);
  suiButton11->SetCaption("打开");
  suiButton11->SetSkinData(bsSkinData2);
  suiButton11->OnClick = [this](pl::TObject* S) { suiButton11Click(S); };
  Label2 = label("当完成转换任务后：", 14, 45);
  suiComboBox1 = list(136, 42, 200, {"什么也不做", "关闭计算机", "打开转换输出文件夹", "播放提醒音乐"});
  Label3 = label("如果输出文件存在：", 372, 45);
  suiComboBox4 = list(494, 42, 200, {"自动生成相应的新文件名", "直接覆盖该文件"});
  suiComboBox4->SetItemIndex(0);
  // Below the visible part of the panel: the run uses their start values.
  Label4 = label("同时转换文件数：", 14, 90);
  suiComboBox3 = list(136, 88, 120, {"1个文件", "2个文件", "3个文件", "4个文件", "5个文件", "6个文件", "7个文件",
                                     "8个文件", "9个文件", "10个文件"});
  Label5 = label("转换优先级：", 372, 90);
  suiComboBox2 = list(494, 88, 120, {"闲置时进行", "CPU占用最低", "CPU占用一般", "正常转换"});
  for (pl::TControl* c : std::initializer_list<pl::TControl*>{Label4, suiComboBox3, Label5, suiComboBox2})
    c->SetVisible(false);
}

void TForm1::CreatePreviewPanel() {
  bsSkinPanel4 = TComponent::Create<skin::TbsSkinPanel>(this);
  bsSkinPanel4->SetParent(this);
  bsSkinPanel4->SetAlign(pl::alRight);
  bsSkinPanel4->SetWidth(268);
  bsSkinPanel4->SetSkinData(bsSkinData1);
  // The preview, its slider and its buttons (244 pixels high) stand in the middle of the column.
  const int top = (kMainClientHeight - 90 - 23 - bsSkinPanel3->Height() - 244) / 2;
  Panel6 = MakeControl<TPreviewPanel>(this, bsSkinPanel4, 7, top, 254, 173);
  Panel6->SetPicture(PreviewStill());
  bsSkinSlider1 = MakeControl<skin::TbsSkinSlider>(this, bsSkinPanel4, 7, top + 177, 254, 31);
  bsSkinSlider1->SetSkinData(bsSkinData1);
  bsSkinSlider1->SetValue(0);
  int x = 7;
  const auto button = [&](const char* hint, int image, int w = 30) {
    auto* b = MakeControl<skin::TbsSkinButton>(this, bsSkinPanel4, x, top + 214, w, 30);
    b->SetSkinDataName("resizetoolbutton");
    b->SetImageList(bsPngImageList1);
    b->SetImageIndex(image);
    b->SetHint(hint);
    b->SetShowHint(true);
    b->SetCanFocused(false);
    b->SetSkinData(bsSkinData1);
    x += 34;
    return b;
  };
  bsSkinButton13 = button("播放", 0);
  bsSkinButton14 = button("暂停", 1);
  bsSkinButton15 = button("停止", 2);
  bsSkinButton16 = button("静音", 3);
  x -= 34;
  bsSkinButton20 = button("静音", 4, 28);
  bsSkinButton20->SetVisible(false);
  bsSkinButton22 = button("快照", 5);
  bsSkinButton23 = button("设置", 6);
  bsSkinButton23->SetPopupMenu(bsSkinPopupMenu2);
}

void TForm1::CreateQueuePanel() {
  bsSkinPanel1 = TComponent::Create<skin::TbsSkinPanel>(this);
  bsSkinPanel1->SetParent(this);
  bsSkinPanel1->SetAlign(pl::alClient);
  bsSkinPanel1->SetSkinData(bsSkinData1);
  const int w = kMainClientWidth - bsSkinPanel4->Width();
  const int h = kMainClientHeight - 90 - 23 - bsSkinPanel3->Height();
  ReportListView1 = MakeControl<pl::listview::TReportListView>(this, bsSkinPanel1, 6, 6, w - 12, h - 46);
  ReportListView1->SetViewStyle(pl::vsReport);
  ReportListView1->SetRowSelect(true);
  ReportListView1->SetReadOnly(true);
  ReportListView1->SetHideSelection(false);
  SetupQueueColumns(*ReportListView1);
  int x = 6;
  const auto button = [&](const char* caption, bool enabled) {
    auto* b = MakeControl<skin::TbsSkinButton>(this, bsSkinPanel1, x, h - 34, 64, 26);
    b->SetCaption(caption);
    b->SetSkinData(bsSkinData1);
    b->SetEnabled(enabled);
    return b;
  };
  suiButton4 = button("上移", true);
  suiButton5 = button("上移", false);
  x += 70;
  suiButton8 = button("下移", true);
  suiButton9 = button("下移", false);
  x += 70;
  suiButton6 = button("删除", true);
  suiButton7 = button("删除", false);
  x += 70;
  suiButton10 = button("清空", true);
  suiButton13 = button("清空", false);
  x = w - 6 - 64;
  suiButton12 = button("信息", true);
  for (skin::TbsSkinButton* b : {suiButton4, suiButton8, suiButton6, suiButton10}) b->SetVisible(false);

  auto* logo = TComponent::Create<skin::TbsSkinPaintPanel>(this);
  bsSkinPanel5 = logo;
  logo->SetParent(bsSkinPanel1);
  logo->SetAlign(pl::alClient);
  logo->SetSkinData(bsSkinData1);
  logoPicture_ = LoadPngAsset("pictures/about.png");
  logo->OnPanelPaint = [this, logo](pl::TCanvas* C, pl::TRect R) { PaintLogo(*logo, C, R); };
  bsSkinPanel5->BringToFront();
}

void TForm1::PaintLogo(skin::TbsSkinPanel& Panel, pl::TCanvas* C, const pl::TRect& R) {
  const pl::TColor ink = Panel.SkinIndex() != -1 ? Panel.FontColor : pl::clBtnText;
  const pl::TColor back = bsSkinData1->SkinColors() ? bsSkinData1->SkinColors()->cBtnFace() : pl::clBtnFace;
  C->Brush()->SetStyle(pl::bsClear);
  C->Font()->SetName("DejaVu Sans");
  C->Font()->SetHeight(-46);
  C->Font()->SetStyle({pl::fsBold});
  C->Font()->SetColor(ink);
  const pl::String title = "Tolvane", subtitle = "视频音频格式转换";
  const int titleW = C->TextWidth(title), titleH = C->TextHeight(title);
  const int pic = logoPicture_ ? logoPicture_->Width() : 0, gap = 22;
  const int x = R.Left + (R.Width() - (pic + gap + titleW)) / 2, y = R.Top + (R.Height() - pic) / 2;
  if (logoPicture_) C->Draw(x, y, logoPicture_.get());
  C->TextOut(x + pic + gap, y + pic / 2 - titleH + 6, title);
  C->Font()->SetName("WenQuanYi Micro Hei");
  C->Font()->SetHeight(-18);
  C->Font()->SetStyle({});
  C->Font()->SetColor(BlendColors(ink, back, 0.35));
  C->TextOut(x + pic + gap + 2, y + pic / 2 + 10, subtitle);
}

void TForm1::AppendLog(const pl::String& Line) {
  std::fprintf(stderr, "tolvane: %s\n", Line.c_str());
  if (mmoLog) mmoLog->Lines()->Add(Line);
}

}  // namespace app
