// The player's two files under hostile conditions, through the real code: a
// full disk, a read-only directory, read-only files, a pipe in the file's
// place, failing system calls, a kill at every step of a write, and two games
// writing one table at once.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/file_store.h"
#include "content/top_ten.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

// The calls that put a file on the disk, in order, as the process made them
// while `watching_disk` is set.
struct DiskCall {
  std::string what;  // "flush file", "flush directory" or "rename"
  std::string path, to;
};
std::vector<DiskCall> disk_calls;
bool watching_disk = false;

std::string path_of_descriptor(int fd) {
  char link[64], path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  return n < 0 ? std::string() : std::string(path, static_cast<size_t>(n));
}

template <typename Fn>
Fn next_definition(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The test program's own fsync and rename stand in front of the C library's,
// so the order of the real calls can be read.
extern "C" int fsync(int fd) {
  if (watching_disk) {
    struct stat st {};
    fstat(fd, &st);
    disk_calls.push_back({S_ISDIR(st.st_mode) ? "flush directory" : "flush file", path_of_descriptor(fd), ""});
  }
  static const auto real = next_definition<int (*)(int)>("fsync");
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  if (watching_disk) disk_calls.push_back({"rename", fs::weakly_canonical(from), fs::weakly_canonical(to)});
  static const auto real = next_definition<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

namespace {

std::string read_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void put_bytes(const char* path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Files a write left behind in the directory.
std::vector<std::string> leftovers() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(".")) {
    const std::string name = e.path().filename();
    if (name.find(".new-") != std::string::npos) out.push_back(name);
  }
  return out;
}

std::string world_bytes() {
  std::string out;
  auto add = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
  add(&Clock, sizeof Clock);
  add(&Bug, sizeof Bug);
  add(&Spider, sizeof Spider);
  add(Web, sizeof Web);
  add(&Options, sizeof Options);
  add(&Vport, sizeof Vport);
  add(&Garden, sizeof Garden);
  add(Buds, sizeof(Bud) * static_cast<size_t>(bud_count));
  return out;
}

void make_world(int buds, int16_t seed) {
  reset_world_records();
  std::free(Buds);
  Buds = static_cast<Bud*>(std::calloc(static_cast<size_t>(buds) + 1, sizeof(Bud)));
  bud_count = static_cast<int16_t>(buds);
  Clock = static_cast<uint32_t>(seed) * 1000u;
  Bug.score = seed;
  Spider.home_x = static_cast<int16_t>(seed + 1);
  for (int i = 0; i < buds; ++i) Buds[i].x = static_cast<int16_t>(seed + i);
}

std::string table_file(const TopEntry (&entries)[TOP_ENTRIES], int16_t flag) {
  std::string s(reinterpret_cast<const char*>(entries), sizeof entries);
  return s + std::string(reinterpret_cast<const char*>(&flag), 2);
}

// An old table of three results.
std::string old_table() {
  TopEntry t[TOP_ENTRIES] = {};
  t[0] = TopEntry{"ANNA", 900, 2000, 80};
  t[1] = TopEntry{"BEN", 800, 1000, 50};
  t[2] = TopEntry{"CLEO", 700, 500, 20};
  return table_file(t, 0);
}

// The two files, each as a thing that holds an old version, can be written
// anew and can be read back.
struct Subject {
  const char* path;
  std::function<std::string()> make_old;  // the bytes of the old file
  std::function<bool()> write_new;        // sets up new data in memory and writes it
  std::function<bool()> reads_old;        // loads; true when the old data arrived
};

const Subject SAVEGAME{
    "savegame",
    [] {
      make_world(40, 11);
      return world_bytes();
    },
    [] {
      make_world(30, 22);
      return save_garden();
    },
    [] {
      make_world(40, 0);
      load_garden();
      const std::string got = world_bytes();
      make_world(40, 11);
      return got == world_bytes();
    },
};

const Subject TOP_TEN{
    "topten",
    [] { return old_table(); },
    [] {
      new_entry = TopEntry{"NEW", 10, 1500, 30};
      garden_done = 1;
      return enter_result();
    },
    [] {
      std::memset(TopTen, 0, sizeof TopTen);
      garden_done = 0;
      load_top_ten();
      return table_file(TopTen, garden_done) == old_table();
    },
};

class FileFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    char tmpl[] = "/tmp/buzz_faults_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
    reset_world_records();
    std::memset(TopTen, 0, sizeof TopTen);
    garden_done = 0;
  }
  void TearDown() override {
    set_file_step_hook(nullptr);
    fs::current_path(home_);
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    fs::remove_all(dir_);
    reset_world_records();
  }

  // A small tmpfs over the test directory; false when mounting is not allowed.
  bool mount_scratch(const char* size) {
    fs::current_path(home_);
    const std::string options = std::string("size=") + size + ",mode=0777";
    mounted_ = mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    fs::current_path(dir_);  // onto the mounted file system
    return mounted_;
  }
  bool remount_read_only() {
    return mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

  // Runs the old-file-kept checks common to every failed write.
  static void expect_failed_write(const Subject& s, const std::string& old, const char* error) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(s.write_new());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read_bytes(s.path), old);
    EXPECT_TRUE(s.reads_old());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind(s.path, 0), 0u) << said;
    EXPECT_NE(said.find(error), std::string::npos) << said;
    EXPECT_TRUE(leftovers().empty());
  }

  fs::path home_, dir_;
  bool mounted_ = false;
};

