// The skin data component: the change protocol and its messages to every form, loads that fail
// or are refused leaving the old skin, the folder format, the container bytes, stored skins and
// skin lists, the setters and the font change.
#include "skin/core/bsSkinData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Lists.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/TestFiles.h"
#include "platform/win/Messages.h"
#include "skin/core/bsSkinElements.h"
#include "skin/core/bszlibcompress.h"

using namespace pl;
using namespace skin;

namespace {

struct Received {
  std::string Form;
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  bool Changing, Empty;
};
std::vector<Received>* gLog = nullptr;

bool IsSkinMessage(UINT Msg) {
  return Msg == WM_BSBEFORECHANGESKINDATA || Msg == WM_BSCHANGESKINDATA || Msg == WM_BSAFTERCHANGESKINDATA ||
         Msg == WM_BSSKINSTRINGSCHANGED || Msg == WM_BSSKINNABLEFORMCHANGED || Msg == WM_BSLAYEREDBORDERSCHANGED ||
         Msg == WM_BSAEROBLURCHANGED;
}

// Logs the skin data messages it receives, with the sender's state at that moment.
class TRecordingForm : public TForm {
 public:
  PL_CLASS(TRecordingForm, TForm)
  TRecordingForm(TComponent* AOwner, std::string name) : TForm(AOwner), name_(std::move(name)) {}

 protected:
  void WndProc(TMessage& Message) override {
    if (gLog && IsSkinMessage(Message.Msg)) {
      auto* data = reinterpret_cast<TbsSkinData*>(Message.WParam);
      gLog->push_back({name_, Message.Msg, Message.WParam, Message.LParam, data->ChangeSkinDataProcess, data->Empty});
    }
    TForm::WndProc(Message);
  }

 private:
  std::string name_;
};

class TbsFormLayerWindow : public TRecordingForm {
 public:
  PL_CLASS(TbsFormLayerWindow, TRecordingForm)
  using TRecordingForm::TRecordingForm;
};

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void WritePicture(const std::string& path, int width, int height, TColor color) {
  TBitmap picture;
  picture.SetPixelFormat(pf24bit);
  picture.SetSize(width, height);
  picture.Canvas()->Brush()->SetColor(color);
  picture.Canvas()->FillRect({0, 0, width, height});
  picture.SaveToFile(path);
}

const char kIni[] =
    "; authoring comment\r\n"
    "[VERSION]\r\nver=1\r\nskinname=Folder skin\r\nskinauthor=Us\r\n"
    "[PICTURES]\r\npicture=frame.bmp\r\ninactivepicture=\r\nmask=\r\n"
    "activepicturescount=2\r\n0=p0.bmp\r\n1=p1.bmp\r\n"
    "[FORMINFO]\r\nclientrect=3,20,125,91\r\nlefttoppoint=2,2\r\nrightbottompoint=130,95\r\n"
    "stretchtype=sthorz\r\ninactiveeffect=blur\r\nbuttonsrect=1,2,3,4\r\n"
    "[LAYERFRAME]\r\npictureindex=-1\r\n"
    "[SKINCOLORS]\r\ncwindow=16777215\r\n"
    "[SKINOBJECTS]\r\ncount=3\r\n0=caption:caption\r\n1=x:unknownkind\r\n2=closebutton:stdbutton\r\n"
    "[caption]\r\ntextrect=10,2,100,20\r\nfontheight=13\r\n"
    "[closebutton]\r\nhint=Maximize\r\ncommand=cmmaximize\r\n"
    "[SKINCONTROLS]\r\ncount=4\r\n0=button:button\r\n1=button:button\r\n2=panel:panel\r\n3=hscroll:scrollbar\r\n"
    "[button]\r\nskinrect=0,0,10,10\r\n"
    "[panel]\r\nfontheight=13\r\n";

class SkinDataTest : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    gLog = &log;
    ASSERT_TRUE(dir.Ok());
    WriteSkin(Path("good/"), kIni);
  }
  void TearDown() override {
    gLog = nullptr;
    ControlTest::TearDown();
  }

  std::string Path(const std::string& name) const { return dir.Path() + "/" + name; }

  // A skin folder with the frame picture and two active pictures.
  void WriteSkin(const std::string& folder, const std::string& ini) {
    std::filesystem::create_directories(folder);
    WriteText(folder + "skin.ini", ini);
    WritePicture(folder + "frame.bmp", 130, 100, clBlue);
    WritePicture(folder + "p0.bmp", 40, 20, clRed);
    WritePicture(folder + "p1.bmp", 16, 16, clGreen);
  }

  std::vector<UINT> Messages() const {
    std::vector<UINT> messages;
    for (const Received& r : log) messages.push_back(r.Msg);
    return messages;
  }

  // The ini text SaveSkinToIni writes for Data.
  static std::string IniText(TbsSkinData& Data) {
    TMemIniFile ini("");
    Data.SaveSkinToIni(ini);
    TStringList lines;
    ini.GetStrings(lines);
    return lines.Text();
  }

  testkit::TempDir dir{"skindata"};
  std::vector<Received> log;
};

