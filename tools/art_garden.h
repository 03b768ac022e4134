// The garden's row of flowers, as the garden file lists them.
#pragma once

#include <algorithm>
#include <vector>

struct FlowerRow {
  int stem_length = 0, head = 0, stem = 0, bud = 0, level = 0;
};

std::vector<FlowerRow> garden_layout();