TEST_F(FileFaults, FullDiskKeepsTheOldFileAndSaysSo) {
  for (const Subject* s : {&SAVEGAME, &TOP_TEN}) {
    SCOPED_TRACE(s->path);
    if (!mounted_ && !mount_scratch("64k")) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << strerror(errno);
    const std::string old = s->make_old();
    put_bytes(s->path, old);
    {
      std::ofstream filler("filler", std::ios::binary);
      const std::string block(4096, 'x');
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
      }
    }
    expect_failed_write(*s, old, strerror(ENOSPC));
    fs::remove("filler");
  }
}

// A table of faults made by failing one system call of the write in turn.
TEST_F(FileFaults, FailedCallsKeepTheOldFileAndSaySo) {
  struct Case {
    FileStep step;
    int err;
  };
  const Case cases[] = {{FileStep::create, EACCES}, {FileStep::write, ENOSPC}, {FileStep::write, EIO},
                        {FileStep::flush, EIO},     {FileStep::close, EIO},    {FileStep::rename, EXDEV}};
  static Case failing;
  for (const Subject* s : {&SAVEGAME, &TOP_TEN}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << s->path << " step " << int(c.step) << " " << strerror(c.err));
      const std::string old = s->make_old();
      put_bytes(s->path, old);
      failing = c;
      set_file_step_hook([](FileStep step) { return step == failing.step ? failing.err : 0; });
      expect_failed_write(*s, old, strerror(c.err));
      set_file_step_hook(nullptr);
    }
    // The directory's flush comes after the new file is in place.
    put_bytes(s->path, s->make_old());
    set_file_step_hook([](FileStep step) { return step == FileStep::flush_directory ? EIO : 0; });
    EXPECT_TRUE(s->write_new());
    set_file_step_hook(nullptr);
    EXPECT_NE(read_bytes(s->path), s->make_old());
  }
}

// The new file reaches the disk before it is renamed over the old one, and
// the directory holding it after: a power cut leaves the old file or the new.
TEST_F(FileFaults, FlushedBeforeTheRenameAndTheDirectoryAfter) {
  const std::string dir = fs::canonical(".");
  for (const Subject* s : {&SAVEGAME, &TOP_TEN}) {
    SCOPED_TRACE(s->path);
    put_bytes(s->path, s->make_old());
    disk_calls.clear();
    watching_disk = true;
    const bool written = s->write_new();
    watching_disk = false;
    EXPECT_TRUE(written);
    ASSERT_EQ(disk_calls.size(), 3u);
    const std::string temp = disk_calls[1].path;
    EXPECT_EQ(temp.rfind(dir + "/" + s->path + ".new-", 0), 0u) << temp;
    EXPECT_EQ(disk_calls[0].what, "flush file");
    EXPECT_EQ(disk_calls[0].path, temp);
    EXPECT_EQ(disk_calls[1].what, "rename");
    EXPECT_EQ(disk_calls[1].to, dir + "/" + s->path);
    EXPECT_EQ(disk_calls[2].what, "flush directory");
    EXPECT_EQ(disk_calls[2].path, dir);
  }
}

