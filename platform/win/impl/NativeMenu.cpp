// Native menus: the menu table, item edits and queries, system menus and TrackPopupMenu.
#include "platform/win/NativeMenu.h"

#include <algorithm>
#include <map>

#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "platform/win/impl/NativeMenuInternal.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace {

constexpr UINT kNone = static_cast<UINT>(-1);
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MFT_RADIOCHECK | MF_HILITE;

struct MenuItemData {
  UINT state = 0;  // kStateBits
  UINT id = 0;
  String text;
  HMENU sub = 0;
  bool separator = false;
  bool isDefault = false;
};

struct MenuData {
  std::vector<MenuItemData> items;
  HMENU container = 0;  // the menu whose item holds this one as a submenu
  HWND systemOf;        // the window whose system menu this is
};

std::map<HMENU, MenuData>& Menus() {
  static std::map<HMENU, MenuData> menus;
  return menus;
}
HMENU gNextMenu = 1;
std::map<std::uint32_t, HMENU>& SystemMenus() {
  static std::map<std::uint32_t, HMENU> menus;
  return menus;
}
MenuTracker* gTracker = nullptr;

MenuData* FindMenu(HMENU menu) {
  auto it = Menus().find(menu);
  if (it == Menus().end()) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }
  return &it->second;
}

HMENU NewMenu() {
  const HMENU h = gNextMenu++;
  Menus()[h];
  return h;
}

void DestroyTree(HMENU menu) {
  auto it = Menus().find(menu);
  if (it == Menus().end()) return;
  std::vector<HMENU> subs;
  for (const MenuItemData& item : it->second.items)
    if (item.sub) subs.push_back(item.sub);
  Menus().erase(it);
  for (HMENU sub : subs) DestroyTree(sub);
}

// An item located by position or command: the menu that holds it and its index there.
struct ItemRef {
  HMENU holder = 0;
  std::size_t index = 0;
  MenuData& Menu() const { return Menus()[holder]; }
  MenuItemData* operator->() const { return &Menus()[holder].items[index]; }
};

bool FindByCommand(HMENU menu, UINT id, ItemRef& ref) {
  auto found = Menus().find(menu);
  if (found == Menus().end()) return false;
  const auto& items = found->second.items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].sub) {
      if (FindByCommand(items[i].sub, id, ref)) return true;
    } else if (!items[i].separator && items[i].id == id) {
      ref = {menu, i};
      return true;
    }
  }
  return false;
}

bool FindItem(HMENU menu, UINT item, UINT flags, ItemRef& ref) {
  MenuData* data = FindMenu(menu);
  if (!data) return false;
  if (flags & MF_BYPOSITION) {
    if (item >= data->items.size()) {
      SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
      return false;
    }
    ref = {menu, item};
    return true;
  }
  if (FindByCommand(menu, item, ref)) return true;
  SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return false;
}

bool Contains(HMENU outer, HMENU inner) {
  for (HMENU m = outer; m;) {
    if (m == inner) return true;
    auto it = Menus().find(m);
    m = it == Menus().end() ? 0 : it->second.container;
  }
  return false;
}

