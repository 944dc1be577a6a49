// The layering the build relies on: each folder includes only the folders and libraries
// its row below allows, so that only the window backend sees SDL (and only its posix_ twin
// X11), only the web backend's web_ files see Emscripten, the platform layer never sees the
// editor nor a backend, a backend sees the platform core and nothing of the editor, only a
// program's entry point picks a backend, the team-file codec sees neither, and each station
// sees only the layers under it; and the editor's code is the same for every backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Row {
  std::string_view files;                 // a path from the project's top, or its start
  std::vector<std::string_view> allowed;  // starts of the include names the files may use
};

// The most specific row applies: win_ files are the Windows twins of the posix_ ones, the
// only ones that see Windows; in a backend's folder, web_ files are the only ones that talk
// to the page. A folder's own name is among its allowed.
const std::vector<Row> rows = {
    {"src/common/", {"common/"}},
    {"src/common/win_", {"common/", "windows.h", "io.h"}},
    {"src/platform/", {"platform/", "common/"}},
    {"src/platform/png", {"platform/", "common/", "png.h"}},
    {"src/platform/win_", {"platform/", "common/", "windows.h", "conio.h", "io.h"}},
    {"src/backends/headless/", {"backends/headless/", "platform/", "common/"}},
    {"src/backends/sdl/", {"backends/sdl/", "platform/", "common/", "SDL"}},
    {"src/backends/sdl/posix_", {"backends/sdl/", "platform/", "common/", "SDL", "X11/"}},
    {"src/backends/web/", {"backends/web/", "platform/", "common/"}},
    {"src/backends/web/web_", {"backends/web/", "platform/", "common/", "emscripten"}},
    {"src/teamdata/", {"teamdata/", "common/"}},
    {"src/teamdata/win_", {"teamdata/", "common/", "windows.h", "io.h"}},
    {"src/loadsave/", {"loadsave/", "teamdata/", "platform/", "common/"}},
    {"src/display/", {"display/", "teamdata/", "platform/", "common/"}},
    {"src/editing/", {"editing/", "display/", "teamdata/", "platform/", "common/"}},
    {"src/shell/", {"shell/", "editing/", "display/", "loadsave/", "teamdata/", "platform/", "common/"}},
    // The programs' entry points, each on its backend.
    {"src/shell/main_edit", {"shell/", "backends/sdl/", "common/"}},
    {"src/shell/main_web", {"shell/", "backends/web/", "common/"}},
    {"src/shell/replay", {"shell/", "backends/headless/", "platform/", "common/"}},
    {"src/teams/", {"teams/", "display/", "teamdata/", "platform/", "common/", "nlohmann/", "CLI/"}},
    {"tools/make_demo_data", {"teamdata/", "common/"}},
    {"tools/", {"teamdata/", "platform/"}},
};

// The C++ standard library (<string>) and the C and POSIX headers of the system need no row.
bool system_header(const std::string& name) {
  static const std::vector<std::string_view> system = {"unistd.h", "fcntl.h", "dirent.h", "termios.h", "sys/"};
  if (name.find_first_of("./") == std::string::npos) return true;
  for (std::string_view start : system)
    if (name.starts_with(start)) return true;
  return false;
}

const Row* row_of(const std::string& file) {
  const Row* found = nullptr;
  for (const Row& row : rows)
    if (file.starts_with(row.files) && (found == nullptr || row.files.size() > found->files.size())) found = &row;
  return found;
}

bool allowed(const Row& row, const std::string& name) {
  for (std::string_view start : row.allowed)
    if (name.starts_with(start)) return true;
  return false;
}

// Calls look(file, number, line) for every line of the C++ sources below src/ and tools/;
// file is the path from the project's top.
void for_each_line(const std::function<void(const std::string&, int, const std::string&)>& look) {
  const fs::path top(PITCHORA_SOURCE_DIR);
  for (const char* folder : {"src", "tools"}) {
    for (const auto& entry : fs::recursive_directory_iterator(top / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      const std::string file = fs::relative(entry.path(), top).generic_string();
      std::ifstream in(entry.path());
      int number = 0;
      for (std::string line; std::getline(in, line);) look(file, ++number, line);
      if (number == 0) look(file, 0, "");
    }
  }
}

// Every include that its file's row does not allow, as "path:line: name", and every
// source file without a row.
std::vector<std::string> stray_includes() {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> stray;
  for_each_line([&](const std::string& file, int number, const std::string& line) {
    const Row* row = row_of(file);
    if (row == nullptr) {
      if (number <= 1) stray.push_back(file + ": no row in the layout table");
      return;
    }
    std::smatch match;
    if (!std::regex_search(line, match, include)) return;
    const std::string name = match[2];
    if ((match[1] == "<" && system_header(name)) || allowed(*row, name)) return;
    stray.push_back(file + ":" + std::to_string(number) + ": " + name);
  });
  return stray;
}

TEST(Layout, EveryFolderIncludesOnlyWhatItsRowAllows) {
  EXPECT_EQ(stray_includes(), std::vector<std::string>{});
}

// The build picks a backend and a system's twin; the code is the same for every one. Only
// the twins of the platform core and the backends (posix_, win_ and the browser's web_
// files) differ by what the build is for.
bool twin(const std::string& file) {
  if (!file.starts_with("src/platform/") && !file.starts_with("src/backends/")) return false;
  const std::string name = fs::path(file).filename().string();
  for (std::string_view start : {"posix_", "win_", "web_"})
    if (name.starts_with(start)) return true;
  return false;
}

TEST(Layout, OnlyTwinsHaveConditionalCompilation) {
  std::vector<std::string> conditional;
  for_each_line([&](const std::string& file, int number, const std::string& line) {
    if (file.starts_with("src/") && !twin(file) && line.rfind("#if", 0) == 0)
      conditional.push_back(file + ":" + std::to_string(number));
  });
  EXPECT_EQ(conditional, std::vector<std::string>{});
}

// The browser's own calls (emscripten_*, EM_ASM, EM_JS and the like) are the web backend's
// alone, as SDL's are the window backend's (backends.sdl_symbols checks the libraries).
TEST(Layout, OnlyTheWebBackendCallsTheBrowser) {
  static const std::regex browser_call(R"(\bemscripten_\w+\s*\(|\bEM_(ASM|JS|ASYNC_JS)\w*|EMSCRIPTEN_KEEPALIVE)");
  std::vector<std::string> stray;
  for_each_line([&](const std::string& file, int number, const std::string& line) {
    if (!file.starts_with("src/backends/web/web_") && std::regex_search(line, browser_call))
      stray.push_back(file + ":" + std::to_string(number));
  });
  EXPECT_EQ(stray, std::vector<std::string>{});
}

}  // namespace
