// Where export and import write: never over the file read (by any name of it, nor through
// the .bak a write makes), standard output for "-", a device, a FIFO or a descriptor
// written straight.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "teams_fixture.h"

namespace {

namespace fs = std::filesystem;
using teams_test::run_teams;

std::string demo_bytes(const char* name) { return test_support::read_file(teams_test::demo_dir() / name); }

// Every file of dir with its bytes, to see that nothing was written.
std::map<std::string, std::string> contents(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = entry.is_symlink() ? "-> " + fs::read_symlink(entry).string()
                                                                 : test_support::read_file(entry.path());
  return files;
}

struct Refusal {
  const char* what;
  std::vector<std::string> on_disk;  // demo team.013 under each name; "A=B" a hard link A of B
  std::vector<std::string> args;     // FILE and OUT are names in the directory
  std::string message;               // after "pitchora-teams: "
};

const std::vector<Refusal> refusals = {
    {"-o names the source in another case", {"team.000"}, {"import", "TEAM.000", "e.csv", "-o", "team.000"},
     "team.000: is TEAM.000 itself"},
    {"the save name found in another case is the source", {"TEAM.X00"}, {"import", "team.x00", "e.csv"},
     "team.x00: the save name TEAM.X00 is the file itself; give -o OUT"},
    {"the target's .bak is the source", {"team.x00", "team.x00.bak"}, {"import", "team.x00.bak", "e.csv", "-o", "team.x00"},
     "team.x00: its .bak is team.x00.bak"},
    {"-o a hard link of the source", {"team.013", "other.013=team.013"}, {"import", "team.013", "e.csv", "-o", "other.013"},
     "other.013: is team.013 itself"},
    {"export over the team file", {"team.013"}, {"export", "team.013", "-o", "team.013"}, "team.013: is team.013 itself"},
    {"export whose .bak is the team file", {"team.x13", "team.x13.bak"}, {"export", "team.x13.bak", "-o", "team.x13"},
     "team.x13: its .bak is team.x13.bak"},
};

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, WriteNothingAndSayWhy) {
  const Refusal& c = GetParam();
  test_support::TempDir dir;
  for (const std::string& name : c.on_disk) {
    const std::size_t equals = name.find('=');
    if (equals == std::string::npos)
      test_support::write_file(dir / name, demo_bytes("team.013"));
    else
      fs::create_hard_link(dir / name.substr(equals + 1), dir / name.substr(0, equals));
  }
  test_support::write_file(dir / "e.csv", "club,slot,passing\n0,0,1\n");
  const auto before = contents(dir.path());
  std::string script = "cd " + dir.path().string() + " && exec " + PITCHORA_TEAMS;
  for (const std::string& arg : c.args) script += " " + arg;
  const auto run = test_support::run_program("/bin/sh", {"-c", script});
  EXPECT_EQ(run.exit_code, 2) << c.what;
  EXPECT_EQ(run.out, "pitchora-teams: " + c.message + "\n") << c.what;
  EXPECT_EQ(contents(dir.path()), before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Refusals, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<Refusal>& param) { return "case" + std::to_string(param.index); });

// A symbolic link at OUT is replaced as a save replaces one; the file it points to, here
// the source itself, is not written.
TEST(Targets, ALinkAtOutIsReplacedAndWhatItPointsToKept) {
  test_support::TempDir dir;
  test_support::write_file(dir / "team.013", demo_bytes("team.013"));
  fs::create_symlink("team.013", dir / "link.013");
  const auto run = run_teams({"export", (dir / "team.013").string(), "-o", (dir / "link.013").string()});
  ASSERT_EQ(run.exit_code, 0) << run.out;
  EXPECT_FALSE(fs::is_symlink(dir / "link.013"));
  EXPECT_EQ(test_support::read_file(dir / "link.013"), run_teams({"export", (dir / "team.013").string()}).out);
  EXPECT_EQ(test_support::read_file(dir / "team.013"), demo_bytes("team.013"));
}

