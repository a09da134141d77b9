#pragma once
// The GDI handle table: every object kind derives from GdiObject and is registered under an id
// that is never reused. Handles map to shared_ptrs, so a call that looked an object up keeps it
// alive even if another thread deletes its handle meanwhile. The table is locked; objects
// themselves are used by the thread that owns them.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/Gdi.h"

namespace pl::impl {

enum class GdiKind : std::uint8_t { Dc = 1, Pen, Brush, Font, Bitmap, Region, Icon, ImageList };

class GdiObject {
 public:
  explicit GdiObject(GdiKind kind) : kind_(kind) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  GdiKind Kind() const { return kind_; }
  // GetObject: fills buffer (when not null and size allows) and returns the bytes written, or the
  // size needed when buffer is null; 0 when the kind has no description.
  virtual int Describe(int size, void* buffer) const;

  // Stock objects are never deleted; DeleteObject refuses them.
  bool stock = false;
  // The number of DC states, current and saved by SaveDC, that have this object selected.
  std::atomic<int> selected{0};

 private:
  GdiKind kind_;
};

// Registers an object and returns its new id (never 0, never reused).
std::uint64_t Register(std::shared_ptr<GdiObject> object);
// The object under id when it is of that kind, else null (and SetLastError(ERROR_INVALID_HANDLE)).
std::shared_ptr<GdiObject> Lookup(std::uint64_t id, GdiKind kind);
// The object under id of any kind, else null (and the error set).
std::shared_ptr<GdiObject> LookupAny(std::uint64_t id);
// Removes id from the table; returns the object (null when there was none).
std::shared_ptr<GdiObject> Unregister(std::uint64_t id);
// The live objects of a kind, at the moment of the call.
std::vector<std::shared_ptr<GdiObject>> LiveObjects(GdiKind kind);

template <class T, class Tag>
std::shared_ptr<T> Get(GdiHandle<Tag> h, GdiKind kind) {
  return std::static_pointer_cast<T>(Lookup(h.Value(), kind));
}

// Creates, registers and returns a handle of type H for a new T.
template <class H, class T, class... Args>
H MakeHandle(Args&&... args) {
  return H(Register(std::make_shared<T>(std::forward<Args>(args)...)));
}

// The font stock objects (OEM_FIXED_FONT … DEFAULT_GUI_FONT); implemented with the fonts.
// Unknown indices give a null handle.
HFONT StockFont(int index);

}  // namespace pl::impl
