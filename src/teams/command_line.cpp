// The command table: one function a command, each adding its subcommand, options and
// callback to the CLI11 application.
//
// Sections: [values] the choices of options; [commands] the table; [run] parsing, with the
// usage and the "did you mean" of a mistyped command.
#include "teams/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>

#include "common/version.h"
#include "teams/codes_command.h"
#include "teams/columns.h"
#include "teams/completion.h"
#include "teams/find.h"
#include "teams/game.h"
#include "teams/transfer.h"
#include "teams/world.h"

namespace teams {

namespace {

// ---- [values] -------------------------------------------------------------------------

// The values the commands are given, filled by the parser.
struct Arguments {
  // One set of values serves all commands, since a run takes exactly one of them. The members are
  // therefore shared under other meanings: file also holds the FROM of copy and the A of swap, and
  // club holds the TEXT of find.
  std::string file, second, club, edits, shell;
  std::vector<std::string> files;
  // The values given here stand when the option is not used. delimiter, encoding and reprice start
  // empty, and empty is how the commands tell that the option was not given.
  std::string format = "csv", codes_format = "text", find_format = "lines", delimiter, encoding, reprice;
  std::string directory = ".";
  // Unset differs from empty here: without a column codes lists them all, without a command help
  // prints the usage of the whole program.
  std::optional<std::string> column, command, from;
  bool clubs = false, quiet = false, fields_only = false;
  ExportOptions exporting;
  ImportOptions importing;
  WorldOptions world;
  TransferOptions transfer;
};

// These lists are both the check and the completion of their options. The functions
// dialect::delimiter_named and dialect::encoding_named must know each word, because their results
// are used without a test for none.
const std::vector<std::string> delimiters = {",", ";", "tab"};
const std::vector<std::string> encodings = {"utf-8", "cp1252", "utf-16"};
const std::vector<std::string> shells = {"bash", "zsh", "fish"};

std::vector<std::string> coded_column_names() {
  std::vector<std::string> names;
  // Takes the same columns in the same order as coded_columns in codes_command.cpp, so the words
  // the parser accepts are the ones the command can answer.
  for (const auto& owned : {player_columns(), club_columns()})
    for (const Column& column : owned)
      if (column.kind != Kind::name) names.emplace_back(column.name);
  return names;
}

std::string joined(const std::vector<std::string>& words, const char* between) {
  std::string out;
  // The separator goes in front of each word but the first, told by out still being empty; an
  // empty first word would therefore get no separator behind it.
  for (const std::string& word : words) out += (out.empty() ? "" : between) + word;
  return out;
}

// What import and export show under their options: the columns, and where their values are.
std::string columns_footer() {
  // Built from the headers the CSV itself uses, so the help changes along with the column tables.
  return "\nColumns of a players CSV:\n  " + joined(csv_header(Format::csv_players), ",") + "\nColumns of a clubs CSV:\n  " +
         joined(csv_header(Format::csv_clubs), ",") +
         "\nThe codes, labels and ranges each column accepts: pitchora-teams codes [COLUMN]";
}

// ---- [commands] -----------------------------------------------------------------------

class CommandTable {
 public:
  // Options are bound to the members of a_ and the callbacks capture this, so the table must stay
  // where it was built until run is done. Nothing is read or executed here; that happens when run
  // parses the arguments.
  explicit CommandTable(Output& output) : output_(output) {
    app_.name("pitchora-teams");
    app_.set_version_flag("--version", std::string("pitchora-teams ") + PITCHORA_VERSION);
    // Exactly one command: none at all, as with a lone option, is a parse error.
    app_.require_subcommand(1);
    add_list();
    add_show();
    add_export();
    add_import();
    add_diff();
    add_check();
    add_codes();
    add_copy();
    add_swap();
    add_find();
    add_apply();
    add_restore();
    add_status();
    add_completion();
    // Must stay last: it collects the names of the commands added before it, and one added later
    // could not be named to help.
    add_help();
  }

  int run(int argc, const char* const* argv);

 private:
  // An option whose value is one of words; completion offers them.
  CLI::Option* choose(CLI::Option* option, const std::vector<std::string>& words, bool any_case = false) {
    // check only tests the word and leaves it as typed. With any_case the code that reads the
    // value must therefore take any case itself, as codes_command does by lowering the column's
    // name.
    if (any_case) option->check(CLI::IsMember(words, CLI::ignore_case));
    else option->check(CLI::IsMember(words));
    // Keyed by the option's address, which stays valid because app_ owns the option.
    // add_completion hands this map to the script writer.
    choices_[option] = words;
    return option;
  }

