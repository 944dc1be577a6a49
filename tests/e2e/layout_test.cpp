// The layering the build relies on: only the window backend sees SDL (and X11), and the platform
// layer never sees the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The #include lines below src/ that name one of the targets, as "path:line".
std::vector<std::string> includes_of(const std::vector<std::string>& targets, bool (*applies)(const fs::path&)) {
  const fs::path src = fs::path(PITCHORA_SOURCE_DIR) / "src";
  std::vector<std::string> hits;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || !applies(fs::relative(entry.path(), src))) continue;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (line.rfind("#include", 0) != 0) continue;
      for (const std::string& target : targets) {
        if (line.find(target) != std::string::npos) hits.push_back(entry.path().string() + ":" + std::to_string(number));
      }
    }
  }
  return hits;
}

bool outside_window_backend(const fs::path& file) {
  return !(file.parent_path() == "platform" && file.filename().string().rfind("sdl_", 0) == 0);
}

bool in_platform(const fs::path& file) { return file.parent_path() == "platform"; }

TEST(Layout, OnlyTheWindowBackendIncludesSdl) {
  EXPECT_EQ(includes_of({"<SDL", "\"SDL", "<X11/"}, outside_window_backend), std::vector<std::string>{});
}

TEST(Layout, ThePlatformLayerIncludesNoEditorHeader) {
  EXPECT_EQ(includes_of({"\"teamdata/", "\"display/", "\"editing/", "\"shell/"}, in_platform),
            std::vector<std::string>{});
}

}  // namespace
