// apply, restore and status. The original is kept under the name the game's file has on
// disk, in originals/ beside it; it is written once, by the first apply, and never again.
#include "teams/game.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/utf8_path.h"
#include "teamdata/filenames.h"
#include "teamdata/os_files.h"
#include "teamdata/teamfile.h"
#include "teams/world.h"

namespace teams {

namespace {

// Gives back the exit code, so a command can report a fault and leave in one return statement.
int fail(Output& output, const std::string& where, const std::string& what) {
  output.err << "pitchora-teams: " << where << ": " << what << "\n";
  return 2;
}

// Keeps the trailing separator, since callers append "originals" straight to it; a bare file name
// gives "", which means the current directory.
std::string directory_part(const std::string& path) { return path.substr(0, path.size() - base_name(path).size()); }

// The bytes of a file that loads as a team file; error holds the reason otherwise.
struct Bytes {
  std::vector<unsigned char> bytes;
  std::string error;
};

// The saved copy's name of the game's file, which is named file on disk.
Target saved_copy_of(const std::string& file) {
  // The Team is a shell with no bytes and no records, only the path and the identity taken from
  // the directory entry, or a default identity when the entry yields none.
  return import_target(Team{file, {}, 0, teamdata::identity_of_entry(file).value_or(teamdata::FileIdentity{})});
}

Bytes team_bytes(const std::string& name) {
  LoadedTeam loaded = load_team(name);
  return {std::move(loaded.team.bytes), loaded.error};
}

// Makes originals/ beside file when it is not there; "" or the reason.
std::string make_originals(const std::string& file) {
  const std::string directory = directory_part(file) + "originals";
  const std::filesystem::path path = common::path_of(directory);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return "";
  // symlink_status does not follow links, so a dangling link named originals is reported here too,
  // before a directory is created over it.
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) return directory + " is not a directory";
  std::filesystem::create_directory(path, error);
  // create_directory clears error when it succeeds, so whatever the queries above left in it is
  // not taken for a failure.
  return error ? directory + ": " + error.message() : "";
}

// Keeps file's bytes as its original unless one is kept already; "" or the reason.
std::string keep_original(const std::string& file, const std::vector<unsigned char>& bytes, Output& output) {
  // Only the name is looked for, the bytes are not compared: by a second apply the game's file may
  // already hold edits, and storing it would lose the true original.
  if (teamdata::find_file_nocase(original_of(file))) return "";
  if (const std::string error = make_originals(file); !error.empty()) return error;
  const std::string original = original_of(file);
  if (const std::string error = teamdata::write_file_atomically(original, bytes); !error.empty())
    return original + ": " + error;
  output.out << "Kept the original of " << file << " as " << original << "\n";
  return "";
}

}  // namespace

// Both lookups ignore case: asked for data/TEAM.013 when the disk has data/team.013, it gives
// data/originals/team.013, or that file's own spelling in originals/. If the game's file is gone,
// the given name serves, so restore can still find the original.
std::string original_of(const std::string& file) {
  const std::string on_disk = teamdata::find_file_nocase(file).value_or(file);
  const std::string original = directory_part(on_disk) + "originals/" + base_name(on_disk);
  return teamdata::find_file_nocase(original).value_or(original);
}

int apply_command(const std::string& file, const std::optional<std::string>& from, Output& output) {
  const std::optional<std::string> game = teamdata::find_file_nocase(file);
  if (!game) return fail(output, file, "File not found");
  const Target saved = from ? Target{*from, ""} : saved_copy_of(*game);
  if (!saved.error.empty()) return fail(output, *game, saved.error + " (or --from OTHER)");
  // Compares the files, not just their names, so another spelling of the game's file given to
  // --from is refused before an original is kept.
  if (teamdata::same_file(teamdata::find_file_nocase(saved.name).value_or(saved.name), *game))
    return fail(output, saved.name, "is " + *game + " itself");
  // Both files must load as team files before anything is written; a damaged saved copy therefore
  // leaves the disk as it was.
  const Bytes current = team_bytes(*game);
  if (!current.error.empty()) return fail(output, *game, current.error);
  const Bytes wanted = team_bytes(saved.name);
  if (!wanted.error.empty()) return fail(output, saved.name, wanted.error);
  // The original has to be on disk before the game's file is replaced, so a failure here ends the
  // command. It also runs ahead of the comparison below, so an original is kept even when there is
  // nothing to apply.
  if (const std::string error = keep_original(*game, current.bytes, output); !error.empty())
    return fail(output, *game, "the original could not be kept, nothing applied: " + error);
  if (current.bytes == wanted.bytes) {
    output.out << *game << " already holds " << saved.name << "\n";
    return 0;
  }
  if (const std::string error = teamdata::write_file_atomically(*game, wanted.bytes); !error.empty())
    return fail(output, *game, error);
  output.out << "Applied " << saved.name << " to " << *game << "\n";
  return 0;
}

int restore_command(const std::string& file, Output& output) {
  // A missing game file is no error here: the name as given is then the one written.
  const std::string game = teamdata::find_file_nocase(file).value_or(file);
  const std::string original = original_of(game);
  const teamdata::FileBytes kept = teamdata::read_team_file(original);
  if (kept.error != 0)
    return fail(output, game, "no original kept (" + original + ": " +
                                  (kept.error == ENOENT ? std::string("File not found") : teamdata::error_text(kept.error)) + ")");
  const teamdata::FileBytes current = teamdata::read_team_file(game);
  // A current file that cannot be read does not stop the restore; it only skips this shortcut and
  // the .bak note in the message.
  if (current.error == 0 && current.bytes == kept.bytes) {
    output.out << game << " is the original already\n";
    return 0;
  }
  if (const std::string error = teamdata::write_file_atomically(game, kept.bytes); !error.empty())
    return fail(output, game, error);
  output.out << "Restored " << game << " from " << original << (current.error == 0 ? " (the replaced file kept as " + game + ".bak)" : "") << "\n";
  return 0;
}

int status_command(const std::string& directory, Output& output) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& file : menu_files(directory)) {
    const teamdata::FileBytes current = teamdata::read_team_file(file);
    const teamdata::FileBytes original = teamdata::read_team_file(original_of(file));
    const Target target = saved_copy_of(file);
    const std::optional<std::string> saved = target.error.empty() ? teamdata::find_file_nocase(target.name) : std::nullopt;
    // A missing saved copy is given ENOENT, so the test of copy.error below covers both a missing
    // and an unreadable copy.
    const teamdata::FileBytes copy = saved ? teamdata::read_team_file(*saved) : teamdata::FileBytes{{}, ENOENT, {}};
    // Stays "original" when no original can be read, as before the first apply. Otherwise the
    // bytes decide: a game file that differs from its original is "applied" while it equals the
    // saved copy, and becomes "changed" once either of the two is edited, until the next apply.
    std::string state = "original";
    if (original.error == 0 && original.bytes != current.bytes)
      state = copy.error == 0 && copy.bytes == current.bytes ? "applied" : "changed";
    rows.push_back({file, state, saved.value_or("-")});
  }
  print_table({"file", "state", "saved_copy"}, rows, output);
  return 0;
}

}  // namespace teams