  void add_list() {
    auto* list = app_.add_subcommand("list", "one line a club: index, name, division, coach, formation, points, price");
    list->add_option("FILE", a_.files, "team files, or directories of them (their file and England half shown)")->required();
    // The callback runs within parse, once the values are filled in. It cannot return an exit
    // code, so it leaves it in code_, which run returns. The other commands work the same way.
    list->callback([this] { code_ = list_files(a_.files, output_); });
  }

  void add_show() {
    auto* show = app_.add_subcommand("show", "the club as the text team sheet shows it");
    show->add_option("FILE", a_.file, "team file")->required();
    show->add_option("CLUB", a_.club, "club index or name (any case)")->required();
    show->callback([this] { code_ = show_command(a_.file, a_.club, output_); });
  }

  void add_dialect(CLI::App* command, const char* delimiter_note, const char* encoding_note) {
    // The delimiter must be typed as listed, while the encoding is taken in any case. Export and
    // import share both options and differ only in the note about what happens without them.
    choose(command->add_option("-d,--delimiter", a_.delimiter, std::string("delimiter of the CSV: , ; or tab") + delimiter_note),
           delimiters);
    choose(command->add_option("--encoding", a_.encoding, std::string("utf-8, cp1252 or utf-16") + encoding_note), encodings, true);
  }

  void add_export() {
    auto* exporting = app_.add_subcommand("export", "the file as CSV (one row a player, or a club) or JSON");
    exporting->add_option("FILE", a_.file, "team file, or a directory: every team file of it in one CSV or JSON")->required();
    choose(exporting->add_option("--format", a_.format, "csv or json"), {"csv", "json"});
    exporting->add_flag("--clubs", a_.clubs, "CSV of one row a club");
    exporting->add_option("-o", a_.exporting.target, "write to this file instead of standard output");
    add_dialect(exporting, " (default ,)", " (default utf-8; utf-16 is little-endian with a byte order mark)");
    exporting->add_flag("--bom", a_.exporting.bom, "a byte order mark in front of UTF-8, for Excel");
    exporting->add_flag("--price-labels", a_.exporting.style.price_labels, "prices as labels (1.6M) instead of codes");
    exporting->add_flag("--all", a_.world.all, "a directory: every file that loads, not only team.000 to team.085");
    exporting->footer(columns_footer());
    exporting->callback([this] { code_ = export_command(); });
  }

  int export_command() {
    ExportOptions& options = a_.exporting;
    // Rules between two options are tested here, since the parser's own checks see one option at a
    // time. The callback runs within parse, so run catches what is thrown here like any other
    // usage error and returns 2.
    if (a_.clubs && a_.format == "json") throw CLI::ValidationError("--clubs", "is for CSV; the JSON holds clubs and players");
    if (!a_.delimiter.empty() && a_.format == "json") throw CLI::ValidationError("--delimiter", "is for CSV");
    // json is asked first; --clubs then only picks between the two kinds of CSV, as its use with
    // json was refused above.
    options.format = a_.format == "json" ? Format::json : a_.clubs ? Format::csv_clubs : Format::csv_players;
    // The word has passed the check against delimiters, so a result is expected. Without the
    // option the style keeps its own default.
    if (!a_.delimiter.empty()) options.style.delimiter = *dialect::delimiter_named(a_.delimiter);
    if (!a_.encoding.empty()) options.encoding = *dialect::encoding_named(a_.encoding);
    // Comes after the encoding is set, because it tests the encoding that will be used and not the
    // word typed.
    if (options.bom && options.encoding == dialect::Encoding::cp1252)
      throw CLI::ValidationError("--bom", "is for utf-8 (utf-16 always has one)");
    // Must come before the test of --all: once this has returned for a directory, FILE is a single
    // file and --all has no meaning left.
    if (is_world(a_.file)) return export_world_command(a_.file, options, a_.world, output_);
    if (a_.world.all) throw CLI::ValidationError("--all", "is for a directory");
    // The qualifier is needed: the member function of the same name hides the free one and would
    // be called again instead.
    return teams::export_command(a_.file, options, output_);
  }

