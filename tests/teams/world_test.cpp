// The whole game at once: find, list of many files, and the export and import of a whole
// directory in one CSV or JSON.
#include "teams/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/team_bytes.h"
#include "teams_fixture.h"

namespace {

namespace fs = std::filesystem;
using test_support::player_at;
using test_support::read_file;
using teams_test::run_teams;

// The demo files but the short one, which no command loads, and one name in upper case.
class World : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& entry : fs::directory_iterator(teams_test::demo_dir())) {
      const std::string name = entry.path().filename().string();
      if (name != "team.063") fs::copy_file(entry.path(), dir / (name == "team.077" ? "TEAM.077" : name));
    }
  }
  std::string at(const char* name) const { return (dir / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  test_support::TempDir dir;
};

TEST_F(World, FindMatchesPlayersCoachesAndClubsWithoutCaseOrAccents) {
  test_support::write_file(dir / "edits.csv", "club,slot,name\n4,7,Müller\n");
  ASSERT_EQ(run_teams({"import", at("team.013"), at("edits.csv"), "-o", at("team.013")}).exit_code, 2);
  ASSERT_EQ(run_teams({"import", at("team.013"), at("edits.csv"), "-o", at("france")}).exit_code, 0);
  fs::rename(dir / "france", dir / "team.013");

  const auto player = run_teams({"find", "muller", dir.path().string()});
  EXPECT_EQ(player.exit_code, 0);
  EXPECT_EQ(player.out, at("team.013") + ":4/7 MÜLLER (AS Yareron) M 1.5M\n");
  const auto coach = run_teams({"find", "QueNet", at("team.013")});
  EXPECT_EQ(coach.out.substr(0, coach.out.find('\n')), at("team.013") + ":0 I. QUENET (coach of FC Temignes)");
  const auto club = run_teams({"find", "galeron", at("team.013"), "--format", "csv"});
  EXPECT_EQ(club.out, "place,file,club,slot,kind,name,club_name,position,price\r\n" + at("team.013") +
                          ":2," + at("team.013") + ",2,,club,FC Galeron,FC Galeron,,\r\n");
  const auto accented = run_teams({"find", "KASUR", dir.path().string(), "--format", "json"});
  EXPECT_NE(accented.out.find("\"name\": \"P. KASÜR\""), std::string::npos) << accented.out;
  EXPECT_EQ(run_teams({"find", "no such name", dir.path().string()}).exit_code, 1);
  EXPECT_EQ(run_teams({"find", "x", at("team.099")}).exit_code, 2);
}

TEST_F(World, ListOfManyShowsTheFileAndTheEnglandHalf) {
  const auto run = run_teams({"list", dir.path().string(), at("team.013")});
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_NE(run.out.find(at("team.008") + "\t43\tVelstead Town\tFirst\tP. TEMTON\tATTACK\t1022\t14.900\tfirst\n"), std::string::npos);
  EXPECT_NE(run.out.find(at("team.008") + "\t44\tVinbridge Rovers\tSecond\tZ. TEMWELL\t5-3-2\t788\t10.150\tsecond\n"),
            std::string::npos);
  EXPECT_NE(run.out.find(at("team.000") + "\t0\tRadek Sportiv\tPremier\tC. RADANI\t4-2-4\t1251\t26.700\t\n"), std::string::npos);
  // team.013 twice: once of the directory, once named; TEAM.077 found without regard to case.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 16 + 93 + 2 * 20 + 18 + 60 + 3);
  EXPECT_NE(run.out.find(at("TEAM.077") + "\t0\t"), std::string::npos);
  // One file gives today's list.
  EXPECT_EQ(run_teams({"list", at("team.013")}).out.substr(0, 2), "0\t");
}

TEST_F(World, AnUnchangedExportImportsToNoChanges) {
  const std::vector<std::string> before = names();
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--clubs"}, {"--format", "json"}}) {
    std::vector<std::string> args = {"export", dir.path().string(), "-o", at("world")};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(run_teams(args).exit_code, 0);
    const auto run = run_teams({"import", dir.path().string(), at("world")});
    EXPECT_EQ(run.exit_code, 0) << run.out;
    EXPECT_EQ(run.out, "no changes\n");
    fs::remove(dir / "world");
    fs::remove(dir / "world.bak");
    EXPECT_EQ(names(), before);
  }
}

