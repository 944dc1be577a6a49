// pitchora-teams: the command-line companion of the editor, for modders who keep many team
// files: list, show, export to CSV or JSON, import edits, diff, check.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/version.h"
#include "teams/commands.h"
#include "teams/find.h"
#include "teams/game.h"
#include "teams/transfer.h"
#include "teams/world.h"

// Turns one command line into one call of a teams command and its result into the exit status.
// Each subcommand binds its arguments to local variables and sets a callback; nothing is read or
// written until app.parse fills the variables and then runs the callback of the subcommand given.
// Callbacks return nothing, so they leave their result in code, which is returned after a
// successful parse. The variables are captured by reference and must therefore be declared in main
// before the parse and outlive it.
int main(int argc, char** argv) {
  CLI::App app{"pitchora-teams: list, show, export, import, diff and check Pitchora team files; find, copy and swap across them; apply edits to the game and restore its originals"};
  app.set_version_flag("--version", std::string("pitchora-teams ") + PITCHORA_VERSION);
  // Exactly one subcommand must be given. Without this a bare call would run no callback and exit
  // 0 with code still at its first value.
  app.require_subcommand(1);
  teams::Output output{std::cout, std::cerr, isatty(STDOUT_FILENO) == 1};
  int code = 0;

  // Shared between the subcommands, which is sound because only one runs per process. A default
  // set here holds for every subcommand bound to the variable, so one that needs another default
  // needs its own variable.
  std::string file, second, club, edits, format = "csv";
  std::vector<std::string> files;
  std::optional<std::string> target;
  bool clubs = false;
  teams::ImportOptions import;
  teams::WorldOptions world;

  auto* list = app.add_subcommand("list", "one line a club: index, name, division, coach, formation, points, price");
  list->add_option("FILE", files, "team files, or directories of them (their file and England half shown)")->required();
  list->callback([&] { code = teams::list_files(files, output); });

  auto* show = app.add_subcommand("show", "the club as the text team sheet shows it");
  show->add_option("FILE", file, "team file")->required();
  show->add_option("CLUB", club, "club index or name (any case)")->required();
  show->callback([&] { code = teams::show_command(file, club, output); });

  auto* exporting = app.add_subcommand("export", "the file as CSV (one row a player, or a club) or JSON");
  exporting->add_option("FILE", file, "team file, or a directory: every team file of it in one CSV or JSON")->required();
  exporting->add_option("--format", format, "csv or json")->check(CLI::IsMember({"csv", "json"}));
  exporting->add_flag("--clubs", clubs, "CSV of one row a club");
  exporting->add_option("-o", target, "write to this file instead of standard output");
  exporting->callback([&] {
    // Thrown while app.parse is still running, so the handler at the end of main prints it like
    // any other usage error and the exit status is 2. Format's own check can't catch this, as it
    // sees one option and not the pair.
    if (clubs && format == "json") throw CLI::ValidationError("--clubs", "is for CSV; the JSON holds clubs and players");
    // JSON is tested first; clubs then only chooses between the two CSV layouts.
    const teams::Format chosen = format == "json" ? teams::Format::json : clubs ? teams::Format::csv_clubs : teams::Format::csv_players;
    code = teams::is_world(file) ? teams::export_world_command(file, chosen, target, world, output)
                                 : teams::export_command(file, chosen, target, output);
  });
  // Added after the callback is set, which is harmless since the callback runs only in the parse.
  // The flag reaches the directory export alone; a single file's export is not passed world.
  exporting->add_flag("--all", world.all, "a directory: every file that loads, not only team.000 to team.085");

  auto* importing = app.add_subcommand("import", "apply EDITS (CSV or JSON) and write a new team file");
  importing->add_option("FILE", file, "team file")->required();
  importing->add_option("EDITS", edits, "CSV or JSON edits, - for standard input")->required();
  importing->add_option("-o", import.target, "write here instead of the editor's save name");
  importing->add_flag("--dry-run", import.dry_run, "write nothing; print what would change");
  importing->add_flag("--reprice", import.reprice, "recompute every field player's price afterwards");
  importing->add_flag("--in-place", world.in_place, "then apply: the file written in place of FILE, its original kept");
  importing->callback([&] {
    if (teams::is_world(file)) {
      // One target name can't serve several files, so the option is refused before anything is
      // written.
      if (import.target) throw CLI::ValidationError("-o", "is for one file; a directory's files go to their save names");
      // These two flags are bound to import, so a directory needs them copied into world; without
      // that, --dry-run on a directory would be lost. --in-place is bound to world already.
      world.dry_run = import.dry_run;
      world.reprice = import.reprice;
      code = teams::import_world_command(file, edits, world, output);
      return;
    }
    code = teams::import_command(file, edits, import, output);
    // Runs only after an import that returned 0 and wrote its result. The import's target is
    // passed on as the file to put in place: with "-o new.dat" that is new.dat, and without -o it
    // is empty, as in an apply without --from.
    if (code == 0 && world.in_place && !import.dry_run) code = teams::apply_command(file, import.target, output);
  });

  auto* diffing = app.add_subcommand("diff", "the fields that differ; exit 0 equal, 1 different, 2 error");
  diffing->add_option("FILE_A", file, "team file")->required();
  diffing->add_option("FILE_B", second, "team file")->required();
  diffing->callback([&] { code = teams::diff_command(file, second, output); });

  auto* checking = app.add_subcommand("check", "whether each file loads; one line a problem");
  checking->add_option("FILE", files, "team files")->required();
  checking->callback([&] { code = teams::check_command(files, output); });

  // The whole game: places FILE:CLUB and FILE:CLUB/SLOT, directories of team files.
  teams::TransferOptions transfer;
  // Binds both subcommands to the same transfer. Swap adds no -o, so transfer.target stays empty
  // there.
  const auto transfer_options = [&](CLI::App* command) {
    command->add_flag("--dry-run", transfer.dry_run, "write nothing; print what would change");
    command->add_flag("--reprice", transfer.reprice, "recompute every field player's price afterwards");
  };
  auto* copying = app.add_subcommand("copy", "a player over a player, or a club over a club, within or between files");
  copying->add_option("FROM", file, "FILE:CLUB/SLOT for a player, FILE:CLUB for a club; CLUB an index or a name")->required();
  copying->add_option("TO", second, "the place written over, of the same kind")->required();
  copying->add_option("-o", transfer.target, "write TO's file here instead of its save name");
  transfer_options(copying);
  copying->callback([&] { code = teams::copy_command(file, second, transfer, output); });

  auto* swapping = app.add_subcommand("swap", "exchange two players or two clubs; between two files both are written or neither");
  swapping->add_option("A", file, "FILE:CLUB/SLOT for a player, FILE:CLUB for a club; CLUB an index or a name")->required();
  swapping->add_option("B", second, "the other place, of the same kind")->required();
  transfer_options(swapping);
  swapping->callback([&] { code = teams::swap_command(file, second, transfer, output); });

  // Separate from format because the default differs: lines here, csv for the export.
  std::string find_format = "lines";
  auto* finding = app.add_subcommand("find", "every player, coach and club whose name holds TEXT (any case, any accents)");
  // Positionals fill in the order they are added: "find smith team.000 team.001" puts smith in
  // club and the two names in files. FILE isn't required, so files may reach find_command empty.
  finding->add_option("TEXT", club, "the text to find")->required();
  finding->add_option("FILE", files, "team files or directories (default: the current directory)");
  finding->add_option("--format", find_format, "lines, csv or json")->check(CLI::IsMember({"lines", "csv", "json"}));
  finding->callback([&] {
    // The IsMember check has already refused other words, so the last branch means lines and hides
    // no typing error.
    const teams::FindFormat chosen = find_format == "csv"    ? teams::FindFormat::csv
                                     : find_format == "json" ? teams::FindFormat::json
                                                             : teams::FindFormat::lines;
    code = teams::find_command(club, files, chosen, output);
  });

  // Stays empty unless --from is given, which is how apply_command tells the two cases apart.
  std::optional<std::string> from;
  auto* applying = app.add_subcommand("apply", "put the saved copy in place of the game's FILE, its original kept in originals/");
  applying->add_option("FILE", file, "the game's team file, e.g. team.013")->required();
  applying->add_option("--from", from, "put this file in place instead of FILE's saved copy");
  applying->callback([&] { code = teams::apply_command(file, from, output); });

  auto* restoring = app.add_subcommand("restore", "put originals/FILE back in place of FILE, the replaced file kept as FILE.bak");
  restoring->add_option("FILE", file, "the game's team file")->required();
  restoring->callback([&] { code = teams::restore_command(file, output); });

  std::string directory = ".";
  auto* status = app.add_subcommand("status", "per team file: original, applied or changed, and its saved copy");
  status->add_option("DIR", directory, "the game's data directory (default: the current directory)");
  status->callback([&] { code = teams::status_command(directory, output); });

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and version requests also arrive here as exceptions; exit prints their text and returns
    // 0. Every other parse error has its own nonzero number in CLI11, folded into 2 so that it
    // can't be taken for diff's 1, which means different.
    const int exit = app.exit(error);
    return exit == 0 ? 0 : 2;
  }
  return code;
}