  void add_import() {
    auto* importing = app_.add_subcommand("import", "apply EDITS (CSV or JSON) and write a new team file");
    // A reference, so the options below fill a_.importing itself and import_command finds them
    // there.
    ImportOptions& options = a_.importing;
    importing->add_option("FILE", a_.file, "team file, or a directory: EDITS name each row's file")->required();
    importing->add_option("EDITS", a_.edits, "CSV or JSON edits, - for standard input")->required();
    importing->add_option("-o", options.target, "write here instead of the editor's save name (an existing file is kept as .bak)");
    importing->add_flag("--dry-run", options.dry_run, "write nothing; print what would change");
    importing->add_flag("--exit-code", options.exit_code, "with --dry-run: exit 1 when there are changes");
    // A flag, so that it never takes the next word; "true" is what CLI11 gives a bare flag.
    importing->add_flag("--reprice", a_.reprice,
                        "recompute every field player's price afterwards; --reprice=edited: of the clubs the edits change")
        ->check(CLI::Validator(
            [](const std::string& value) { return value == "true" || value == "all" || value == "edited" ? "" : "--reprice=all or =edited"; },
            "[=all|edited]"));
    add_dialect(importing, " (else found from the header)", " (else a byte order mark decides, or UTF-8)");
    importing->add_flag("--ignore-unknown", options.rules.ignore_unknown, "leave out columns and fields of no known name");
    importing->add_flag("--force", options.rules.force, "apply edits that look like another file's export");
    // Bound to the world options even though a single file uses it too; import_command reads it
    // from there in both cases.
    importing->add_flag("--in-place", a_.world.in_place, "then apply: the file written in place of FILE, its original kept");
    importing->footer(columns_footer());
    importing->callback([this] { code_ = import_command(); });
  }

  int import_command() {
    // Also a reference: what is set here goes along when a_.importing is passed on below.
    EditRules& rules = a_.importing.rules;
    if (!a_.delimiter.empty()) rules.delimiter = *dialect::delimiter_named(a_.delimiter);
    // Left unset without the option, so that the reader of the edits can settle it from the text,
    // as the option's help says.
    if (!a_.encoding.empty()) rules.encoding = dialect::encoding_named(a_.encoding);
    // A bare --reprice arrives as "true" and means the same as =all. When the flag is absent the
    // text is empty, neither line applies and the default stays.
    if (a_.reprice == "all" || a_.reprice == "true") rules.reprice = EditRules::Reprice::all;
    if (a_.reprice == "edited") rules.reprice = EditRules::Reprice::edited;
    if (a_.importing.exit_code && !a_.importing.dry_run) throw CLI::ValidationError("--exit-code", "is for --dry-run");
    if (is_world(a_.file)) {
      // With a directory there is no single output for -o to name, so it is refused before
      // anything is read or written.
      if (a_.importing.target) throw CLI::ValidationError("-o", "is for one file; a directory's files go to their save names");
      if (a_.importing.exit_code) throw CLI::ValidationError("--exit-code", "is for one file");
      // The parser filled the single-file options, but the directory import reads its own. Without
      // this copy --dry-run would be lost and the files written; the next line carries the rules
      // over in the same way.
      a_.world.dry_run = a_.importing.dry_run;
      a_.world.rules = rules;
      return import_world_command(a_.file, a_.edits, a_.world, output_);
    }
    // With -o - the result goes to standard output, so there would be no file for the second step
    // to take. Refused before the import starts, so that nothing is printed first.
    if (a_.world.in_place && a_.importing.target == "-") throw CLI::ValidationError("--in-place", "puts a file in place; -o - writes none");
    const int code = teams::import_command(a_.file, a_.edits, a_.importing, output_);
    // FILE is replaced only after an import that returned 0 and was no dry run. Any other outcome
    // ends here with the import's own code.
    if (code != 0 || !a_.world.in_place || a_.importing.dry_run) return code;
    // Passing the import's target makes apply take the file just written. Without -o the target is
    // unset and apply looks for FILE's saved copy, which is where the import wrote.
    return apply_command(a_.file, a_.importing.target, output_);
  }

  void add_diff() {
    auto* diffing = app_.add_subcommand("diff", "the fields that differ; exit 0 equal, 1 different, 2 error");
    diffing->add_option("FILE_A", a_.file, "team file")->required();
    diffing->add_option("FILE_B", a_.second, "team file")->required();
    diffing->add_flag("--fields-only", a_.fields_only, "leave out the bytes the records do not hold");
    // Here 1 means different and 2 an error, so the callback passes the code on unchanged.
    diffing->callback([this] { code_ = diff_command(a_.file, a_.second, a_.fields_only, output_); });
  }

  void add_check() {
    auto* checking = app_.add_subcommand(
        "check", "whether each file loads and holds only values the editor keeps; one line a problem, exit 1 if any");
    checking->add_option("FILE", a_.files, "team files")->required();
    checking->add_flag("-q,--quiet", a_.quiet, "print nothing; only the exit code tells");
    checking->callback([this] { code_ = check_command(a_.files, a_.quiet, output_); });
  }

