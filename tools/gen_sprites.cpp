// Draws every sprite, packs the frames onto the sprite sheet and writes the
// sheets, the sprite definition file and the garden file.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/art_sprites.h"
#include "tools/gen.h"

namespace {

// Frames are laid out in shelves that wrap at this width, and the sheet's height comes from the
// packing.
constexpr int SHEET_WIDTH = 512;
// draw_corner_mark copies exactly this piece of the sheet.
constexpr GenFrame CORNER_MARK{195, 43, 25, 16};

// Both surfaces are owned here: gen_sprites frees any earlier pair before making new ones, and the
// two accessors at the end hand them out without giving up ownership. g_frames is indexed by
// sprite number, then frame, and is filled by pack.
SDL_Surface* g_sheet = nullptr;
SDL_Surface* g_booty = nullptr;
std::vector<std::vector<GenFrame>> g_frames;

// Edges are half-open, so rectangles that only touch do not overlap: a at x 0, w 5 and b at x 5
// give 5 < 5, false.
bool overlaps(const GenFrame& a, const GenFrame& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Shelf packing, tallest first, with one clear pixel between frames and the
// corner mark's piece kept free.
struct Packer {
  // The corner mark is reserved with a one-pixel border on every side, so no frame can touch it.
  std::vector<GenFrame> used{GenFrame{CORNER_MARK.x - 1, CORNER_MARK.y - 1, CORNER_MARK.w + 2, CORNER_MARK.h + 2}};
  int shelf_y = 0, shelf_h = 0, x = 0;

  // Each frame is tried at the current x. The reserved rectangle is one pixel wider and taller,
  // which keeps the gap to later neighbours. On a collision x jumps past the blocking rectangle
  // and the frame is tried again. For example, a 30x20 frame at (0, 0) reserves 31x21 and moves x
  // to 31. Because frames arrive tallest first, the first frame on a shelf sets its height, and
  // the next shelf starts one pixel below it.
  GenFrame place(int w, int h) {
    for (;;) {
      if (x + w > SHEET_WIDTH) {
        shelf_y += shelf_h + 1;
        shelf_h = 0;
        x = 0;
      }
      GenFrame r{x, shelf_y, w, h};
      GenFrame padded{x, shelf_y, w + 1, h + 1};
      auto hit = std::find_if(used.begin(), used.end(), [&](const GenFrame& u) { return overlaps(padded, u); });
      if (hit == used.end()) {
        used.push_back(padded);
        x += w + 1;
        shelf_h = std::max(shelf_h, h);
        return r;
      }
      x = hit->x + hit->w;
    }
  }
};

// The canvas is copied byte by byte as r, g, b, a. Each row starts at pitch, not at w * 4, because
// surface rows may be padded. The caller frees the surface, and null means creation failed.
SDL_Surface* to_surface(const Canvas& c) {
  SDL_Surface* s = new_rgba_surface(c.w, c.h);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < c.h; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < c.w; ++x) {
      const Rgba p = c.get(x, y);
      const uint8_t bytes[4] = {p.r, p.g, p.b, p.a};
      std::memcpy(row + x * 4, bytes, 4);
    }
  }
  SDL_UnlockSurface(s);
  return s;
}

// Each draw_* call fills its own sprite numbers. Any number left empty gets one 1x1 blank frame,
// so every entry in the sprite file has a frame.
SpriteSet draw_all() {
  SpriteSet s(ART_LAST + 1);
  draw_scenery_art(s);
  draw_bee_art(s);
  draw_bud_art(s);
  draw_critter_art(s);
  for (auto& art : s)
    if (art.frames.empty()) art.frames.emplace_back(1, 1);  // a number nothing draws
  return s;
}

// Lays out the frames; returns the sheet height.
int pack(const SpriteSet& s) {
  // Booty sprites get no place on this sheet. The stable sort keeps equal heights in sprite and
  // frame order, so the same art always packs to the same layout. bottom starts at the corner
  // mark's lower edge, so the sheet always holds the mark.
  struct Item {
    int sprite, frame, w, h;
  };
  std::vector<Item> items;
  for (int n = 0; n < static_cast<int>(s.size()); ++n)
    for (int k = 0; k < static_cast<int>(s[n].frames.size()); ++k)
      if (!s[n].booty) items.push_back({n, k, s[n].frames[k].w, s[n].frames[k].h});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.h > b.h; });
  g_frames.assign(s.size(), {});
  for (int n = 0; n < static_cast<int>(s.size()); ++n) g_frames[n].resize(s[n].frames.size());
  Packer packer;
  int bottom = CORNER_MARK.y + CORNER_MARK.h;
  for (const Item& it : items) {
    GenFrame r = packer.place(it.w, it.h);
    g_frames[it.sprite][it.frame] = r;
    bottom = std::max(bottom, r.y + r.h);
  }
  return bottom;
}

