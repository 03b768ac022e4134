#include "world/world.h"
// placeholder bodies, replaced by the world tick
void update_world() {}
void fly_home() {}