TEST(Targets, DashIsStandardOutputForExportAndImport) {
  test_support::TempDir dir;
  test_support::write_file(dir / "team.013", demo_bytes("team.013"));
  test_support::write_file(dir / "e.csv", "club,slot,passing\n0,0,1\n");
  const std::string file = (dir / "team.013").string();
  const auto exported = run_teams({"export", file, "--format", "json", "-o", "-"});
  EXPECT_EQ(exported.exit_code, 0);
  EXPECT_EQ(exported.out, run_teams({"export", file, "--format", "json"}).out);
  const auto imported = run_teams({"import", file, (dir / "e.csv").string(), "-o", "-"});
  EXPECT_EQ(imported.exit_code, 0);
  ASSERT_EQ(run_teams({"import", file, (dir / "e.csv").string()}).exit_code, 0);
  EXPECT_EQ(imported.out, test_support::read_file(dir / "team.x13"));
  EXPECT_FALSE(fs::exists(dir / "-"));
  // A failure to write standard output is an error, not a success.
  const auto full = test_support::run_program("/bin/sh", {"-c", std::string(PITCHORA_TEAMS) + " export " + file + " -o - >/dev/full"});
  EXPECT_EQ(full.exit_code, 2);
  EXPECT_EQ(full.out, "pitchora-teams: <stdout>: cannot be written\n");
}

// Devices, FIFOs and descriptors are written into, never renamed over; a directory beside
// them gets no temporary file or .bak.
TEST(Targets, ADeviceAFifoAndADescriptorAreWrittenStraight) {
  test_support::TempDir dir;
  test_support::write_file(dir / "team.013", demo_bytes("team.013"));
  const std::string file = (dir / "team.013").string();
  const std::string csv = run_teams({"export", file}).out;

  EXPECT_EQ(run_teams({"export", file, "-o", "/dev/null"}).exit_code, 0);

  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::string from_fifo;
  std::thread reader([&] { from_fifo = test_support::read_file(dir / "fifo"); });
  const auto fifo = run_teams({"export", file, "-o", (dir / "fifo").string()});
  reader.join();
  EXPECT_EQ(fifo.exit_code, 0) << fifo.out;
  EXPECT_EQ(from_fifo, csv);
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));

  for (const char* out : {"/dev/fd/3", "/proc/self/fd/3"}) {
    const std::string script = std::string(PITCHORA_TEAMS) + " export " + file + " -o " + out + " 3>" + (dir / "out.csv").string();
    const auto run = test_support::run_program("/bin/sh", {"-c", script});
    EXPECT_EQ(run.exit_code, 0) << out << ": " << run.out;
    EXPECT_EQ(test_support::read_file(dir / "out.csv"), csv) << out;
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fifo", "out.csv", "team.013"}));
}

// Only an -o is written straight: a FIFO at the save name is replaced as the editor's save
// replaces what stands there, and the import does not wait for a reader.
TEST(Targets, TheSaveNameIsAlwaysWrittenAllOrNothing) {
  test_support::TempDir dir;
  test_support::write_file(dir / "team.013", demo_bytes("team.013"));
  test_support::write_file(dir / "e.csv", "club,slot,passing\n0,0,1\n");
  ASSERT_EQ(mkfifo((dir / "team.x13").c_str(), 0600), 0);
  const auto run = run_teams({"import", (dir / "team.013").string(), (dir / "e.csv").string()});
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_TRUE(fs::is_regular_file(dir / "team.x13"));
  EXPECT_EQ(test_support::read_file(dir / "team.x13").size(), demo_bytes("team.013").size());
}

TEST(Targets, StandardInputIsNamedInTheEditsMessages) {
  test_support::TempDir dir;
  test_support::write_file(dir / "team.013", demo_bytes("team.013"));
  test_support::write_file(dir / "e.csv", "club,slot,passing\n0,3,16\n");
  const std::string script = std::string(PITCHORA_TEAMS) + " import " + (dir / "team.013").string() + " - <" + (dir / "e.csv").string();
  const auto run = test_support::run_program("/bin/sh", {"-c", script});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "pitchora-teams: <stdin>:2:5: passing: 16 is out of range (a number 0..15)\n");
}

}  // namespace
