#include "world/world.h"
// placeholder bodies, replaced by the garden set-up
void build_buds() {}
void respawn_bee() {}
void place_goal() {}
void reset_spider() {}
void spring_mix() {}
