// PNG files of screen images in the browser edition, made by the browser's own encoder
// (a canvas), which the page has without any library.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "platform/png.h"

// The PNG bytes into a buffer from malloc, its address into *out; returns its length, or 0
// when the browser could not encode the image.
EM_ASYNC_JS(int, page_encode_png, (const unsigned char* rgba, int width, int height, unsigned char** out), {
  const bytes = await Module.page.encodePng(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
  if (!bytes || bytes.length == 0) return 0;
  const buffer = _malloc(bytes.length);
  HEAPU8.set(bytes, buffer);
  HEAPU32[out >> 2] = buffer;
  return bytes.length;
});

namespace platform {

bool write_png(std::FILE* file, const unsigned char* rgba, int width, int height) {
  unsigned char* bytes = nullptr;
  const int size = page_encode_png(rgba, width, height, &bytes);
  if (size <= 0) return false;
  const bool written = std::fwrite(bytes, 1, size, file) == static_cast<size_t>(size) && std::fflush(file) == 0;
  std::free(bytes);
  return written;
}

bool write_png(const std::string& path, const unsigned char* rgba, int width, int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = write_png(file, rgba, width, height);
  return std::fclose(file) == 0 && written;
}

}  // namespace platform
