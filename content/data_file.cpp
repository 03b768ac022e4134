#include "content/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/content.h"
#include "platform/exit.h"
#include "platform/regular_file.h"

namespace {

bool ends_record(char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\\'; }

// Where the next record at or after p starts, or null. A character other
// than a key letter followed by a colon turns the rest of its line into a
// remark; a line that begins with a colon is simply stepped over.
const char* find_record(const char* p, const char* keys) {
  while (*p) {
    if (p[1] == ':') {
      if (std::strchr(keys, *p)) return p;
      if (*p != '\n') {
        p = std::strchr(p, '\n');
        if (!p) return nullptr;
        continue;
      }
    }
    ++p;
  }
  return nullptr;
}

// Copies the record at p into record, cut short to fit; returns its full length.
size_t copy_record(const char* p, char record[RECORD_SIZE]) {
  size_t n = 0;
  while (!ends_record(p[n])) ++n;
  const size_t kept = n < RECORD_SIZE - 1 ? n : RECORD_SIZE - 1;
  std::memcpy(record, p, kept);
  record[kept] = '\0';
  return n;
}

// The whole file plus a terminator, or null when it cannot be read whole.
char* slurp(int fd) {
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size < 0 || lseek(fd, 0, SEEK_SET) != 0) return nullptr;
  char* text = static_cast<char*>(std::calloc(static_cast<size_t>(size) + 1, 1));
  if (!text) return nullptr;
  if (read(fd, text, static_cast<size_t>(size)) != size) {
    std::free(text);
    return nullptr;
  }
  return text;
}

void each_record(const char* path, const char* text, const char* keys, const RecordHandler& on_record) {
  char record[RECORD_SIZE];
  const char* p = text;
  while ((p = find_record(p, keys)) != nullptr) {
    if (copy_record(p, record) >= RECORD_SIZE)
      std::fprintf(stderr, "%s: record longer than %d characters cut short: %.20s...\n", path, RECORD_SIZE - 1, record);
    // Go on from the end of the record's own line, so that each record is taken once.
    const char* eol = std::strchr(p, '\n');
    p = eol ? eol : p + std::strlen(p);
    on_record(record[0], record + 2);
  }
}

}  // namespace

bool read_record(const char* p, char record[RECORD_SIZE], const char* keys) {
  const char* at = find_record(p, keys);
  if (!at) return false;
  copy_record(at, record);
  return true;
}

bool read_data_file(const char* path, const char* keys, const RecordHandler& on_record, int* open_errno) {
  // A pipe, device or directory in the file's place is a file that cannot be opened.
  const int fd = open_regular_file(path, O_RDONLY);
  if (fd < 0) {
    if (open_errno) *open_errno = fd == NOT_A_REGULAR_FILE ? EINVAL : errno;
    return false;
  }
  char* text = slurp(fd);
  if (text) each_record(path, text, keys, on_record);
  std::free(text);
  close(fd);
  return true;
}

namespace {

int32_t parse_one(const char* s, const char* end) {
  bool negative = false;
  if (s < end && (*s == '+' || *s == '-')) negative = *s++ == '-';
  int64_t v = 0;
  for (; s < end && *s >= '0' && *s <= '9'; ++s)
    if (v < (int64_t{1} << 40)) v = v * 10 + (*s - '0');
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(negative ? -v : v)));
}

}  // namespace

int parse_values(const char* text, int32_t* out, int max) {
  for (int i = 0; i < max; ++i) out[i] = 0;
  int count = 0;
  const char* p = text;
  while (*p) {
    if (*p == ',') {
      ++p;
      continue;
    }
    const char* end = std::strchr(p, ',');
    if (!end) end = p + std::strlen(p);
    if (count < max) out[count] = parse_one(p, end);
    ++count;
    p = end;
  }
  return count;
}

void warn_record(const char* path, char key, const char* values, const char* what) {
  std::fprintf(stderr, "%s: %c:%.40s %s\n", path, key, values, what);
}

void fatal_content_error(const char* message, int status) {
  // Plain bytes: nothing here may depend on a formatter or on buffering.
  const ssize_t ignored = write(STDERR_FILENO, message, std::strlen(message));
  (void)ignored;
  exit_game(status);
}
