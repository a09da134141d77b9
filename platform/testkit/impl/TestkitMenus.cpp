// The fake menu tracker.
#include "platform/testkit/Testkit.h"

namespace pl::testkit {
namespace {

// The text as shown: "&&" is "&", a lone "&" marks the accelerator, "\t" starts the shortcut.
String Shown(const String& text) {
  String out;
  for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

}  // namespace

UINT FakeMenuTracker::Track(const MenuTrackRequest& request) {
  requests.push_back(request);
  if (onTrack) return onTrack(request);
  return answer;
}

UINT FakeMenuTracker::IdOf(const std::vector<MenuTrackItem>& items, const String& text) {
  for (const MenuTrackItem& item : items) {
    if (item.separator) continue;
    if (!item.IsSubMenu() && Shown(item.text) == text) return item.id;
    if (const UINT id = IdOf(item.items, text)) return id;
  }
  return 0;
}

std::vector<String> FakeMenuTracker::Texts(const std::vector<MenuTrackItem>& items) {
  std::vector<String> out;
  for (const MenuTrackItem& item : items) out.push_back(item.separator ? "-" : Shown(item.text));
  return out;
}

}  // namespace pl::testkit
