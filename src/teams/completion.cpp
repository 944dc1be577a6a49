// The completion scripts, one writer a shell, over one reading of the command table.
//
// Sections: [table] the commands as completion sees them; [bash]; [zsh]; [fish].
#include "teams/completion.h"

#include <CLI/CLI.hpp>

namespace teams {

namespace {

// ---- [table] --------------------------------------------------------------------------

struct Flag {
  std::vector<std::string> names;  // "-d", "--delimiter"
  std::string description;
  // Decides whether the word after the option is completed as its value or as an ordinary
  // argument.
  bool takes_value = false;
  std::vector<std::string> values;  // empty: any (a file name)
};

// One entry of the table that the three script writers share; the program itself is described by
// the same type as its commands.
struct Command {
  std::string name, description;
  std::vector<Flag> flags;
  std::vector<std::string> words;  // what its positional arguments may be; empty: files
};

// choices is keyed by the address of an option, so it must have been filled from this same app
// object; an option without an entry gets an empty list, which the writers treat as a file name.
Command command_of(const CLI::App& app, const Choices& choices) {
  Command command{app.get_name(), app.get_description(), {}, {}};
  for (const CLI::Option* option : app.get_options()) {
    const auto chosen = choices.find(option);
    const std::vector<std::string> values = chosen == choices.end() ? std::vector<std::string>{} : chosen->second;
    // An option with neither a long nor a short name is positional. The words of several
    // positionals run together into one list, so their position is not kept.
    if (option->get_lnames().empty() && option->get_snames().empty()) {
      command.words.insert(command.words.end(), values.begin(), values.end());
      continue;
    }
    // An option whose value may be left out has a minimum of 0 and is therefore treated as a plain
    // flag.
    Flag flag{{}, option->get_description(), option->get_expected_min() > 0, values};  // a flag expects none
    // CLI11 keeps the names without dashes, so they are put back here, short names in front of
    // long ones.
    for (const std::string& s : option->get_snames()) flag.names.push_back("-" + s);
    for (const std::string& l : option->get_lnames()) flag.names.push_back("--" + l);
    command.flags.push_back(flag);
  }
  return command;
}

// The program itself first (its --help and --version), then each command.
std::vector<Command> commands_of(const CLI::App& app, const Choices& choices) {
  // The scripts rely on this order: they take front() as the program and everything from the
  // second entry on as commands.
  std::vector<Command> commands = {command_of(app, choices)};
  // The empty filter asks CLI11 for all subcommands; the call without an argument would return
  // just those parsed on the current command line.
  for (const CLI::App* sub : app.get_subcommands({})) commands.push_back(command_of(*sub, choices));
  return commands;
}

std::vector<std::string> flag_names(const Command& command) {
  std::vector<std::string> names;
  for (const Flag& flag : command.flags) names.insert(names.end(), flag.names.begin(), flag.names.end());
  return names;
}

// The separator goes in once out holds text: "-d" and "--delimiter" with "|" give
// "-d|--delimiter".
std::string joined(const std::vector<std::string>& words, const char* between) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : between) + word;
  return out;
}

// Text inside single quotes of a shell.
std::string single_quoted(const std::string& text) {
  std::string out = "'";
  // A quote cannot stand inside single quotes, so the string is closed, an escaped quote added and
  // the string opened again: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::vector<std::string> command_names(const std::vector<Command>& commands) {
  std::vector<std::string> names;
  for (const Command& command : commands) names.push_back(command.name);
  return names;
}

// ---- [bash] ---------------------------------------------------------------------------

