#include "shell/flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/trace.h"
#include "shell_screen.h"
#include "support/replay.h"

namespace {

using namespace shell_test;

// A team file of count byte n holding the given club names, record after record.
std::string team_file(int count, const std::vector<std::string>& names) {
  std::string bytes(2 + 684 * names.size(), '\0');
  bytes[1] = static_cast<char>(count);
  for (std::size_t k = 0; k < names.size(); ++k) bytes.replace(2 + 684 * k + 5, names[k].size(), names[k]);
  return bytes;
}

class Flow : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::write_file(dir / "team.003", team_file(1, {"OLD TOWN"}));
  }
  int run(std::string_view keys) {
    test_support::start_headless(keys);
    return shell::run_editor();
  }
  const std::vector<std::string>& trace() const { return test_support::trace_lines(); }

  test_support::TempDir dir;
  InDirectory in{dir.path()};
};

TEST_F(Flow, StartsWithPaletteThenIntroAndEndsWithTheFarewell) {
  EXPECT_EQ(run("x <Esc>"), 0);
  ASSERT_GT(trace().size(), 18u);
  EXPECT_EQ(trace()[0], "graph on");
  for (int k = 0; k < 16; ++k) EXPECT_EQ(trace()[1 + k], "palette " + std::to_string(k) + " " + std::to_string(k));
  EXPECT_EQ(trace()[17], line(320, 211, 320, 211, 7));
  EXPECT_EQ(trace().back(), "graph off");
  // Three lines indented by two, five and nine blanks, then an empty one.
  std::istringstream console(platform::headless_console_output());
  std::vector<std::string> lines;
  for (std::string l; std::getline(console, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 4u) << platform::headless_console_output();
  const std::size_t indents[] = {2, 5, 9};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(lines[k].find_first_not_of(' '), indents[k]) << lines[k];
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(platform::headless_console_output().back(), '\n');
}

// The second country starts on the first entry, with the cheat of the first one forgotten.
TEST_F(Flow, EachCountryPassStartsAfresh) {
  EXPECT_EQ(run("x <Down*3> <Enter> <Enter> Z X q <Esc> <Esc> n  <Down*3> <Enter> <Esc> n <Esc>"), 0);
  const std::size_t first = find_line(trace(), text(200, 300, 7, "Do you want to save the teams? (y/n)"));
  ASSERT_NE(first, none);
  EXPECT_NE(find_line(trace(), text(90, 200, 7, "Cheatmode used... Prices will NOT be calculated automatically")), none);
  const std::size_t menu = find_line(trace(), "clear", first);
  ASSERT_NE(menu, none);
  EXPECT_EQ(find_line(trace(), rect(1, 1, 132, 10, 4), menu), find_line(trace(), text(504, 430, 7, "ESC = QUIT"), menu) + 1);
  const std::size_t second_prices = find_line(trace(), text(160, 200, 7, "Player prices will be calculated automatically"), menu);
  EXPECT_NE(second_prices, none);
}

TEST_F(Flow, TextSheetComesBackWithThePaletteAndTheTeamScreen) {
  EXPECT_EQ(run("x <Down*3> <Enter> <Enter> p k <Esc> <Esc> n <Esc>"), 0);
  const std::size_t off = find_line(trace(), "graph off");
  ASSERT_NE(off, none);
  ASSERT_LT(off + 17, trace().size());
  EXPECT_EQ(trace()[off + 1], "graph on");
  for (int k = 0; k < 16; ++k) EXPECT_EQ(trace()[off + 2 + k], "palette " + std::to_string(k) + " " + std::to_string(k));
  // The club's screen is drawn again before the next key.
  EXPECT_NE(find_line(trace(), text(4, 2, 7, "OLD TOWN"), off), none);
}

TEST_F(Flow, ShortFileIsReportedAndTheMenuComesBack) {
  // Two clubs announced, not even one there.
  test_support::write_file(dir / "team.003", team_file(2, {}) + std::string(100, '\0'));
  EXPECT_EQ(run("x <Down*3> <Enter> k <Esc>"), 0);
  const std::size_t box = find_line(trace(), text(464, 300, 7, "File too short:"));
  ASSERT_NE(box, none);
  EXPECT_EQ(trace()[box + 1], text(484, 310, 7, "team.003"));
  const std::size_t menu = find_line(trace(), "clear", box);
  ASSERT_NE(menu, none);
  EXPECT_EQ(find_line(trace(), text(4, 2, 7, "ALBANIE"), menu), menu + 1);
  EXPECT_EQ(find_line(trace(), text(160, 200, 7, "Player prices will be calculated automatically")), none);
}

// After "File too short:" the menu's cursor stays on the entry (or the name slot) that was
// tried, as after "File not found:": the next Enter tries the same file again, never the
// first entry's team.000 (which is there and would load).
struct ShortCase {
  const char* name;
  const char* file;     // on disk, too short for its count or England half
  const char* keys;     // from the menu to the box
  int cursor_x, cursor_y;
  const char* next_box;  // what the next Enter tries gives
};
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class ShortFileBox : public Flow, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortFileBox, CursorStaysWhereItWas) {
  const ShortCase& c = GetParam();
  test_support::write_file(dir / "team.000", team_file(1, {"FIRST ENTRY"}));
  test_support::write_file(dir / c.file, team_file(2, {"ONE CLUB"}));
  EXPECT_EQ(run(std::string("x ") + c.keys + " k <Enter> <Enter> k <Esc> <Esc>"), 0);
  const std::size_t box = find_line(trace(), text(464, 300, 7, "File too short:"));
  ASSERT_NE(box, none);
  const std::size_t after = find_line(trace(), "bar 440 295 607 330 0", box);
  ASSERT_NE(after, none);
  EXPECT_NE(find_line(trace(), rect(c.cursor_x + 1, c.cursor_y + 1, c.cursor_x + 132, c.cursor_y + 10, 4), after), none);
  EXPECT_EQ(find_line(trace(), rect(1, 1, 132, 10, 4), after), none);
  EXPECT_NE(find_line(trace(), text(464, 300, 7, c.next_box), after), none);
  EXPECT_EQ(find_line(trace(), text(4, 2, 7, "FIRST ENTRY")), none);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, ShortFileBox,
    ::testing::Values(
        ShortCase{"entry 3", "team.003", "<Down*3> <Enter>", 0, 30, "File too short:"},
        ShortCase{"England first half", "team.008", "<Down*8> <Enter> <Enter>", 0, 80, "File too short:"},
        ShortCase{"entry of column 2", "team.041", "<Right> <Down> <Enter>", 250, 10, "File too short:"},
        // The slot's Enter starts a new name; Enter again tries team.086, which is missing.
        ShortCase{"typed name", "mine.dat", "<Right*2> <Down*6> <Enter> mine.dat <Enter>", 500, 60,
                  "File not found:"}),
    [](const ::testing::TestParamInfo<ShortCase>& param) { return case_name(param.param.name); });

