#include "tools/skingen/SkinValidator.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/core/IniFiles.h"
#include "platform/core/Lists.h"
#include "platform/core/Streams.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinElements.h"
#include "tools/skingen/SkinBuilder.h"

namespace skingen {

using pl::TRect;

namespace {

std::uint32_t U32(const std::uint8_t* P) {
  return static_cast<std::uint32_t>(P[0]) | static_cast<std::uint32_t>(P[1]) << 8 |
         static_cast<std::uint32_t>(P[2]) << 16 | static_cast<std::uint32_t>(P[3]) << 24;
}

// Inflates the whole zlib stream; Trailing receives the bytes after its end.
std::vector<std::uint8_t> Inflate(const std::uint8_t* Data, size_t Size, size_t& Trailing) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw std::runtime_error("inflateInit failed");
  std::vector<std::uint8_t> out;
  z.next_in = const_cast<Bytef*>(Data);
  z.avail_in = static_cast<uInt>(Size);
  int rc = Z_OK;
  std::uint8_t buffer[65536];
  while (rc == Z_OK) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  Trailing = z.avail_in;
  inflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("the zlib stream does not end properly");
  return out;
}

std::vector<std::uint8_t> Payload(const std::vector<std::uint8_t>& Bytes, size_t& Trailing) {
  if (Bytes.size() < 8) throw std::runtime_error("container shorter than its header");
  return Inflate(Bytes.data() + 8, Bytes.size() - 8, Trailing);
}

// Skips one BMP at Pos (its length from bfSize).
void SkipBmp(const std::vector<std::uint8_t>& P, size_t& Pos) {
  if (Pos + 54 > P.size() || P[Pos] != 'B' || P[Pos + 1] != 'M') throw std::runtime_error("payload picture is no BMP");
  const std::uint32_t size = U32(&P[Pos + 2]);
  if (size < 54 || Pos + size > P.size()) throw std::runtime_error("payload picture size out of range");
  Pos += size;
}

// One ini section: keys in file order.
struct TSection {
  std::vector<std::pair<std::string, std::string>> Keys;
  const std::string* Find(const std::string& Key) const {
    for (const auto& kv : Keys)
      if (kv.first == Key) return &kv.second;
    return nullptr;
  }
};

std::map<std::string, TSection> ParseIni(const std::string& Text) {
  std::map<std::string, TSection> out;
  std::istringstream in(Text);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      out[section];
    } else if (const auto eq = line.find('='); eq != std::string::npos) {
      out[section].Keys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
  }
  return out;
}

bool ParseRect(const std::string& V, TRect& R) {
  return std::sscanf(V.c_str(), "%d,%d,%d,%d", &R.Left, &R.Top, &R.Right, &R.Bottom) == 4;
}

bool Empty(const TRect& R) { return R.Width() <= 0 || R.Height() <= 0; }

bool Inside(const TRect& R, int W, int H) {
  return R.Left >= 0 && R.Top >= 0 && R.Right <= W && R.Bottom <= H && R.Left <= R.Right && R.Top <= R.Bottom;
}

// Rectangles given relative to the element's own image rather than in a picture.
const std::set<std::string> kRelativeKeys = {
    "clientrect",   "textrect",       "imagerect",  "captionrect",  "checkimagearea", "textarea",
    "trackarea",    "itemtextrect",   "buttonrect", "upbuttonrect", "downbuttonrect", "checkbuttonrect",
    "buttonsarea",  "frametextrect",  "itemsrect",  "borderrect",   "rollvcaptionrect", "rollhcaptionrect"};

