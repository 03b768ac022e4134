// The generated game directory's sounds: the list loads whole, and every
// effect and track is clean to play and to loop.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sound/sound.h"
#include "world/world.h"

namespace {

// rate stays 0 when the file does not load or is not 16-bit little-endian, so expect_clean's rate
// check fails on both.
struct Samples {
  int rate = 0;
  std::vector<int16_t> data;  // mono or interleaved; only peaks and ends are looked at
};

Samples load(const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  Samples s;
  // len is in bytes, so len / 2 is the count of 16-bit samples.
  if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return s;
  if (spec.format == AUDIO_S16LSB) {
    s.rate = spec.freq;
    s.data.assign(reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf) + len / 2);
  }
  SDL_FreeWAV(buf);
  return s;
}

// Reads only this one directory, in readdir's order; the music subdirectory's entry does not end
// in .wav, so tracks never mix with effects.
std::vector<std::string> wav_files(const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = opendir(dir.c_str());
  if (!d) return out;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".wav") out.push_back(dir + "/" + name);
  }
  closedir(d);
  return out;
}

// Ends near silence so neither the start, the end nor a loop clicks, and no clipping.
void expect_clean(const std::string& path, const Samples& s) {
  // A peak between 4000 and 32000 out of 32767 means audible but unclipped; first and last samples
  // under 64 keep the edges near silence.
  ASSERT_EQ(s.rate, 22050) << path;
  ASSERT_FALSE(s.data.empty()) << path;
  int peak = 0;
  for (int16_t v : s.data) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_LT(peak, 32000) << path;
  EXPECT_GT(peak, 4000) << path << " is nearly silent";
  EXPECT_LT(std::abs(s.data.front()), 64) << path;
  EXPECT_LT(std::abs(s.data.back()), 64) << path;
}

TEST(SoundAssets, ListLoadsSevenEffectsThatAllPlay) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // open_audio reads wav/racket.elf relative to the working directory, so the test moves into the
  // game directory and returns afterwards; setenv with 0 keeps any driver already chosen.
  ASSERT_EQ(chdir(BUZZ_GAME_DIR), 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Options = OptionsRecord{1, 1, 1, 2};
  testing::internal::CaptureStderr();
  open_audio();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(effect_count, 7);
  // Each effect n is expected to sound on channel n.
  for (int16_t n = 0; n < 7; ++n) {
    play_effect(n, 0);
    EXPECT_TRUE(Mix_Playing(n)) << "effect " << n;
  }
  close_audio();
  EXPECT_EQ(chdir(cwd), 0);
}

TEST(SoundAssets, EffectsAreShortAndClean) {
  const std::vector<std::string> files = wav_files(std::string(BUZZ_GAME_DIR) + "/wav");
  EXPECT_GE(files.size(), 7u);
  for (const std::string& path : files) {
    const Samples s = load(path);
    expect_clean(path, s);
    // Interleaved samples: 2 × 22050 is two seconds mono or one second stereo.
    EXPECT_LE(s.data.size(), 2u * 22050u) << path;
  }
}

TEST(SoundAssets, TracksAreLongAndLoopCleanly) {
  const std::vector<std::string> files = wav_files(std::string(BUZZ_GAME_DIR) + "/wav/music");
  EXPECT_GE(files.size(), 2u);
  for (const std::string& path : files) {
    const Samples s = load(path);
    expect_clean(path, s);
    // At least 20 seconds mono (10 stereo), at most 40 seconds stereo (80 mono).
    EXPECT_GE(s.data.size(), 20u * 22050u) << path;
    EXPECT_LE(s.data.size(), 40u * 22050u * 2u) << path;  // mono or stereo
  }
}

}  // namespace
