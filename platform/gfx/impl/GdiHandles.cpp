// The handle table, the per-thread error code and the Win32 rectangle helpers.

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/gfx/impl/Handles.h"

namespace pl {

namespace {
thread_local DWORD tLastError = ERROR_SUCCESS;
}  // namespace

DWORD GetLastError() noexcept { return tLastError; }
void SetLastError(DWORD code) noexcept { tLastError = code; }

// ---- Rectangles ------------------------------------------------------------------------------

BOOL SetRect(RECT* r, int left, int top, int right, int bottom) noexcept {
  if (!r) return FALSE;
  *r = {left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* r) noexcept { return SetRect(r, 0, 0, 0, 0); }

BOOL CopyRect(RECT* dst, const RECT* src) noexcept {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

BOOL InflateRect(RECT* r, int dx, int dy) noexcept {
  if (!r) return FALSE;
  *r = {SaturateInt(std::int64_t{r->Left} - dx), SaturateInt(std::int64_t{r->Top} - dy),
        SaturateInt(std::int64_t{r->Right} + dx), SaturateInt(std::int64_t{r->Bottom} + dy)};
  return TRUE;
}

BOOL OffsetRect(RECT* r, int dx, int dy) noexcept {
  if (!r) return FALSE;
  *r = {SaturateInt(std::int64_t{r->Left} + dx), SaturateInt(std::int64_t{r->Top} + dy),
        SaturateInt(std::int64_t{r->Right} + dx), SaturateInt(std::int64_t{r->Bottom} + dy)};
  return TRUE;
}

BOOL IsRectEmpty(const RECT* r) noexcept {
  return !r || r->Right <= r->Left || r->Bottom <= r->Top;
}

BOOL EqualRect(const RECT* a, const RECT* b) noexcept { return a && b && *a == *b; }

BOOL PtInRect(const RECT* r, POINT p) noexcept {
  return r && p.X >= r->Left && p.X < r->Right && p.Y >= r->Top && p.Y < r->Bottom;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) noexcept {
  if (!dst || !a || !b) return FALSE;
  RECT r{std::max(a->Left, b->Left), std::max(a->Top, b->Top), std::min(a->Right, b->Right),
         std::min(a->Bottom, b->Bottom)};
  if (IsRectEmpty(&r)) {
    *dst = {};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) noexcept {
  if (!dst || !a || !b) return FALSE;
  const bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    *dst = {};
    return FALSE;
  }
  if (ea) *dst = *b;
  else if (eb) *dst = *a;
  else
    *dst = {std::min(a->Left, b->Left), std::min(a->Top, b->Top), std::max(a->Right, b->Right),
            std::max(a->Bottom, b->Bottom)};
  return TRUE;
}

}  // namespace pl

namespace pl::impl {

namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<std::uint64_t, std::shared_ptr<GdiObject>> objects;
  std::uint64_t next = 0x1000;  // small integers are never handles
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

int GdiObject::Describe(int, void*) const { return 0; }

std::uint64_t Register(std::shared_ptr<GdiObject> object) {
  if (!object) return 0;
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  const std::uint64_t id = t.next++;
  t.objects.emplace(id, std::move(object));
  return id;
}

std::shared_ptr<GdiObject> LookupAny(std::uint64_t id) {
  Table& t = TheTable();
  {
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(id);
    if (it != t.objects.end()) return it->second;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

std::shared_ptr<GdiObject> Lookup(std::uint64_t id, GdiKind kind) {
  auto object = LookupAny(id);
  if (object && object->Kind() != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return object;
}

std::shared_ptr<GdiObject> Unregister(std::uint64_t id) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(id);
  if (it == t.objects.end()) return nullptr;
  auto object = std::move(it->second);
  t.objects.erase(it);
  return object;
}

std::vector<std::shared_ptr<GdiObject>> LiveObjects(GdiKind kind) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  std::vector<std::shared_ptr<GdiObject>> result;
  for (auto& [id, object] : t.objects)
    if (object->Kind() == kind) result.push_back(object);
  return result;
}

}  // namespace pl::impl