std::string sprite_file_text(const SpriteSet& s) {
  std::string out =
      "r: Buzz sprites: hot left, top, right, bottom, aux, frame count, aux; then one frame a line as x, y, w, h\n";
  // The count written is the size minus one.
  out += "#:" + std::to_string(s.size() - 1) + "\n";
  char line[128];
  for (size_t n = 0; n < s.size(); ++n) {
    const SpriteArt& a = s[n];
    std::snprintf(line, sizeof line, "s:%d,%d,%d,%d,%d,%zu,%d\n", a.hot_left, a.hot_top, a.hot_right, a.hot_bottom, a.aux1,
                  a.frames.size(), a.aux2);
    out += line;
    for (const GenFrame& f : g_frames[n]) {
      std::snprintf(line, sizeof line, "q:%d,%d,%d,%d\n", f.x, f.y, f.w, f.h);
      out += line;
    }
  }
  return out;
}

}  // namespace

// Nearest-neighbour enlargement: with scale 3, big pixel (5, 7) reads source pixel (1, 2).
bool write_canvas_png(const std::string& path, const Canvas& c, int scale) {
  Canvas big(c.w * scale, c.h * scale);
  for (int y = 0; y < big.h; ++y)
    for (int x = 0; x < big.w; ++x) big.px[static_cast<size_t>(y * big.w + x)] = c.get(x / scale, y / scale);
  SDL_Surface* s = to_surface(big);
  bool ok = s && write_png(path, s, true);
  if (s) SDL_FreeSurface(s);
  return ok;
}

bool gen_sprites(const std::string& dir) {
  const SpriteSet s = draw_all();
  const Canvas mark = corner_mark_art();
  // pack must run before the frames are drawn, because it fills g_frames.
  Canvas sheet(SHEET_WIDTH, pack(s));
  for (size_t n = 0; n < s.size(); ++n)
    for (size_t k = 0; k < s[n].frames.size(); ++k)
      if (!s[n].booty) sheet.draw(s[n].frames[k], g_frames[n][k].x, g_frames[n][k].y);
  sheet.draw(mark, CORNER_MARK.x, CORNER_MARK.y);
  const Canvas& goal = s[SPRITE_GOAL].frames[0];
  // The goal picture is written to its own sheet, so its frame is moved to that sheet's origin.
  g_frames[SPRITE_GOAL][0] = GenFrame{0, 0, goal.w, goal.h};

  if (g_sheet) SDL_FreeSurface(g_sheet);
  if (g_booty) SDL_FreeSurface(g_booty);
  g_sheet = to_surface(sheet);
  g_booty = to_surface(goal);
  if (!g_sheet || !g_booty) return false;
  const std::string bmp = dir + "/bmp/";
  bool ok = write_png(bmp + "hummy.png", g_sheet, true) && write_png(bmp + "booty.png", g_booty, true) &&
            write_text(bmp + "hummy.elf", sprite_file_text(s)) && write_text(bmp + "garden.elf", garden_file_text(s));
  // Previews are written only after every file succeeds, and they do not change the result.
  if (ok) write_previews(dir, s, mark);
  return ok;
}

SDL_Surface* generated_sheet() { return g_sheet; }
SDL_Surface* generated_booty_sheet() { return g_booty; }

// Numbers out of range, or any number before gen_sprites has run, give an empty rectangle.
GenFrame generated_frame(int sprite, int frame) {
  if (sprite < 0 || sprite >= static_cast<int>(g_frames.size())) return GenFrame{0, 0, 0, 0};
  const auto& f = g_frames[sprite];
  if (frame < 0 || frame >= static_cast<int>(f.size())) return GenFrame{0, 0, 0, 0};
  return f[frame];
}
