// The command line as a user meets it: usage, help, mistyped commands, the codes each
// column accepts, the completions and the manual page, all from one command table.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "teamdata/codes.h"
#include "teamdata/prices.h"
#include "teams_fixture.h"

namespace {

namespace fs = std::filesystem;
using teams_test::run_teams;

std::string demo(const char* name) { return (teams_test::demo_dir() / name).string(); }

// Mistakes in the command line itself give exit code 2, apart from the 1 that check and a dry run
// use for their findings. A word close to a command gets one suggestion, and one close to none
// gets the list of commands.
TEST(Usage, NamesTheProgramAndTheNearestCommand) {
  const auto bare = run_teams({});
  EXPECT_EQ(bare.exit_code, 2);
  EXPECT_NE(bare.out.find("Usage: pitchora-teams [OPTIONS] SUBCOMMAND"), std::string::npos) << bare.out;
  const auto typo = run_teams({"lst", demo("team.013")});
  EXPECT_EQ(typo.exit_code, 2);
  EXPECT_EQ(typo.out, "pitchora-teams: \"lst\" is not a command; did you mean list?\n");
  EXPECT_EQ(run_teams({"chek"}).out, "pitchora-teams: \"chek\" is not a command; did you mean check?\n");
  const auto far = run_teams({"frobnicate"});
  EXPECT_EQ(far.exit_code, 2);
  EXPECT_TRUE(far.out.starts_with("pitchora-teams: \"frobnicate\" is not a command; the commands are list, show,")) << far.out;
  for (const char* command : {"import", "export", "check", "codes"}) {
    const auto help = run_teams({"help", command});
    EXPECT_EQ(help.exit_code, 0);
    // Both spellings of a help request must print the same text, so neither can drift from the
    // other.
    EXPECT_EQ(help.out, run_teams({command, "--help"}).out) << command;
    EXPECT_NE(help.out.find(std::string("Usage: pitchora-teams ") + command), std::string::npos) << help.out;
  }
  for (const char* command : {"import", "export"}) {
    const std::string help = run_teams({command, "--help"}).out;
    // The start of the CSV header has to stand in the help of import and export, along with the
    // pointer to the command that lists the codes.
    EXPECT_NE(help.find("club,club_name,slot,number,name,nationality,"), std::string::npos) << command;
    EXPECT_NE(help.find("pitchora-teams codes [COLUMN]"), std::string::npos) << command;
  }
}

// A dry run gives 1 for pending changes only when --exit-code is passed too; without it the same
// changes give 0. The passing of slot 3 in club 0 is 12 in the demo file, so same.csv names a cell
// but changes nothing.
TEST(Import, DryRunExitCodeTellsWhetherThereAreChanges) {
  test_support::TempDir dir;
  fs::copy_file(teams_test::demo_dir() / "team.013", dir / "team.013");
  const std::string file = (dir / "team.013").string();
  test_support::write_file(dir / "change.csv", "club;slot;passing\r\n0;3;4\r\n");
  test_support::write_file(dir / "same.csv", "club;slot;passing\r\n0;3;12\r\n");
  EXPECT_EQ(run_teams({"import", file, (dir / "change.csv").string(), "--dry-run", "--exit-code"}).exit_code, 1);
  EXPECT_EQ(run_teams({"import", file, (dir / "change.csv").string(), "--dry-run"}).exit_code, 0);
  EXPECT_EQ(run_teams({"import", file, (dir / "same.csv").string(), "--dry-run", "--exit-code"}).exit_code, 0);
  // A value that --reprice does not know is a usage error, not a setting to fall back from.
  EXPECT_EQ(run_teams({"import", file, (dir / "change.csv").string(), "--reprice=sometimes"}).exit_code, 2);
  const auto edited = run_teams({"import", file, (dir / "change.csv").string(), "--reprice=edited", "-o", (dir / "out").string()});
  EXPECT_EQ(edited.exit_code, 0) << edited.out;
  EXPECT_EQ(edited.out, "Saved as " + (dir / "out").string() + "\n");
  // With -o the result goes to the given path alone; the team.x13 name is not written beside the
  // source.
  EXPECT_FALSE(fs::exists(dir / "team.x13"));
}

TEST(Export, EachOptionGivesItsBytes) {
  const std::string file = demo("team.013");
  const std::string plain = run_teams({"export", file}).out;
  struct Case {
    std::vector<std::string> options;
    std::string start;
  };
  // The UTF-16 start is given its length, 12, because it holds zero bytes that would end a C
  // string: 2 for the byte order mark and 2 for each of the 5 characters. The literals are split
  // after the hex escapes, or the c of "club" would be read as another hex digit. For
  // --price-labels the header row is taken from the plain export, as labels change cells and not
  // columns.
  const std::vector<Case> cases = {
      {{"-d", ";"}, "club;club_name;slot;number;"},
      {{"--delimiter", "tab"}, "club\tclub_name\tslot\t"},
      {{"--bom"}, "\xEF\xBB\xBF" "club,club_name,"},
      {{"--encoding", "UTF-16"}, std::string("\xFF\xFE" "c\0l\0u\0b\0,\0", 12)},
      {{"--encoding", "cp1252", "--clubs"}, "club,name,coach,"},
      {{"--price-labels"}, plain.substr(0, plain.find("\r\n") + 2) + "0,FC Temignes,0,1,"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"export", file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto run = run_teams(args);
    EXPECT_EQ(run.exit_code, 0) << c.options[0];
    EXPECT_TRUE(run.out.starts_with(c.start)) << c.options[0] << ": " << run.out.substr(0, 60);
  }
  const std::string labels = run_teams({"export", file, "--price-labels"}).out;
  EXPECT_NE(labels, plain);
  // Labels replace the codes within their rows, so the number of lines stays the same.
  EXPECT_EQ(std::count(labels.begin(), labels.end(), '\n'), std::count(plain.begin(), plain.end(), '\n'));
  EXPECT_NE(labels.find(",2.25M\r\n"), std::string::npos);
  // Options that contradict each other are refused instead of one being ignored: JSON has no
  // delimiter, and cp1252 has no byte order mark.
  EXPECT_EQ(run_teams({"export", file, "--format", "json", "-d", ";"}).exit_code, 2);
  EXPECT_EQ(run_teams({"export", file, "--encoding", "cp1252", "--bom"}).exit_code, 2);
}

// Every label codes prints is the one the editor draws for that code.
TEST(Codes, PrintsTheEditorsOwnLabels) {
  using Lookup = std::string_view (*)(int);
  // The columns with a label table of their own; a labelled column missing here is taken for a kit
  // colour below. The nationality code is passed on as an int because its codes reach 152, beyond
  // what an int8_t holds.
  const std::map<std::string, Lookup> drawn = {
      {"nationality", [](int c) { return teamdata::nat_label(c); }},
      {"position", [](int c) { return teamdata::pos_label(static_cast<int8_t>(c)); }},
      {"skin", [](int c) { return teamdata::kleur_label(static_cast<int8_t>(c)); }},
      {"price", [](int c) { return teamdata::price_label(static_cast<int8_t>(c)); }},
      {"formation", [](int c) { return teamdata::opstelling_label(static_cast<int8_t>(c)); }},
      {"division", [](int c) { return teamdata::div_text_label(static_cast<int8_t>(c)); }},
      {"home_shirt", [](int c) { return teamdata::shirt_label(static_cast<int8_t>(c)); }},
      {"away_shirt", [](int c) { return teamdata::shirt_label(static_cast<int8_t>(c)); }},
  };
  const auto run = run_teams({"codes", "--format", "csv"});
  ASSERT_EQ(run.exit_code, 0);
  // Counts the labelled rows of each column, so that a column which lost rows cannot pass by
  // having fewer labels to compare.
  std::map<std::string, int> labelled;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);
  // The rows end in CR LF and getline takes off the LF alone, so the CR is still there; the loop
  // below cuts it from each row before splitting.
  EXPECT_EQ(line, "column,code,label,low,high\r");
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line.substr(0, line.size() - 1));
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    // Must come before the number is read: a range row such as "passing,,,0,15" has an empty code,
    // on which std::stoi would throw.
    if (cells.size() < 3 || cells[2].empty()) continue;  // a range
    const int code = std::stoi(cells[1]);
    labelled[cells[0]] += 1;
    const auto lookup = drawn.find(cells[0]);
    const std::string editor = lookup != drawn.end() ? std::string(lookup->second(code))
                                                     : std::string(teamdata::color_label(static_cast<int8_t>(code)));
    // The editor's label may be padded with spaces at its end, and the command prints it without
    // them. For a label of nothing but spaces the search gives npos, and npos + 1 is 0, so an
    // empty string is left.
    EXPECT_EQ(cells[2], editor.substr(0, editor.find_last_not_of(' ') + 1)) << line;
  }
  // Codes start at 0, so the counts are one more than the highest code: 153 for 0..152, 50 for
  // 0..49 and 10 for 0..9. Passing has a range and no labels, hence no entry.
  EXPECT_EQ(labelled["nationality"], 153);
  EXPECT_EQ(labelled["price"], 50);
  EXPECT_EQ(labelled["away_socks"], 10);
  EXPECT_EQ(labelled.count("passing"), 0u);
  EXPECT_NE(run.out.find("passing,,,0,15\r\n"), std::string::npos);

  const std::string prices = run_teams({"codes", "price", "--format", "csv"}).out;
  EXPECT_TRUE(prices.starts_with("code,label\r\n0,25K-\r\n1,25K\r\n"));
  EXPECT_NE(prices.find("\r\n30,1.3M\r\n"), std::string::npos);
  // The column name is taken without regard to case.
  EXPECT_NE(run_teams({"codes", "PRICE"}).out.find("\n30 1.3M\n"), std::string::npos);
  const std::string formations = run_teams({"codes", "formation"}).out;
  EXPECT_NE(formations.find("3 5-3-2\n"), std::string::npos);
  // Codes 3 and 9 have the same label, so the text output adds a note to tell them apart.
  EXPECT_NE(formations.find("9 5-3-2 (a second code of the label of 3, a formation of its own)\n"), std::string::npos);
  EXPECT_EQ(run_teams({"codes", "speed"}).out, "0..15\n");
  EXPECT_EQ(run_teams({"codes", "speed", "--format", "json"}).out, "{\n  \"low\": 0,\n  \"high\": 15\n}\n");
  EXPECT_EQ(run_teams({"codes", "notes"}).exit_code, 2);
}

