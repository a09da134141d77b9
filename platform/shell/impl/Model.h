#pragma once
// Private: the nodes of the namespace model, resolved from item ID lists, and what the folder
// objects, the context menu and SHGetFileInfo share about them.

#include <memory>
#include <vector>

#include "platform/shell/ShellFolder.h"
#include "platform/shell/impl/Pidl.h"

namespace pl::impl {

// One row of the virtual folders' table.
struct VirtualFolderInfo {
  const char* id;
  const char* name;
  const char* parsingName;  // "::{…}"
  const char* iconName;
  int csidl;
};
// Computer first, then the empty ones in their compare order.
const std::vector<VirtualFolderInfo>& VirtualFolders();
const VirtualFolderInfo* FindVirtualFolder(std::string_view Id);

struct Node {
  enum Kind { kDesktop, kComputer, kVirtual, kFile } kind = kDesktop;
  String id;                  // kComputer, kVirtual: the table id
  String path;                // kDesktop: the desktop folder; kFile: the item's path
  bool junction = false;      // a J item (volume or home)
  bool underDesktop = false;  // the item's parent is the desktop
  std::uint8_t flags = 0;     // the F item's stored flags
};

Node DesktopNode();
// Walks List from Base; false for an item that cannot stand there.
bool Resolve(const Node& Base, LPCITEMIDLIST List, Node& Result);
// The child that one item names below Parent.
bool Child(const Node& Parent, const ItemView& Item, Node& Result);

bool HasPath(const Node& N);
bool IsFolderNode(const Node& N);  // stat follows links
String NodeName(const Node& N);
String NodeParsingName(const Node& N);
ULONG NodeAttributes(const Node& N, ULONG Mask);
String NodeIconName(const Node& N, bool Open);
String NodeTypeName(const Node& N);
// The volume mounted at Path, if any.
bool FindVolume(const String& Path, TVolumeInfo& Volume);

// The route of an existing absolute path: [V computer][J mount][F …]; false with errno set.
bool RouteOfPath(const String& Path, std::vector<std::string>& Items);
// An F item for the entry Name of the folder Dir.
std::string FileItem(const String& Dir, const String& Name);
String JoinPath(const String& Dir, const String& Name);

// The folder object over a node.
std::shared_ptr<IShellFolder2> MakeFolder(const Node& Base);
// The context menu of one item.
std::shared_ptr<IContextMenu2> MakeContextMenu(const Node& Item);

}  // namespace pl::impl
