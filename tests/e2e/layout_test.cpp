// The layering the build relies on: only the window backend sees SDL (and X11), only the web
// backend sees Emscripten, the editor's code is the same for every backend, the platform
// layer never sees the editor, and the team-file codec sees neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The lines of the files below src/ for which applies() holds that match(), as "path:line".
template <typename Match>
std::vector<std::string> lines_where(bool (*applies)(const fs::path&), Match match) {
  const fs::path src = fs::path(PITCHORA_SOURCE_DIR) / "src";
  std::vector<std::string> hits;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || !applies(fs::relative(entry.path(), src))) continue;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (match(line)) hits.push_back(entry.path().string() + ":" + std::to_string(number));
    }
  }
  return hits;
}

// The #include lines below src/ that name one of the targets.
std::vector<std::string> includes_of(const std::vector<std::string>& targets, bool (*applies)(const fs::path&)) {
  return lines_where(applies, [&targets](const std::string& line) {
    if (line.rfind("#include", 0) != 0) return false;
    for (const std::string& target : targets) {
      if (line.find(target) != std::string::npos) return true;
    }
    return false;
  });
}

bool outside_window_backend(const fs::path& file) {
  return !(file.parent_path() == "platform" && file.filename().string().rfind("sdl_", 0) == 0);
}

bool outside_web_backend(const fs::path& file) {
  return !(file.parent_path() == "platform" && file.filename().string().rfind("web_", 0) == 0);
}

bool in_editor(const fs::path& file) { return file.parent_path() != "platform"; }

bool in_platform(const fs::path& file) { return file.parent_path() == "platform"; }
bool in_codec(const fs::path& file) { return file.parent_path() == "teamdata"; }

TEST(Layout, OnlyTheWindowBackendIncludesSdl) {
  EXPECT_EQ(includes_of({"<SDL", "\"SDL", "<X11/"}, outside_window_backend), std::vector<std::string>{});
}

TEST(Layout, OnlyTheWebBackendIncludesEmscripten) {
  EXPECT_EQ(includes_of({"<emscripten"}, outside_web_backend), std::vector<std::string>{});
}

// The build picks a backend; the editor's own code is the same for every one.
TEST(Layout, TheEditorsCodeHasNoConditionalCompilation) {
  const auto conditional = [](const std::string& line) { return line.rfind("#if", 0) == 0; };
  EXPECT_EQ(lines_where(in_editor, conditional), std::vector<std::string>{});
}

TEST(Layout, ThePlatformLayerIncludesNoEditorHeader) {
  EXPECT_EQ(includes_of({"\"teamdata/", "\"loadsave/", "\"display/", "\"editing/", "\"shell/"}, in_platform),
            std::vector<std::string>{});
}

TEST(Layout, TheCodecIncludesNoPlatformOrScreenHeader) {
  EXPECT_EQ(includes_of({"\"platform/", "\"loadsave/", "\"display/", "\"editing/", "\"shell/", "\"teams/"}, in_codec),
            std::vector<std::string>{});
}

}  // namespace
