// Effects, volume and music tracks against a small wav/ directory written
// into a temp dir, with the dummy audio driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <dlfcn.h>
#include <sndfile.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cmath>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/music_decoder.h"
#include "sound/sound.h"
#include "world/world.h"

namespace {

// A 16-bit mono 22050 Hz WAV of `samples` samples of a quiet square wave.
void write_wav(const std::string& path, uint32_t samples) {
  auto le = [](std::ofstream& f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  std::ofstream f(path, std::ios::binary);
  f.write("RIFF", 4), le(f, 36 + samples * 2, 4), f.write("WAVEfmt ", 8);
  le(f, 16, 4), le(f, 1, 2), le(f, 1, 2), le(f, 22050, 4), le(f, 44100, 4), le(f, 2, 2), le(f, 16, 2);
  f.write("data", 4), le(f, samples * 2, 4);
  for (uint32_t i = 0; i < samples; ++i) le(f, (i / 50) % 2 ? 0x0800 : 0xF800, 2);
}

void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Chunk length in bytes of a mono file of `samples` once the mixer has made it stereo 16-bit.
uint32_t mixed_bytes(uint32_t samples) { return samples * 4; }

class SoundTest : public ::testing::Test {
 protected:
  std::string old_dir, dir;

  void SetUp() override {
    // Headless whatever runs the test: no sound card is needed.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_dir = cwd;
    char name[] = "/tmp/buzz_sound_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
    ASSERT_EQ(chdir(dir.c_str()), 0);
    mkdir("wav", 0755);
    Options = OptionsRecord{1, 1, 1, 2};
    volume = 16;
  }

  void TearDown() override {
    close_audio();
    EXPECT_EQ(chdir(old_dir.c_str()), 0);
    std::system(("rm -rf " + dir).c_str());
  }

  // Writes the effect files of the given lengths as wav/<name>.wav (0: no file).
  void make_effects(const std::vector<std::pair<std::string, uint32_t>>& files) {
    for (const auto& [name, samples] : files)
      if (samples) write_wav("wav/" + name + ".wav", samples);
  }

  // Opens the mixer over the given sound list; returns what went to stderr.
  std::string open_with(const std::string& list) {
    write_text("wav/racket.elf", list);
    testing::internal::CaptureStderr();
    open_audio();
    return testing::internal::GetCapturedStderr();
  }

  void open_four() {
    make_effects({{"a", 22050}, {"b", 22050}, {"c", 22050}, {"d", 22050}});
    ASSERT_EQ(open_with("#:4\nw:a\nw:b\nw:c\nw:d\n"), "");
  }
};

TEST_F(SoundTest, OpenSetsLevel64AndVolumeStepsClamp) {
  open_four();
  EXPECT_EQ(effect_count, 4);
  EXPECT_EQ(volume, 16);
  EXPECT_EQ(music_volume(), 64);
  // Every effect takes the level, the first as much as the rest.
  const auto each_effect_at = [](int level) {
    for (int n = 0; n < 4; ++n) EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(n), -1), level) << "effect " << n;
  };
  for (int16_t n = 0; n < 4; ++n) play_effect(n, 0);
  each_effect_at(64);

  struct Case { int32_t start; int step; int32_t want; };
  const Case cases[] = {{16, 4, 20}, {124, 8, 128}, {4, -8, 0}, {0, -2, 0}, {128, 4, 128}};
  for (const Case& c : cases) {
    volume = c.start;
    change_volume(c.step);
    EXPECT_EQ(volume, c.want) << c.start << " + " << c.step;
    EXPECT_EQ(music_volume(), c.want);
    each_effect_at(c.want);
  }
  // With music off the music level is left alone.
  Options.music_on = 0;
  set_volume(90);
  EXPECT_EQ(music_volume(), 128);
  each_effect_at(90);
}