// A spreadsheet may save the export with its lines ended by LF alone, some lines left as they
// were, and the last with no end: an unchanged one still changes nothing, and a changed one
// writes what the same changes in the export as written do.
TEST_F(World, AnExportWithLinesEndedByLineFeedsIsReadAsTheExportAsWritten) {
  // The text with its lines ended by LF, but the lines that begin with kept.
  const auto line_feeds = [](std::string text, const std::string& kept) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
      const std::size_t line = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
      if (!kept.empty() && text.compare(line, kept.size(), kept) == 0) {
        at += 2;
      } else {
        text.erase(at, 1);
      }
    }
    return text;
  };
  const std::vector<std::string> before = names();
  for (const char* kind : {"--format=csv", "--clubs"}) {
    test_support::write_file(dir / "world.csv", line_feeds(run_teams({"export", dir.path().string(), kind}).out, ""));
    const auto run = run_teams({"import", dir.path().string(), at("world.csv")});
    EXPECT_EQ(run.exit_code, 0) << kind << ": " << run.out;
    EXPECT_EQ(run.out, "no changes\n") << kind;
    fs::remove(dir / "world.csv");
    EXPECT_EQ(names(), before) << kind;
  }

  std::string csv = run_teams({"export", dir.path().string()}).out;
  const std::string pelet = "\r\nteam.013,0,FC Temignes,3,4,D. PELET,FRA,LB,Dark,";
  const std::size_t passing = csv.find(pelet) + pelet.size();
  ASSERT_EQ(csv.substr(passing, 3), "12,");
  csv.replace(passing, 2, "5");
  csv.erase(csv.size() - 2);  // the last row: its price, and no line end
  csv.replace(csv.rfind(','), std::string::npos, ",0");
  // What the import of the export as written writes: every file new to the directory.
  const auto written = [&] {
    std::map<std::string, std::string> files;
    for (const std::string& name : names())
      if (name != "world.csv" && std::find(before.begin(), before.end(), name) == before.end()) files[name] = read_file(dir / name);
    for (const auto& [name, bytes] : files) fs::remove(dir / name);
    return files;
  };
  test_support::write_file(dir / "world.csv", csv + "\r\n");
  ASSERT_EQ(run_teams({"import", dir.path().string(), at("world.csv")}).exit_code, 0);
  const std::map<std::string, std::string> expected = written();
  ASSERT_TRUE(expected.contains("team.x13"));
  EXPECT_FALSE(expected.at("team.x13") == read_file(dir / "team.013"));
  ASSERT_EQ(expected.size(), 2u) << "team.x13 and the last file's save name";

  test_support::write_file(dir / "world.csv", line_feeds(csv, "team.008,"));
  const auto run = run_teams({"import", dir.path().string(), at("world.csv")});
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_TRUE(written() == expected);
}

TEST_F(World, ExportPutsEveryFileInOneSpreadsheet) {
  const std::string csv = run_teams({"export", dir.path().string()}).out;
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
            "file,club,club_name,slot,number,name,nationality,position,skin,passing,shooting,heading,tackling,control,"
            "speed,finishing,price\r\n");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 16 * (16 + 93 + 20 + 18 + 60 + 3));
  EXPECT_NE(csv.find("\r\nTEAM.077,0,"), std::string::npos);
  const std::string json = run_teams({"export", dir.path().string(), "--format", "json"}).out;
  EXPECT_EQ(json.substr(0, 33), "{\n  \"files\": [\n    {\n      \"file\"");
  // --all takes any file that loads, a saved copy too.
  fs::copy_file(dir / "team.013", dir / "team.x13");
  EXPECT_EQ(run_teams({"export", dir.path().string(), "--clubs"}).out.find("team.x13"), std::string::npos);
  EXPECT_NE(run_teams({"export", dir.path().string(), "--clubs", "--all"}).out.find("\r\nteam.x13,0,"), std::string::npos);
}

