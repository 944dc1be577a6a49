/*
 * Encodes 8-bit RGBA pixels through libpng into a C file stream. The path overload opens the file
 * and hands it to the stream overload, which reports success only when the flush went through as
 * well.
 */
#include "platform/png.h"

#include <png.h>

#include <cstdio>

namespace platform {

namespace {

// libpng reports errors by longjmp; this function holds no object that needs unwinding.
bool encode(std::FILE* file, const unsigned char* rgba, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call jumps back to this test with a nonzero value, so the structs
  // are freed here and false is returned.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The cast widens the offset before int could overflow: row 2 of a 640-wide image starts at byte
  // 5120.
  for (int y = 0; y < height; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * width * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(std::FILE* file, const unsigned char* rgba, int width, int height) {
  return encode(file, rgba, width, height) && std::fflush(file) == 0 && !std::ferror(file);
}

bool write_png(const std::string& path, const unsigned char* rgba, int width, int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = write_png(file, rgba, width, height);
  // fclose stands first so that a failed write still closes the file.
  return std::fclose(file) == 0 && written;
}

}  // namespace platform
