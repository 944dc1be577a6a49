// Saving a country: the saved file is built in memory from the loaded bytes and the loaded
// clubs; write_file_atomically (posix_files.cpp, win_files.cpp) writes it all or nothing,
// the file it replaces kept as NAME.bak.
#include <cstddef>

#include "teamdata/filenames.h"
#include "teamdata/teamfile.h"

namespace teamdata {

namespace {

// Which records of the saved file come from memory: count records from first.
struct SavePlan {
  int records = 0;  // club records in the saved file
  int first = 0;
  int count = 0;
};

SavePlan plan_save(const Country& country, unsigned char count_byte) {
  if (is_england_file(country.land)) {
    const int first = country.premier == 0 ? england_first_half : 0;
    return {england_records, first, country.aantalclubs};
  }
  return {count_byte, 0, country.aantalclubs};
}

// The first size bytes of source, but for the England half that was not loaded, which comes
// from other, a file that holds all 93 records; each byte is copied once.
void copy_with_other_half(int16_t premier, const std::vector<unsigned char>& source,
                          const std::vector<unsigned char>& other, std::size_t size, std::vector<unsigned char>& to) {
  const std::size_t first = club_offset(premier == 0 ? 0 : england_first_half);
  const std::size_t end = club_offset(premier == 0 ? england_first_half : england_records);
  to.reserve(size);
  to.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(first));
  to.insert(to.end(), other.begin() + static_cast<std::ptrdiff_t>(first),
            other.begin() + static_cast<std::ptrdiff_t>(end));
  to.insert(to.end(), source.begin() + static_cast<std::ptrdiff_t>(end),
            source.begin() + static_cast<std::ptrdiff_t>(size));
}

}  // namespace

SavedFile saved_file(const Country& country, const std::vector<unsigned char>& source,
                     const std::vector<unsigned char>& existing) {
  SavedFile saved;
  if (source.size() < header_size) {
    saved.error = too_short_reason;
    return saved;
  }
  const SavePlan plan = plan_save(country, source[1]);
  if (plan.count > plan.records) {
    saved.error = fewer_clubs_reason;
    return saved;
  }
  const std::size_t size = club_offset(plan.records);
  if (source.size() < size) {
    saved.error = too_short_reason;
    return saved;
  }
  if (is_england_file(country.land) && existing.size() >= size)
    copy_with_other_half(country.premier, source, existing, size, saved.bytes);
  else
    saved.bytes.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(size));
  saved.records = plan.records;
  for (int k = 0; k < plan.count; ++k)
    encode_club(country.club[k], saved.bytes.data() + club_offset(plan.first + k));
  return saved;
}

PreparedSave prepare_save(const Country& country, const std::vector<unsigned char>& loaded) {
  PreparedSave save;
  // On DOS names carry no case: an existing TEAM.X00 is the save of team.x00.
  const std::string wanted = save_name(country.land);
  save.target = find_file_nocase(wanted).value_or(wanted);
  // The England file is saved whole: the half not loaded comes from an earlier save of it,
  // so that the edits of both halves end up in one file. One buffer serves every save, and
  // is not cleared before a read into it, which would only fill it with zeros first.
  static std::vector<unsigned char> on_disk;
  const bool england = is_england_file(country.land);
  int error = 0;
  if (england) {
    error = read_team_file(save.target, on_disk);
    save.file = saved_file(country, loaded, on_disk);
  } else {
    save.file = saved_file(country, loaded);
  }
  // A country loaded from its own save (typed as team.x08) was read just now as the target.
  if (!england || save.target != name_view(country.land)) error = read_team_file(country.land, on_disk);
  save.source_changed = error != 0 || on_disk != loaded;
  return save;
}

std::string write_save(Country& country, const PreparedSave& save) {
  std::string failure = write_file_atomically(save.target, save.file.bytes);
  // A save name longer than land (a 12-character name given ".x") is still the file written
  // and shown; land then keeps the loaded name.
  if (failure.empty()) set_land(country, save.target);
  return failure;
}

}  // namespace teamdata
