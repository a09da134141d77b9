// The skin's ini value texts: rectangles, points, flags, font styles, alignments and numbered
// string lists read from any section without fault, and what is read writes back and reads
// again to the same value.

#include "fuzz/FuzzTarget.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Lists.h"
#include "skin/core/bsUtils.h"

using namespace pl;
using namespace skin;

void fuzz::Setup() { SetupCore(); }

std::vector<std::string> fuzz::Seeds() {
  return {
      "[v]\nr=524,4,600,25\np=7,12\nb=1\ns=fsbold,fsunderline\na=taleftjustify\nlcount=2\nl0=first\nl1=second\n",
      "[v]\nr=-1,x2,,4\np=99999999999,1\nb=0x1\ns=FSBOLD fsitalic\na=tacenter\nlcount=1000000\nl5=x\n",
      "[v]\nr=1,2,3,4,5,6\np=\nb=$01\ns=\na=taright\nlcount=-3\n",
  };
}

namespace {

template <class Read>
bool Raises(Read read) {
  try {
    read();
    return false;
  } catch (const EConvertError&) {
    return true;
  }
}

std::vector<String> Items(const TStrings& list) {
  std::vector<String> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Strings(i));
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TStringList lines;
  lines.SetText(String(fuzz::Text(data, size)));
  TMemIniFile in("");
  in.SetStrings(lines);
  TMemIniFile out("");

  TRect rect;
  if (!Raises([&] { rect = IniReadRect(in, "v", "r"); })) {
    IniWriteRect(out, "v", "r", rect);
    fuzz::Check(IniReadRect(out, "v", "r") == rect, "a rectangle reads back another value");
  }
  TPoint point;
  if (!Raises([&] { point = IniReadPoint(in, "v", "p"); })) {
    IniWritePoint(out, "v", "p", point);
    fuzz::Check(IniReadPoint(out, "v", "p") == point, "a point reads back another value");
  }
  const bool flag = IniReadBool(in, "v", "b");
  IniWriteBool(out, "v", "b", flag);
  fuzz::Check(IniReadBool(out, "v", "b") == flag, "a flag reads back another value");
  const TFontStyles styles = IniReadFontStyles(in, "v", "s");
  IniWriteFontStyles(out, "v", "s", styles);
  fuzz::Check(IniReadFontStyles(out, "v", "s") == styles, "font styles read back another value");
  const TAlignment alignment = IniReadAlignment(in, "v", "a");
  IniWriteAlignment(out, "v", "a", alignment);
  fuzz::Check(IniReadAlignment(out, "v", "a") == alignment, "an alignment reads back another value");
  TStringList strings, again;
  IniReadStrings(in, "v", "l", strings);
  IniWriteStrings(out, "v", "l", strings);
  IniReadStrings(out, "v", "l", again);
  fuzz::Check(Items(again) == Items(strings), "a string list reads back other items");

  // Each value of the section as a rectangle and a point text.
  TStringList values;
  in.ReadSectionValues("v", values);
  for (int i = 0; i < values.Count(); ++i) {
    const String text = values.ValueFromIndex(i);
    Raises([&] { TextToRect(text); });
    Raises([&] { TextToPoint(text); });
  }
  return 0;
}
