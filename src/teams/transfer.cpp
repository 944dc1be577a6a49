// copy and swap work on the bytes: the bits that the moving fields occupy are carried from
// the source record into the target record, every other bit of the target stays. Each file
// touched is loaded once (two places in one file, however spelt, are one file) and written
// once; a swap between two files writes both or neither.
#include "teams/transfer.h"

#include <array>
#include <memory>
#include <vector>

#include "teamdata/filenames.h"
#include "teamdata/layout.h"
#include "teamdata/os_files.h"
#include "teamdata/teamfile.h"
#include "teamdata/write_set.h"
#include "teams/columns.h"
#include "teams/diff.h"
#include "teams/import.h"
#include "teams/places.h"

namespace teams {

namespace {

using Mask = std::array<unsigned char, teamdata::club_record_size>;

void add_bits(Mask& mask, const Column& column, int slot) {
  for (const FieldBits& bits : field_bits(column, slot)) mask[bits.offset] |= bits.mask;
}

// A player moved alone: every field of his but the shirt number, in slot 0 of a record.
const Mask& player_mask() {
  static const Mask mask = [] {
    Mask m{};
    for (const Column& column : player_columns())
      if (column.name != "number") add_bits(m, column, 0);
    return m;
  }();
  return mask;
}

// A club: every club field but the division, and its sixteen players whole.
const Mask& club_mask() {
  static const Mask mask = [] {
    Mask m{};
    for (const Column& column : club_columns())
      if (column.name != "division") add_bits(m, column, -1);
    for (int slot = 0; slot < teamdata::players_per_club; ++slot)
      for (const Column& column : player_columns()) add_bits(m, column, slot);
    return m;
  }();
  return mask;
}

struct File {
  Team team;                         // as loaded
  std::vector<unsigned char> bytes;  // with the moves made
  std::string target;
};

// A place resolved in its file.
struct Spot {
  std::string text;  // as given
  File* file = nullptr;
  int club = 0;
  std::optional<int> slot;
};

// Two names of one file: what they resolve to (found without regard to case) is one file,
// or, for names not on disk yet, the same path.
bool one_file(const std::string& a, const std::string& b) {
  const std::string found_a = teamdata::find_file_nocase(a).value_or(a);
  const std::string found_b = teamdata::find_file_nocase(b).value_or(b);
  return teamdata::same_file(found_a, found_b) || teamdata::full_path(found_a) == teamdata::full_path(found_b);
}

int fail(Output& output, const std::string& where, const std::string& what) {
  output.err << "pitchora-teams: " << where << ": " << what << "\n";
  return 2;
}

class Transfer {
 public:
  explicit Transfer(Output& output) : output_(output) {}

  // Loads the place's file (once per file) and finds its club; false after a message.
  bool resolve(const std::string& text, Spot& spot) {
    const ParsedPlace parsed = parse_place(text);
    if (!parsed.error.empty()) return fail(output_, text, parsed.error), false;
    spot.text = text;
    spot.slot = parsed.place.slot;
    spot.file = file(parsed.place.file);
    if (spot.file == nullptr) return false;
    const std::vector<int> clubs = clubs_named(spot.file->team, parsed.place.club);
    if (clubs.size() == 1) {
      spot.club = clubs.front();
      return true;
    }
    const int records = spot.file->team.records;
    if (clubs.empty())
      fail(output_, text, "no club \"" + parsed.place.club + "\" (clubs " +
                              (records == 0 ? std::string("none") : "0.." + std::to_string(records - 1)) + " or a name)");
    else
      fail(output_, text, "clubs " + std::to_string(clubs[0]) + " and " + std::to_string(clubs[1]) + " are both named \"" +
                              parsed.place.club + "\"; give the index");
    return false;
  }

  // Carries the moving bits of from, as loaded, into to.
  static void move(const Spot& from, const Spot& to) {
    const bool player = from.slot.has_value();
    const std::size_t shift = teamdata::layout::club_players;
    const unsigned char* source = from.file->team.bytes.data() + teamdata::club_offset(from.club) +
                                  (player ? teamdata::player_record_size * static_cast<std::size_t>(*from.slot) : 0);
    unsigned char* target = to.file->bytes.data() + teamdata::club_offset(to.club) +
                            (player ? teamdata::player_record_size * static_cast<std::size_t>(*to.slot) : 0);
    const Mask& mask = player ? player_mask() : club_mask();
    const std::size_t end = player ? shift + teamdata::player_record_size : mask.size();
    for (std::size_t i = player ? shift : 0; i < end; ++i)
      target[i] = static_cast<unsigned char>((target[i] & ~mask[i]) | (source[i] & mask[i]));
  }

