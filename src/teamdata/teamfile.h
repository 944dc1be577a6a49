// The team file: reader (with its progress bar) and writer (with its save screen).
//
// Layout: byte 0 unused, byte 1 the club count N, then N club records of 684 bytes, each
// with 16 player records of 38 bytes at offset 76. The England file (index 6 '0', index 7
// '8') holds 44 clubs from offset 2 and 49 behind them from offset 30098.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "teamdata/editor_state.h"

namespace teamdata {

constexpr std::size_t club_record_size = 684;
constexpr std::size_t player_record_size = 38;
constexpr std::size_t header_size = 2;
constexpr int england_first_half = 44;
constexpr int england_second_half = 49;

// A name with '0' at index 6 and '8' at index 7.
bool is_england_file(const char* land);

enum class LoadResult { ok, not_found, too_short };

// Loads the file named by state.land (found without regard to case) into state.club and
// state.aantalclubs, drawing the progress bar; for the England file, the half that
// state.premier names. On failure nothing in the state changes.
LoadResult load_country(EditorState& state);

}  // namespace teamdata