// Standard output is written as the export is made, a file at a time; a file named -o is
// written whole. Both hold the same bytes, a file that does not load left out of each.
TEST_F(World, ExportToStandardOutputHoldsWhatAFileOfItHolds) {
  test_support::write_file(dir / "team.050", "too short for a team file");
  // The players' export is more than one piece of standard output.
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--clubs"}}) {
    std::vector<std::string> args = {"export", dir.path().string()};
    args.insert(args.end(), options.begin(), options.end());
    auto streamed = run_teams(args);
    args.insert(args.end(), {"-o", at("world.csv")});
    const auto written = run_teams(args);  // its output is the message alone
    EXPECT_EQ(streamed.exit_code, 0);
    EXPECT_EQ(written.exit_code, 0);
    EXPECT_EQ(written.out.find("pitchora-teams: " + at("team.050") + ": "), 0u) << written.out;
    const std::size_t message = streamed.out.find(written.out);
    ASSERT_NE(message, std::string::npos);
    streamed.out.erase(message, written.out.size());
    EXPECT_TRUE(streamed.out == read_file(dir / "world.csv"));
    fs::remove(dir / "world.csv");
  }
}

TEST_F(World, AnEditOfManyFilesWritesTheirSaveNamesAndTheirsAlone) {
  std::string csv = run_teams({"export", dir.path().string()}).out;
  const auto change = [&](const std::string& from, const std::string& to) {
    const std::size_t at = csv.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    csv.replace(at, from.size(), to);
  };
  change("\r\nteam.013,0,FC Temignes,3,4,D. PELET,FRA,LB,Dark,12,", "\r\nteam.013,0,FC Temignes,3,4,D. PELET,FRA,LB,Dark,5,");
  change("\r\nteam.008,60,", "\r\nteam.008,60,");
  const std::size_t line = csv.find("\r\nteam.008,60,") + 2;
  const std::size_t end = csv.find("\r\n", line);
  std::string row = csv.substr(line, end - line);
  row.replace(row.rfind(','), std::string::npos, ",0");  // the price of player 0
  csv.replace(line, end - line, row);
  test_support::write_file(dir / "world.csv", csv);

  const auto dry = run_teams({"import", dir.path().string(), at("world.csv"), "--dry-run"});
  EXPECT_EQ(dry.exit_code, 0);
  EXPECT_EQ(std::count(dry.out.begin(), dry.out.end(), '\n'), 2) << dry.out;
  EXPECT_FALSE(fs::exists(dir / "team.x13"));

  const std::string france = read_file(dir / "team.013");
  const std::string england = read_file(dir / "team.008");
  ASSERT_EQ(run_teams({"import", dir.path().string(), at("world.csv")}).exit_code, 0);
  std::string expected = france;
  expected[player_at(0, 3) + 28] = 5;
  EXPECT_TRUE(read_file(dir / "team.x13") == expected);
  expected = england;
  expected[player_at(60, 0) + 32] = 0;
  EXPECT_TRUE(read_file(dir / "team.x08") == expected);
  EXPECT_FALSE(fs::exists(dir / "team.x00"));
  EXPECT_FALSE(fs::exists(dir / "team.x33"));
}

