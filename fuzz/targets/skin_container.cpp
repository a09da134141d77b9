// The compressed skin container (a ".skn" file and a skin list item's stored form): read into a
// stored skin and loaded into a skin data. Every input ends in a load or a clean exception; a
// container that loads saves again to one that loads.

#include <exception>
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzTarget.h"
#include "platform/core/Streams.h"
#include "platform/gfx/Graphics.h"
#include "platform/win/MessageLoop.h"
#include "skin/core/bsSkinData.h"

using namespace pl;

void fuzz::Setup() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "fuzz_skin_container";
  static char* argv[] = {name, nullptr};
  InitPlatform(argc, argv);
}

namespace {

std::string Bytes(TMemoryStream& stream) {
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

void WritePicture(const std::string& path, int width, int height, TColor color) {
  TBitmap picture;
  picture.SetPixelFormat(pf24bit);
  picture.SetSize(width, height);
  picture.Canvas()->Brush()->SetColor(color);
  picture.Canvas()->FillRect({0, 0, width, height});
  picture.SaveToFile(path);
}

// A small skin folder packed into its container.
std::string SmallContainer() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tolvane_fuzz_skin_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "skin.ini", std::ios::binary)
      << "[VERSION]\r\nver=1\r\nskinname=Fuzz\r\n"
         "[PICTURES]\r\npicture=frame.bmp\r\nactivepicturescount=1\r\n0=p0.bmp\r\n"
         "[FORMINFO]\r\nclientrect=3,20,45,37\r\nlefttoppoint=2,2\r\nrightbottompoint=46,38\r\n"
         "[SKINCOLORS]\r\ncwindow=16777215\r\n"
         "[SKINOBJECTS]\r\ncount=1\r\n0=caption:caption\r\n[caption]\r\ntextrect=4,2,40,18\r\n"
         "[SKINCONTROLS]\r\ncount=1\r\n0=button:button\r\n[button]\r\nskinrect=0,0,10,10\r\n";
  WritePicture((folder / "frame.bmp").string(), 48, 40, clBlue);
  WritePicture((folder / "p0.bmp").string(), 12, 8, clRed);
  skin::TbsSkinData data(nullptr);
  data.LoadFromFile((folder / "skin.ini").string());
  std::filesystem::remove_all(folder);
  skin::TbsCompressedStoredSkin stored(nullptr);
  stored.LoadFromSkinData(data);
  TMemoryStream container;
  stored.SaveToCompressStream(container);
  return Bytes(container);
}

}  // namespace

std::vector<std::string> fuzz::Seeds() {
  const std::string good = SmallContainer();
  return {good, std::string("\x03\0\0\0\0\0\0\0", 8), good.substr(0, good.size() / 2), good + "junk"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TStringStream input(std::string(reinterpret_cast<const char*>(data), size));
  skin::TbsCompressedStoredSkin stored(nullptr);
  skin::TbsSkinData skinData(nullptr);
  try {
    stored.LoadFromCompressStream(input);
    skinData.LoadCompressedStoredSkin(&stored);
  } catch (const std::exception&) {
    return 0;  // a refused container or payload
  }
  if (skinData.Empty) return 0;
  skin::TbsCompressedStoredSkin again(nullptr);
  again.LoadFromSkinData(skinData);
  TMemoryStream saved;
  again.SaveToCompressStream(saved);
  saved.SetPosition(0);
  skin::TbsCompressedStoredSkin reread(nullptr);
  reread.LoadFromCompressStream(saved);
  skin::TbsSkinData reloaded(nullptr);
  reloaded.LoadCompressedStoredSkin(&reread);
  fuzz::Check(!reloaded.Empty, "a loaded skin saves to a container that loads");
  return 0;
}