// Images that must have the size of the element's skinrect (or of the named partner).
const std::pair<const char*, const char*> kSameSize[] = {
    {"activeskinrect", "skinrect"},       {"downskinrect", "skinrect"},      {"focusedskinrect", "skinrect"},
    {"disabledskinrect", "skinrect"},     {"downrect", "skinrect"},          {"inactiveskinrect", "skinrect"},
    {"disableskinrsect", "skinrect"},     {"trackbuttonrect", "skinrect"},   {"restorerect", "skinrect"},
    {"restoreactiverect", "skinrect"},    {"restoredownrect", "skinrect"},   {"restoreinactiverect", "skinrect"},
    {"activethumbrect", "thumbrect"},     {"downthumbrect", "thumbrect"},    
    {"activeupbuttonrect", "upbuttonrect"}, {"downupbuttonrect", "upbuttonrect"},
    {"activedownbuttonrect", "downbuttonrect"}, {"downdownbuttonrect", "downbuttonrect"},
    {"activecheckbuttonrect", "checkbuttonrect"}, {"downcheckbuttonrect", "checkbuttonrect"},
    {"disabledbuttonsrect", "buttonsarea"},
    {"activeitemrect", "itemrect"},       {"focusitemrect", "itemrect"},     {"activetabrect", "tabrect"},
    {"mouseintabrect", "tabrect"},        {"focustabrect", "tabrect"},       {"activecheckimagerect", "checkimagerect"},
    {"activeradioimagerect", "radioimagerect"}, {"activearrowimagerect", "arrowimagerect"},
    {"uncheckimagerect", "checkimagerect"}, {"activeuncheckimagerect", "checkimagerect"},
    {"unenabledcheckimagerect", "checkimagerect"}, {"unenableduncheckimagerect", "checkimagerect"},
    {"grayedcheckimagerect", "checkimagerect"}, {"activegrayedcheckimagerect", "checkimagerect"},
    {"activeglyphrect", "glyphrect"},     {"downglyphrect", "glyphrect"},
};

// Elements that must scale to any size (nine-slice), and the strips.
const std::set<std::string> kNineSlice = {"button",    "resizebutton", "resizetoolbutton", "toolbutton",
                                          "toolmenubutton", "panel",   "groupbox",         "toolpanel",
                                          "resizetoolpanel", "statusbar", "statuspanel",   "label",
                                          "edit",      "listbox",      "plainlistbox",     "checkbox",   "radiobox"};

class TChecker {
 public:
  std::vector<std::string> Faults;
  void Fault(const std::string& S) { Faults.push_back(S); }
  void Check(bool Ok, const std::string& S) {
    if (!Ok) Fault(S);
  }
};

bool IsBlackWhite(pl::TBitmap& B) {
  pl::TBitmap copy;
  copy.Assign(&B);
  copy.SetPixelFormat(pl::pf24bit);
  for (int y = 0; y < copy.Height(); ++y) {
    const auto* row = static_cast<const std::uint8_t*>(copy.ScanLine(y));
    for (int x = 0; x < copy.Width(); ++x) {
      const std::uint8_t b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
      if (!((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255))) return false;
    }
  }
  return true;
}

}  // namespace

std::string ContainerIniText(const std::vector<std::uint8_t>& Bytes) {
  size_t trailing = 0;
  const std::vector<std::uint8_t> p = Payload(Bytes, trailing);
  size_t pos = 4;
  for (int block = 0; block < 3; ++block) {
    if (pos >= p.size()) throw std::runtime_error("payload ends early");
    if (p[pos++] == 0) SkipBmp(p, pos);
  }
  if (pos + 4 > p.size()) throw std::runtime_error("payload ends early");
  const std::uint32_t count = U32(&p[pos]);
  pos += 4;
  for (std::uint32_t i = 0; i < count; ++i) SkipBmp(p, pos);
  return std::string(p.begin() + static_cast<std::ptrdiff_t>(pos), p.end());
}