  void add_codes() {
    auto* codes = app_.add_subcommand("codes", "the codes and labels, or the range, each column accepts; price: the price table");
    // Optional: without a word a_.column stays unset and codes_command prints the whole list.
    choose(codes->add_option("COLUMN", a_.column, "a column of the export"), coded_column_names(), true);
    choose(codes->add_option("--format", a_.codes_format, "text, csv or json"), {"text", "csv", "json"});
    codes->callback([this] {
      // The parser has let only the three listed words through, so what is neither csv nor json is
      // text.
      const CodesFormat format = a_.codes_format == "csv" ? CodesFormat::csv : a_.codes_format == "json" ? CodesFormat::json
                                                                                                        : CodesFormat::text;
      code_ = codes_command(a_.column, format, output_);
    });
  }

  // The whole game: places FILE:CLUB and FILE:CLUB/SLOT, directories of team files.
  void add_transfer_options(CLI::App* command) {
    // copy and swap have a dry run and a reprice of their own in a_.transfer; the import's members
    // of the same names are not touched.
    command->add_flag("--dry-run", a_.transfer.dry_run, "write nothing; print what would change");
    command->add_flag("--reprice", a_.transfer.reprice, "recompute every field player's price afterwards");
  }

  void add_copy() {
    auto* copying = app_.add_subcommand("copy", "a player over a player, or a club over a club, within or between files");
    copying->add_option("FROM", a_.file, "FILE:CLUB/SLOT for a player, FILE:CLUB for a club; CLUB an index or a name")->required();
    copying->add_option("TO", a_.second, "the place written over, of the same kind")->required();
    copying->add_option("-o", a_.transfer.target, "write TO's file here instead of its save name (an existing file is kept as .bak)");
    add_transfer_options(copying);
    // file and second hold whole places here, such as team.013:4/7, and are handed on as typed.
    copying->callback([this] { code_ = copy_command(a_.file, a_.second, a_.transfer, output_); });
  }

  void add_swap() {
    auto* swapping = app_.add_subcommand("swap", "exchange two players or two clubs; between two files both are written or neither");
    swapping->add_option("A", a_.file, "FILE:CLUB/SLOT for a player, FILE:CLUB for a club; CLUB an index or a name")->required();
    swapping->add_option("B", a_.second, "the other place, of the same kind")->required();
    // swap adds only the shared options. It has no -o, as it may write two files and one name
    // could not serve both.
    add_transfer_options(swapping);
    swapping->callback([this] { code_ = swap_command(a_.file, a_.second, a_.transfer, output_); });
  }

  void add_find() {
    auto* finding = app_.add_subcommand("find", "every player, coach and club whose name holds TEXT (any case, any accents)");
    finding->add_option("TEXT", a_.club, "the text to find")->required();
    finding->add_option("FILE", a_.files, "team files or directories (default: the current directory)");
    choose(finding->add_option("--format", a_.find_format, "lines, csv or json"), {"lines", "csv", "json"});
    finding->callback([this] {
      // As with codes, the words are already checked, so the last branch means lines and not an
      // unknown format.
      const FindFormat chosen = a_.find_format == "csv"    ? FindFormat::csv
                                : a_.find_format == "json" ? FindFormat::json
                                                           : FindFormat::lines;
      code_ = find_command(a_.club, a_.files, chosen, output_);
    });
  }

  void add_apply() {
    auto* applying = app_.add_subcommand("apply", "put the saved copy in place of the game's FILE, its original kept in originals/");
    applying->add_option("FILE", a_.file, "the game's team file, e.g. team.013")->required();
    applying->add_option("--from", a_.from, "put this file in place instead of FILE's saved copy");
    // from is still unset when --from was not given, which tells apply_command to look for the
    // saved copy.
    applying->callback([this] { code_ = apply_command(a_.file, a_.from, output_); });
  }

  void add_restore() {
    auto* restoring = app_.add_subcommand("restore", "put originals/FILE back in place of FILE, the replaced file kept as FILE.bak");
    restoring->add_option("FILE", a_.file, "the game's team file")->required();
    restoring->callback([this] { code_ = restore_command(a_.file, output_); });
  }

  void add_status() {
    auto* status = app_.add_subcommand("status", "per team file: original, applied or changed, and its saved copy");
    status->add_option("DIR", a_.directory, "the game's data directory (default: the current directory)");
    status->callback([this] { code_ = status_command(a_.directory, output_); });
  }