TEST_F(FileFaults, ReadOnlyDirectoryIsReadAndNotWritten) {
  if (!mount_scratch("1m")) GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << strerror(errno);
  const std::string save = SAVEGAME.make_old(), table = TOP_TEN.make_old();
  put_bytes("savegame", save);
  put_bytes("topten", table);
  ASSERT_TRUE(remount_read_only()) << strerror(errno);
  for (const Subject* s : {&SAVEGAME, &TOP_TEN}) {
    SCOPED_TRACE(s->path);
    EXPECT_TRUE(s->reads_old());
    expect_failed_write(*s, s == &SAVEGAME ? save : table, strerror(EROFS));
  }
  // No table at all in a read-only directory: the default is shown, and the
  // failed write is told rather than lost.
  ASSERT_EQ(mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT, nullptr), 0);
  fs::remove("topten");
  ASSERT_TRUE(remount_read_only());
  testing::internal::CaptureStderr();
  load_top_ten();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(TopTen[0].score, 1875);
  EXPECT_EQ(said, std::string("topten: not saved: ") + strerror(EROFS) + "\n");
}

// Runs fn in a child process as the unprivileged user "nobody" (root may
// write anything, so file permissions only show as someone else). Returns
// fn's result, or -1 when the switch is not possible here.
int as_nobody(const std::function<int()>& fn) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    _exit(fn());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 99) return -1;
  return WEXITSTATUS(status);
}

TEST_F(FileFaults, ReadOnlyFilesAreReadAndLeftAlone) {
  const std::string save = SAVEGAME.make_old(), table = TOP_TEN.make_old();
  put_bytes("savegame", save);
  put_bytes("topten", table);
  chmod("savegame", 0444);
  chmod("topten", 0444);
  chmod(".", 0777);
  // Read-only, and owned by someone else: each check is one bit of the result.
  const int result = as_nobody([&] {
    int bits = 0;
    if (SAVEGAME.reads_old()) bits |= 1;
    if (TOP_TEN.reads_old()) bits |= 2;
    if (!SAVEGAME.write_new() && read_bytes("savegame") == save) bits |= 4;
    if (!TOP_TEN.write_new() && read_bytes("topten") == table) bits |= 8;
    if (leftovers().empty()) bits |= 16;
    return bits;
  });
  if (result < 0) GTEST_SKIP() << "cannot run as another user here";
  EXPECT_EQ(result, 31);
  // The owner's own read-only file loads too.
  EXPECT_TRUE(SAVEGAME.reads_old());
  EXPECT_TRUE(TOP_TEN.reads_old());
}

