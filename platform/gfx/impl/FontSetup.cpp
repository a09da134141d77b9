// Start-up of the font machinery: the bundled font files, the family substitutions and the check
// that the faces text relies on are there.

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gfx/GdiText.h"
#include "platform/gfx/impl/Font.h"

namespace pl {

namespace {

constexpr const char* kTahoma = "Tahoma";
constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

struct Substitution {
  const char* name;    // as programs ask for it
  const char* family;  // what draws it
};
constexpr Substitution kSubstitutions[] = {
    {"Tahoma", kTahoma},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"宋体", kCjkFamily},
    {"SimSun", kCjkFamily},
    {"黑体", kCjkFamily},
    {"微软雅黑", kCjkFamily},
    {"Microsoft YaHei", kCjkFamily},
};

// Font files that fontconfig does not list; registered with Qt when their family is missing.
struct BundledFont {
  const char* family;
  const char* path;
};
constexpr BundledFont kBundledFonts[] = {
    {kTahoma, "/usr/share/wine/fonts/tahoma.ttf"},
    {kTahoma, "/usr/share/wine/fonts/tahomabd.ttf"},
};

// The families text needs, with the package that provides each.
struct RequiredFamily {
  const char* family;
  const char* package;
};
constexpr RequiredFamily kRequiredFamilies[] = {
    {kTahoma, "fonts-wine"},
    {"Liberation Sans", "fonts-liberation2"},
    {"Liberation Serif", "fonts-liberation2"},
    {"Liberation Mono", "fonts-liberation2"},
    {kCjkFamily, "fonts-wqy-microhei"},
};

bool HasFamily(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// The program's arguments for a QGuiApplication made here; they live as long as it does.
struct ProgramArguments {
  std::vector<std::string> strings;
  std::vector<char*> pointers;
  int count = 0;
};

ProgramArguments& ReadProgramArguments() {
  static ProgramArguments args;
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t end = all.find('\0', at);
    const std::size_t stop = end == std::string::npos ? all.size() : end;
    args.strings.push_back(all.substr(at, stop - at));
    at = stop + 1;
  }
  if (args.strings.empty()) args.strings.push_back("tolvane");
  for (std::string& s : args.strings) args.pointers.push_back(s.data());
  args.pointers.push_back(nullptr);
  args.count = static_cast<int>(args.strings.size());
  return args;
}

}  // namespace

namespace impl {

void EnsureFonts() {
  static std::once_flag once;
  if (!QGuiApplication::instance()) return;
  std::call_once(once, [] {
    for (const BundledFont& font : kBundledFonts) {
      if (HasFamily(QString::fromUtf8(font.family)) || !QFile::exists(font.path)) continue;
      if (QFontDatabase::addApplicationFont(QString::fromUtf8(font.path)) < 0)
        std::fprintf(stderr, "Cannot load the font file %s\n", font.path);
    }
    for (const RequiredFamily& r : kRequiredFamilies) {
      if (!HasFamily(QString::fromUtf8(r.family)))
        std::fprintf(stderr, "The font \"%s\" is missing (package %s): text will look wrong\n",
                     r.family, r.package);
    }
    // The main thread's raw fonts must go before the application does.
    qAddPostRoutine(ReleaseThreadFonts);
  });
}

String ResolveFamily(const String& faceName) {
  for (const Substitution& s : kSubstitutions)
    if (SameText(faceName, s.name)) return s.family;
  const QString name = QString::fromStdString(faceName);
  if (!name.isEmpty() && QGuiApplication::instance()) {
    // An installed family, reported as the database spells it.
    for (const QString& f : QFontDatabase::families())
      if (f.compare(name, Qt::CaseInsensitive) == 0) return f.toStdString();
  }
  return kTahoma;
}

String CjkFamily() { return kCjkFamily; }

}  // namespace impl

void InitGraphics() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (!QGuiApplication::instance()) {
      ProgramArguments& args = ReadProgramArguments();
      // Lives for the rest of the process, as the program's own application object would.
      new QGuiApplication(args.count, args.pointers.data());
    }
    impl::EnsureFonts();
    // Qt-drawn text elsewhere (native control stand-ins) sees the same families.
    for (const Substitution& s : kSubstitutions) {
      const QString name = QString::fromUtf8(s.name), family = QString::fromUtf8(s.family),
                    cjk = QString::fromUtf8(kCjkFamily);
      QStringList to;
      if (family != name) to << family;
      if (family != cjk) to << cjk;
      QFont::insertSubstitutions(name, to);
    }
  });
}

}  // namespace pl