struct Half {
  const char* keys;
  const char* shown;
  const char* hidden;
};
void PrintTo(const Half& h, std::ostream* os) { *os << h.keys; }

class EnglandFlow : public Flow, public ::testing::WithParamInterface<Half> {};

TEST_P(EnglandFlow, TheChosenHalfIsLoaded) {
  std::vector<std::string> names(93, "SECOND HALF");
  std::fill(names.begin(), names.begin() + 44, "FIRST HALF");
  test_support::write_file(dir / "team.008", team_file(93, names));
  EXPECT_EQ(run(std::string("x <Down*8> <Enter> ") + GetParam().keys + " <Esc> n <Esc>"), 0);
  EXPECT_NE(find_line(trace(), text(277, 180, 7, "! VIEW !")), none);
  EXPECT_NE(find_line(trace(), text(4, 2, 7, GetParam().shown)), none);
  EXPECT_EQ(find_line(trace(), text(4, 2, 7, GetParam().hidden)), none);
}

INSTANTIATE_TEST_SUITE_P(Halves, EnglandFlow,
                         ::testing::Values(Half{"<Esc> <Enter>", "FIRST HALF", "SECOND HALF"},
                                           Half{"<Down> <Enter>", "SECOND HALF", "FIRST HALF"}),
                         [](const ::testing::TestParamInfo<Half>& param) { return case_name(param.param.shown); });

