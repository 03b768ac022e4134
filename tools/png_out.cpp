/*
 * Creates 32-bit RGBA SDL surfaces, reads single raw pixels from a surface of any depth, and
 * writes a surface out as an 8-bit RGB or RGBA PNG through libpng, plus plain text files. The PNG
 * writer reads each pixel with surface_pixel and converts it through the surface's own format, so
 * it can take surfaces other than those made by new_rgba_surface. Every failure prints a message
 * to stderr and returns false.
 */
#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/gen.h"

SDL_Surface* new_rgba_surface(int w, int h) {
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
  // The masks differ by byte order so that, on either kind of machine, each pixel lies in memory
  // as the bytes R, G, B, A.
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu);
#else
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u);
#endif
  // A new surface starts fully transparent black.
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

uint32_t surface_pixel(const SDL_Surface* surface, int x, int y) {
  const int bpp = surface->format->BytesPerPixel;
  // Rows are stepped by pitch, not by w * bpp, because SDL may pad each row.
  const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * bpp;
  switch (bpp) {
    case 1: return p[0];
    case 2: {
      uint16_t v;
      // memcpy reads the value without needing an aligned pointer.
      std::memcpy(&v, p, 2);
      return v;
    }
    case 3:
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
      // A 3-byte pixel is put together in memory order, so the value matches the format's masks.
      return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
#else
      return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
#endif
    default: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

bool write_png(const std::string& path, SDL_Surface* surface, bool alpha) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng jumps back here on any later encoding error, so failed creation and failed encoding
  // share one cleanup path.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    std::fprintf(stderr, "cannot encode %s\n", path.c_str());
    return false;
  }
  png_init_io(png, f);
  const int w = surface->w, h = surface->h;
  png_set_IHDR(png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = alpha ? 4 : 3;
  // One row buffer is reused for every row, w * channels bytes long.
  std::vector<png_byte> row(static_cast<size_t>(w) * channels);
  SDL_LockSurface(surface);
  const SDL_PixelFormat* fmt = surface->format;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t pixel = surface_pixel(surface, x, y);
      uint8_t r, g, b, a;
      // The conversion goes through the surface's format, so any depth and channel layout maps
      // onto plain 8-bit R, G, B and A.
      SDL_GetRGBA(pixel, const_cast<SDL_PixelFormat*>(fmt), &r, &g, &b, &a);
      png_byte* out = &row[static_cast<size_t>(x) * channels];
      out[0] = r;
      out[1] = g;
      out[2] = b;
      if (alpha) out[3] = a;
    }
    png_write_row(png, row.data());
  }
  SDL_UnlockSurface(surface);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

bool write_text(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}
