// Shared by the pitchora-teams tests: the demo files, the fuzz seeds as team files, and
// running the program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/replay.h"
#include "teams/team.h"

namespace teams_test {

// The demo files, made once into a directory kept for the whole test program.
const std::filesystem::path& demo_dir();

// A loaded team file; the test fails when it does not load.
teams::Team loaded(const std::filesystem::path& path);

inline test_support::RunResult run_teams(const std::vector<std::string>& args) {
  return test_support::run_program(PITCHORA_TEAMS, args);
}

inline std::vector<unsigned char> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace teams_test
