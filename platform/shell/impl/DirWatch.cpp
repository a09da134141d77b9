// Directory change notifications over inotify, with an eventfd per handle for closing.
#include "platform/shell/DirWatch.h"

#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>

namespace pl {
namespace {

constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

std::uint32_t MaskOf(DWORD filter, bool subtree) {
  std::uint32_t mask = 0;
  if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME)) mask |= kNameEvents;
  if (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) mask |= IN_ATTRIB;
  if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE))
    mask |= IN_MODIFY | IN_CLOSE_WRITE;
  if (subtree) mask |= IN_CREATE | IN_MOVED_TO;  // to follow new folders
  return mask;
}

bool Matches(std::uint32_t event, DWORD filter) {
  if (event & IN_Q_OVERFLOW) return true;
  if (event & kNameEvents)
    return filter &
           ((event & IN_ISDIR) ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME);
  if (event & IN_ATTRIB)
    return filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY);
  if (event & (IN_MODIFY | IN_CLOSE_WRITE))
    return filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
  return false;
}

struct Watch {
  int fd = -1;       // inotify
  int closeFd = -1;  // readable once the handle is closed
  DWORD filter = 0;
  bool subtree = false;
  std::uint32_t mask = 0;
  std::mutex mutex;  // guards the fields below
  std::map<int, String> dirs;
  bool signalled = false;

  ~Watch() {
    if (fd >= 0) ::close(fd);
    if (closeFd >= 0) ::close(closeFd);
  }

  // Adds Path and, for a subtree, every folder below it (links are not followed).
  void Add(const String& path, bool top) {
    const int wd =
        ::inotify_add_watch(fd, path.c_str(), mask | IN_ONLYDIR | (top ? 0 : IN_DONT_FOLLOW));
    if (wd < 0) return;
    dirs[wd] = path;
    if (!subtree) return;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
      const String name = entry->d_name;
      if (name == "." || name == "..") continue;
      const String child = path + (path.back() == '/' ? "" : "/") + name;
      struct stat st {};
      if (entry->d_type == DT_DIR ||
          (entry->d_type == DT_UNKNOWN && ::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        Add(child, false);
    }
    ::closedir(dir);
  }

  // Reads what inotify holds (mutex held); true when it signalled the handle.
  void Drain() {
    alignas(inotify_event) char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) return;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        if (e->mask & IN_IGNORED) {
          dirs.erase(e->wd);
          continue;
        }
        if (subtree && (e->mask & IN_ISDIR) && (e->mask & (IN_CREATE | IN_MOVED_TO)) && e->len) {
          const auto dir = dirs.find(e->wd);
          if (dir != dirs.end()) Add(dir->second + "/" + e->name, false);
        }
        if (Matches(e->mask, filter)) signalled = true;
      }
    }
  }
};

std::mutex gTableMutex;
std::map<HCHANGE, std::shared_ptr<Watch>> gTable;
HCHANGE gNextHandle = 1;

std::shared_ptr<Watch> Find(HCHANGE handle) {
  std::lock_guard lock(gTableMutex);
  const auto it = gTable.find(handle);
  return it == gTable.end() ? nullptr : it->second;
}

bool Readable(const pollfd& p) { return p.revents & (POLLIN | POLLERR | POLLHUP | POLLNVAL); }

}  // namespace

HCHANGE FindFirstChangeNotification(const String& PathName, BOOL WatchSubtree, DWORD Filter) {
  const DWORD filter = Filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                 FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                 FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SECURITY);
  struct stat st {};
  if (filter == 0 || PathName.empty() || ::stat(PathName.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return INVALID_HANDLE_VALUE;
  auto watch = std::make_shared<Watch>();
  watch->fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  watch->closeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (watch->fd < 0 || watch->closeFd < 0) return INVALID_HANDLE_VALUE;
  watch->filter = filter;
  watch->subtree = WatchSubtree != FALSE;
  watch->mask = MaskOf(filter, watch->subtree);
  {
    std::lock_guard lock(watch->mutex);
    watch->Add(PathName, true);
    if (watch->dirs.empty()) return INVALID_HANDLE_VALUE;
  }
  std::lock_guard lock(gTableMutex);
  const HCHANGE handle = gNextHandle++;
  gTable[handle] = std::move(watch);
  return handle;
}

BOOL FindNextChangeNotification(HCHANGE Handle) {
  const std::shared_ptr<Watch> watch = Find(Handle);
  if (!watch) return FALSE;
  // What the inotify descriptor still holds came after the wait that saw the handle signalled,
  // maybe after its owner looked at the folder: it signals the handle again at the next wait.
  std::lock_guard lock(watch->mutex);
  watch->signalled = false;
  return TRUE;
}

BOOL FindCloseChangeNotification(HCHANGE Handle) {
  std::shared_ptr<Watch> watch;
  {
    std::lock_guard lock(gTableMutex);
    const auto it = gTable.find(Handle);
    if (it == gTable.end()) return FALSE;
    watch = std::move(it->second);
    gTable.erase(it);
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(watch->closeFd, &one, sizeof one);
  return TRUE;  // the descriptors go with the last reference, after any wait has left
}

DWORD WaitForChangeNotification(HCHANGE Handle, const std::vector<TEvent*>& Events,
                                std::uint32_t TimeoutMs) {
  std::shared_ptr<Watch> watch;
  if (Handle != INVALID_HANDLE_VALUE) {
    watch = Find(Handle);
    if (!watch) return WAIT_FAILED;
  }
  for (const TEvent* e : Events)
    if (!e || e->Handle() < 0) return WAIT_FAILED;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(TimeoutMs);
  for (;;) {
    std::vector<pollfd> fds;
    if (watch) {
      {
        std::lock_guard lock(watch->mutex);
        watch->Drain();
        if (watch->signalled) return WAIT_OBJECT_0;
      }
      fds.push_back({watch->fd, POLLIN, 0});
      fds.push_back({watch->closeFd, POLLIN, 0});
    }
    for (TEvent* e : Events) fds.push_back({e->Handle(), POLLIN, 0});
    if (fds.empty()) return WAIT_FAILED;
    int timeout = -1;
    if (TimeoutMs != INFINITE) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      timeout = left > 0 ? static_cast<int>(left) : 0;
    }
    const int ready = ::poll(fds.data(), fds.size(), timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return WAIT_FAILED;
    }
    if (ready == 0) return WAIT_TIMEOUT;
    std::size_t first = 0;
    if (watch) {
      if (Readable(fds[1])) return WAIT_FAILED;  // closed meanwhile
      first = 2;                                 // fds[0]: drained at the loop's top
    }
    for (std::size_t i = first; i < fds.size(); ++i) {
      if (!Readable(fds[i])) continue;
      TEvent* event = Events[i - first];
      // Takes an auto-reset event's signal; another waiter may have taken it first.
      if (WaitForAny({event}, 0) == 0) return WAIT_OBJECT_0 + 1 + static_cast<DWORD>(i - first);
    }
  }
}

}  // namespace pl
