// Reading and replacing the files a player owns ("savegame", "topten").
//
// A file is read without ever needing write access and without ever
// blocking: anything that is not a regular file is refused before a byte is
// read. A file is replaced whole: the new bytes go to a fresh file beside it,
// are flushed to the disk, and are renamed over the old one, so a crash or a
// power cut leaves either the old file or the new one, never a mix.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Error code for "something other than a regular file is in its place";
// never a system errno (those are positive).
constexpr int NOT_REGULAR_FILE = -1;
// A symbolic link that leads out of the folder holding the name, or nowhere.
constexpr int LINK_OUT_OF_FOLDER = -2;

// The text for an error code: the system's own text, or ours for the above.
const char* file_error_text(int err);

// Opens path read-only, never blocking (a pipe, device or directory in its
// place is refused). Returns the descriptor, or -1 with the code in err.
int open_regular_for_reading(const char* path, int& err);

// Reads up to max bytes of path into out (which is resized to what arrived).
// Returns false with the code in err when the file cannot be opened or read;
// err is ENOENT when it is missing.
bool read_file_start(const char* path, size_t max, std::vector<uint8_t>& out, int& err);

// Replaces path with exactly these bytes. A new file gets new_mode (less the
// umask); an existing one keeps its mode and, where allowed, its owner. An
// existing file the caller may not write, or that is not a regular file, is
// left alone, and so is a symbolic link out of the folder that holds path. In
// a folder that refuses new files, a file that may be written is written over
// in place (said on stderr). On failure the old file is untouched and err
// holds the code.
bool replace_file(const char* path, const uint8_t* bytes, size_t size, mode_t new_mode, int& err);

// Creates path empty when nothing is there; quietly does nothing otherwise.
void leave_empty_file(const char* path, mode_t new_mode);

// From now on the files named with put_file_in_memory are read from and
// written to memory (a replay must neither see nor change the player's
// files); with write_through the writes reach the disk as well.
void keep_player_files_in_memory(bool write_through);
// Its content, or null for a file that is not there.
void put_file_in_memory(const char* path, const std::vector<uint8_t>* bytes);

// One line on stderr: "<path>: <what>: <error text>".
void report_file_error(const char* path, const char* what, int err);

// Holds an advisory lock on the directory of a file while it lives, so that
// two games in one directory take turns reading and rewriting it. Gives up
// waiting after a second rather than hang the game; the caller goes on
// without the lock then, and busy() says that another process held it.
class DirectoryLock {
 public:
  explicit DirectoryLock(const char* path);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  bool held() const { return held_; }
  bool busy() const { return busy_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  bool busy_ = false;
};

// Each system call that changes the disk while replacing a file is named to
// this hook first. It returns 0 to let the call go ahead, or an errno value to
// make the call fail with it. Tests use it to fail or stop the process at each
// step in turn; null (the default) lets every call go ahead.
enum class FileStep : uint8_t { create, write, flush, close, rename, flush_directory };
using FileStepHook = int (*)(FileStep step);
void set_file_step_hook(FileStepHook hook);