std::string bash_command(const Command& command) {
  // Writes one branch of the outer case. The previous word is looked at first, since after an
  // option that takes a value the current word is that value, even if it starts with a dash.
  std::string out = "    " + command.name + ")\n      case \"$prev\" in\n";
  std::vector<std::string> flags;
  for (const Flag& flag : command.flags) {
    flags.insert(flags.end(), flag.names.begin(), flag.names.end());
    // A plain flag gets no pattern, so the word after it is completed like any other; its names
    // are already in the list for words with a dash.
    if (!flag.takes_value) continue;
    out += "        " + joined(flag.names, "|") + ")\n";
    // For a free value the branch returns with COMPREPLY empty. The return is needed in both
    // cases, or the test below would offer flags or words in place of the value.
    out += flag.values.empty() ? "          return ;;\n"
                               : "          COMPREPLY=($(compgen -W " + single_quoted(joined(flag.values, " ")) + " -- \"$cur\"))\n"
                                 "          return ;;\n";
  }
  out += "      esac\n";
  out += "      if [[ \"$cur\" == -* ]]; then\n        COMPREPLY=($(compgen -W " + single_quoted(joined(flags, " ")) +
         " -- \"$cur\"))\n";
  // Without words there is no else branch: the reply stays empty and file names are offered.
  if (!command.words.empty())
    out += "      else\n        COMPREPLY=($(compgen -W " + single_quoted(joined(command.words, " ")) + " -- \"$cur\"))\n";
  return out + "      fi ;;\n";
}

// Without a reply, complete -o default offers file names.
std::string bash_script(const std::vector<Command>& all) {
  // Needs at least the program's own entry in all, which commands_of puts there.
  const std::vector<Command> commands(all.begin() + 1, all.end());
  // The first word is completed with the command names and the program's own flags; from the
  // second on, the first word selects the branch of its command.
  std::string out =
      "# bash completion for pitchora-teams                             -*- shell-script -*-\n"
      "# Made by pitchora-teams completion bash from its command table.\n\n"
      "_pitchora_teams() {\n"
      "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
      "  COMPREPLY=()\n"
      "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
      "    COMPREPLY=($(compgen -W " + single_quoted(joined(command_names(commands), " ") + " " + joined(flag_names(all.front()), " ")) +
      " -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  case \"${COMP_WORDS[1]}\" in\n";
  for (const Command& command : commands) out += bash_command(command);
  return out + "  esac\n}\ncomplete -o default -F _pitchora_teams pitchora-teams\n";
}

// ---- [zsh] ----------------------------------------------------------------------------

// A description inside an option of zsh's _arguments: no brackets, colons escaped.
std::string zsh_text(std::string text) {
  // A bracket would end the description early and a colon would start the next field: "Mark [a:b]"
  // becomes "Mark (a\:b)".
  std::string out;
  for (char c : text) {
    if (c == '[') out += '(';
    else if (c == ']') out += ')';
    else if (c == ':') out += "\\:";
    else out += c;
  }
  return out;
}

// An option with the names -d and --delimiter becomes '(-d
// --delimiter)'{-d,--delimiter}'[text]:value:_files'. The braces stay outside the quotes so that
// zsh expands them into one specification per name.
std::string zsh_flag(const Flag& flag) {
  std::string option = "[" + zsh_text(flag.description) + "]";
  if (flag.takes_value) option += ":value:" + (flag.values.empty() ? std::string("_files") : "(" + joined(flag.values, " ") + ")");
  // The text ends up inside single quotes, so an apostrophe is replaced by a backquote, which has
  // no effect there. This runs after the values are added, so it covers them too.
  for (char& c : option)
    if (c == '\'') c = '`';
  if (flag.names.size() == 1) return flag.names.front() + "'" + option + "'";
  // Two names of one option exclude each other.
  return "'(" + joined(flag.names, " ") + ")'{" + joined(flag.names, ",") + "}'" + option + "'";
}

