#include "platform/backend.h"

#include "platform/headless.h"

namespace platform {

namespace {

Backend* current = nullptr;

}  // namespace

Backend& backend() {
  // A program that installed nothing runs headless with an empty script.
  if (!current) headless_start(std::vector<ScriptKey>{});
  return *current;
}

void set_backend(Backend* b) { current = b; }

}  // namespace platform