TEST_F(SkinDataTest, FolderLoadAnnouncesTheChangeToEveryFormAndReadsTheSkin) {
  auto* first = TCustomForm::Create<TRecordingForm>(nullptr, "first");
  auto* second = TCustomForm::Create<TRecordingForm>(nullptr, "second");
  (void)first;
  (void)second;
  TbsSkinData data(nullptr);
  EXPECT_TRUE(data.Empty);
  EXPECT_EQ(data.SkinColors()->cWindow(), 0);
  EXPECT_EQ(data.LayerFrame->PictureIndex, -1);
  EXPECT_EQ(data.GetControlIndex("button"), -1);
  std::vector<std::string> events;
  data.FOnLoadData = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &data);
    EXPECT_FALSE(data.Empty);
    events.push_back("OnLoadData after " + std::to_string(log.size()) + " messages");
  };
  data.LoadFromFile(Path("good/skin.ini"));

  const auto self = reinterpret_cast<WPARAM>(&data);
  ASSERT_EQ(log.size(), 6u);
  const UINT order[] = {WM_BSBEFORECHANGESKINDATA, WM_BSCHANGESKINDATA, WM_BSAFTERCHANGESKINDATA};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(log[i].Msg, order[i / 2]);
    EXPECT_EQ(log[i].Form, i % 2 == 0 ? "first" : "second");
    EXPECT_EQ(log[i].WParam, self);
    EXPECT_EQ(log[i].LParam, 1000);
    EXPECT_EQ(log[i].Changing, i < 4);
    EXPECT_EQ(log[i].Empty, i < 2);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"OnLoadData after 2 messages"}));

  EXPECT_FALSE(data.Empty);
  EXPECT_EQ(data.SkinName, "Folder skin");
  EXPECT_EQ(data.FPictureName, "frame.bmp");
  EXPECT_EQ(data.FPicture->Width(), 130);
  EXPECT_TRUE(data.FMask->Empty());
  ASSERT_EQ(data.FActivePictures.size(), 2u);
  EXPECT_EQ(data.FActivePictures[0]->Width(), 40);
  EXPECT_EQ(data.FActivePicturesNames->Strings(1), "p1.bmp");
  EXPECT_EQ(data.StretchType, bsstHorz);
  EXPECT_EQ(data.InActiveEffect, ieGrayScale);
  EXPECT_EQ(data.LTPoint, (TPoint{3, 20}));
  EXPECT_EQ(data.SkinColors()->cWindow(), 0xFFFFFF);
  EXPECT_EQ(data.SkinColors()->cBtnFace(), clBtnFace);
  ASSERT_EQ(data.ObjectList.size(), 2u);
  EXPECT_EQ(data.GetIndex("closebutton"), 1);
  EXPECT_EQ(static_cast<TbsDataSkinStdButton&>(*data.ObjectList[1]).RestoreHint, "Restore");
  EXPECT_EQ(data.GetControlIndex("button"), 0);
  EXPECT_EQ(data.GetControlIndex("Button"), -1);
  EXPECT_EQ(data.CtrlList[0]->SkinRect, (TRect{0, 0, 10, 10}));

  // GlobalChangeFont: menu-like objects and font-bearing elements, not scroll bars.
  data.GlobalChangeFont("Arial", 2);
  auto& caption = static_cast<TbsDataSkinCaption&>(*data.ObjectList[0]);
  EXPECT_EQ(caption.FontName, "Arial");
  EXPECT_EQ(caption.FontHeight, 15);
  EXPECT_EQ(data.HintWindow->FontHeight, 15);
  EXPECT_EQ(static_cast<TbsDataSkinPanelControl&>(*data.CtrlList[2]).FontHeight, 15);
  EXPECT_EQ(static_cast<TbsDataSkinButtonControl&>(*data.CtrlList[0]).FontName, "Arial");
  EXPECT_EQ(data.CtrlList[3]->ClassName(), std::string("TbsDataSkinScrollBarControl"));

  // ClearAll empties without a message; ClearSkin announces even an empty skin.
  log.clear();
  data.ClearAll();
  EXPECT_TRUE(data.Empty);
  EXPECT_TRUE(data.FPictureName.empty());
  EXPECT_EQ(data.FActivePicturesNames->Count(), 0);
  EXPECT_TRUE(log.empty());
  data.ClearSkin();
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_BSBEFORECHANGESKINDATA, WM_BSBEFORECHANGESKINDATA, WM_BSCHANGESKINDATA,
                                           WM_BSCHANGESKINDATA, WM_BSAFTERCHANGESKINDATA, WM_BSAFTERCHANGESKINDATA}));
}