std::string zsh_script(const std::vector<Command>& all) {
  const std::vector<Command> commands(all.begin() + 1, all.end());
  std::string out =
      "#compdef pitchora-teams\n"
      "# zsh completion for pitchora-teams, made by pitchora-teams completion zsh from its command table.\n\n"
      "_pitchora-teams() {\n"
      "  local curcontext=\"$curcontext\" state line\n"
      "  local -a commands\n"
      "  commands=(\n";
  for (const Command& command : commands) {
    // _describe splits an entry at its first unescaped colon, so the colon between name and
    // description is bare while those in the description are escaped.
    std::string entry = command.name + ":" + zsh_text(command.description);
    for (char& c : entry)
      if (c == '\'') c = '`';
    out += "    '" + entry + "'\n";
  }
  out += "  )\n  _arguments -C";
  // These are the program's own flags; those of a command are written in its branch further down.
  for (const Flag& flag : all.front().flags) out += " " + zsh_flag(flag);
  out += " \\\n"
         "    '1:command:->command' '*::argument:->argument'\n"
         "  case $state in\n"
         "    command) _describe -t commands command commands ;;\n"
         "    argument)\n"
         "      case $line[1] in\n";
  for (const Command& command : commands) {
    out += "        " + command.name + ")\n          _arguments";
    for (const Flag& flag : command.flags) out += " \\\n            " + zsh_flag(flag);
    // The star lets the specification stand for any number of positional arguments, each offered
    // the same words or files.
    out += " \\\n            '*:argument:" + (command.words.empty() ? std::string("_files") : "(" + joined(command.words, " ") + ")") +
           "' ;;\n";
  }
  return out + "      esac ;;\n  esac\n}\n\n_pitchora-teams \"$@\"\n";
}

// ---- [fish] ---------------------------------------------------------------------------

std::string fish_flag(const std::string& when, const Flag& flag) {
  // when is the start of a complete line up to its condition, so one function serves the program's
  // flags and those of the commands.
  std::string out = when;
  // The dashes are cut off, as fish takes bare names: "--delimiter" becomes -l delimiter and "-d"
  // becomes -s d, both on the same line.
  for (const std::string& name : flag.names) out += name.starts_with("--") ? " -l " + name.substr(2) : " -s " + name.substr(1);
  // With a fixed list -x keeps file names out; a free value needs -F to bring them back, because
  // the script turns them off for the whole program.
  if (flag.takes_value) out += flag.values.empty() ? " -r -F" : " -x -a " + single_quoted(joined(flag.values, " "));
  return out + " -d " + single_quoted(flag.description) + "\n";
}

std::string fish_script(const std::vector<Command>& all) {
  const std::vector<Command> commands(all.begin() + 1, all.end());
  std::string out =
      "# fish completion for pitchora-teams, made by pitchora-teams completion fish from its command table.\n"
      "complete -c pitchora-teams -f\n";
  for (const Flag& flag : all.front().flags) out += fish_flag("complete -c pitchora-teams -n __fish_use_subcommand", flag);
  for (const Command& command : commands)
    out += "complete -c pitchora-teams -n __fish_use_subcommand -a " + command.name + " -d " +
           single_quoted(command.description) + "\n";
  for (const Command& command : commands) {
    // The condition is two words, the fish function and the command name, and must be quoted to
    // reach -n as one argument.
    const std::string when = "complete -c pitchora-teams -n " + single_quoted("__fish_seen_subcommand_from " + command.name);
    for (const Flag& flag : command.flags) out += fish_flag(when, flag);
    // A command without listed words gets a line with -F, which undoes the general -f once that
    // command has been typed.
    out += when + (command.words.empty() ? " -F\n" : " -a " + single_quoted(joined(command.words, " ")) + "\n");
  }
  return out;
}

}  // namespace

// The table is read once and handed to one writer. A shell other than these three, matched
// exactly, gives an empty string, which the caller has to tell from a script.
std::string completion_script(const CLI::App& app, const Choices& choices, std::string_view shell) {
  const std::vector<Command> commands = commands_of(app, choices);
  if (shell == "bash") return bash_script(commands);
  if (shell == "zsh") return zsh_script(commands);
  if (shell == "fish") return fish_script(commands);
  return "";
}

}  // namespace teams
