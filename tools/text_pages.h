// The guide book's nine pages, and the writer the pictures share.
#pragma once

#include <string>

struct SDL_Surface;

// Paints a 320 by 240 picture and writes it as an RGB PNG.
bool write_screen_picture(const std::string& path, void (*paint)(SDL_Surface*));
// Writes bmp/cover.png, foreword.png, toc.png, page1.png to page5.png and backpage.png.
bool gen_guide_pages(const std::string& dir);
