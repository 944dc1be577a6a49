// The save name of a team file.
#include "teamdata/filenames.h"

#include <gtest/gtest.h>

#include <string_view>

#include "teamdata/os_files.h"

namespace {

TEST(SaveName, CharacterBehindTheFirstDotBecomesX) {
  struct Case {
    const char* land;
    const char* target;
  };
  const Case cases[] = {
      {"team.000", "team.x00"}, {"team.013", "team.x13"},  {"MYFILE.DAT", "MYFILE.xAT"},
      {"A.B.C", "A.x.C"},       {"MYTEAM", "MYTEAM.x"},     {"MYTEAM.", "MYTEAM.x"},
      {"team.x00", "team.x00"}, {"ABCDEFGHIJKL", "ABCDEFGHIJKL.x"},
      // In a typed path the directories are left alone.
      {"../team.000", "../team.x00"}, {"sub.d/team", "sub.d/team.x"},
  };
  for (const Case& c : cases) EXPECT_EQ(teamdata::save_name(c.land), c.target) << c.land;
  // A backslash ends a folder only where the system says so (Windows); elsewhere it is a
  // character of the file name.
  const bool backslash_separates = teamdata::folder_separators().find('\\') != std::string_view::npos;
  EXPECT_EQ(teamdata::save_name("..\\team.000"), backslash_separates ? "..\\team.x00" : ".x\\team.000");
}

}  // namespace
