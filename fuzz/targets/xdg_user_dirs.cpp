// The XDG user-folders file: any text gives either nothing or an absolute path without a
// trailing '/', and a key's own line is found again after other lines.

#include "fuzz/FuzzTarget.h"
#include "platform/shell/ShellFolder.h"

using namespace pl;

void fuzz::Setup() { SetupCore(); }

std::vector<std::string> fuzz::Seeds() {
  return {
      "# the user folders\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n",
      "XDG_DESKTOP_DIR = \"/data/a\\\"b/\"\nXDG_DESKTOP_DIR=\"$HOME\"\n",
      "XDG_DESKTOP_DIR=\"relative\"\nXDG_DESKTOP_DIR=\"$HOME/unclosed\n\n#XDG_DESKTOP_DIR=\"/x\"",
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::Text(data, size));
  const String value = ParseXdgUserDir(text, "DESKTOP", "/home/u");
  fuzz::Check(value.empty() || value[0] == '/', "an absolute path or nothing");
  fuzz::Check(value.size() <= 1 || value.back() != '/', "no trailing slash");
  // Lines of other keys in front change nothing.
  fuzz::Check(ParseXdgUserDir("XDG_MUSIC_DIR=\"/m\"\n" + text, "DESKTOP", "/home/u") == value,
              "other keys are skipped");
  return 0;
}
