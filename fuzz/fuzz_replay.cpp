/*
 * Passes each input to fuzz::run_replay, then always returns 0.
 */
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::run_replay(data, size);
  return 0;
}