// Builds an item from AppendMenu-style arguments; false for an unusable submenu.
bool MakeItem(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, const String& text, MenuItemData& out) {
  out = {};
  out.state = flags & kStateBits;
  if (flags & MF_SEPARATOR) {
    out.separator = true;
    return true;
  }
  out.text = text;
  if (flags & MF_POPUP) {
    const HMENU sub = static_cast<HMENU>(idOrSubMenu);
    MenuData* data = FindMenu(sub);
    if (!data) return false;
    if (data->container || data->systemOf || Contains(menu, sub)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    out.sub = sub;
    return true;
  }
  out.id = static_cast<UINT>(idOrSubMenu);
  return true;
}

void Adopt(HMENU menu, const MenuItemData& item) {
  if (item.sub) Menus()[item.sub].container = menu;
}

void Release(const MenuItemData& item, bool destroySub) {
  if (!item.sub) return;
  if (destroySub) {
    DestroyTree(item.sub);
  } else if (auto it = Menus().find(item.sub); it != Menus().end()) {
    it->second.container = 0;
  }
}

std::vector<MenuTrackItem> Snapshot(HMENU menu, int depth) {
  std::vector<MenuTrackItem> out;
  auto it = Menus().find(menu);
  if (it == Menus().end() || depth > 32) return out;
  for (const MenuItemData& item : it->second.items) {
    MenuTrackItem t;
    t.separator = item.separator;
    if (!item.separator) {
      t.text = item.text;
      t.id = item.sub ? 0 : item.id;
      t.enabled = (item.state & (MF_GRAYED | MF_DISABLED)) == 0;
      t.checked = (item.state & MF_CHECKED) != 0;
      t.radio = (item.state & MFT_RADIOCHECK) != 0;
      t.isDefault = item.isDefault;
      if (item.sub) {
        t.items = Snapshot(item.sub, depth + 1);
        if (t.items.empty()) t.enabled = false;  // an empty submenu cannot open
      }
    }
    out.push_back(std::move(t));
  }
  return out;
}

// Whether id names an enabled command reachable through enabled submenus.
bool Choosable(const std::vector<MenuTrackItem>& items, UINT id) {
  for (const MenuTrackItem& item : items) {
    if (item.separator || !item.enabled) continue;
    if (item.IsSubMenu() ? Choosable(item.items, id) : item.id == id) return true;
  }
  return false;
}

void SystemMenuGone(HWND hwnd) {
  auto it = SystemMenus().find(hwnd.Value());
  if (it == SystemMenus().end()) return;
  DestroyTree(it->second);
  SystemMenus().erase(it);
}

HMENU MakeSystemMenu(HWND hwnd) {
  const HMENU menu = NewMenu();
  Menus()[menu].systemOf = hwnd;
  AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  AppendMenu(menu, MF_SEPARATOR, 0, "");
  AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
  SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
  return menu;
}

}  // namespace

HMENU CreatePopupMenu() {
  impl::CheckUiThread("CreatePopupMenu");
  return NewMenu();
}

BOOL DestroyMenu(HMENU menu) {
  impl::CheckUiThread("DestroyMenu");
  MenuData* data = FindMenu(menu);
  if (!data) return FALSE;
  if (data->systemOf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (data->container) {
    // A submenu still held by an item: the item goes with it.
    if (MenuData* outer = FindMenu(data->container)) {
      auto& items = outer->items;
      items.erase(std::remove_if(items.begin(), items.end(),
                                 [menu](const MenuItemData& i) { return i.sub == menu; }),
                  items.end());
    }
  }
  DestroyTree(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  impl::CheckUiThread("IsMenu");
  return Menus().count(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubMenu, const String& text) {
  impl::CheckUiThread("AppendMenu");
  MenuItemData item;
  if (!FindMenu(menu) || !MakeItem(menu, flags, idOrSubMenu, text, item)) return FALSE;
  Adopt(menu, item);
  Menus()[menu].items.push_back(std::move(item));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, const String& text) {
  impl::CheckUiThread("InsertMenu");
  MenuData* data = FindMenu(menu);
  if (!data) return FALSE;
  ItemRef at{menu, data->items.size()};
  if (flags & MF_BYPOSITION) {
    at.index = std::min<std::size_t>(position, data->items.size());
  } else if (!FindByCommand(menu, position, at)) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  MenuItemData item;
  if (!MakeItem(at.holder, flags, idOrSubMenu, text, item)) return FALSE;
  Adopt(at.holder, item);
  auto& items = at.Menu().items;
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at.index), std::move(item));
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubMenu, const String& text) {
  impl::CheckUiThread("ModifyMenu");
  ItemRef ref;
  if (!FindItem(menu, position, flags, ref)) return FALSE;
  const MenuItemData old = *ref.operator->();
  const bool keepSub = old.sub && (flags & MF_POPUP) && static_cast<HMENU>(idOrSubMenu) == old.sub;
  if (keepSub) Menus()[old.sub].container = 0;  // lets MakeItem take the same submenu again
  MenuItemData item;
  if (!MakeItem(ref.holder, flags, idOrSubMenu, text, item)) {
    if (keepSub) Menus()[old.sub].container = ref.holder;
    return FALSE;
  }
  item.isDefault = old.isDefault;
  if (old.sub && !keepSub) Release(old, true);
  Adopt(ref.holder, item);
  ref.Menu().items[ref.index] = std::move(item);
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  impl::CheckUiThread("RemoveMenu");
  ItemRef ref;
  if (!FindItem(menu, position, flags, ref)) return FALSE;
  const MenuItemData item = *ref.operator->();
  ref.Menu().items.erase(ref.Menu().items.begin() + static_cast<std::ptrdiff_t>(ref.index));
  Release(item, false);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  impl::CheckUiThread("DeleteMenu");
  ItemRef ref;
  if (!FindItem(menu, position, flags, ref)) return FALSE;
  const MenuItemData item = *ref.operator->();
  ref.Menu().items.erase(ref.Menu().items.begin() + static_cast<std::ptrdiff_t>(ref.index));
  Release(item, true);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  impl::CheckUiThread("GetMenuItemCount");
  const MenuData* data = FindMenu(menu);
  return data ? static_cast<int>(data->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  impl::CheckUiThread("GetMenuItemID");
  ItemRef ref;
  if (position < 0 || !FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION, ref))
    return kNone;
  if (ref->sub) return kNone;
  return ref->separator ? 0 : ref->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  impl::CheckUiThread("GetSubMenu");
  ItemRef ref;
  if (position < 0 || !FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION, ref)) return 0;
  return ref->sub;
}