TEST_F(World, EveryFileIsCheckedBeforeAnyIsWritten) {
  std::string csv = run_teams({"export", dir.path().string()}).out;
  const std::string good = "\r\nteam.000,0,Radek Sportiv,0,1,Z. YARANI,ALB,G,Blond,9,";
  const std::size_t at_good = csv.find(good);
  ASSERT_NE(at_good, std::string::npos);
  csv.replace(at_good, good.size(), "\r\nteam.000,0,Radek Sportiv,0,1,Z. YARANI,ALB,G,Blond,10,");
  // A shirt number out of range in team.033, on line 2 + 16 * (16 + 93 + 20) + 1 of the
  // world CSV; its column is where the number stands in the world CSV, file column included.
  const std::string bad = "\r\nteam.033,0,";
  const std::size_t at_bad = csv.find(bad);
  const std::size_t number = csv.find(',', csv.find(',', at_bad + bad.size()) + 1);  // the comma in front
  csv.replace(number + 1, csv.find(',', number + 1) - number - 1, "99");
  test_support::write_file(dir / "world.csv", csv);
  const auto run = run_teams({"import", dir.path().string(), at("world.csv")});
  EXPECT_EQ(run.exit_code, 2);
  const std::string line = std::to_string(2 + 16 * (16 + 93 + 20));
  EXPECT_EQ(run.out, "pitchora-teams: " + at("world.csv") + ":" + line + ":" + std::to_string(number - at_bad) +
                         ": number: 99 is out of range (a number 1..16)\n");
  EXPECT_FALSE(fs::exists(dir / "team.x00"));

  test_support::write_file(dir / "other.csv", "file,club,slot,passing\r\nteam.099,0,0,1\r\n");
  const auto missing = run_teams({"import", dir.path().string(), at("other.csv")});
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_NE(missing.out.find("file \"team.099\" is not a team file of"), std::string::npos) << missing.out;

  // Two files that differ only in case have one save name on disk: neither is written.
  fs::copy_file(dir / "team.013", dir / "TEAM.013");
  test_support::write_file(dir / "team.x13", "an earlier save");
  test_support::write_file(dir / "cases.csv", "file,club,slot,passing\r\nteam.013,0,0,1\r\nTEAM.013,0,0,2\r\n");
  const auto cases = run_teams({"import", dir.path().string(), at("cases.csv")});
  EXPECT_EQ(cases.out, "pitchora-teams: " + at("team.x13") + ": is the save name of two files of the edits; nothing written\n");
  EXPECT_EQ(read_file(dir / "team.x13"), "an earlier save");
  fs::remove(dir / "TEAM.013");

  // A row given twice, the second at the end: both lines are the world CSV's.
  const std::string world = run_teams({"export", dir.path().string()}).out;
  const std::size_t second = world.find("\r\n") + 2;
  const std::string row = world.substr(second, world.find("\r\n", second) + 2 - second);
  test_support::write_file(dir / "twice.csv", world + row);
  const auto twice = run_teams({"import", dir.path().string(), at("twice.csv")});
  const int last = static_cast<int>(std::count(world.begin(), world.end(), '\n')) + 1;
  EXPECT_EQ(twice.out, "pitchora-teams: " + at("twice.csv") + ":" + std::to_string(last) +
                           ":10: player given twice (first on line 2)\n");
}

// The fields of a CSV row (the export's rows are unquoted here) and the row made of them.
std::vector<std::string> fields_of(const std::string& row) {
  std::vector<std::string> fields;
  for (std::size_t at = 0;;) {
    const std::size_t comma = row.find(',', at);
    fields.push_back(row.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) return fields;
    at = comma + 1;
  }
}
std::string row_of(const std::vector<std::string>& fields) {
  std::string row;
  for (const std::string& field : fields) row += (row.empty() ? "" : ",") + field;
  return row;
}

// Rows as the export wrote them are passed over unread; any other row is read. Each world
// import below must write what the import of team.013 alone writes for its changed rows.
// A directory's import writes no target that is, or whose .bak is, a file the edits name.
struct WorldRefusal {
  const char* what;
  std::vector<std::string> on_disk;  // demo files: "A" team A itself, "A=B" a copy of B, "A~B" a hard link of B
  std::vector<std::string> edited;   // each file's first player gets another name
  std::string message;               // after "pitchora-teams: DIR/"; DIR/ stands for it inside
};

const std::vector<WorldRefusal> world_refusals = {
    {"a save name is a file of the edits", {"team.000", "team.013", "team.x13=team.013"}, {"team.013", "team.x13"},
     "team.x13: is the save name of DIR/team.013 and a file of the edits (or its .bak) too; nothing written"},
    {"the .bak of a save name is a file of the edits", {"team.000", "team.013", "team.x13.bak~team.000"}, {"team.000", "team.013"},
     "team.x13: is the save name of DIR/team.013 and a file of the edits (or its .bak) too; nothing written"},
    {"the save name found in another case is the file itself", {"TEAM.X00=team.000"}, {"team.x00"},
     "TEAM.X00: the save name DIR/TEAM.X00 is the file itself; give -o OUT"},
};

class WorldRefusals : public testing::TestWithParam<WorldRefusal> {};