std::vector<std::string> ValidateContainer(const std::vector<std::uint8_t>& Bytes, bool Fixed) {
  TChecker c;
  // 1. Container bytes.
  if (Bytes.size() < 10) return {"container shorter than its header"};
  c.Check(U32(Bytes.data()) == 3, "container version is not 3");
  c.Check(U32(Bytes.data() + 4) == Bytes.size() - 8, "container length does not match its data");
  c.Check(Bytes[8] == 0x78 && Bytes[9] == 0xDA, "zlib data does not start with 78 DA");
  std::string iniText;
  try {
    size_t trailing = 0;
    Payload(Bytes, trailing);
    c.Check(trailing == 0, "bytes follow the zlib stream's end");
    iniText = ContainerIniText(Bytes);
  } catch (const std::exception& e) {
    c.Fault(e.what());
    return c.Faults;
  }

  // 2. Load it as the program does.
  skin::TbsSkinData d(nullptr);
  d.FBuilderMode = true;
  try {
    skin::TbsCompressedStoredSkin stored(nullptr);
    pl::TMemoryStream m;
    m.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    stored.LoadFromCompressStream(m);
    d.LoadCompressedStoredSkin(&stored);
  } catch (const std::exception& e) {
    c.Fault(std::string("the skin does not load: ") + e.what());
    return c.Faults;
  }
  if (d.Empty) {
    c.Fault("the loaded skin is empty");
    return c.Faults;
  }
  for (const TRequiredElement& e : RequiredElements()) {
    if (!(Fixed ? e.Fixed : e.User)) continue;
    const std::string name = e.Name;
    if (e.Object) {
      const int i = d.GetIndex(name);
      if (i < 0) {
        c.Fault("missing object " + name);
        continue;
      }
      c.Check(skin::GetSkinObjectKind(*d.ObjectList[static_cast<size_t>(i)]) == e.Kind, name + " is not a " + e.Kind);
    } else {
      const int i = d.GetControlIndex(name);
      if (i < 0) {
        c.Fault("missing element " + name);
        continue;
      }
      c.Check(skin::GetSkinControlKind(*d.CtrlList[static_cast<size_t>(i)]) == e.Kind, name + " is not a " + e.Kind);
    }
  }
  // A skin with tabs serves MDI forms too: a client background and close buttons of one size.
  if (const int ti = d.GetControlIndex("tab"); ti != -1) {
    c.Check(d.MDIBGPictureIndex != -1, "a skin with tabs has no MDI client background");
    if (const auto* t = dynamic_cast<const skin::TbsDataSkinTabControl*>(d.CtrlList[static_cast<size_t>(ti)].get())) {
      const auto same = [](const pl::TRect& A, const pl::TRect& B) { return A.Width() == B.Width() && A.Height() == B.Height(); };
      c.Check(same(t->CloseButtonRect, t->CloseButtonActiveRect) && same(t->CloseButtonRect, t->CloseButtonDownRect),
              "tab close buttons differ in size");
    }
  }
  std::set<std::string> names;
  for (const auto& o : d.ObjectList) c.Check(names.insert(o->IDName).second, "name used twice: " + o->IDName);
  for (const auto& e : d.CtrlList) c.Check(names.insert(e->IDName).second, "name used twice: " + e->IDName);
  // The drop-down list of the combo box names a list box element.
  if (const int ci = d.GetControlIndex("combobox"); ci != -1)
    if (const auto* combo = dynamic_cast<const skin::TbsDataSkinComboBox*>(d.CtrlList[static_cast<size_t>(ci)].get())) {
      const int li = d.GetControlIndex(combo->ListBoxName);
      const auto* list = li == -1 ? nullptr : dynamic_cast<const skin::TbsDataSkinListBox*>(d.CtrlList[static_cast<size_t>(li)].get());
      c.Check(list, "combobox.listboxname names no list box: " + combo->ListBoxName);
      // The drop-down never shows a caption, so its frame has no caption bar.
      if (list) c.Check(Empty(list->CaptionRect) && Empty(list->UpButtonRect), "the combo box's drop-down list has a caption bar");
    }

  // 5. Masks.
  c.Check(d.FPicture && !d.FPicture->Empty(), "no frame picture");
  if (d.FInActivePicture && !d.FInActivePicture->Empty())
    c.Check(d.FInActivePicture->Width() == d.FPicture->Width() && d.FInActivePicture->Height() == d.FPicture->Height(),
            "the inactive frame differs in size from the frame picture");
  if (d.FMask && !d.FMask->Empty()) {
    c.Check(d.FMask->Width() == d.FPicture->Width() && d.FMask->Height() == d.FPicture->Height(),
            "the frame mask differs in size from the frame picture");
    c.Check(IsBlackWhite(*d.FMask), "the frame mask holds other colours than black and white");
  }

  // 3 and 4, from the ini text: every rectangle inside its picture, state images of one size,
  // no negative geometry, the resize rules.
  const auto ini = ParseIni(iniText);
  const int pictures = static_cast<int>(d.FActivePictures.size());
  const auto pictureSize = [&](int Index, int& W, int& H) {
    if (Index < 0 || Index >= pictures) return false;
    W = d.FActivePictures[static_cast<size_t>(Index)]->Width();
    H = d.FActivePictures[static_cast<size_t>(Index)]->Height();
    return true;
  };
  for (const auto& [section, keys] : ini) {
    for (const auto& [key, value] : keys.Keys) {
      if (value.find(',') != std::string::npos && value.find('-') != std::string::npos)
        c.Fault(section + "." + key + " is negative: " + value);
      if (key.find("pictureindex") != std::string::npos && value != "-1") {
        int w, h;
        c.Check(pictureSize(std::atoi(value.c_str()), w, h), section + "." + key + " names no picture");
      }
    }
  }
  const auto checkSection = [&](const std::string& Name, const std::string& kind, int PictureIndex, bool FrameSkinRect) {
    const auto it = ini.find(Name);
    if (it == ini.end()) {
      c.Fault("no section " + Name);
      return;
    }
    const TSection& s = it->second;
    int pw = 0, ph = 0;
    const bool hasPicture = pictureSize(PictureIndex, pw, ph);
    std::map<std::string, TRect> rects;
    for (const auto& [key, value] : s.Keys) {
      TRect r;
      if ((key.size() > 4 && (key.ends_with("rect") || key.ends_with("rsect") || key.ends_with("area"))) && ParseRect(value, r))
        rects[key] = r;
    }
    const TRect skinRect = rects.count("skinrect") ? rects["skinrect"] : TRect{};
    for (const auto& [key, r] : rects) {
      if (Empty(r)) continue;
      // The combo box and edit give their button's place relative, its state images in the picture.
      const bool buttonImage = (kind == "combobox" || kind == "edit") && key != "buttonrect";
      // The application menu's caption piece is a picture of its own, not a place in its image.
      const bool pictureKey = kind == "appmenu" && key == "captionrect";
      if (kRelativeKeys.count(key) && !buttonImage && !pictureKey) {
        if (!Empty(skinRect) && Name != "caption")
          c.Check(Inside(r, skinRect.Width(), skinRect.Height()), Name + "." + key + " lies outside the element's image");
        continue;
      }
      if (key == "skinrect" && FrameSkinRect) {
        c.Check(Inside(r, d.FPicture->Width(), d.FPicture->Height()), Name + ".skinrect lies outside the frame picture");
        continue;
      }
      if (!hasPicture) {
        c.Fault(Name + "." + key + " has no picture");
        continue;
      }
      c.Check(Inside(r, pw, ph), Name + "." + key + " lies outside its picture");
    }
    for (const auto& [state, partner] : kSameSize) {
      if ((kind == "combobox" || kind == "edit") && std::string(partner).find("buttonrect") != std::string::npos) continue;
      const auto a = rects.find(state);
      auto b = rects.find(partner);
      if (a == rects.end() || b == rects.end() || Empty(a->second) || Empty(b->second)) continue;
      c.Check(a->second.Width() == b->second.Width() && a->second.Height() == b->second.Height(),
              Name + "." + state + " differs in size from " + partner);
    }
    if (const std::string* frames = s.Find("framecount")) {
      const auto anim = rects.find("animateskinrect");
      if (anim != rects.end() && !Empty(anim->second))
        c.Check(std::atoi(frames->c_str()) >= 1, Name + " has an animation strip without frames");
    }
  };
  for (const auto& o : d.ObjectList) {
    const bool inPicture = o->SkinRectInAPicture;
    checkSection(o->IDName, skin::GetSkinObjectKind(*o), o->ActivePictureIndex, !inPicture);
  }
  for (const auto& e : d.CtrlList) {
    const std::string kind = skin::GetSkinControlKind(*e);
    checkSection(e->IDName, kind, e->PictureIndex, false);
    if (kind == "combobox" || kind == "edit") {
      const auto& sec = ini.at(e->IDName);
      TRect button, state;
      if (sec.Find("buttonrect") && ParseRect(*sec.Find("buttonrect"), button) && !Empty(button))
        for (const char* key : {"activebuttonrect", "downbuttonrect", "unenabledbuttonrect"})
          if (sec.Find(key) && ParseRect(*sec.Find(key), state) && !Empty(state))
            c.Check(state.Width() == button.Width() && state.Height() == button.Height(),
                    e->IDName + "." + key + " differs in size from buttonrect");
    }
    auto* custom = dynamic_cast<skin::TbsDataSkinCustomControl*>(e.get());
    if (!custom || dynamic_cast<skin::TbsDataSkinUpDownControl*>(e.get())) continue;
    const int w = custom->SkinRect.Width(), h = custom->SkinRect.Height();
    const auto resize = skin::GetElementResize(custom->RTPoint, custom->LBPoint, custom->RBPoint);
    const auto& lt = custom->LTPoint;
    const auto& rt = custom->RTPoint;
    const auto& lb = custom->LBPoint;
    const auto& rb = custom->RBPoint;
    if (kNineSlice.count(e->IDName)) {
      if (resize != skin::erNineSlice) {
        c.Fault(e->IDName + " is not nine-slice");
        continue;
      }
      c.Check(0 < lt.X && lt.X < rt.X && rt.X < w, e->IDName + ": top band ends cross");
      c.Check(0 < lb.X && lb.X < rb.X && rb.X < w, e->IDName + ": bottom band ends cross");
      c.Check(0 < lt.Y && lt.Y < lb.Y && lb.Y < h, e->IDName + ": left band ends cross");
      c.Check(0 < rt.Y && rt.Y < rb.Y && rb.Y < h, e->IDName + ": right band ends cross");
      c.Check(Inside(custom->ClRect, w, h), e->IDName + ": clientrect outside the image");
    }
    if (e->IDName == "hscrollbar" || e->IDName == "bothhscrollbar" || e->IDName == "combobox")
      c.Check(resize == skin::erHorzStrip, e->IDName + " is not a horizontal strip");
    if (e->IDName == "vscrollbar") c.Check(resize == skin::erVertStrip, e->IDName + " is not a vertical strip");
    if (e->IDName == "hscrollbar" || e->IDName == "bothhscrollbar") c.Check(h == 19, e->IDName + " is not 19 high");
    if (e->IDName == "vscrollbar") c.Check(w == 19, e->IDName + " is not 19 wide");
  }
  checkSection("POPUPWINDOW", "", d.PopupWindow->WindowPictureIndex, false);
  checkSection("HINTWINDOW", "", d.HintWindow->WindowPictureIndex, false);
  for (const char* section : {"POPUPWINDOW", "HINTWINDOW"}) {
    const int index = std::string(section) == "POPUPWINDOW" ? d.PopupWindow->WindowPictureIndex : d.HintWindow->WindowPictureIndex;
    int pw, ph;
    if (!pictureSize(index, pw, ph)) continue;
    const auto it = ini.find(section);
    for (const char* key : {"itemsrect", "clientrect"}) {
      const std::string* v = it->second.Find(key);
      TRect r;
      if (v && ParseRect(*v, r) && !Empty(r)) c.Check(Inside(r, pw, ph), std::string(section) + "." + key + " outside its picture");
    }
  }
  c.Check(Inside(d.ClRect, d.FPicture->Width(), d.FPicture->Height()), "FORMINFO clientrect outside the frame");
  c.Check(d.ButtonsRect.Left >= d.FPicture->Width() / 2, "FORMINFO buttonsrect does not follow the right edge");

  // 6. Load → save gives the embedded text.
  pl::TMemIniFile saved("");
  d.SaveSkinToIni(saved);
  pl::TStringList lines;
  saved.GetStrings(lines);
  pl::TMemoryStream out;
  lines.SaveToStream(out);
  const std::string again(static_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size()));
  if (again != iniText) {
    size_t at = 0;
    while (at < again.size() && at < iniText.size() && again[at] == iniText[at]) ++at;
    const size_t from = iniText.rfind('\n', at) == std::string::npos ? 0 : iniText.rfind('\n', at) + 1;
    c.Fault("load and save change the ini text at \"" + iniText.substr(from, iniText.find('\r', at) - from) + "\"");
  }
  c.Check(std::all_of(iniText.begin(), iniText.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }),
          "the ini text is not ASCII");
  return c.Faults;
}

}  // namespace skingen
