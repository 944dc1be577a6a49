/*
 * Makes the demo files on first use and loads team files.
 */
#include "teams_fixture.h"

#include <gtest/gtest.h>

namespace teams_test {

const std::filesystem::path& demo_dir() {
  static test_support::TempDir dir;
  // As a static's initialiser, this runs on the first call only.
  static const bool made = (test_support::make_demo_data(dir.path()), true);
  (void)made;
  return dir.path();
}

teams::Team loaded(const std::filesystem::path& path) {
  teams::LoadedTeam team = teams::load_team(path.string());
  // Not fatal: after a failed load the team is still returned.
  EXPECT_EQ(team.error, "") << path;
  return team.team;
}

}  // namespace teams_test