TEST_F(SoundTest, MissingFileTakesNoNumber) {
  make_effects({{"a", 10000}, {"b", 20000}, {"c", 0}, {"d", 40000}});
  // A remark after the name on the same line is not part of the name.
  const std::string err = open_with("r: four effects\n#:4\nw:a  first\nw:b\nw:c\nw:d\tlast one\n");
  EXPECT_EQ(count_of(err, "error load "), 1);
  EXPECT_NE(err.find("error load wav/c.wav: "), std::string::npos) << err;
  EXPECT_EQ(effect_count, 4);

  Options.noise_on = 1;
  play_effect(2, 0);
  ASSERT_TRUE(Mix_Playing(2));
  EXPECT_EQ(Mix_GetChunk(2)->alen, mixed_bytes(40000));
  play_effect(0, 0);
  EXPECT_EQ(Mix_GetChunk(0)->alen, mixed_bytes(10000));
}

TEST_F(SoundTest, NumberWithoutALoadedEffectDoesNothing) {
  make_effects({{"a", 22050}, {"b", 0}});
  open_with("#:2\nw:a\nw:b\n");
  for (int16_t n : std::initializer_list<int16_t>{int16_t{1}, int16_t{2}, int16_t{-1}, int16_t{32767}}) play_effect(n, 0);
  EXPECT_FALSE(Mix_Playing(1));
  EXPECT_FALSE(Mix_Playing(0));
}

TEST_F(SoundTest, EffectsOffStillLetTheMenuBlipPlayWithMusic) {
  open_four();
  struct Case { int16_t noise_on, music_on, n; bool plays; };
  const Case cases[] = {
      {0, 1, 1, true}, {0, 1, 3, false}, {0, 0, 1, false}, {0, 0, 3, false}, {1, 0, 3, true}, {1, 0, 1, true},
  };
  for (const Case& c : cases) {
    Mix_HaltChannel(-1);
    Options.noise_on = c.noise_on;
    Options.music_on = c.music_on;
    play_effect(c.n, 0);
    EXPECT_EQ(Mix_Playing(c.n) != 0, c.plays) << "noise " << c.noise_on << " music " << c.music_on << " effect " << c.n;
  }
  // Audio not ready: nothing at all.
  Mix_HaltChannel(-1);
  Options = OptionsRecord{0, 1, 1, 2};
  play_effect(0, 0);
  EXPECT_FALSE(Mix_Playing(0));
}

TEST_F(SoundTest, DifferentEffectsPlayTogetherOnTheirOwnChannels) {
  open_four();
  play_effect(0, 0);
  play_effect(3, 5);
  play_effect(0, 0);
  EXPECT_TRUE(Mix_Playing(0));
  EXPECT_TRUE(Mix_Playing(3));
  EXPECT_EQ(Mix_Playing(-1), 2);
  // All channels reserved: a free-channel request finds none.
  EXPECT_EQ(Mix_PlayChannel(-1, Mix_GetChunk(0), 0), -1);
}

TEST_F(SoundTest, ListThatBreaksItsLimits) {
  make_effects({{"a", 10000}, {"b", 20000}, {"c", 30000}});
  struct Case { const char* list; int32_t count; int lines; uint32_t effect1_samples; };
  const Case cases[] = {
      {"w:a\n#:2\nw:b\nw:c\n", 2, 1, 30000},     // a name before the header is left out
      {"#:2\nw:a\nw:b\nw:c\n", 2, 1, 20000},     // one name too many is left out
      {"w:a\nw:b\n", 0, 2, 0},                  // no header at all: no effects
      {"#:3\nw:a\nw:gone\nw:c\n", 3, 1, 30000},  // a failed load frees its place
      {"#:2\nw:a\n#:1\nw:b\nw:c\n", 2, 2, 20000},  // a second header changes nothing
  };
  for (const Case& c : cases) {
    const std::string err = open_with(c.list);
    EXPECT_EQ(effect_count, c.count) << c.list;
    EXPECT_EQ(count_of(err, "\n"), c.lines) << c.list << err;
    Options.noise_on = 1;
    play_effect(1, 0);
    if (c.effect1_samples) {
      ASSERT_TRUE(Mix_Playing(1)) << c.list;
      EXPECT_EQ(Mix_GetChunk(1)->alen, mixed_bytes(c.effect1_samples)) << c.list;
    }
    close_audio();
  }
}

