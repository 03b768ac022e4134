// Pictures for the browser build, decoded in the program by stb_image (which
// comes with emscripten) into surfaces of the same layout the desktop's
// SDL_image gives: 3 bytes a pixel in R, G, B order, or 4 with alpha and
// blending on. The browser's own decoding goes through a canvas, which keeps
// partly clear pixels premultiplied and so changes their colours.
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

// The bytes behind one of the browser SDL's streams, which are numbers into
// its own table: a file by name or a piece of memory.
bool stream_bytes(SDL_RWops* stream, std::vector<unsigned char>& out) {
  char name[512] = {};
  int memory[2] = {0, 0};
  // clang-format off
  const int kind = EM_ASM_INT({
    var r = SDL.rwops[$0];
    if (!r) return 0;
    if (r.filename !== undefined) {
      stringToUTF8(r.filename, $1, $2);
      return 1;
    }
    HEAP32[$3 >> 2] = r.bytes;
    HEAP32[($3 >> 2) + 1] = r.count;
    return 2;
  }, stream, name, sizeof name - 1, memory);
  // clang-format on
  if (kind == 2) {
    const auto* at = reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(memory[0]));
    out.assign(at, at + memory[1]);
    return true;
  }
  if (kind != 1) {
    SDL_SetError("not a stream");
    return false;
  }
  FILE* f = std::fopen(name, "rb");
  if (!f) {
    SDL_SetError("Couldn't open %s", name);
    return false;
  }
  unsigned char buffer[16384];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.insert(out.end(), buffer, buffer + n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) SDL_SetError("Couldn't read %s", name);
  return !failed;
}

SDL_Surface* decode(const std::vector<unsigned char>& bytes) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
    SDL_SetError("Couldn't load the picture: %s", stbi_failure_reason());
    return nullptr;
  }
  // Grey pictures come as colour: the game's own are all colour.
  const int want = channels == 2 || channels == 4 ? 4 : 3;
  unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, want);
  if (!pixels) {
    SDL_SetError("Couldn't load the picture: %s", stbi_failure_reason());
    return nullptr;
  }
  SDL_Surface* s = want == 4 ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000)
                             : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF, 0xFF00, 0xFF0000, 0);
  if (s)
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, pixels + static_cast<size_t>(y) * w * want, static_cast<size_t>(w) * want);
  stbi_image_free(pixels);
  return s;
}

}  // namespace

extern "C" {

SDL_Surface* IMG_Load_RW(SDL_RWops* stream, int freesrc) {
  if (!stream) {
    SDL_SetError("Passed a NULL data source");
    return nullptr;
  }
  std::vector<unsigned char> bytes;
  SDL_Surface* s = stream_bytes(stream, bytes) ? decode(bytes) : nullptr;
  if (freesrc) SDL_FreeRW(stream);
  return s;
}

SDL_Surface* IMG_Load(const char* path) { return IMG_Load_RW(SDL_RWFromFile(path, "rb"), 1); }

}  // extern "C"
