// PNG files of screen images.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// Writes width x height RGBA pixels (4 bytes each, row by row) as a PNG. True on success.
bool write_png(const std::string& path, const unsigned char* rgba, int width, int height);
// The same into a file opened for binary writing, which the caller closes.
bool write_png(std::FILE* file, const unsigned char* rgba, int width, int height);

}  // namespace platform