// Resident memory of this process in kB.
long resident_kb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Whatever count the header gives, the table and the channels follow the
// names listed, and a count past 256 is cut down with one line.
TEST_F(SoundTest, HeaderCountNeverSizesTheTable) {
  make_effects({{"a", 1000}, {"b", 1000}, {"c", 1000}});
  struct Case { const char* count; int32_t effect_count; int channels; int lines; };
  const Case cases[] = {
      {"-1", 0, 0, 3},         {"0", 0, 0, 3},           {"2", 2, 2, 1},
      {"3", 3, 3, 0},          {"7", 7, 3, 0},           {"256", 256, 3, 0},
      {"257", 256, 3, 1},      {"1000000", 256, 3, 1},   {"10000000", 256, 3, 1},
      {"100000000", 256, 3, 1}, {"2000000000", 256, 3, 1}, {"2147483647", 256, 3, 1},
  };
  for (const Case& c : cases) {
    const long before = resident_kb();
    // Not SDL_GetTicks: classic SDL 1.2 counts it from SDL's start, which
    // opening the sound may be the first to make.
    const auto start = std::chrono::steady_clock::now();
    const std::string err = open_with(std::string("#:") + c.count + "\nw:a\nw:b\nw:c\n");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 2000) << c.count;
    EXPECT_LT(resident_kb() - before, 100 * 1024) << c.count;
    EXPECT_EQ(effect_count, c.effect_count) << c.count;
    EXPECT_EQ(Mix_AllocateChannels(-1), c.channels) << c.count;
    EXPECT_EQ(count_of(err, "\n"), c.lines) << c.count << ": " << err;
    if (c.lines == 1 && c.effect_count == 256) {
      EXPECT_EQ(err, std::string("wav/racket.elf: #:") + c.count + " capped at 256 effects\n");
    }
    // Every listed effect that fits still plays on its own channel.
    Options.noise_on = 1;
    for (int16_t n = 0; n < c.channels; ++n) {
      play_effect(n, 0);
      EXPECT_TRUE(Mix_Playing(n)) << c.count << " effect " << n;
    }
    close_audio();
  }
}

TEST_F(SoundTest, MissingListEndsTheProcess) {
  EXPECT_EXIT(open_audio(), testing::ExitedWithCode(255), "error reading wav/racket.elf\n");
}

// Entry names of wav/music numbered from 1 in the listing's own order.
std::vector<std::string> listing() {
  std::vector<std::string> names{""};
  DIR* d = opendir("wav/music");
  while (const dirent* e = readdir(d)) names.push_back(e->d_name);
  closedir(d);
  return names;
}

// Sets the track number so that the next pick takes `name`.
void pick_next(const std::string& name) {
  const std::vector<std::string> names = listing();
  int at = 1;
  while (names[at] != name) ++at;
  Options.track = static_cast<int16_t>(at - 1);
}

class MusicTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    mkdir("wav/music", 0755);
    open_four();
  }

};

// The tests that start real decoders. The decoder is this program started
// again, which qemu-user can only do when it is registered with the kernel.
class DecoderTest : public MusicTest {};

// Waits up to `ms` for `done`, in small steps; true when it came.
template <typename Done>
bool wait_until(Done done, int ms) {
  for (int waited = 0; waited < ms; waited += 5) {
    if (done()) return true;
    SDL_Delay(5);
  }
  return done();
}

TEST_F(MusicTest, PicksWrapToTheThirdEntry) {
  write_wav("wav/music/one.wav", 44100);
  write_wav("wav/music/two.wav", 44100);
  const std::vector<std::string> names = listing();
  ASSERT_EQ(names.size(), 5u);
  volume = 100;
  testing::internal::CaptureStderr();
  for (int16_t want : std::initializer_list<int16_t>{3, 4, 3, 4}) {
    change_volume(0);
    ASSERT_EQ(music_volume(), 100);
    next_track();
    EXPECT_EQ(Options.track, want);
    EXPECT_EQ(music_volume(), 64);
  }
  testing::internal::GetCapturedStderr();
  // A number restored from a save beyond the listing wraps the same way.
  Options.track = 9;
  next_track();
  EXPECT_EQ(Options.track, 3);
}