TEST_F(SkinDataTest, BroadcastOrderOwnerFirstReversedForLayeredFramesAndNeverToLayerWindows) {
  auto* owner = TCustomForm::Create<TRecordingForm>(nullptr, "owner");
  TCustomForm::Create<TRecordingForm>(nullptr, "a");
  TCustomForm::Create<TbsFormLayerWindow>(nullptr, "layer");
  TCustomForm::Create<TRecordingForm>(nullptr, "b");
  auto* data = TComponent::Create<TbsSkinData>(owner);
  const auto forms = [&] {
    std::vector<std::string> names;
    for (const Received& r : log) names.push_back(r.Form);
    log.clear();
    return names;
  };
  data->SendSkinDataMessage(WM_BSCHANGESKINDATA);
  EXPECT_EQ(forms(), (std::vector<std::string>{"owner", "a", "b"}));
  data->LayerFrame->PictureIndex = 0;
  data->SendSkinDataMessage(WM_BSCHANGESKINDATA);
  EXPECT_EQ(forms(), (std::vector<std::string>{"b", "a", "owner"}));
  data->SetShowLayeredBorders(false);
  EXPECT_EQ(forms(), (std::vector<std::string>{"owner", "a", "b"}));
  data->FBuilderMode = true;
  data->SendSkinDataMessage(WM_BSCHANGESKINDATA);
  EXPECT_TRUE(forms().empty());
}

TEST_F(SkinDataTest, SettersSendTheirMessagesOnlyOnAChange) {
  TCustomForm::Create<TRecordingForm>(nullptr, "form");
  TbsSkinData data(nullptr);
  data.SetSkinnableForm(true);
  data.SetShowLayeredBorders(true);
  data.SetAeroBlurEnabled(true);
  EXPECT_TRUE(log.empty());
  data.SetSkinnableForm(false);
  data.SetShowLayeredBorders(false);
  data.SetAeroBlurEnabled(false);
  data.SetResourceStrData(nullptr);
  {
    TbsResourceStrData texts(nullptr);
    data.SetResourceStrData(&texts);
    data.SetResourceStrData(&texts);
    EXPECT_EQ(data.ResourceStrData(), &texts);
  }
  EXPECT_EQ(data.ResourceStrData(), nullptr);  // cleared when the texts went away
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_BSSKINNABLEFORMCHANGED, WM_BSLAYEREDBORDERSCHANGED, WM_BSAEROBLURCHANGED,
                                           WM_BSSKINSTRINGSCHANGED, WM_BSSKINSTRINGSCHANGED, WM_BSSKINSTRINGSCHANGED}));
  log.clear();
  data.BeginLoading();
  data.SetSkinnableForm(true);
  data.EndLoading();
  EXPECT_TRUE(data.SkinnableForm());
  EXPECT_TRUE(log.empty());
}