// A file the game may replace keeps its mode, and a new one gets 0660.
TEST_F(FileFaults, ModesAreKept) {
  const mode_t old_mask = umask(0);
  for (const Subject* s : {&SAVEGAME, &TOP_TEN}) {
    SCOPED_TRACE(s->path);
    fs::remove(s->path);
    s->make_old();
    ASSERT_TRUE(s->write_new());
    struct stat st {};
    ASSERT_EQ(stat(s->path, &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    chmod(s->path, 0604);
    ASSERT_TRUE(s->write_new());
    ASSERT_EQ(stat(s->path, &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
  }
  umask(old_mask);
  // A link to a file in a folder inside stays a link; its target gets the new save.
  fs::create_directory("away");
  put_bytes("away/savegame", "");
  fs::remove("savegame");
  fs::create_symlink("away/savegame", "savegame");
  ASSERT_TRUE(SAVEGAME.write_new());
  EXPECT_TRUE(fs::is_symlink("savegame"));
  EXPECT_EQ(read_bytes("away/savegame").size(), 252u + 30 * 36);
}

// A link out of the folder is never written through, whatever it leads to,
// and nothing appears where it points; a link inside it is followed.
TEST_F(FileFaults, LinksOutOfTheFolderAreNotWrittenThrough) {
  char outside_tmpl[] = "/tmp/buzz_outside_XXXXXX";
  ASSERT_NE(mkdtemp(outside_tmpl), nullptr);
  const std::string outside = outside_tmpl, passwd = outside + "/passwd";
  put_bytes(passwd.c_str(), "root:x:0:0\n");
  fs::create_directory_symlink(outside, "linked_folder");
  fs::create_directory("inside");
  put_bytes("inside/slot", "");
  put_bytes("slot", "");
  struct Case {
    const char* why;
    std::string to;
    bool followed;
  };
  const Case cases[] = {
      {"a file elsewhere", passwd, false},
      {"through a linked folder", "linked_folder/passwd", false},
      {"a directory elsewhere", outside, false},
      {"a missing file elsewhere", outside + "/new", false},
      {"a missing file here", "nothing_here", false},
      {"up and out", "../" + fs::path(outside).filename().string() + "/passwd", false},
      {"a file in a folder inside", "inside/slot", true},
      {"a file beside it", "slot", true},
  };
  const uint8_t bytes[] = {1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fs::remove("file");
    fs::create_symlink(c.to, "file");
    int err = 0;
    EXPECT_EQ(replace_file("file", bytes, sizeof bytes, 0660, err), c.followed);
    EXPECT_EQ(fs::read_symlink("file"), c.to);
    if (c.followed) {
      EXPECT_EQ(read_bytes("file"), "\1\2\3");
    } else {
      EXPECT_EQ(err, LINK_OUT_OF_FOLDER);
      EXPECT_EQ(read_bytes(passwd.c_str()), "root:x:0:0\n");
      EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    }
    EXPECT_FALSE(fs::exists("nothing_here"));
    EXPECT_TRUE(leftovers().empty());
  }
  // The player is told, in one line that names the link.
  for (const Subject* s : {&SAVEGAME, &TOP_TEN}) {
    SCOPED_TRACE(s->path);
    const std::string old = s->make_old();
    put_bytes(passwd.c_str(), old);
    fs::remove(s->path);
    fs::create_symlink(passwd, s->path);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(s->write_new());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string(s->path) + ": not saved: a symbolic link out of the game's folder\n");
    EXPECT_EQ(read_bytes(passwd.c_str()), old);
  }
  fs::remove_all(outside);
}

// A folder the game may not add to, holding files it may write: they are
// written over in place, and that is told.
TEST_F(FileFaults, WritableFilesInAReadOnlyFolderAreWrittenInPlace) {
  for (const Subject* s : {&SAVEGAME, &TOP_TEN}) put_bytes(s->path, s->make_old() + std::string(3000, 'x'));
  chmod("savegame", 0666);
  chmod("topten", 0666);
  chmod(".", 0555);
  const int result = as_nobody([&] {
    int bits = 0;
    for (int i = 0; i < 2; ++i) {
      const Subject& s = i == 0 ? SAVEGAME : TOP_TEN;
      const std::string old = read_bytes(s.path);
      testing::internal::CaptureStderr();
      const bool saved = s.write_new();
      const std::string said = testing::internal::GetCapturedStderr();
      const std::string now = read_bytes(s.path);
      const bool one_line = std::count(said.begin(), said.end(), '\n') == 1 &&
                            said.rfind(std::string(s.path) + ": its folder cannot be written to", 0) == 0;
      // Shorter than the old file: its tail is gone.
      if (saved && one_line && now != old && now.size() <= old.size() - 3000) bits |= 1 << i;
    }
    if (leftovers().empty()) bits |= 4;
    return bits;
  });
  chmod(".", 0700);
  if (result < 0) GTEST_SKIP() << "cannot run as another user here";
  EXPECT_EQ(result, 7);
  // The save holds the new garden, whole.
  make_world(30, 0);
  load_garden();
  const std::string loaded = world_bytes();
  make_world(30, 22);
  EXPECT_EQ(loaded, world_bytes());
}

TEST_F(FileFaults, PipeInPlaceOfEachFileNeverBlocks) {
  alarm(20);  // a blocked open would otherwise hang the test for good
  for (const Subject* s : {&SAVEGAME, &TOP_TEN}) {
    SCOPED_TRACE(s->path);
    ASSERT_EQ(mkfifo(s->path, 0660), 0);
    make_world(4, 7);
    const std::string world = world_bytes();
    testing::internal::CaptureStderr();
    if (s == &SAVEGAME) {
      EXPECT_EQ(load_garden(), SaveLoad::failed);
      EXPECT_EQ(world_bytes(), world);
    } else {
      load_top_ten();
      EXPECT_EQ(TopTen[0].score, 1875);  // shown as the default
    }
    EXPECT_FALSE(s->write_new());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_NE(said.find(std::string(s->path) + ": not loaded: not a regular file"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_fifo(s->path));
    EXPECT_TRUE(leftovers().empty());
  }
  alarm(0);
}

// A damaged table that cannot be copied aside is not replaced either.
TEST_F(FileFaults, DamagedTableWithoutRoomForACopyStays) {
  if (!mount_scratch("1m")) GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << strerror(errno);
  const std::string damaged = old_table().substr(0, 70);
  put_bytes("topten", damaged);
  ASSERT_TRUE(remount_read_only());
  testing::internal::CaptureStderr();
  load_top_ten();
  new_entry = TopEntry{"NEW", 1, 1200, 1};
  EXPECT_FALSE(enter_result());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read_bytes("topten"), damaged);
  EXPECT_EQ(TopTen[0].score, 2000);  // the three whole entries are shown, with the new one
  EXPECT_EQ(TopTen[1].score, 1200);
  EXPECT_EQ(TopTen[3].score, 500);
  EXPECT_NE(said.find("topten: damaged (70 of 202 bytes) and no copy could be kept"), std::string::npos) << said;
}

// Loading and entering a result alike: a damaged table whose copy cannot be
// kept aside (a directory holds the copy's name) stays as it is.
TEST_F(FileFaults, DamagedTableWhoseCopyCannotBeKeptStays) {
  const std::string damaged = old_table().substr(0, 70);
  fs::create_directory("topten.damaged");
  for (const bool entering : {false, true}) {
    SCOPED_TRACE(entering ? "entering a result" : "loading");
    put_bytes("topten", damaged);
    testing::internal::CaptureStderr();
    if (entering) {
      new_entry = TopEntry{"NEW", 1, 1200, 1};
      EXPECT_FALSE(enter_result());
    } else {
      load_top_ten();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read_bytes("topten"), damaged);
    EXPECT_NE(said.find("topten: damaged (70 of 202 bytes) and no copy could be kept"), std::string::npos) << said;
  }
}

// ---- a kill at every step ----

int kill_at = 0;
int steps_seen = 0;

int kill_at_step(FileStep) {
  if (++steps_seen == kill_at) kill(getpid(), SIGKILL);
  return 0;
}

// Runs action in a child killed before its k-th disk-changing call, for
// k = 1, 2, ... until a child finishes; check sees the directory after each.
// Returns how many kills were made.
int kill_at_every_step(const std::function<void()>& prepare, const std::function<void()>& action,
                       const std::function<void(int)>& check) {
  for (int k = 1; k < 100; ++k) {
    prepare();
    const pid_t pid = fork();
    if (pid == 0) {
      kill_at = k;
      steps_seen = 0;
      set_file_step_hook(kill_at_step);
      action();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    check(k);
    if (WIFEXITED(status)) return k - 1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
  ADD_FAILURE() << "the write never finished";
  return 0;
}

TEST_F(FileFaults, KillAtAnyStepLeavesTheOldFileOrTheNew) {
  for (const Subject* s : {&SAVEGAME, &TOP_TEN}) {
    SCOPED_TRACE(s->path);
    const std::string old = s->make_old();
    put_bytes(s->path, old);
    ASSERT_TRUE(s->write_new());
    const std::string fresh = read_bytes(s->path);
    ASSERT_NE(fresh, old);
    int news = 0;
    const int kills = kill_at_every_step([&] { put_bytes(s->path, old); }, [&] { s->write_new(); },
                                         [&](int k) {
                                           const std::string now = read_bytes(s->path);
                                           EXPECT_TRUE(now == old || now == fresh) << "killed at step " << k;
                                           news += now == fresh;
                                           for (const std::string& f : leftovers()) fs::remove(f);
                                         });
    EXPECT_GE(kills, 5);  // create, write, flush, close, rename at least
    EXPECT_GE(news, 1);   // killed after the rename, the new file is there
  }
}

// The unlock of SPRING MIX travels with the table: never one without the other.
TEST_F(FileFaults, KillNeverSplitsTheTableFromItsFlag) {
  const std::string old = old_table();
  kill_at_every_step([&] { put_bytes("topten", old); }, [] { TOP_TEN.write_new(); },
                     [&](int k) {
                       const std::string now = read_bytes("topten");
                       ASSERT_EQ(now.size(), 202u) << k;
                       const bool has_entry = now.find("NEW") != std::string::npos;
                       const bool unlocked = now[200] == 1;
                       EXPECT_EQ(has_entry, unlocked) << "killed at step " << k;
                     });
}

// Loading a damaged table copies it aside and then replaces it: a kill in
// between never loses what it held.
TEST_F(FileFaults, KillDuringADamagedTableRepair) {
  const std::string damaged = old_table().substr(0, 101);
  kill_at_every_step(
      [&] {
        put_bytes("topten", damaged);
        fs::remove("topten.damaged");
      },
      [] { load_top_ten(); },
      [&](int k) {
        const std::string now = read_bytes("topten");
        const bool copied = fs::exists("topten.damaged");
        if (copied) {
          EXPECT_EQ(read_bytes("topten.damaged"), damaged) << k;
        }
        if (now != damaged) {
          EXPECT_TRUE(copied) << "replaced before its copy was kept, step " << k;
          EXPECT_EQ(now.size(), 202u);
        }
        for (const std::string& f : leftovers()) fs::remove(f);
      });
}

// ---- two games in one directory ----

// A lock held far longer than a game holds it (a hung game, a stale lock) is
// waited for about a second, not more; the result goes in, and it is told.
TEST_F(FileFaults, LockHeldTooLongIsToldAndPassed) {
  put_bytes("topten", old_table());
  const int other = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"read", [] { load_top_ten(); }},
      {"entered",
       [] {
         new_entry = TopEntry{"LATE", 1, 1500, 1};
         EXPECT_TRUE(enter_result());
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    step.act();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("topten: another process held its lock for a second; ") + step.what + " without it\n");
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 2.5);  // the old wait was three seconds
  }
  EXPECT_TRUE(top_ten_lock_was_busy());
  EXPECT_STREQ(TopTen[1].name, "LATE");
  close(other);
  testing::internal::CaptureStderr();
  new_entry = TopEntry{"FREE", 1, 1400, 1};
  EXPECT_TRUE(enter_result());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(top_ten_lock_was_busy());
}

TEST_F(FileFaults, TwoGamesBothKeepTheirResults) {
  // In turn: B loaded the table before A wrote its result.
  put_bytes("topten", old_table());
  load_top_ten();
  const pid_t a = fork();
  if (a == 0) {
    new_entry = TopEntry{"AAA", 1, 2100, 1};
    _exit(enter_result() ? 0 : 1);
  }
  int status = 0;
  waitpid(a, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  new_entry = TopEntry{"BBB", 1, 1500, 1};
  ASSERT_TRUE(enter_result());
  EXPECT_STREQ(TopTen[0].name, "AAA");
  EXPECT_STREQ(TopTen[1].name, "ANNA");
  EXPECT_STREQ(TopTen[2].name, "BBB");

  // At once, many times over: every result of every round is kept.
  for (int round = 0; round < 10; ++round) {
    put_bytes("topten", std::string(202, '\0'));  // ten empty places
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> games;
    for (int g = 0; g < 4; ++g) {
      const pid_t pid = fork();
      if (pid == 0) {
        close(go[1]);
        load_top_ten();
        char c;
        if (read(go[0], &c, 1) != 0) _exit(2);  // wait for the start
        new_entry = TopEntry{"G", 1, int16_t(100 + g), 1};
        _exit(enter_result() ? 0 : 1);
      }
      games.push_back(pid);
    }
    close(go[0]);
    close(go[1]);  // all start together
    for (pid_t pid : games) {
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::memset(TopTen, 0, sizeof TopTen);
    load_top_ten();
    for (int g = 0; g < 4; ++g) EXPECT_EQ(TopTen[g].score, 103 - g) << "round " << round;
  }
}

}  // namespace