TEST_P(WorldRefusals, WriteNothingAndSayWhy) {
  const WorldRefusal& c = GetParam();
  test_support::TempDir dir;
  for (const std::string& entry : c.on_disk) {
    const std::size_t mark = entry.find_first_of("=~");
    const std::string name = entry.substr(0, mark);
    if (mark == std::string::npos)
      fs::copy_file(teams_test::demo_dir() / name, dir / name);
    else if (entry[mark] == '=')
      fs::copy_file(teams_test::demo_dir() / entry.substr(mark + 1), dir / name);
    else
      fs::create_hard_link(dir / entry.substr(mark + 1), dir / name);
  }
  std::string edits = "file,club,slot,name\r\n";
  for (const std::string& file : c.edited) edits += file + ",0,0,Q. NEWNAME\r\n";
  test_support::write_file(dir / "edits.csv", edits);
  std::map<std::string, std::string> before;
  for (const auto& entry : fs::directory_iterator(dir.path())) before[entry.path().filename().string()] = read_file(entry.path());
  const auto run = run_teams({"import", dir.path().string(), (dir / "edits.csv").string()});
  std::string message = "pitchora-teams: " + (dir / "").string() + c.message + "\n";
  for (std::size_t at = message.find("DIR/"); at != std::string::npos; at = message.find("DIR/"))
    message.replace(at, 4, (dir / "").string());
  EXPECT_EQ(run.exit_code, 2) << c.what;
  EXPECT_EQ(run.out, message) << c.what;
  std::map<std::string, std::string> after;
  for (const auto& entry : fs::directory_iterator(dir.path())) after[entry.path().filename().string()] = read_file(entry.path());
  EXPECT_EQ(after, before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, WorldRefusals, testing::ValuesIn(world_refusals),
                         [](const testing::TestParamInfo<WorldRefusal>& param) { return "case" + std::to_string(param.index); });

TEST_F(World, ARowNotAsExportedIsReadWhereverItDiffers) {
  const std::string world = run_teams({"export", dir.path().string()}).out;
  std::vector<std::string> lines;  // without their CRLF
  for (std::size_t at = 0; at < world.size(); at = world.find("\r\n", at) + 2) lines.push_back(world.substr(at, world.find("\r\n", at) - at));
  std::vector<std::size_t> france;  // the lines of team.013
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i].starts_with("team.013,")) france.push_back(i);
  ASSERT_GT(france.size(), 32u);
  const std::size_t last = france.back();  // the file's last row, behind it the next file's

  // Writes the world CSV with lines changed, imports it, and compares team.x13 with the
  // import of the changed rows into team.013 alone.
  const auto same_as_alone = [&](const std::vector<std::string>& edited, const std::vector<std::size_t>& changed,
                                 const std::string& what) {
    std::string csv, alone = lines[0].substr(5) + "\r\n";
    for (const std::string& line : edited) csv += line + "\r\n";
    for (std::size_t i : changed) alone += edited[i].substr(9) + "\r\n";
    test_support::write_file(dir / "world.csv", csv);
    test_support::write_file(dir / "alone.csv", alone);
    const auto run = run_teams({"import", dir.path().string(), at("world.csv")});
    ASSERT_EQ(run.exit_code, 0) << what << ": " << run.out;
    EXPECT_EQ(run.out, "Saved as " + at("team.x13") + "\n") << what;
    ASSERT_EQ(run_teams({"import", at("team.013"), at("alone.csv"), "-o", at("alone.013")}).exit_code, 0) << what;
    EXPECT_TRUE(read_file(dir / "team.x13") == read_file(dir / "alone.013")) << what;
    EXPECT_FALSE(read_file(dir / "team.x13") == read_file(dir / "team.013")) << what;
    for (const char* name : {"team.x13", "team.x13.bak", "alone.013", "alone.013.bak"}) fs::remove(dir / name);
  };

  // One field of the last row at a time, each given the text of another row's that is
  // nearest to its own: where one can be found, one byte is all that differs, as near the
  // end of the row as can be.
  const std::vector<std::string> header = fields_of(lines[0]);
  const auto bytes_apart = [](const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return 100'000;
    int apart = 0;
    for (std::size_t i = 0; i < a.size(); ++i) apart += a[i] != b[i] ? 1000 - static_cast<int>(i) : 0;
    return apart;
  };
  for (std::size_t column = 4; column < header.size(); ++column) {
    const std::vector<std::string> row = fields_of(lines[last]);
    std::string nearest;
    for (std::size_t other : france) {
      const std::string text = fields_of(lines[other])[column];
      if (text != row[column] && (nearest.empty() || bytes_apart(text, row[column]) < bytes_apart(nearest, row[column])))
        nearest = text;
    }
    ASSERT_FALSE(nearest.empty()) << header[column];
    std::vector<std::string> edited = lines, changed = row;
    changed[column] = nearest;
    edited[last] = row_of(changed);
    same_as_alone(edited, {last}, header[column]);
  }

  // Two rows swapped, one of them changed: each is still the player its club and slot say.
  std::vector<std::string> swapped = lines;
  std::swap(swapped[france[3]], swapped[france[4]]);
  std::vector<std::string> fields = fields_of(swapped[france[3]]);
  fields[9] = fields[9] == "7" ? "8" : "7";
  swapped[france[3]] = row_of(fields);
  same_as_alone(swapped, {france[3], france[4]}, "swapped rows");

  // A changed row moved behind every other file's rows.
  std::vector<std::string> moved = lines;
  fields = fields_of(moved[france[5]]);
  fields[10] = fields[10] == "3" ? "4" : "3";
  moved.push_back(row_of(fields));
  moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(france[5]));
  same_as_alone(moved, {moved.size() - 1}, "a moved row");

  // Faults no row shows alone: a changed row in the place of another that names a player
  // given before it, and the rows of team.013 under another file's name (its club names
  // differ). Nothing is written.
  const auto refused = [&](const std::vector<std::string>& edited, const std::string& fault, const std::string& what) {
    std::string csv;
    for (const std::string& line : edited) csv += line + "\r\n";
    test_support::write_file(dir / "world.csv", csv);
    const auto run = run_teams({"import", dir.path().string(), at("world.csv")});
    EXPECT_EQ(run.exit_code, 2) << what;
    EXPECT_EQ(run.out.find("pitchora-teams: " + at("world.csv") + ":" + fault), 0u) << what << ": " << run.out;
    EXPECT_FALSE(fs::exists(dir / "team.x13")) << what;
    EXPECT_FALSE(fs::exists(dir / "team.x33")) << what;
  };
  std::vector<std::string> twice = lines;
  fields = fields_of(lines[france[3]]);
  fields[9] = fields[9] == "7" ? "8" : "7";
  twice[france[4]] = row_of(fields);
  refused(twice, std::to_string(france[4] + 1) + ":10: player given twice (first on line " + std::to_string(france[3] + 1) + ")",
          "a player twice");
  std::vector<std::string> renamed = lines;
  for (std::size_t i : france) renamed[i] = "team.033" + renamed[i].substr(8);
  refused(renamed, std::to_string(france[0] + 1) + ":12: club_name \"", "another file's name");
}

