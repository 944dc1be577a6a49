// Writing team files. Sections: the atomic write, all or nothing, the file it replaces kept
// as NAME.bak, over the system's primitives (os_files.h); the save of a country, built in
// memory from the loaded bytes and the loaded clubs.
#include <cstddef>

#include "teamdata/filenames.h"
#include "teamdata/teamfile.h"

namespace teamdata {

// [atomic write]

namespace {

// How the file a save replaces was kept: not at all (there was none), linked, or moved.
enum class Kept { none, linked, moved };
struct Backup {
  Kept kept = Kept::none;
  SystemError error = 0;
  bool older_aside = false;  // a moved file's older .bak stands under older_name meanwhile
};

// Where a move keeps the older .bak until the save has succeeded: a failed save puts both
// back as they were.
std::string older_name(const std::string& temporary) { return temporary + ".old"; }

// Keeps the file that stands under name as name.bak, replacing an older one, before the new
// file is renamed over it. A hard link leaves name in place, so that it holds the old or the
// new file at every moment; where the file system has no hard links (FAT, the browser's
// files), the file is moved. A directory is not kept: the rename refuses it with its own
// reason. The link is tried first, as it works for the usual regular file; what stands
// under name is only looked at when it fails (a link of a directory or of a missing name
// fails as well).
Backup keep_backup(const std::string& name, const std::string& temporary, const FilePrimitives& files) {
  const std::string backup = name + ".bak";
  const std::string link_name = temporary + ".bak";
  if (files.link(name, link_name) == 0) {
    // When name.bak is already a link of name, the rename does nothing and leaves the
    // temporary link: it goes in every outcome.
    const SystemError error = files.replace(link_name, backup);
    files.remove(link_name);
    return {error == 0 ? Kept::linked : Kept::none, error};
  }
  if (!files.can_keep(name)) return {};
  const bool older_aside = files.can_keep(backup) && files.replace(backup, older_name(temporary)) == 0;
  if (const SystemError error = files.replace(name, backup); error != 0) {
    if (older_aside) files.move(older_name(temporary), backup);
    return {Kept::none, error};
  }
  return {Kept::moved, 0, older_aside};
}

}  // namespace

std::string write_temporary(const std::string& name, const std::vector<unsigned char>& bytes, std::string& temporary,
                            const FilePrimitives& files) {
  const SystemError error = files.create_temporary(name, bytes, temporary);
  return error == 0 ? "" : files.reason(error);
}

std::string replace_with_temporary(const std::string& name, const std::string& temporary, const FilePrimitives& files,
                                   Sweep sweep, bool* kept) {
  const Backup backup = keep_backup(name, temporary, files);
  if (kept != nullptr) *kept = backup.kept != Kept::none;
  if (backup.error != 0) {
    files.remove(temporary);
    return backup_failure_reason + files.reason(backup.error);
  }
  if (const SystemError error = files.replace(temporary, name); error != 0) {
    // A moved file goes back to its name, and the older .bak to its own.
    if (backup.kept == Kept::moved) files.move(name + ".bak", name);
    if (backup.older_aside) files.move(older_name(temporary), name + ".bak");
    files.remove(temporary);
    return files.reason(error);
  }
  if (backup.older_aside) files.remove(older_name(temporary));
  if (sweep == Sweep::now) {
    files.flush(name);
    files.remove_stale_temporaries(name);
  }
  return "";
}

void remove_temporary(const std::string& temporary, const FilePrimitives& files) { files.remove(temporary); }

std::string write_file_atomically(const std::string& name, const std::vector<unsigned char>& bytes,
                                  const FilePrimitives& files) {
  const DirectoryTurn turn(name);
  std::string temporary;
  const std::string error = write_temporary(name, bytes, temporary, files);
  return error.empty() ? replace_with_temporary(name, temporary, files) : error;
}

std::string write_file_atomically(const std::string& name, const std::vector<unsigned char>& bytes) {
  return write_file_atomically(name, bytes, system_files());
}

// [save of a country]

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