// The options a completion offers, from the fish script: one line an option.
std::set<std::string> completed_options() {
  std::set<std::string> options;
  const std::string fish = run_teams({"completion", "fish"}).out;
  // Fish declares a long option as "-l format" and a short one as "-s d"; these become "--format"
  // and "-d". The set folds together an option that several commands share.
  const std::regex option(" -([ls]) ([a-z-]+)");
  for (auto it = std::sregex_iterator(fish.begin(), fish.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(((*it)[1] == "l" ? "--" : "-") + (*it)[2].str());
  return options;
}

TEST(ManualPage, ListsEveryOptionOfTheCommandTable) {
  const std::string page = test_support::read_file(fs::path(PITCHORA_SOURCE_DIR) / "packaging/man/pitchora-teams.1");
  // The section ends at the next heading; the search starts one character on, or it would find the
  // OPTIONS heading again.
  const std::size_t start = page.find(".SH OPTIONS"), end = page.find(".SH", start + 1);
  ASSERT_NE(start, std::string::npos);
  std::set<std::string> listed;
  std::istringstream lines(page.substr(start, end - start));
  bool tagged = false;
  // In the page's source a hyphen is written as a backslash and a hyphen. The pattern matches that
  // form, and the replacement below turns "\-\-ignore\-unknown" into "--ignore-unknown".
  const std::regex option(R"((\\-\\-(?:[a-z]|\\-)+|\\-[a-z]))");
  for (std::string line; std::getline(lines, line);) {
    if (tagged)
      for (auto it = std::sregex_iterator(line.begin(), line.end(), option); it != std::sregex_iterator(); ++it)
        listed.insert(std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-"));
    // Set after the line has been looked at, so it speaks of the line before: options are
    // collected from the line following .TP, and one mentioned in running text does not count as
    // listed.
    tagged = line == ".TP";
  }
  EXPECT_EQ(listed, completed_options());
  // Two empty sets would be equal, so this proves that both patterns still find options.
  EXPECT_GT(listed.size(), 15u);
}

TEST(Completion, BashCompletesCommandsOptionsAndValues) {
  const std::string script = run_teams({"completion", "bash"}).out;
  test_support::TempDir dir;
  test_support::write_file(dir / "completion.bash", script);
  // Plays the part of bash: it fills COMP_WORDS and COMP_CWORD, calls the completion function and
  // prints COMPREPLY on one line. cword counts from 0 at the program name, so in "pitchora-teams
  // import f e --ig" the word being completed is number 4. A quoted empty word stands for a cursor
  // after a space, where nothing has been typed yet.
  const auto complete = [&](const std::string& words, int cword) {
    return test_support::run_program("/bin/bash", {"-c", "source " + (dir / "completion.bash").string() +
                                                             " && COMP_WORDS=(" + words + ") && COMP_CWORD=" +
                                                             std::to_string(cword) + " && _pitchora_teams && echo \"${COMPREPLY[*]}\""})
        .out;
  };
  EXPECT_EQ(complete("pitchora-teams exp", 1), "export\n");
  EXPECT_EQ(complete("pitchora-teams import f e --ig", 4), "--ignore-unknown\n");
  EXPECT_EQ(complete("pitchora-teams export f --encoding ''", 4), "utf-8 cp1252 utf-16\n");
  EXPECT_EQ(complete("pitchora-teams codes for", 2), "formation\n");
  EXPECT_EQ(complete("pitchora-teams completion ''", 2), "bash zsh fish\n");
}

TEST(Completion, ParsesInZshAndFishAndFishCompletes) {
  test_support::TempDir dir;
  for (const char* shell : {"zsh", "fish"}) {
    const std::string program = std::string("/usr/bin/") + shell;
    // A missing shell skips the rest of the test, including the fish completion after the loop.
    if (!fs::exists(program)) GTEST_SKIP() << shell << " is not installed";
    test_support::write_file(dir / shell, run_teams({"completion", shell}).out);
    // With -n both shells parse the script without running it, so this finds syntax errors and
    // nothing more.
    const auto run = test_support::run_program(program, {"-n", (dir / shell).string()});
    EXPECT_EQ(run.exit_code, 0) << shell << ": " << run.out;
  }
  // Uses the script written in the loop's last round. complete -C prints what fish would offer for
  // the given command line, with a tab between the option and its description.
  const auto fish = test_support::run_program(
      "/usr/bin/fish", {"-c", "source " + (dir / "fish").string() + "; complete -C 'pitchora-teams export f --for'"});
  EXPECT_EQ(fish.out, "--format\tcsv or json\n");
}

}  // namespace