  void add_completion() {
    auto* completion = app_.add_subcommand("completion", "the shell completion script for bash, zsh or fish");
    choose(completion->add_option("SHELL", a_.shell, "bash, zsh or fish")->required(), shells);
    // Runs after the constructor has added all commands, so app_ and choices_ are complete by
    // then, help included. code_ keeps its 0.
    completion->callback([this] { output_.out << completion_script(app_, choices_, a_.shell); });
  }

  void add_help() {
    auto* help = app_.add_subcommand("help", "the usage of the program, or of a command (as COMMAND --help)");
    std::vector<std::string> names;
    // With an empty filter get_subcommands returns the commands that were added; without an
    // argument it would return only those found by parsing, none at this point. help was added
    // just above, so it is one of its own words.
    for (const CLI::App* command : app_.get_subcommands({})) names.push_back(command->get_name());
    choose(help->add_option("COMMAND", a_.command, "a command"), names);
    help->callback([this] {
      // The command's name has passed the check against names, so get_subcommand finds it. The
      // program's name is passed along to stand in front of the command's in the usage line.
      output_.out << (a_.command ? app_.get_subcommand(*a_.command)->help(app_.get_name()) : app_.help());
    });
  }

  CLI::App app_{"pitchora-teams: list, show, export, import, diff and check Pitchora team files; find, copy and swap "
                "across them; apply edits to the game and restore its originals"};
  Choices choices_;
  Arguments a_;
  Output& output_;
  // Stays 0 for help and completion, which only print and set no code.
  int code_ = 0;
};

// ---- [run] ----------------------------------------------------------------------------

// Letters to change, add or drop to turn a into b.
std::size_t edit_distance(const std::string& a, const std::string& b) {
  // One row of the usual table is enough. After round i, row[j] is the distance between the first
  // i letters of a and the first j letters of b; row[j - 1] is already from this round, row[j]
  // still from the last.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Kept before row[j] is overwritten, because the next column needs the old value as its
      // diagonal.
      const std::size_t above = row[j];
      // The cheapest of dropping a letter of a, adding one of b, or changing one, which is free
      // when the letters match. "lst" becomes "list" by adding the i, so the result is 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The message for a first word that is no command: the nearest command when one is close.
std::string not_a_command(const CLI::App& app, const std::string& word) {
  std::vector<std::string> names;
  std::string nearest;
  // Only a distance below 3 counts as near: "exprt" is 1 away from export, while a word three
  // changes from all commands gets the full list.
  std::size_t best = 3;
  for (const CLI::App* command : app.get_subcommands({})) {
    names.push_back(command->get_name());
    const std::size_t distance = edit_distance(word, command->get_name());
    // A word that begins a command is also accepted, however much is left out, unless something
    // was found before. "imp" is 3 away from import, too far by distance, but import starts with
    // it. On equal distances the command added first stays.
    if (distance < best || (command->get_name().starts_with(word) && nearest.empty())) best = distance, nearest = command->get_name();
  }
  const std::string message = "pitchora-teams: \"" + word + "\" is not a command; ";
  return message + (nearest.empty() ? "the commands are " + joined(names, ", ") : "did you mean " + nearest + "?");
}

int CommandTable::run(int argc, const char* const* argv) {
  // Without arguments nothing was asked for, so the usage goes to the error stream with 2, while
  // --help prints to the output stream and gives 0.
  if (argc < 2) {
    output_.err << app_.help();
    return 2;
  }
  const std::string first = argv[1];
  const auto commands = app_.get_subcommands({});
  const bool known = std::any_of(commands.begin(), commands.end(), [&](const CLI::App* c) { return c->get_name() == first; });
  // Tested before parsing, so that a mistyped command gets the suggestion instead of the parser's
  // message. Words with a dash are left to the parser, which knows --help and --version.
  if (!first.starts_with("-") && !known) {
    output_.err << not_a_command(app_, first) << "\n";
    return 2;
  }
  try {
    app_.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 also throws for --help and --version; exit prints them to the output stream and
    // returns 0. Its various codes for real errors all become 2, because 1 already means a
    // difference for diff and a problem for check.
    const int exit = app_.exit(error, output_.out, output_.err);
    return exit == 0 ? 0 : 2;
  }
  // Set by the one callback that ran during parse.
  return code_;
}

}  // namespace

int run_command_line(int argc, const char* const* argv, Output& output) {
  // A new table for each call, so no value or exit code of an earlier run is left over.
  CommandTable table(output);
  return table.run(argc, argv);
}

}  // namespace teams