// Where the world CSV ends, and in a name that is not plain ASCII, a row is compared as the
// export writes it: one field changed there is read, and nothing else.
TEST_F(World, ARowAtTheEndOrWithOtherLettersIsReadWhereItDiffers) {
  const std::string world = run_teams({"export", dir.path().string()}).out;
  std::vector<std::string> lines;  // without their CRLF
  for (std::size_t at = 0; at < world.size(); at = world.find("\r\n", at) + 2) lines.push_back(world.substr(at, world.find("\r\n", at) - at));
  std::size_t accented = 0;
  for (std::size_t i = 1; i < lines.size() && accented == 0; ++i)
    if (lines[i].find("Ü") != std::string::npos) accented = i;
  ASSERT_NE(accented, 0u);
  for (const std::size_t line : {lines.size() - 1, accented}) {
    std::vector<std::string> fields = fields_of(lines[line]);
    const std::string file = fields[0];
    fields[9] = fields[9] == "7" ? "8" : "7";  // passing
    std::vector<std::string> edited = lines;
    edited[line] = row_of(fields);
    std::string csv;
    for (const std::string& row : edited) csv += row + "\r\n";
    test_support::write_file(dir / "world.csv", csv);
    test_support::write_file(dir / "alone.csv", lines[0].substr(5) + "\r\n" + edited[line].substr(file.size() + 1) + "\r\n");
    const std::string saved = file.substr(0, 5) + "x" + file.substr(6);  // its save name
    const auto run = run_teams({"import", dir.path().string(), at("world.csv")});
    ASSERT_EQ(run.exit_code, 0) << lines[line] << ": " << run.out;
    EXPECT_EQ(run.out, "Saved as " + at(saved.c_str()) + "\n") << lines[line];
    ASSERT_EQ(run_teams({"import", at(file.c_str()), at("alone.csv"), "-o", at("alone")}).exit_code, 0) << lines[line];
    EXPECT_TRUE(read_file(dir / saved) == read_file(dir / "alone")) << lines[line];
    EXPECT_FALSE(read_file(dir / saved) == read_file(dir / file)) << lines[line];
    for (const std::string& name : {saved, saved + ".bak", std::string("alone"), std::string("alone.bak")}) fs::remove(dir / name);
  }
}

