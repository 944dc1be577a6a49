// pitchora-teams: the command-line companion of the editor, for modders who keep many team
// files: list, show, export to CSV or JSON, import edits, diff, check.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "common/program_main.h"
#include "platform/version.h"
#include "teams/commands.h"

int program_main(int argc, char** argv) {
  CLI::App app{"pitchora-teams: list, show, export, import, diff and check Pitchora team files"};
  app.set_version_flag("--version", std::string("pitchora-teams ") + PITCHORA_VERSION);
  app.require_subcommand(1);
  teams::Output output{std::cout, std::cerr, isatty(STDOUT_FILENO) == 1};
  int code = 0;

  std::string file, second, club, edits, format = "csv";
  std::vector<std::string> files;
  std::optional<std::string> target;
  bool clubs = false;
  teams::ImportOptions import;

  auto* list = app.add_subcommand("list", "one line a club: index, name, division, coach, formation, points, price");
  list->add_option("FILE", file, "team file")->required();
  list->callback([&] { code = teams::list_command(file, output); });

  auto* show = app.add_subcommand("show", "the club as the text team sheet shows it");
  show->add_option("FILE", file, "team file")->required();
  show->add_option("CLUB", club, "club index or name (any case)")->required();
  show->callback([&] { code = teams::show_command(file, club, output); });

  auto* exporting = app.add_subcommand("export", "the file as CSV (one row a player, or a club) or JSON");
  exporting->add_option("FILE", file, "team file")->required();
  exporting->add_option("--format", format, "csv or json")->check(CLI::IsMember({"csv", "json"}));
  exporting->add_flag("--clubs", clubs, "CSV of one row a club");
  exporting->add_option("-o", target, "write to this file instead of standard output");
  exporting->callback([&] {
    if (clubs && format == "json") throw CLI::ValidationError("--clubs", "is for CSV; the JSON holds clubs and players");
    const teams::Format chosen = format == "json" ? teams::Format::json : clubs ? teams::Format::csv_clubs : teams::Format::csv_players;
    code = teams::export_command(file, chosen, target, output);
  });

  auto* importing = app.add_subcommand("import", "apply EDITS (CSV or JSON) and write a new team file");
  importing->add_option("FILE", file, "team file")->required();
  importing->add_option("EDITS", edits, "CSV or JSON edits, - for standard input")->required();
  importing->add_option("-o", import.target, "write here instead of the editor's save name");
  importing->add_flag("--dry-run", import.dry_run, "write nothing; print what would change");
  importing->add_flag("--reprice", import.reprice, "recompute every field player's price afterwards");
  importing->callback([&] { code = teams::import_command(file, edits, import, output); });

  auto* diffing = app.add_subcommand("diff", "the fields that differ; exit 0 equal, 1 different, 2 error");
  diffing->add_option("FILE_A", file, "team file")->required();
  diffing->add_option("FILE_B", second, "team file")->required();
  diffing->callback([&] { code = teams::diff_command(file, second, output); });

  auto* checking = app.add_subcommand("check", "whether each file loads; one line a problem");
  checking->add_option("FILE", files, "team files")->required();
  checking->callback([&] { code = teams::check_command(files, output); });

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int exit = app.exit(error);
    return exit == 0 ? 0 : 2;
  }
  return code;
}