// A track picked with the music on starts at once; with the music off it is
// loaded but not started, and a resume does not start it either.
TEST_F(DecoderTest, TrackLoadedWithMusicOffIsNotStarted) {
  write_wav("wav/music/one.wav", 44100);
  for (int16_t on : std::initializer_list<int16_t>{1, 0}) {
    pick_next("one.wav");
    Options.music_on = on;
    next_track();
    EXPECT_TRUE(music_loaded()) << on;
    EXPECT_EQ(music_playing(), on == 1);
    resume_music();
    EXPECT_EQ(music_playing(), on == 1);
    EXPECT_TRUE(wait_until(music_streaming, 8000)) << on;
  }
}

TEST_F(DecoderTest, FailingTrackLeavesNoMusic) {
  write_wav("wav/music/one.wav", 44100);
  pick_next("one.wav");
  next_track();
  ASSERT_TRUE(music_loaded());

  write_text("wav/music/one.wav", "not a sound at all");
  pick_next("one.wav");
  testing::internal::CaptureStderr();
  next_track();
  EXPECT_TRUE(wait_until([] { return !music_loaded(); }, 8000));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(music_playing());
  EXPECT_EQ(err.rfind("Mix_LoadMUS(\"wav/music/one.wav\"): ", 0), 0u) << err;
  EXPECT_EQ(count_of(err, "\n"), 1) << err;
}

TEST_F(MusicTest, NoMusicDirectoryOnlyAdvancesTheNumber) {
  rmdir("wav/music");
  volume = 100;
  set_music_volume(30);
  testing::internal::CaptureStderr();
  next_track();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Options.track, 3);
  EXPECT_FALSE(music_loaded());
  EXPECT_EQ(music_volume(), 30);
}

// The decoder killed in the middle of a track: one line, silence, and the
// next pick plays again. Nothing of the killed decoder is left.
TEST_F(DecoderTest, KilledDecoderEndsOnlyItsTrack) {
  write_wav("wav/music/one.wav", 44100);
  pick_next("one.wav");
  next_track();
  ASSERT_TRUE(wait_until(music_streaming, 8000));
  const pid_t decoder = music_decoder_pid();
  ASSERT_GT(decoder, 0);
  testing::internal::CaptureStderr();
  kill(decoder, SIGKILL);
  EXPECT_TRUE(wait_until([] { return !music_loaded(); }, 8000));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Mix_LoadMUS(\"wav/music/one.wav\"): its decoder stops\n");
  // Reaped by the mixer's own next asks: no zombie stays.
  EXPECT_TRUE(wait_until([decoder] { return kill(decoder, 0) != 0; }, 8000)) << "decoder " << decoder << " left";
  pick_next("one.wav");
  next_track();
  EXPECT_TRUE(wait_until(music_streaming, 8000));
  const pid_t second = music_decoder_pid();
  close_audio();
  EXPECT_NE(kill(second, 0), 0) << "close_audio left its decoder";
}

// ---- damaged tracks ----

// A tone of `seconds` in the given sound-file format, written through the
// sound-file library (loaded at run time, so only this test needs it).
// Returns false when the library or the format is not to be had.
bool write_tone(const std::string& path, int format, double seconds) {
  static void* lib = dlopen("libsndfile.so.1", RTLD_NOW);
  if (!lib) return false;
  auto open = reinterpret_cast<SNDFILE* (*)(const char*, int, SF_INFO*)>(dlsym(lib, "sf_open"));
  auto write = reinterpret_cast<sf_count_t (*)(SNDFILE*, const short*, sf_count_t)>(dlsym(lib, "sf_writef_short"));
  auto close = reinterpret_cast<int (*)(SNDFILE*)>(dlsym(lib, "sf_close"));
  if (!open || !write || !close) return false;
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 2;
  info.format = format;
  SNDFILE* f = open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  const int frames = static_cast<int>(22050 * seconds);
  std::vector<short> pcm(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i)
    pcm[2 * i] = pcm[2 * i + 1] = static_cast<short>(6000 * std::sin(i * 0.05));
  write(f, pcm.data(), frames);
  close(f);
  return true;
}