TEST_F(SkinDataTest, AFailedOrRefusedLoadKeepsTheOldSkinAndSendsNothing) {
  TCustomForm::Create<TRecordingForm>(nullptr, "form");
  TbsSkinData data(nullptr);
  data.LoadFromFile(Path("good/skin.ini"));
  const std::string before = IniText(data);
  std::string ini = kIni;
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = ini;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* Name;
    std::string Ini;
    bool Raises;
  };
  const Case cases[] = {
      {"missing picture", replaced("p1.bmp", "gone.bmp"), true},
      {"picture outside the folder", replaced("p1.bmp", "../good/p1.bmp"), true},
      {"bad rectangle", replaced("textrect=10,2,100,20", "textrect=10,,100,20"), true},
      {"bad point", replaced("lefttoppoint=2,2", "lefttoppoint=x"), true},
      {"not a bitmap", replaced("p1.bmp", "skin.ini"), true},
      {"no SKINCONTROLS", replaced("[SKINCONTROLS]", "[OTHER]"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string folder = Path(std::string("bad") + std::to_string(&c - cases) + "/");
    WriteSkin(folder, c.Ini);
    log.clear();
    if (c.Raises)
      EXPECT_ANY_THROW(data.LoadFromFile(folder + "skin.ini"));
    else
      EXPECT_NO_THROW(data.LoadFromFile(folder + "skin.ini"));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(data.Empty);
    EXPECT_FALSE(data.ChangeSkinDataProcess);
    EXPECT_EQ(IniText(data), before);
    EXPECT_EQ(data.FActivePictures.size(), 2u);
  }
  EXPECT_NO_THROW(data.LoadFromFile(Path("nothing/here.ini")));
  EXPECT_FALSE(data.Empty);
}

TEST_F(SkinDataTest, FolderFormRoundTripKeepsForeignSections) {
  TbsSkinData data(nullptr);
  data.LoadFromFile(Path("good/skin.ini"));
  const std::string saved = Path("saved/skin.ini");
  std::filesystem::create_directories(Path("saved"));
  WriteText(saved, "[foreign]\r\nkey=value\r\n");
  data.StoreToDisk(saved);
  TbsSkinData back(nullptr);
  back.LoadFromFile(saved);
  EXPECT_FALSE(back.Empty);
  EXPECT_EQ(IniText(back), IniText(data));
  EXPECT_EQ(back.FPicture->Width(), 130);
  EXPECT_EQ(back.FActivePictures[1]->Height(), 16);
  TMemIniFile file(saved);
  EXPECT_EQ(file.ReadString("foreign", "key", ""), "value");
  EXPECT_FALSE(file.SectionExists("x"));  // the unknown kind was skipped, not written
  EXPECT_EQ(file.ReadString("SKINOBJECTS", "count", ""), "2");
}

TEST_F(SkinDataTest, FormInfoAdjustments) {
  struct Case {
    const char* Name;
    bool Mask;
    const char* Keys;
    TRect MaskRectArea;
    TPoint HitTestLT, LT;
  };
  const Case cases[] = {
      {"empty mask area", true, "maskrectarea=0,0,0,0", {3, 20, 125, 91}, {0, 0}, {0, 0}},
      {"widened mask area", true, "maskrectarea=10,10,20,20", {3, 10, 125, 91}, {0, 0}, {0, 0}},
      {"hit test from corner", true, "hittestlefttoppoint=0,5\nlefttoppoint=2,2\nrightbottompoint=2,2",
       {3, 20, 125, 91}, {2, 2}, {2, 2}},
      {"no mask", false, "hittestlefttoppoint=0,5\nmaskrectarea=10,10,20,20", {10, 10, 20, 20}, {0, 5}, {0, 0}},
      {"corners into the client", false, "lefttoppoint=2,2\nrightbottompoint=130,95", {0, 0, 0, 0}, {0, 0}, {3, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemIniFile ini("");
    TStringList lines;
    lines.SetText(std::string("[FORMINFO]\nclientrect=3,20,125,91\n") + c.Keys);
    ini.SetStrings(lines);
    TbsSkinData data(nullptr);
    data.FMaskName = c.Mask ? "mask.bmp" : "";
    data.LoadFormInfo(ini);
    EXPECT_EQ(data.MaskRectArea, c.MaskRectArea);
    EXPECT_EQ(data.HitTestLTPoint, c.HitTestLT);
    EXPECT_EQ(data.LTPoint, c.LT);
  }
  String id, kind;
  SplitSkinEntry("a:b:c", id, kind);
  EXPECT_EQ(id + "|" + kind, "a|b:c");
  SplitSkinEntry(":edit", id, kind);
  EXPECT_EQ(id + "|" + kind, "|edit");
  SplitSkinEntry("x", id, kind);
  EXPECT_EQ(id + "|" + kind, "|");
}

std::string Bytes(TMemoryStream& stream) {
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

TEST_F(SkinDataTest, ContainerBytesAndItsBrokenForms) {
  TbsSkinData data(nullptr);
  data.LoadFromFile(Path("good/skin.ini"));
  TbsCompressedStoredSkin stored(nullptr);
  EXPECT_TRUE(stored.Empty());
  TMemoryStream empty;
  stored.SaveToCompressStream(empty);
  EXPECT_EQ(Bytes(empty), std::string("\x03\0\0\0\0\0\0\0", 8));

  stored.LoadFromSkinData(data);
  TMemoryStream container;
  stored.SaveToCompressStream(container);
  const std::string bytes = Bytes(container);
  ASSERT_GT(bytes.size(), 10u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\0\0\0", 4));
  const auto n = static_cast<size_t>(static_cast<unsigned char>(bytes[4]) | static_cast<unsigned char>(bytes[5]) << 8 |
                                     static_cast<unsigned char>(bytes[6]) << 16);
  EXPECT_EQ(n, bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 2), "\x78\xDA");
  // Exactly one zlib stream: the payload ends where the zlib data ends.
  TMemoryStream payload;
  stored.DeCompressToStream(payload);
  TStringStream zlib(bytes.substr(8));
  TDecompressionStream reader(zlib);
  std::string all(static_cast<size_t>(payload.Size()) + 10, '\0');
  EXPECT_EQ(reader.Read(all.data(), static_cast<int64_t>(all.size())), payload.Size());
  EXPECT_EQ(zlib.Position(), zlib.Size());
  // Payload: version 3, frame block with a picture, then inactive and mask blocks empty.
  const std::string p = Bytes(payload);
  EXPECT_EQ(p.substr(0, 5), std::string("\x03\0\0\0\0", 5));
  const auto frameSize = static_cast<size_t>(static_cast<unsigned char>(p[7]) | static_cast<unsigned char>(p[8]) << 8 |
                                             static_cast<unsigned char>(p[9]) << 16);
  EXPECT_EQ(p.substr(5, 2), "BM");
  EXPECT_EQ(p.substr(5 + frameSize, 2), "\x01\x01");

  // Truncated: the length runs past the data. The held skin stays.
  TbsCompressedStoredSkin other(nullptr);
  other.LoadFromSkinData(data);
  const int64_t held = other.CompressedStream().Size();
  TStringStream cut(bytes.substr(0, bytes.size() - 3));
  EXPECT_THROW(other.LoadFromCompressStream(cut), EReadError);
  EXPECT_EQ(other.CompressedStream().Size(), held);
  TStringStream negative(std::string("\x03\0\0\0\xFF\xFF\xFF\xFF", 8));
  EXPECT_THROW(other.LoadFromCompressStream(negative), EReadError);
  TStringStream shortHeader(std::string("\x03\0", 2));
  EXPECT_THROW(other.LoadFromCompressStream(shortHeader), EReadError);
  // A newer container leaves the skin empty; a version-3 length-0 one too.
  TStringStream newer(std::string("\x04\0\0\0\xFF\xFF\xFF\x7F", 8));
  other.LoadFromCompressStream(newer);
  EXPECT_TRUE(other.Empty());
  EXPECT_EQ(newer.Position(), 4);
  other.LoadFromSkinData(data);
  other.LoadFromCompressStream(empty);
  EXPECT_TRUE(other.Empty());

  // Junk after the zlib data inside the length: the skin loads and the read ends.
  std::string junked = bytes + std::string(100, 'J');
  const auto junkedN = static_cast<uint32_t>(junked.size() - 8);
  for (int i = 0; i < 4; ++i) junked[4 + i] = static_cast<char>(junkedN >> (8 * i));
  TStringStream junk(junked);
  other.LoadFromCompressStream(junk);
  TbsSkinData loaded(nullptr);
  loaded.LoadCompressedStoredSkin(&other);
  EXPECT_EQ(IniText(loaded), IniText(data));
  EXPECT_EQ(loaded.FPicture->Width(), 130);
  EXPECT_EQ(loaded.FActivePicturesNames->Strings(0), "p0.bmp");
}

TEST_F(SkinDataTest, CompressedLoadsAndBrokenPayloadsKeepTheOldSkin) {
  TCustomForm::Create<TRecordingForm>(nullptr, "form");
  TbsSkinData data(nullptr);
  data.LoadFromFile(Path("good/skin.ini"));
  const std::string before = IniText(data);
  // The file form.
  const std::string skn = Path("skin.skn");
  data.SaveToCompressedFile(skn);
  TbsSkinData fromFile(nullptr);
  log.clear();
  fromFile.LoadFromCompressedFile(skn);
  EXPECT_EQ(IniText(fromFile), before);
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_BSBEFORECHANGESKINDATA, WM_BSCHANGESKINDATA, WM_BSAFTERCHANGESKINDATA}));
  EXPECT_THROW(fromFile.LoadFromCompressedFile(Path("missing.skn")), EFOpenError);
  TbsCompressedStoredSkin none(nullptr);
  none.SaveToCompressFile(Path("none.skn"));
  EXPECT_FALSE(std::filesystem::exists(Path("none.skn")));

  // The folder import builds the same skin.
  TbsCompressedStoredSkin imported(nullptr);
  imported.LoadFromIniFile(Path("good/skin.ini"));
  TbsSkinData fromImport(nullptr);
  fromImport.LoadCompressedStoredSkin(&imported);
  EXPECT_EQ(IniText(fromImport), before);

  // Payloads built by hand from the good one.
  TbsCompressedStoredSkin stored(nullptr);
  stored.LoadFromSkinData(data);
  TMemoryStream payload;
  stored.DeCompressToStream(payload);
  const std::string good = Bytes(payload);
  const auto store = [](const std::string& bytes) {
    auto skin = std::make_unique<TbsCompressedStoredSkin>(nullptr);
    TStringStream source(bytes);
    CompressStream(source, skin->CompressedStream());
    return skin;
  };
  // Version 2 carries two extra (empty) picture blocks and loads the same skin.
  std::string v2 = good;
  v2[0] = 2;
  const auto frameEnd = v2.find("\x01\x01", 5);
  v2.insert(frameEnd + 2, "\x01\x01");
  TbsSkinData fromV2(nullptr);
  fromV2.LoadCompressedStoredSkin(store(v2).get());
  EXPECT_EQ(IniText(fromV2), before);

  struct Case {
    const char* Name;
    std::string Bytes;
    bool Raises;
  };
  std::string newer = good;
  newer[0] = 4;
  std::string bigCount = good;
  const auto countAt = frameEnd + 3;
  bigCount.replace(countAt, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  std::string badBmp = good;
  badBmp.replace(countAt + 4 + 2, 4, std::string("\xFF\xFF\xFF\x0F", 4));  // bfSize past the end
  const Case cases[] = {
      {"newer payload", newer, false},
      {"count past the data", bigCount, true},
      {"image size past the data", badBmp, true},
      {"cut inside a picture", good.substr(0, countAt + 30), true},
      {"bad rectangle in the text", good.substr(0, good.find("[caption]")) + "[caption]\r\ntextrect=,\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    log.clear();
    if (c.Raises)
      EXPECT_ANY_THROW(data.LoadCompressedStoredSkin(store(c.Bytes).get()));
    else
      EXPECT_NO_THROW(data.LoadCompressedStoredSkin(store(c.Bytes).get()));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(data.Empty);
    EXPECT_EQ(IniText(data), before);
  }
  // Bytes that are not zlib data.
  TbsCompressedStoredSkin broken(nullptr);
  broken.CompressedStream().WriteBuffer("garbage!", 8);
  EXPECT_THROW(data.LoadCompressedStoredSkin(&broken), EDecompressionError);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(IniText(data), before);
  // An empty stored skin does nothing at all.
  TbsCompressedStoredSkin emptySkin(nullptr);
  data.LoadCompressedStoredSkin(&emptySkin);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(data.Empty);
}

// Damaged payloads (one byte changed at a time: densely in the headers, sparsely in the pixels and
// the text) load or raise; none crashes or reads out of bounds, and a failure leaves the skin.
TEST_F(SkinDataTest, DamagedPayloadsNeverCrash) {
  TbsSkinData data(nullptr);
  data.LoadFromFile(Path("good/skin.ini"));
  TbsCompressedStoredSkin stored(nullptr);
  stored.LoadFromSkinData(data);
  TMemoryStream payload;
  stored.DeCompressToStream(payload);
  const std::string good = Bytes(payload);
  const std::string before = IniText(data);
  TbsSkinData target(nullptr);
  target.LoadFromFile(Path("good/skin.ini"));
  for (size_t at = 0; at < good.size(); at += at < 80 ? 3 : 1009) {
    std::string damaged = good;
    damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
    TbsCompressedStoredSkin skin(nullptr);
    TStringStream source(damaged);
    CompressStream(source, skin.CompressedStream());
    try {
      target.LoadCompressedStoredSkin(&skin);
      target.LoadFromFile(Path("good/skin.ini"));
    } catch (const Exception&) {
      EXPECT_EQ(IniText(target), before) << at;
      EXPECT_FALSE(target.Empty);
    }
  }
}

TEST_F(SkinDataTest, SkinListAndSkinIndex) {
  TCustomForm::Create<TRecordingForm>(nullptr, "form");
  // Three skins that differ by name.
  TbsCompressedSkinList list(nullptr);
  TbsCompressedSkinList shortList(nullptr);
  for (int i = 0; i < 3; ++i) {
    std::string ini = kIni;
    ini.replace(ini.find("Folder skin"), 11, "Skin " + std::to_string(i));
    WriteSkin(Path("list" + std::to_string(i) + "/"), ini);
    TbsSkinListItem* item = list.Skins()->Add();
    item->Skin()->LoadFromIniFile(Path("list" + std::to_string(i) + "/skin.ini"));
    if (i < 2) shortList.Skins()->Add()->Assign(item);
  }
  EXPECT_EQ(list.Skins()->Items(2)->FName, "bsSkin2");
  EXPECT_EQ(shortList.Skins()->Items(1)->Skin()->CompressedStream().Size(),
            list.Skins()->Items(1)->Skin()->CompressedStream().Size());
  const auto loads = [&] {
    const std::vector<UINT> messages = Messages();
    const auto count = std::count(messages.begin(), messages.end(), WM_BSCHANGESKINDATA);
    log.clear();
    return count;
  };

  TbsSkinData data(nullptr);
  data.SetSkinList(&list);
  EXPECT_EQ(loads(), 1);
  EXPECT_EQ(data.SkinName, "Skin 0");
  data.SetSkinList(&list);
  EXPECT_EQ(loads(), 1);
  data.SetSkinIndex(0);
  EXPECT_EQ(loads(), 0);
  data.SetSkinIndex(3);
  data.SetSkinIndex(-1);
  EXPECT_EQ(loads(), 0);
  EXPECT_EQ(data.SkinIndex(), 0);
  data.SetSkinIndex(2);
  EXPECT_EQ(loads(), 1);
  EXPECT_EQ(data.SkinName, "Skin 2");

  TbsSkinData early(nullptr);
  early.SetSkinIndex(2);
  EXPECT_EQ(early.SkinIndex(), 2);
  early.SetSkinList(&shortList);
  EXPECT_EQ(loads(), 0);
  EXPECT_TRUE(early.Empty);
  early.SetSkinList(&list);
  EXPECT_EQ(loads(), 1);
  EXPECT_EQ(early.SkinName, "Skin 2");

  // An item with an empty skin streams as version 3, length 0, and reads back empty.
  TbsSkinListItem* blank = list.Skins()->Add();
  TMemoryStream stream;
  blank->WriteSkin(stream);
  EXPECT_EQ(Bytes(stream), std::string("\x03\0\0\0\0\0\0\0", 8));
  blank->ReadSkin(stream);
  EXPECT_TRUE(blank->Skin()->Empty());
  early.SetSkinIndex(3);
  EXPECT_EQ(loads(), 0);
  EXPECT_EQ(early.SkinName, "Skin 2");

  // At run time a file name is stored as given, importing nothing.
  blank->SetFileName(Path("good/skin.ini"));
  EXPECT_EQ(blank->FileName(), Path("good/skin.ini"));
  EXPECT_TRUE(blank->Skin()->Empty());
}

}  // namespace
