/*
 * Gives the drawing calls named in draw.h bodies that draw nothing, so a program built with them
 * links and runs with an untouched screen. The calls that return a value return a fixed one, so
 * callers take their ordinary path.
 */
#include "draw/draw.h"
#include <SDL.h>
// placeholder bodies, replaced by the drawing code
void blit_placed(SDL_Surface*, SDL_Surface*, int, int, int, int) {}
void blit_centred(SDL_Surface*, SDL_Surface*, int, int, int, int) {}
// Always 0, so the error check in draw_legs never fires and nothing is printed.
int16_t blit_mirrored(SDL_Surface*, const SDL_Rect*, SDL_Surface*, const SDL_Rect*) { return 0; }
// Always 1, whatever the rectangles hold.
int clip_to_screen(SDL_Rect*, SDL_Rect*) { return 1; }
void show_picture(SDL_Surface*, const char*) {}
void draw_garden(SDL_Surface*, SDL_Surface*) {}
void draw_bee(SDL_Surface*, SDL_Surface*) {}
void draw_burst(SDL_Surface*, int, int, int, uint32_t, int) {}
void draw_spider(SDL_Surface*, SDL_Surface*) {}
void draw_web(SDL_Surface*, int, int) {}
void draw_lives(SDL_Surface*, SDL_Surface*) {}
void draw_goal(SDL_Surface*, SDL_Surface*) {}
void draw_sweeper(SDL_Surface*, SDL_Surface*) {}
void draw_blown_away(SDL_Surface*, SDL_Surface*) {}
void fade_to_white(SDL_Surface*) {}
int16_t draw_buds(SDL_Surface*, SDL_Surface*) { return 0; }
void draw_bud_sprite(SDL_Surface*, SDL_Surface*, int16_t) {}
void draw_stalk(SDL_Surface*, int, int, int, int, int, int, uint32_t) {}
void draw_zigzag(SDL_Surface*, int, int, int, uint32_t, int, int) {}
void draw_plant_shots(SDL_Surface*) {}