// A four-channel tracker module: one square-wave sample struck on the first
// row of each of its two pattern positions.
std::string module_bytes() {
  std::string m(20, '\0');
  m.replace(0, 4, "tune");
  for (int i = 0; i < 31; ++i) {
    std::string sample(30, '\0');
    if (i == 0) {
      sample[22] = static_cast<char>(500 >> 8), sample[23] = static_cast<char>(500 & 0xFF);  // length in words
      sample[25] = 64;                                  // volume
      sample[29] = 1;                                   // no repeat
    }
    m += sample;
  }
  m += static_cast<char>(2);
  m += static_cast<char>(127);
  m += std::string(128, '\0');  // both positions play pattern 0
  m += "M.K.";
  std::string pattern(1024, '\0');
  pattern[0] = 0x00, pattern[1] = static_cast<char>(214), pattern[2] = 0x10;  // C-3, sample 1
  m += pattern;
  for (int i = 0; i < 1000; ++i) m += static_cast<char>((i / 20) % 2 ? 60 : -60);
  return m;
}

std::string read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Random bytes, the same every run.
std::string noise(size_t n, unsigned seed) {
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  return out;
}

// Buffers the game's own mixer has finished since it opened.
std::atomic<int> mixed_buffers{0};
void count_mixes(void*, Uint8*, int) { ++mixed_buffers; }

// The same bytes with `count` bits flipped, spread over all but the first 64 bytes.
std::string flipped(std::string bytes, int count, unsigned seed) {
  for (int i = 0; i < count && bytes.size() > 64; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[64 + (seed >> 8) % (bytes.size() - 64)] ^= static_cast<char>(1 << ((seed >> 4) % 8));
  }
  return bytes;
}

