#include "content/file_store.h"
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace {

FileStepHook step_hook = nullptr;

// Asks the hook about a step; a refusal becomes that call's errno.
bool step_allowed(FileStep step) {
  if (!step_hook) return true;
  const int refused = step_hook(step);
  if (refused == 0) return true;
  errno = refused;
  return false;
}

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file the name stands for. A link is followed while it leads to a place
// inside the folder that holds the name, so that a player's link to another
// save of theirs stays a link and its target is replaced. A link out of the
// folder is not followed: a garden pack could carry one to /etc/passwd, and
// the handheld runs the game as root. A link that leads nowhere is refused
// too, since where it would lead can change before the write.
bool target_of(const char* path, std::string& target, int& err) {
  struct stat st {};
  target = path;
  if (lstat(path, &st) != 0 || !S_ISLNK(st.st_mode)) return true;
  char* real = realpath(path, nullptr);
  char* folder = realpath(directory_of(path).c_str(), nullptr);
  bool inside = false;
  if (real && folder) {
    const std::string in = std::string(folder) == "/" ? "/" : std::string(folder) + "/";
    inside = std::string(real).rfind(in, 0) == 0;
    if (inside) target = real;
  }
  std::free(real);
  std::free(folder);
  if (!inside) err = LINK_OUT_OF_FOLDER;
  return inside;
}

// The process's umask, which a newly made file obeys as open() would. The
// game's own code is single-threaded, so reading it by setting it is safe.
mode_t current_umask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

bool write_all(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    if (!step_allowed(FileStep::write)) return false;
    const ssize_t n = write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A folder the player may not add to, holding a file they may write (a game
// installed read-only with its save files left writable): the only way left
// is to write over the file itself. A crash in the middle would leave it cut, so this is said.
bool write_in_place(const char* path, const std::string& target, const uint8_t* bytes, size_t size, int& err) {
  const int fd = open_regular_file(target.c_str(), O_WRONLY | O_NOFOLLOW);
  if (fd < 0) {
    err = fd == NOT_A_REGULAR_FILE ? NOT_REGULAR_FILE : errno;
    return false;
  }
  bool written = write_all(fd, bytes, size) && ftruncate(fd, static_cast<off_t>(size)) == 0 &&
                 step_allowed(FileStep::flush) && fsync(fd) == 0;
  if (!written) err = errno;
  if (close(fd) != 0 && written) {
    err = errno;
    written = false;
  }
  if (written) std::fprintf(stderr, "%s: its folder cannot be written to, so the file was written over in place\n", path);
  return written;
}

// The rename is on the disk only once the directory is; a file system that
// cannot flush a directory (EINVAL) has nothing more to do. Any other failure
// comes after the rename, when the new file is already the one in place, so
// it is not reported as a lost write.
void flush_directory(const std::string& dir) {
  if (!step_allowed(FileStep::flush_directory)) return;
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

const char* file_error_text(int err) {
  if (err == NOT_REGULAR_FILE) return "not a regular file";
  if (err == LINK_OUT_OF_FOLDER) return "a symbolic link out of the game's folder";
  return std::strerror(err);
}

int open_regular_for_reading(const char* path, int& err) {
  const int fd = open_regular_file(path, O_RDONLY);
  if (fd == NOT_A_REGULAR_FILE) err = NOT_REGULAR_FILE;
  else if (fd < 0) err = errno;
  return fd < 0 ? -1 : fd;
}

namespace {

// While a replay runs, the player's files live here: read from what they
// were when the run was recorded, written here, and on the disk only when
// asked.
struct MemoryFiles {
  bool on = false;
  bool write_through = false;
  std::map<std::string, std::optional<std::vector<uint8_t>>> files;
};
MemoryFiles memory;

std::optional<std::vector<uint8_t>>* memory_file(const char* path) {
  if (!memory.on) return nullptr;
  return &memory.files[path];
}

}  // namespace

void keep_player_files_in_memory(bool write_through) {
  memory = MemoryFiles{};
  memory.on = true;
  memory.write_through = write_through;
}

void put_file_in_memory(const char* path, const std::vector<uint8_t>* bytes) {
  if (!memory.on) return;
  if (bytes) memory.files[path] = *bytes;
  else memory.files[path] = std::nullopt;
}

bool read_file_start(const char* path, size_t max, std::vector<uint8_t>& out, int& err) {
  if (auto* file = memory_file(path)) {
    if (!*file) {
      err = ENOENT;
      out.clear();
      return false;
    }
    out.assign((*file)->begin(), (*file)->begin() + static_cast<std::ptrdiff_t>(std::min(max, (*file)->size())));
    return true;
  }
  out.assign(max, 0);
  const int fd = open_regular_for_reading(path, err);
  if (fd < 0) {
    out.clear();
    return false;
  }
  size_t got = 0;
  while (got < max) {
    const ssize_t n = read(fd, out.data() + got, max - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  out.resize(got);
  return true;
}

bool replace_file(const char* path, const uint8_t* bytes, size_t size, mode_t new_mode, int& err) {
  if (auto* file = memory_file(path)) {
    *file = std::vector<uint8_t>(bytes, bytes + size);
    if (!memory.write_through) return true;
  }
  std::string target;
  if (!target_of(path, target, err)) return false;
  mode_t mode = new_mode & ~current_umask();
  struct stat old {};
  const bool existed = stat(target.c_str(), &old) == 0;
  if (existed) {
    if (!S_ISREG(old.st_mode)) {
      err = NOT_REGULAR_FILE;
      return false;
    }
    // A file its owner made read-only stays as it is, as it would for a
    // write in place.
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      err = errno;
      return false;
    }
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    err = errno;
    return false;
  }

  std::string temp = target + ".new-XXXXXX";
  if (!step_allowed(FileStep::create)) {
    err = errno;
    return false;
  }
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    if (existed && (err == EACCES || err == EPERM)) return write_in_place(path, target, bytes, size, err);
    return false;
  }
  if (existed && fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Not allowed to give it away: keep at least the group where we may.
    (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  const auto fill_and_rename = [&] {
    if (fchmod(fd, mode) != 0 || !write_all(fd, bytes, size)) return false;
    if (!step_allowed(FileStep::flush) || fsync(fd) != 0) return false;
    if (!step_allowed(FileStep::close)) return false;
    const int closing = fd;
    fd = -1;
    if (close(closing) != 0) return false;
    return step_allowed(FileStep::rename) && rename(temp.c_str(), target.c_str()) == 0;
  };
  if (!fill_and_rename()) {
    err = errno;
    if (fd >= 0) close(fd);
    unlink(temp.c_str());
    return false;
  }
  flush_directory(directory_of(target));
  return true;
}

void leave_empty_file(const char* path, mode_t new_mode) {
  if (auto* file = memory_file(path)) {
    if (!*file) *file = std::vector<uint8_t>{};
    if (!memory.write_through) return;
  }
  const int fd = open(path, O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, new_mode);
  if (fd >= 0) close(fd);
}

void report_file_error(const char* path, const char* what, int err) {
  std::fprintf(stderr, "%s: %s: %s\n", path, what, file_error_text(err));
}

DirectoryLock::DirectoryLock(const char* path) {
  fd_ = open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  // Another game holds it for a few milliseconds at most. Anything longer is
  // not a game at work, and the screen must not stand still for it long.
  const timespec pause{0, 10 * 1000 * 1000};
  for (int tries = 0; tries < 100; ++tries) {
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    nanosleep(&pause, nullptr);
  }
  busy_ = true;
}

DirectoryLock::~DirectoryLock() {
  if (fd_ < 0) return;
  if (held_) flock(fd_, LOCK_UN);
  close(fd_);
}

void set_file_step_hook(FileStepHook hook) { step_hook = hook; }
