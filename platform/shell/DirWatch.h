#pragma once
// Directory change notifications (the FindFirstChangeNotification family) over inotify.
//
// A handle watches one folder (and, with WatchSubtree, every folder below it, including those
// made later) for the kinds of change in Filter. It turns signalled when such a change arrives
// and stays so until FindNextChangeNotification re-arms it. WaitForChangeNotification waits for a
// handle together with wake-up events (TEvent, an eventfd each).
//
// Closing a handle while another thread waits on it is safe: the wait returns WAIT_FAILED at
// once, and the descriptors are released only after the last wait has left.
// Ownership: a handle belongs to whoever opened it until FindCloseChangeNotification.
// Threads: any; the handle table is locked.

#include <cstdint>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/Threads.h"
#include "platform/gfx/Types.h"

namespace pl {

using HCHANGE = std::intptr_t;
inline constexpr HCHANGE INVALID_HANDLE_VALUE = -1;

// Filter flags.
inline constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x1, FILE_NOTIFY_CHANGE_DIR_NAME = 0x2,
                       FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x4, FILE_NOTIFY_CHANGE_SIZE = 0x8,
                       FILE_NOTIFY_CHANGE_LAST_WRITE = 0x10, FILE_NOTIFY_CHANGE_SECURITY = 0x100;

// Wait answers.
inline constexpr DWORD WAIT_OBJECT_0 = 0, WAIT_TIMEOUT = 258, WAIT_FAILED = 0xFFFFFFFF;

// A handle, or INVALID_HANDLE_VALUE for a missing folder, a path that is not a folder, an empty
// filter or no inotify.
HCHANGE FindFirstChangeNotification(const String& PathName, BOOL WatchSubtree, DWORD Filter);
// Re-arms a signalled handle: the changes that signalled it are dropped; one that came after the
// wait returned signals it again at the next wait. FALSE for a closed handle.
BOOL FindNextChangeNotification(HCHANGE Handle);
// Closes the handle; a wait under way on it ends with WAIT_FAILED. FALSE for an unknown handle.
BOOL FindCloseChangeNotification(HCHANGE Handle);

// Waits until Handle is signalled (WAIT_OBJECT_0) or one of Events is (WAIT_OBJECT_0 + 1 + i;
// an auto-reset event is consumed), up to TimeoutMs (INFINITE: no limit; then WAIT_TIMEOUT).
// Handle may be INVALID_HANDLE_VALUE: then only the events count. WAIT_FAILED for a handle that
// is unknown or closed meanwhile.
DWORD WaitForChangeNotification(HCHANGE Handle, const std::vector<TEvent*>& Events,
                                std::uint32_t TimeoutMs);

}  // namespace pl