// Whatever is wrong with a track, the game goes on: the pick returns at
// once, the audio thread keeps mixing, effects still play, and a track that
// cannot be played says so in one line naming it. Whole tracks play.
TEST_F(DecoderTest, DamagedTrackNeverStopsTheGame) {
  const std::string good = dir + "/good";
  mkdir(good.c_str(), 0755);
  struct Format { const char* ext; int sf_format; const char* magic; };
  const Format formats[] = {
      {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, "fLaC"},
      {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, "OggS"},
      {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, "ID3\x03"},
      {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, "RIFF"},
  };
  struct Track { std::string name, bytes; };
  std::vector<Track> tracks;
  auto damage = [&tracks](const std::string& ext, const std::string& whole, const std::string& magic) {
    tracks.push_back({"whole." + ext, whole});
    for (size_t cut : {size_t{42}, whole.size() / 3, whole.size() - 100})
      tracks.push_back({"cut" + std::to_string(cut) + "." + ext, whole.substr(0, cut)});
    tracks.push_back({"flips." + ext, flipped(whole, 40, 3)});
    tracks.push_back({"noise." + ext, magic + noise(20000, 7)});
    std::string garbled = whole;
    garbled.replace(whole.size() / 3, 500, noise(500, 5));
    tracks.push_back({"garbled." + ext, garbled});
  };
  for (const Format& f : formats) {
    const std::string path = good + "/tone." + f.ext;
    ASSERT_TRUE(write_tone(path, f.sf_format, 2.0)) << "cannot write " << f.ext;
    damage(f.ext, read_bytes(path), f.magic);
  }
  const std::string mod = module_bytes();
  damage("mod", mod, mod.substr(0, 1084));

  Mix_SetPostMix(count_mixes, nullptr);
  std::vector<double> pick_ms;
  for (const Track& t : tracks) {
    std::system("rm -f wav/music/*");
    write_text("wav/music/" + t.name, t.bytes);
    pick_next(t.name);
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    next_track();
    pick_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // Half a second of play: the mixer goes on and so do effects.
    const int before = mixed_buffers;
    play_effect(1, 0);
    EXPECT_TRUE(Mix_Playing(1)) << t.name;
    SDL_Delay(500);
    EXPECT_GT(mixed_buffers - before, 10) << t.name << ": the audio thread is stuck";
    const bool whole = t.name.rfind("whole", 0) == 0;
    if (whole) {
      EXPECT_TRUE(wait_until(music_streaming, 8000)) << t.name;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (whole) {
      EXPECT_EQ(err, "") << t.name;
    }
    EXPECT_LE(count_of(err, "\n"), 1) << t.name << ": " << err;
    if (!err.empty()) {
      EXPECT_EQ(err.rfind("Mix_LoadMUS(\"wav/music/" + t.name + "\"): ", 0), 0u) << err;
    }
  }
  Mix_SetPostMix(nullptr, nullptr);
  // A pick never waits on a decoder. A loaded machine may delay one now and
  // then, never most of them and never by much.
  std::vector<double> sorted = pick_ms;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_LT(sorted[sorted.size() / 2], 100.0);
  EXPECT_LT(sorted.back(), 1000.0);
}

// Buffers of the game's output with any sound in them.
std::atomic<int> sounding_buffers{0};
void count_sounding(void*, Uint8* stream, int length) {
  for (int i = 0; i < length; ++i)
    if (stream[i] != 0) {
      ++sounding_buffers;
      return;
    }
}

// A paused track is silent and its decoder waits; resumed, it sounds again.
// The game's own pause of all sound does the same to the music.
TEST_F(DecoderTest, PauseSilencesTheTrackUntilResumed) {
  write_wav("wav/music/one.wav", 44100);
  pick_next("one.wav");
  next_track();
  ASSERT_TRUE(wait_until(music_streaming, 8000));
  Mix_SetPostMix(count_sounding, nullptr);
  struct Way { const char* name; void (*pause)(); void (*resume)(); };
  const Way ways[] = {{"music", pause_music, resume_music}, {"all sound", hold_all_sound, release_all_sound}};
  for (const Way& w : ways) {
    SDL_Delay(300);
    EXPECT_GT(sounding_buffers.exchange(0), 10) << w.name << ": the track does not sound";
    w.pause();
    EXPECT_TRUE(music_paused()) << w.name;
    SDL_Delay(100);  // a buffer mixed before the pause may still be counted
    sounding_buffers = 0;
    SDL_Delay(400);
    EXPECT_EQ(sounding_buffers.exchange(0), 0) << w.name << ": the paused track sounds";
    w.resume();
  }
  SDL_Delay(300);
  EXPECT_GT(sounding_buffers.load(), 10) << "the track does not sound again";
  Mix_SetPostMix(nullptr, nullptr);
}

// ---- decoders that misbehave ----

// With BUZZ_FAKE_DECODER set, the decoder started by this test program is one
// of these instead of the real one: it runs before the real one's entry, as
// this program's own objects come first in its start-up table.
void fake_decoder(int argc, char** argv, char**) {
  const char* how = std::getenv("BUZZ_FAKE_DECODER");
  if (!how || argc < 2 || std::strcmp(argv[0], DECODER_NAME) != 0) return;
  const std::string kind = how;
  std::string pcm(4000, '\x11');
  auto say = [](const std::string& bytes) {
    if (write(STDOUT_FILENO, bytes.data(), bytes.size()) < 0) _exit(0);
  };
  if (kind == "garbage") say(noise(3000, 1));
  if (kind == "crash" || kind == "stall" || kind == "odd frames") say(std::string(DECODER_PLAYS) + pcm);
  if (kind == "odd frames") say("abc");  // then ends inside a frame
  if (kind == "crash") std::raise(SIGSEGV);
  if (kind == "mute" || kind == "stall") for (;;) pause();
  _exit(0);
}
__attribute__((section(".init_array"), used)) void (*fake_decoder_at_start)(int, char**, char**) = fake_decoder;

// Whatever a decoder does, its track ends with one line naming it and the
// reason, the decoder is gone, and the next pick plays.
TEST_F(DecoderTest, MisbehavingDecoderEndsOnlyItsTrack) {
  write_wav("wav/music/one.wav", 44100);
  struct Case { const char* kind; const char* why; };
  const Case cases[] = {
      {"garbage", "its decoder answers with something else than music"},
      {"mute", "its decoder gives no answer"},
      {"crash", "its decoder stops"},
      {"stall", "its decoder stalls"},
      {"odd frames", "its decoder stops"},
  };
  for (const Case& c : cases) {
    setenv("BUZZ_FAKE_DECODER", c.kind, 1);
    pick_next("one.wav");
    testing::internal::CaptureStderr();
    next_track();
    ASSERT_TRUE(wait_until([] { return music_decoder_pid() > 0; }, 8000)) << c.kind;
    const pid_t decoder = music_decoder_pid();
    EXPECT_TRUE(wait_until([] { return !music_loaded(); }, 12000)) << c.kind;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("Mix_LoadMUS(\"wav/music/one.wav\"): ") + c.why + "\n")
        << c.kind;
    unsetenv("BUZZ_FAKE_DECODER");
    EXPECT_TRUE(wait_until([decoder] { return kill(decoder, 0) != 0; }, 8000)) << c.kind << ": decoder left";
    pick_next("one.wav");
    next_track();
    EXPECT_TRUE(wait_until(music_streaming, 8000)) << c.kind << ": the next pick does not play";
  }
}