String GetMenuString(HMENU menu, UINT item, UINT flags) {
  impl::CheckUiThread("GetMenuString");
  ItemRef ref;
  if (!FindItem(menu, item, flags, ref)) return {};
  return ref->text;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  impl::CheckUiThread("GetMenuState");
  ItemRef ref;
  if (!FindItem(menu, item, flags, ref)) return kNone;
  UINT state = ref->state;
  if (ref->separator) state |= MF_SEPARATOR;
  if (ref->isDefault) state |= MF_DEFAULT;
  if (ref->sub) {
    const auto it = Menus().find(ref->sub);
    const UINT count = it == Menus().end() ? 0 : static_cast<UINT>(it->second.items.size());
    state |= MF_POPUP | (std::min<UINT>(count, 0xFF) << 8);
  }
  return state;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  impl::CheckUiThread("EnableMenuItem");
  ItemRef ref;
  if (!FindItem(menu, item, enable & MF_BYPOSITION, ref)) return kNone;
  const UINT previous = ref->state & (MF_GRAYED | MF_DISABLED);
  ref->state = (ref->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  impl::CheckUiThread("CheckMenuItem");
  ItemRef ref;
  if (!FindItem(menu, item, check & MF_BYPOSITION, ref)) return kNone;
  const DWORD previous = ref->state & MF_CHECKED;
  ref->state = (ref->state & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  impl::CheckUiThread("CheckMenuRadioItem");
  MenuData* data = FindMenu(menu);
  if (!data) return FALSE;
  bool found = false;
  for (std::size_t i = 0; i < data->items.size(); ++i) {
    MenuItemData& item = data->items[i];
    if (item.separator || item.sub) continue;
    const UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : item.id;
    if (key < first || key > last) continue;
    if (key == check) {
      item.state |= MF_CHECKED | MFT_RADIOCHECK;
      found = true;
    } else {
      item.state &= ~MF_CHECKED;
    }
  }
  if (!found) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return found ? TRUE : FALSE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  impl::CheckUiThread("SetMenuDefaultItem");
  MenuData* data = FindMenu(menu);
  if (!data) return FALSE;
  if (item == kNone) {
    for (MenuItemData& i : data->items) i.isDefault = false;
    return TRUE;
  }
  std::size_t index = data->items.size();
  if (byPosition) {
    if (item < data->items.size()) index = item;
  } else {
    for (std::size_t i = 0; i < data->items.size(); ++i)
      if (!data->items[i].separator && !data->items[i].sub && data->items[i].id == item) index = i;
  }
  if (index == data->items.size() || data->items[index].separator) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  for (std::size_t i = 0; i < data->items.size(); ++i) data->items[i].isDefault = i == index;
  return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags) {
  impl::CheckUiThread("GetMenuDefaultItem");
  const MenuData* data = FindMenu(menu);
  for (int depth = 0; data && depth < 32; ++depth) {
    const auto& items = data->items;
    const auto it =
        std::find_if(items.begin(), items.end(), [](const MenuItemData& i) { return i.isDefault; });
    if (it == items.end()) return kNone;
    if ((it->state & (MF_GRAYED | MF_DISABLED)) && !(flags & GMDI_USEDISABLED)) return kNone;
    if (it->sub && (flags & GMDI_GOINTOPOPUPS)) {
      const auto sub = Menus().find(it->sub);
      const MenuData* next = sub == Menus().end() ? nullptr : &sub->second;
      if (next && std::any_of(next->items.begin(), next->items.end(),
                              [](const MenuItemData& i) { return i.isDefault; })) {
        data = next;
        continue;
      }
    }
    return byPosition ? static_cast<UINT>(it - items.begin()) : (it->sub ? kNone : it->id);
  }
  return kNone;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  impl::CheckUiThread("GetSystemMenu");
  const impl::Wnd* w = impl::FindWnd(hwnd);
  if (!w) return 0;
  if (w->style & WS_CHILD) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  static const bool observing = (impl::AddDestroyObserver(&SystemMenuGone), true);
  (void)observing;
  if (revert) {
    SystemMenuGone(hwnd);
    return 0;
  }
  auto it = SystemMenus().find(hwnd.Value());
  if (it != SystemMenus().end()) return it->second;
  const HMENU menu = MakeSystemMenu(hwnd);
  SystemMenus()[hwnd.Value()] = menu;
  return menu;
}

MenuTracker* SetMenuTracker(MenuTracker* tracker) {
  impl::CheckUiThread("SetMenuTracker");
  MenuTracker* previous = gTracker;
  gTracker = tracker;
  return previous;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner,
                    const RECT* /*rect*/) {
  impl::CheckUiThread("TrackPopupMenu");
  const MenuData* data = FindMenu(menu);
  if (!data) return FALSE;
  const bool returnCmd = (flags & TPM_RETURNCMD) != 0;
  if (!returnCmd && !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const bool systemMenu = static_cast<bool>(data->systemOf);
  if (const HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
  if (owner && IsWindow(owner) && !(flags & TPM_NONOTIFY))
    SendMessage(owner, WM_INITMENUPOPUP, static_cast<WPARAM>(menu),
                MAKELONG(0, systemMenu ? 1 : 0));
  if (!Menus().count(menu)) {  // a handler destroyed it
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  MenuTrackRequest request;
  request.items = Snapshot(menu, 0);
  request.point = POINT{x, y};
  request.flags = flags;
  request.owner = owner;
  request.systemMenu = systemMenu;
  // An empty menu shows nothing.
  UINT chosen = request.items.empty() ? 0 : impl::CurrentMenuTracker().Track(request);
  if (chosen != 0 && !Choosable(request.items, chosen)) chosen = 0;
  if (returnCmd) return static_cast<BOOL>(chosen);
  if (chosen != 0 && IsWindow(owner))
    PostMessage(owner, systemMenu ? WM_SYSCOMMAND : WM_COMMAND, chosen, 0);
  return TRUE;
}

namespace impl {

MenuTracker& CurrentMenuTracker() { return gTracker ? *gTracker : DefaultMenuTracker(); }

void TrackSystemMenu(HWND hwnd) {
  const HMENU menu = GetSystemMenu(hwnd, FALSE);
  const Wnd* w = PeekWnd(hwnd);
  if (!menu || !w) return;
  const DWORD style = w->style;
  const bool normal = !w->minimized && !w->maximized;
  EnableMenuItem(menu, SC_RESTORE, normal ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(menu, SC_MINIMIZE,
                 (style & WS_MINIMIZEBOX) && !w->minimized ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, SC_MAXIMIZE,
                 (style & WS_MAXIMIZEBOX) && !w->maximized ? MF_ENABLED : MF_GRAYED);
  const RECT screen = ScreenRect(*w);
  const POINT client = ClientOriginOnScreen(*w);
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, screen.Left, client.Y, 0, hwnd, nullptr));
  if (chosen != 0 && IsWindow(hwnd)) SendMessage(hwnd, WM_SYSCOMMAND, chosen, 0);
}

}  // namespace impl
}  // namespace pl