// A backend whose key sequence can hold close requests, as a window delivers them; it keeps
// the trace of its run too.
class ClosingBackend final : public platform::Backend, public platform::TraceSink {
 public:
  struct KeysUsedUp {};

  explicit ClosingBackend(std::string_view script) {
    platform::set_trace_sink(this);
    // "CLOSE" stands for a close request, "MEND" for a call of mend when the editor next
    // wants a key; the rest is key-file text.
    std::string rest(script);
    for (std::size_t at; (at = next_marker(rest)) != std::string::npos; rest.erase(0, at + 4 + (rest[at] == 'C'))) {
      add_keys(rest.substr(0, at));
      keys_.push_back(rest[at] == 'C' ? std::nullopt : std::optional<int>(mend_marker));
    }
    add_keys(rest);
  }
  std::string start_graphics() override { return graphics_failure; }
  void stop_graphics() override {}
  std::optional<int> wait_key() override {
    for (; !keys_.empty() && keys_.front() == mend_marker; keys_.pop_front()) mend();
    if (keys_.empty()) throw KeysUsedUp{};
    const std::optional<int> key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool key_waiting() override { return !keys_.empty(); }
  void delay(int) override {}
  long time_now() override { return 0; }
  void console_write(std::string_view text) override { console.append(text); }
  void console_wait_key() override {}
  void line(std::string_view text) override { lines.emplace_back(text); }
  ~ClosingBackend() override {
    if (platform::trace_sink() == this) platform::set_trace_sink(nullptr);
  }

  std::vector<std::string> lines;
  std::string console;
  std::string graphics_failure;  // what start_graphics reports; empty for success
  std::function<void()> mend = [] {};

 private:
  static constexpr int mend_marker = -1;
  static std::size_t next_marker(const std::string& script) {
    return std::min(script.find("CLOSE"), script.find("MEND"));
  }
  void add_keys(std::string_view script) {
    for (const platform::ScriptKey& key : platform::parse_key_script(script)) keys_.push_back(key.byte);
  }
  std::deque<std::optional<int>> keys_;
};

struct Close {
  const char* where;
  const char* keys;
  bool asked;  // the leave-country question was shown
  bool saved;  // team.x03 was written
};
void PrintTo(const Close& c, std::ostream* os) { *os << c.where; }

class CloseRequests : public Flow, public ::testing::WithParamInterface<Close> {};

// Every close ends the program with exit code 0 and the farewell, after the question
// whenever a country was open.
TEST_P(CloseRequests, EndTheProgramAskingFirstWhenACountryIsOpen) {
  test_support::write_file(dir / "team.008", team_file(93, std::vector<std::string>(93, "X")));
  test_support::start_headless("");
  ClosingBackend backend(GetParam().keys);
  platform::set_backend(&backend);
  int code = -1;
  EXPECT_NO_THROW(code = shell::run_editor());
  test_support::start_headless("");
  EXPECT_EQ(code, 0);
  const std::string question = text(200, 300, 7, "Do you want to save the teams? (y/n)");
  EXPECT_EQ(find_line(backend.lines, question) != none, GetParam().asked);
  EXPECT_EQ(std::filesystem::exists(dir / "team.x03"), GetParam().saved);
  ASSERT_FALSE(backend.lines.empty());
  EXPECT_EQ(backend.lines.back(), "graph off");
  EXPECT_EQ(backend.console.rfind("  ", 0), 0u) << backend.console;
  // Nothing after the question: the program ends instead of returning to the menu.
  if (GetParam().asked) {
    EXPECT_EQ(find_line(backend.lines, text(504, 430, 7, "ESC = QUIT"), find_line(backend.lines, question)), none);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stations, CloseRequests,
    ::testing::Values(Close{"intro", "CLOSE", false, false}, Close{"menu", "x CLOSE", false, false},
                      Close{"file box", "x <Down*4> <Enter> CLOSE", false, false},
                      Close{"England choice", "x <Down*8> <Enter> CLOSE", false, false},
                      Close{"club list then yes", "x <Down*3> <Enter> CLOSE y k", true, true},
                      Close{"club list then no", "x <Down*3> <Enter> CLOSE n", true, false},
                      Close{"second close at the question", "x <Down*3> <Enter> CLOSE CLOSE", true, false},
                      Close{"team screen", "x <Down*3> <Enter> <Enter> <Down> CLOSE y k", true, true},
                      Close{"name typing", "x <Down*3> <Enter> <Enter> <Up*3> <Enter> AB CLOSE y k", true, true},
                      Close{"text sheet", "x <Down*3> <Enter> <Enter> p CLOSE y k", true, true},
                      Close{"question after Escape", "x <Down*3> <Enter> <Esc> CLOSE", true, false}),
    [](const ::testing::TestParamInfo<Close>& param) { return case_name(param.param.where); });

// After a failed save Escape goes back to the club list with the edit kept; once the cause
// is mended the next leave saves it.
TEST_F(Flow, EscapeAfterAFailedSaveGoesBackAndTheNextLeaveSaves) {
  std::filesystem::create_directory(dir / "team.x03");
  test_support::start_headless("");
  ClosingBackend backend("x <Down*3> <Enter> <Enter> + <Esc> <Esc> y k <Esc> MEND <Esc> y k <Esc>");
  backend.mend = [this] { std::filesystem::remove(dir / "team.x03"); };
  platform::set_backend(&backend);
  EXPECT_EQ(shell::run_editor(), 0);
  test_support::start_headless("");
  const std::size_t hint = find_line(backend.lines, text(226, 320, 7, "Escape: back to the club list"));
  ASSERT_NE(hint, none);
  EXPECT_NE(find_line(backend.lines, text(4, 2, 7, "OLD TOWN"), hint), none) << "the club list again";
  ASSERT_TRUE(std::filesystem::is_regular_file(dir / "team.x03"));
  const std::string saved = test_support::read_file(dir / "team.x03");
  ASSERT_EQ(saved.size(), 2u + 684u);
  EXPECT_EQ(saved[2 + 76 + 28], 1) << "the passing raised before the failed save";
}

// An England file without both halves is too short for either, before any edit.
TEST_F(Flow, EnglandFileWithoutBothHalvesIsTooShortForEither) {
  test_support::write_file(dir / "team.008", team_file(93, std::vector<std::string>(92, "X")));
  for (const char* half : {"", "<Down>"}) {
    SCOPED_TRACE(half);
    EXPECT_EQ(run(std::string("x <Down*8> <Enter> ") + half + " <Enter> k <Esc>"), 0);
    const std::size_t box = find_line(trace(), text(464, 300, 7, "File too short:"));
    ASSERT_NE(box, none);
    EXPECT_EQ(trace()[box + 1], text(484, 310, 7, "team.008"));
  }
}

// A close on the text sheet finds the screen in text mode; the question needs graphics.
TEST_F(Flow, CloseOnTheTextSheetRestartsTheGraphicsForTheQuestion) {
  test_support::start_headless("");
  ClosingBackend backend("x <Down*3> <Enter> <Enter> p CLOSE n");
  platform::set_backend(&backend);
  EXPECT_EQ(shell::run_editor(), 0);
  test_support::start_headless("");
  const std::size_t sheet = find_line(backend.lines, "graph off");
  ASSERT_NE(sheet, none);
  EXPECT_EQ(backend.lines[sheet + 1], "graph on");
  EXPECT_EQ(backend.lines[sheet + 2], "palette 0 0");
  EXPECT_NE(find_line(backend.lines, text(160, 200, 7, "Player prices will be calculated automatically"), sheet), none);
}

TEST_F(Flow, GraphicsThatCannotStartEndWithTheErrorAndCode1) {
  test_support::start_headless("");
  ClosingBackend backend("");
  backend.graphics_failure = "no display";
  platform::set_backend(&backend);
  EXPECT_EQ(shell::run_editor(), 1);
  test_support::start_headless("");
  EXPECT_EQ(backend.console, "\n\nGraphics error: no display\n< Press any key to halt >\n\n");
  EXPECT_EQ(find_line(backend.lines, "palette 0 0"), none);
}

}  // namespace