// ---- what the player hears ----

// Frames of 16-bit stereo that are not silent, in order: the music as heard,
// with the silence of a pause or a starved moment left out.
std::vector<uint32_t> sounding_frames(const std::string& bytes) {
  std::vector<uint32_t> frames;
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    uint32_t f = 0;
    std::memcpy(&f, bytes.data() + i, 4);
    if (f != 0) frames.push_back(f);
  }
  return frames;
}

// A sound test that opens the mixer itself, on SDL's disk driver.
class DecoderRecordingTest : public SoundTest {};

// The sound of a picked track, recorded through SDL's disk driver, is the
// sound of the same track played by the mixer itself, sample for sample, at
// the same level and across the seam where the track loops.
TEST_F(DecoderRecordingTest, PickedTrackSoundsAsTheMixerPlaysIt) {
  mkdir("wav/music", 0755);
  write_wav("wav/music/one.wav", 30000);  // a square wave that is never 0
  // The driver is chosen when the audio starts up, so it starts anew for each.
  auto record = [](const char* file, auto&& play) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file, 1);
    // Paced about as a sound card would be: a buffer of 128 samples is 5.8 ms.
    // (Classic SDL's own default waits 150 ms a buffer.)
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    write_text("wav/racket.elf", "#:0\n");
    testing::internal::CaptureStderr();  // the disk driver's own warning
    open_audio();
    testing::internal::GetCapturedStderr();
    play();
    close_audio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIODELAY");
  };
  record("direct.raw", [] {
    Mix_Music* track = Mix_LoadMUS("wav/music/one.wav");
    ASSERT_NE(track, nullptr) << Mix_GetError();
    Mix_VolumeMusic(64);
    Mix_PlayMusic(track, -1);
    SDL_Delay(2000);
    Mix_HaltMusic();
    Mix_FreeMusic(track);
  });
  record("picked.raw", [] {
    pick_next("one.wav");
    next_track();
    pause_music();
    ASSERT_TRUE(wait_until(music_streaming, 8000));
    SDL_Delay(300);  // the pipe fills while paused
    resume_music();
    SDL_Delay(2000);
  });
  const std::vector<uint32_t> direct = sounding_frames(read_bytes("direct.raw"));
  const std::vector<uint32_t> picked = sounding_frames(read_bytes("picked.raw"));
  // The two recordings begin where their devices happened to start: the
  // first few frames of the track's opening edge may be missing from either.
  // Past that, every frame of over a second of sound is the same.
  size_t best_differing = SIZE_MAX, best_shift = 0;
  bool picked_later = false;
  for (bool later : {false, true}) {
    const std::vector<uint32_t>& a = later ? picked : direct;
    const std::vector<uint32_t>& b = later ? direct : picked;
    for (size_t shift = 0; shift <= 64; ++shift) {
      const size_t compared = std::min(a.size() - std::min(a.size(), shift), b.size());
      if (compared <= 30000) continue;
      size_t differing = 0;
      for (size_t i = 0; i < compared; ++i) differing += a[i + shift] != b[i];
      if (differing < best_differing) best_differing = differing, best_shift = shift, picked_later = later;
    }
  }
  EXPECT_EQ(best_differing, 0u) << "best at " << best_shift << " frames, picked later " << picked_later
                                << "; heard " << direct.size() << " and " << picked.size() << " frames";
}

}  // namespace
