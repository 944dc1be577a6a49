// Saving a country: the saved file is built in memory from the source's bytes and the
// loaded clubs; write_file_atomically (posix_files.cpp, win_files.cpp) writes it.
#include "teamdata/teamfile.h"

namespace teamdata {

namespace {

// Which records of the saved file come from memory: count records from first.
struct SavePlan {
  int records = 0;  // club records in the saved file
  int first = 0;
  int count = 0;
};

SavePlan plan_save(const EditorState& state, unsigned char count_byte) {
  if (is_england_file(state.land)) {
    const int first = state.premier == 0 ? england_first_half : 0;
    return {england_records, first, state.aantalclubs};
  }
  return {count_byte, 0, state.aantalclubs};
}

}  // namespace

SavedFile saved_file(const EditorState& state, const std::vector<unsigned char>& source) {
  SavedFile saved;
  if (source.size() < header_size) {
    saved.error = "source file is too short";
    return saved;
  }
  const SavePlan plan = plan_save(state, source[1]);
  if (plan.count > plan.records) {
    saved.error = "source file has fewer clubs than were loaded";
    return saved;
  }
  const std::size_t size = club_offset(plan.records);
  if (source.size() < size) {
    saved.error = "source file is too short";
    return saved;
  }
  saved.bytes.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(size));
  saved.records = plan.records;
  for (int k = 0; k < plan.count; ++k)
    encode_club(state.club[k], saved.bytes.data() + club_offset(plan.first + k));
  return saved;
}

}  // namespace teamdata