  // Prints the changes, or writes every file in written; the exit code.
  int finish(const std::vector<File*>& written, const TransferOptions& options) {
    if (options.reprice)
      for (File* file : written) reprice_file(file->team, file->bytes);
    if (options.dry_run) return print_changes(written);
    if (options.target && written.size() > 1)
      return fail(output_, *options.target, "-o names one file, and the swap writes two; give no -o");
    for (File* file : written)
      if (!choose_target(*file, options)) return 2;
    if (written.size() == 2 && one_file(written[0]->target, written[1]->target))
      return fail(output_, written[1]->target, "is the save name of both files");
    if (written.size() == 1) {
      const File& file = *written[0];
      const bool given = options.target.has_value();
      const int code = write_output(file.target, given, file.team, std::string(file.bytes.begin(), file.bytes.end()), output_);
      if (code == 0 && !(given && file.target == "-")) output_.err << "Saved as " << file.target << "\n";
      return code;
    }
    std::vector<teamdata::FileToWrite> set;
    for (File* file : written) set.push_back({file->target, file->bytes});
    if (const std::string error = teamdata::write_files_atomically(set); !error.empty())
      return fail(output_, written[0]->team.path, error);
    for (File* file : written) output_.err << "Saved as " << file->target << "\n";
    return 0;
  }

 private:
  File* file(const std::string& name) {
    for (const std::unique_ptr<File>& loaded : files_)
      if (one_file(loaded->team.path, name)) return loaded.get();
    LoadedTeam loaded = load_team(name);
    if (!loaded.error.empty()) return fail(output_, name, loaded.error), nullptr;
    auto made = std::make_unique<File>();
    made->bytes = loaded.team.bytes;
    made->team = std::move(loaded.team);
    files_.push_back(std::move(made));
    return files_.back().get();
  }

  // The file's target: never a file that was read.
  bool choose_target(File& file, const TransferOptions& options) {
    const Target target = options.target ? Target{*options.target, ""} : import_target(file.team);
    if (!target.error.empty()) return fail(output_, file.team.path, target.error), false;
    if (options.target && (target.name == "-" || teamdata::is_written_straight(target.name))) {
      file.target = target.name;
      return true;
    }
    for (const std::unique_ptr<File>& read : files_) {
      if (one_file(target.name, read->team.path))
        return fail(output_, target.name, "is " + read->team.path + ", which is read here; it is never written over"), false;
      if (const std::string refusal = overwrites_source(target.name, read->team); !refusal.empty())
        return fail(output_, target.name, refusal), false;
    }
    file.target = target.name;
    return true;
  }

  int print_changes(const std::vector<File*>& written) {
    for (File* file : written) {
      const Team edited{file->team.path, file->bytes, file->team.records, file->team.identity};
      for (const std::string& line : differences(file->team, edited))
        output_.out << (written.size() > 1 ? file->team.path + ": " : "") << line << "\n";
    }
    return 0;
  }

  Output& output_;
  std::vector<std::unique_ptr<File>> files_;
};

bool same_kind(const Spot& a, const Spot& b, const char* verb, Output& output) {
  if (a.slot.has_value() == b.slot.has_value()) return true;
  fail(output, b.text, std::string("is ") + (b.slot ? "a player" : "a club") + " and " + a.text + " " +
                           (a.slot ? "a player" : "a club") + "; " + verb + " a player with a player or a club with a club");
  return false;
}

}  // namespace

int copy_command(const std::string& from, const std::string& to, const TransferOptions& options, Output& output) {
  Transfer transfer(output);
  Spot source, target;
  if (!transfer.resolve(from, source) || !transfer.resolve(to, target)) return 2;
  if (!same_kind(source, target, "copy", output)) return 2;
  Transfer::move(source, target);
  return transfer.finish({target.file}, options);
}

int swap_command(const std::string& a, const std::string& b, const TransferOptions& options, Output& output) {
  Transfer transfer(output);
  Spot first, second;
  if (!transfer.resolve(a, first) || !transfer.resolve(b, second)) return 2;
  if (!same_kind(first, second, "swap", output)) return 2;
  Transfer::move(first, second);
  Transfer::move(second, first);
  std::vector<File*> written = {first.file};
  if (second.file != first.file) written.push_back(second.file);
  return transfer.finish(written, options);
}

}  // namespace teams
