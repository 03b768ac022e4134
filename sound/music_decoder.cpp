// The process that decodes the current music track. SDL_mixer's decoders
// crash, or never come back, on some damaged files; here that ends only this
// process, and the game hears silence.
//
// The decoder is this same program started again under another name. It
// opens its own mixer on SDL's disk driver, writing into /dev/null with no
// delay, and hands every mixed buffer to the game from the mixer's post-mix
// hook. The write blocks while the game's pipe is full, so the game's own
// listening paces the decoding, and nothing is decoded ahead but what the
// pipe holds. The disk driver itself is not pointed at the pipe: its file
// writing differs between SDL 2 and classic SDL 1.2, and a write error there
// would not end the process.
#include <SDL.h>
#include <SDL_mixer.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sound/music_decoder.h"

namespace {

void write_all(const void* data, size_t length) {
  const char* p = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t n = write(STDOUT_FILENO, p, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(0);  // the game has gone or has let the track go
    p += n;
    length -= static_cast<size_t>(n);
  }
}

void send_pcm(void*, Uint8* stream, int length) { write_all(stream, static_cast<size_t>(length)); }

[[noreturn]] void run_decoder(char** argv) {
  // Never outlive the game: the end of the game's thread that started this
  // one (which lives as long as the game's audio) kills it, and a game
  // already gone before this line is seen by the parent's number.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const pid_t game = static_cast<pid_t>(std::atol(argv[2]));
  if (getppid() != game) _exit(0);
  const int frequency = std::atoi(argv[3]);
  const Uint16 format = static_cast<Uint16>(std::atoi(argv[4]));
  const int channels = std::atoi(argv[5]);
  auto fail = [](const char* why) {
    const std::string line = std::string(DECODER_FAILS) + why + "\n";
    write_all(line.data(), line.size());
    _exit(1);
  };
  if (SDL_Init(SDL_INIT_AUDIO) < 0) fail(SDL_GetError());
  if (Mix_OpenAudio(frequency, format, channels, DECODER_CHUNK) < 0) fail(Mix_GetError());
  int got_frequency = 0, got_channels = 0;
  Uint16 got_format = 0;
  Mix_QuerySpec(&got_frequency, &got_format, &got_channels);
  if (got_frequency != frequency || got_format != format || got_channels != channels)
    fail("the decoder cannot mix in the game's sample format");
  Mix_Music* track = Mix_LoadMUS(argv[1]);
  if (!track) fail(Mix_GetError());
  write_all(DECODER_PLAYS, std::strlen(DECODER_PLAYS));
  Mix_SetPostMix(send_pcm, nullptr);
  if (Mix_PlayMusic(track, -1) < 0) fail(Mix_GetError());
  // A looping track plays for good; one that stops has a decoder that gave up.
  while (Mix_PlayingMusic() && getppid() == game) SDL_Delay(100);
  _exit(0);
}

// Runs before anything else of the program: the decoder is the whole of
// this process's work.
void decoder_entry(int argc, char** argv, char**) {
  if (argc == 6 && argv[0] && std::strcmp(argv[0], DECODER_NAME) == 0) run_decoder(argv);
}
__attribute__((section(".init_array"), used)) void (*decoder_entry_at_start)(int, char**, char**) = decoder_entry;

}  // namespace

const char* decoder_name() { return DECODER_NAME; }