// Names of every length, and with the bytes that make a cell other than the name as it stands
// (quoted, marked, other letters) anywhere in them: an unchanged export of them changes nothing.
TEST_F(World, AnUnchangedExportOfAnyNamesChangesNothing) {
  std::string file = read_file(dir / "team.013");
  std::size_t i = 0;
  for (char odd : {'\x1F', '\x7F', '\x9A', '"', ',', ';', '\t', '='})
    for (std::size_t at : {0, 7, 8, 15, 16, 22}) {
      std::string name(std::min<std::size_t>(at + 1 + at % 3, 23), 'N');
      name[at] = odd;
      file.replace(player_at(i / 16, i % 16) + 3, 23, name + std::string(23 - name.size(), '\0'));
      if (i < 16) file.replace(test_support::club_at(i) + 36, 23, name + std::string(23 - name.size(), '\0'));  // coaches
      if (i < 16) file.replace(test_support::club_at(i) + 5, 17, name.substr(0, 16) + std::string(17 - std::min<std::size_t>(name.size(), 16), '\0'));
      ++i;
    }
  test_support::write_file(dir / "team.013", file);
  for (const bool clubs : {false, true}) {
    for (const char* delimiter : {",", ";"}) {
      std::vector<std::string> args = {"export", dir.path().string(), "--delimiter", delimiter};
      if (clubs) args.push_back("--clubs");
      const std::string csv = run_teams(args).out;
      test_support::write_file(dir / "world.csv", csv);
      const auto run = run_teams({"import", dir.path().string(), at("world.csv"), "--delimiter", delimiter});
      EXPECT_EQ(run.exit_code, 0) << clubs << delimiter;
      EXPECT_EQ(run.out, "no changes\n") << clubs << delimiter;
    }
  }
  EXPECT_FALSE(fs::exists(dir / "team.x13"));
}

// Rows as exported are UTF-8; bytes that are not, in a changed row or in the file column of
// rows as exported (a file of that name there), are refused as in a CSV read whole.
TEST_F(World, AWorldCsvThatIsNotUtf8IsRefusedWhole) {
  const std::string world = run_teams({"export", dir.path().string()}).out;
  const std::string row = "\r\nteam.013,0,FC Temignes,3,4,D. PELET,";
  ASSERT_NE(world.find(row), std::string::npos);
  std::string changed = world;
  changed.replace(world.find(row) + row.find("PELET"), 5, "P\xC9LET");
  const std::string odd_name = "team.0\xFF""3";
  fs::copy_file(dir / "team.013", dir / odd_name);
  std::string renamed = world.substr(0, world.find("\r\n") + 2);
  for (std::size_t at = world.find("\r\nteam.013,"); at != std::string::npos; at = world.find("\r\nteam.013,", at + 2))
    renamed += odd_name + world.substr(at + 10, world.find("\r\n", at + 2) - at - 8);
  for (const std::string& csv : {changed, renamed}) {
    test_support::write_file(dir / "world.csv", csv);
    const auto run = run_teams({"import", dir.path().string(), at("world.csv")});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "pitchora-teams: " + at("world.csv") + ": not UTF-8: give --encoding cp1252 if a spreadsheet on Windows saved it\n");
    EXPECT_FALSE(fs::exists(dir / "team.x13"));
  }
}

TEST(WorldData, MakeDemoDataWritesTheWholeGamesSize) {
  test_support::TempDir dir;
  const auto run = test_support::run_program(PITCHORA_MAKE_DEMO, {"--world", dir.path().string()});
  ASSERT_EQ(run.exit_code, 0) << run.out;
  int files = 0, clubs = 0;
  for (const std::string& file : teams::menu_files(dir.path().string())) {
    const teams::Team team = teams_test::loaded(file);
    clubs += team.records;
    EXPECT_EQ(team.records, file.ends_with("team.008") ? 93 : 51) << file;
    ++files;
  }
  EXPECT_EQ(files, 86);
  EXPECT_EQ(clubs, 85 * 51 + 93);
}

}  // namespace
