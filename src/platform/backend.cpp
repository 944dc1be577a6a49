/*
 * Keeps the one shared backend pointer that console and graphics calls go through.
 */
#include "platform/backend.h"

#include <cassert>

namespace platform {

namespace {

Backend* current = nullptr;

}  // namespace

Backend& backend() {
  assert(current && "no backend installed: the program driver or the test installs one first");
  return *current;
}

// Takes no ownership: b must outlive its use here, and a replaced backend is not deleted.
void set_backend(Backend* b) { current = b; }

}  // namespace platform
