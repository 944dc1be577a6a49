// make-icons DIR [ICO]: draws the editor's icon (platform/icon.h) at every size of the
// desktop's hicolor theme into DIR/NxN/apps/NAME.png, and, given ICO, gathers those PNGs
// into one Windows icon file (tools/make_icons.sh keeps the committed copies in packaging/).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/icon.h"
#include "platform/png.h"

namespace {

constexpr const char* icon_name = "org.example.pitchora.teameditor";
constexpr int sizes[] = {16, 32, 48, 64, 128, 256};

bool write_icon(const std::filesystem::path& file, int size) {
  const std::vector<unsigned char> rgba = platform::icon_rgba(size);
  return platform::write_png(file.string(), rgba.data(), size, size);
}

void put16(std::vector<unsigned char>& out, unsigned value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// An .ico of PNG images, as Windows reads them since Vista: the header, one directory entry
// an image (a width or height of 256 written as 0), then the PNG files as they are.
bool write_ico(const std::filesystem::path& file, const std::vector<std::filesystem::path>& pngs) {
  std::vector<std::vector<unsigned char>> images;
  for (const std::filesystem::path& png : pngs) {
    std::ifstream in(png, std::ios::binary);
    images.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return false;
  }
  std::vector<unsigned char> out;
  put16(out, 0);
  put16(out, 1);
  put16(out, static_cast<unsigned>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = sizes[i];
    out.push_back(static_cast<unsigned char>(size % 256));
    out.push_back(static_cast<unsigned char>(size % 256));
    out.push_back(0);  // no palette
    out.push_back(0);
    put16(out, 1);   // planes
    put16(out, 32);  // bits a pixel
    put32(out, static_cast<std::uint32_t>(images[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const std::vector<unsigned char>& image : images) out.insert(out.end(), image.begin(), image.end());
  std::ofstream ico(file, std::ios::binary);
  ico.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(ico.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: make-icons DIR [ICO]\n", stderr);
    return 2;
  }
  std::vector<std::filesystem::path> pngs;
  for (int size : sizes) {
    const std::string box = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / box / "apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::filesystem::path file = dir / (std::string(icon_name) + ".png");
    if (error || !write_icon(file, size)) {
      std::fprintf(stderr, "make-icons: cannot write %s\n", file.c_str());
      return 1;
    }
    pngs.push_back(file);
  }
  if (argc == 3 && !write_ico(argv[2], pngs)) {
    std::fprintf(stderr, "make-icons: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
