// Undo and redo through pitchora-replay: the save after undoing every edit equals the save
// of an unedited country, and the screen after an undo equals the screen after typing the
// edit's inverse.
#include <gtest/gtest.h>

#include <string>

#include "support/replay.h"

namespace {

using test_support::DemoRun;
using test_support::read_file;

// Intro, team.000, the first club.
constexpr const char* open_club = "x <Enter> <Enter> ";
// Leave the team screen and the club list, save, quit.
constexpr const char* save_and_quit = " <Esc> <Esc> y <Enter> <Esc>";

// Every kind of change, in two clubs: skills, a nationality, the formation, a kit colour, a
// player's and the coach's names, a price in the cheat mode, the text sheet between them,
// and a swap from the first club's row 0 to the second club's row 3 (the screen left open).
constexpr const char* edits =
    "<Right*2> + + <Left*6> - <Up*4> + <Up> + \"SIR BOSS\" <Enter> <Down*2> <Left*5> <Enter> \"NEW\" <Enter>"
    " Z X . . <Esc> p x <Down*17> + c <Esc> <Down> <Enter> <Down*3> c";

std::string saved_after(const std::string& script) {
  DemoRun run;
  run.keys(script);
  EXPECT_EQ(run.result.exit_code, 0) << run.result.out;
  return read_file(run.dir / "team.x00");
}

TEST(UndoSession, UndoingEveryEditSavesTheUneditedCountryAndRedoingSavesTheEdits) {
  const std::string unedited = saved_after(std::string(open_club) + save_and_quit);
  const std::string edited = saved_after(std::string(open_club) + edits + save_and_quit);
  ASSERT_NE(edited, unedited);
  EXPECT_EQ(saved_after(std::string(open_club) + edits + " <Ctrl+Z*30>" + save_and_quit), unedited);
  EXPECT_EQ(saved_after(std::string(open_club) + edits + " <Ctrl+Z*30> <Ctrl+Y*30>" + save_and_quit), edited);
  // The history ends with the country: the next one has nothing to undo.
  EXPECT_EQ(saved_after(std::string(open_club) + edits + " <Esc> <Esc> n <Enter> <Enter> <Ctrl+Z*30>" +
                        save_and_quit),
            unedited);
}

// The final screen, the note cleared by a last cursor move.
std::string screen_after(const std::string& script) {
  DemoRun run;
  run.keys(std::string(open_club) + script + " <Left>", {"--png", (run.dir / "screen.png").string()});
  EXPECT_EQ(run.result.exit_code, 3) << run.result.out;
  return read_file(run.dir / "screen.png");
}

TEST(UndoSession, TheScreenAfterAnUndoIsTheScreenOfTheInverseTyped) {
  const struct {
    const char* name;
    const char* edit;
    const char* inverse;
  } cases[] = {
      {"skill", "<Right*2> +", "-"},
      {"nationality", "<Down> <Left*4> -", "+"},
      {"formation", "<Up> + ", "-"},
      {"kit", "<Down*18> +", "-"},
      {"player name", "<Left*5> <Enter> \"NEW NAME\" <Enter>", "<Enter> \"Z. YARANI\" <Enter>"},
      {"swap", "<Down> c <Down*4> c", "c <Up*4> c <Down*4>"},
      {"price", "<Down*2> Z X . . <Esc>", "Z X , , <Esc>"},
  };
  for (const auto& c : cases) {
    const std::string undone = screen_after(c.edit + std::string(" <Ctrl+Z>"));
    EXPECT_TRUE(undone != screen_after(c.edit)) << c.name << ": the edit shows";
    EXPECT_TRUE(undone == screen_after(c.edit + std::string(" ") + c.inverse)) << c.name;
  }
}

}  // namespace
