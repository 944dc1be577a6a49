// The menu label a team file is known by on the page: the entry that opens it.
#include <gtest/gtest.h>

#include "shell/menu.h"

namespace {

TEST(MenuLabel, NamesTheEntryThatOpensTheFile) {
  struct Case {
    const char* file;
    const char* label;
  };
  const Case cases[] = {
      {"team.000", "ALBANIE"},  {"TEAM.008", "ENGLAND"}, {"team.013", "FRANCE"},
      {"team.076", "BELARUS"},  // entry 9 opens team.076
      {"team.078", "SLOVAKIA"},  // entry 42 opens team.078
      {"team.009", ""},          // no entry opens it
      {"team.052", ""},          // an entry without a country
      {"team.x00", ""},         {"MY.TEAM", ""},          {"team.0000", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::menu_label_of(c.file), c.label) << c.file;
}

}  // namespace
