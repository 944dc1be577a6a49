// pitchora-replay: the editor on the headless backend, keys from a key file, and the
// screen, text screen, trace and frames written as the options ask.
#include "shell/replay.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "backends/headless/headless.h"
#include "common/utf8_path.h"
#include "common/version.h"
#include "platform/capture.h"
#include "platform/console.h"
#include "platform/trace.h"

namespace shell {

// The driver is made of the platform layer and its headless backend.
using namespace platform;

namespace {

namespace fs = std::filesystem;

constexpr int exit_usage = 2;
constexpr int exit_script_ended = 3;
constexpr int exit_output_failed = 4;

constexpr const char* usage_text =
    "usage: pitchora-replay [-C DIR] [--seed N] [--png FILE] [--text FILE] [--trace FILE] "
    "[--frames DIR] KEYFILE\n"
    "       pitchora-replay --help | --version\n"
    "  Runs the team editor headless with the keys of KEYFILE ('-' reads standard input).\n"
    "  Exit code: the editor's (0 or 1), 3 when the keys ran out, 2 for a usage error,\n"
    "  4 when an output could not be written.\n";

struct Options {
  std::optional<std::string> directory;
  std::optional<unsigned> seed;
  std::optional<fs::path> png, text, trace, frames;
  std::optional<std::string> key_file;
  bool help = false;
  bool version = false;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::optional<unsigned> parse_seed(std::string_view text) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Output paths are taken relative to the directory replay was started in.
fs::path absolute_path(const std::string& path) { return fs::absolute(common::path_of(path)); }

// Stores the value of an option that takes one; false when the name is not such an option.
bool take_value_option(Options& o, std::string_view name, const std::string& value) {
  if (name == "-C") {
    o.directory = value;
  } else if (name == "--seed") {
    o.seed = parse_seed(value);
    if (!o.seed) throw UsageError("--seed needs a whole number from 0 to 4294967295, not '" + value + "'");
  } else if (name == "--png") {
    o.png = absolute_path(value);
  } else if (name == "--text") {
    o.text = absolute_path(value);
  } else if (name == "--trace") {
    o.trace = absolute_path(value);
  } else if (name == "--frames") {
    o.frames = absolute_path(value);
  } else {
    return false;
  }
  return true;
}

Options parse_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      if (i + 1 >= argc) throw UsageError(arg + " needs a value");
      if (!take_value_option(o, arg, argv[i + 1])) throw UsageError("unknown option " + arg);
      ++i;
    } else if (o.key_file) {
      throw UsageError("more than one key file: " + *o.key_file + " and " + arg);
    } else {
      o.key_file = arg;
    }
  }
  if (!o.key_file && !o.help && !o.version) throw UsageError("no key file given");
  return o;
}

std::optional<std::string> read_key_file(const std::string& name) {
  if (name == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
  std::ifstream in(common::path_of(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool write_text_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

std::string trace_text(const TraceLines& trace) {
  std::string out;
  for (const std::string& line : trace.lines()) out += line + "\n";
  return out;
}

// The editor's exit code, or 3 when it wanted a key the script did not have.
int run_editor_headless(EditorMain editor) {
  try {
    return editor();
  } catch (const ScriptEnded&) {
    return exit_script_ended;
  } catch (const ProgramExit& e) {
    return e.code;
  }
}

// What a replay adds to the headless run: the trace, when asked for, and the fixed seed;
// both are taken down again when the run ends, however it ends.
class ReplaySetup {
 public:
  ReplaySetup(const Options& o, TraceLines& trace) {
    fix_random_seed(o.seed);
    if (o.trace) set_trace_sink(&trace);
  }
  ~ReplaySetup() {
    set_trace_sink(nullptr);
    fix_random_seed(std::nullopt);
  }
  ReplaySetup(const ReplaySetup&) = delete;
  ReplaySetup& operator=(const ReplaySetup&) = delete;
};

bool report(bool written, const fs::path& path) {
  if (!written) std::fprintf(stderr, "pitchora-replay: cannot write %s\n", common::utf8_of(path).c_str());
  return written;
}

// Writes the outputs the options ask for; false (after saying so) when one fails.
bool write_outputs(const Options& o, const TraceLines& trace) {
  bool ok = true;
  if (o.png) ok &= report(write_screen_png(common::utf8_of(*o.png)), *o.png);
  if (o.text) ok &= report(write_text_file(*o.text, text_screen_utf8()), *o.text);
  if (o.trace) ok &= report(write_text_file(*o.trace, trace_text(trace)), *o.trace);
  if (o.frames && headless_frames_failed()) ok &= report(false, *o.frames);
  return ok;
}

// Everything that can go wrong before the editor starts; an empty string when all is set.
std::string prepare(const Options& o, std::vector<ScriptKey>& keys) {
  std::optional<std::string> script = read_key_file(*o.key_file);
  if (!script) return "cannot read key file " + *o.key_file;
  try {
    keys = parse_key_script(*script);
  } catch (const std::invalid_argument& e) {
    return (*o.key_file == "-" ? std::string("<stdin>") : *o.key_file) + ":" + e.what();
  }
  std::error_code error;
  if (o.frames) fs::create_directories(*o.frames, error);
  if (error) return "cannot create frames directory " + common::utf8_of(*o.frames) + ": " + error.message();
  if (o.directory) fs::current_path(common::path_of(*o.directory), error);
  if (error) return "cannot change to directory " + *o.directory;
  return "";
}

}  // namespace

int run_replay(int argc, char** argv, EditorMain editor) {
  Options options;
  try {
    options = parse_options(argc, argv);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "pitchora-replay: %s\n%s", e.what(), usage_text);
    return exit_usage;
  }
  if (options.help) {
    std::fputs(usage_text, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("pitchora-replay %s\n", PITCHORA_VERSION);
    return 0;
  }
  std::error_code ignored;
  fs::path started_in = fs::current_path(ignored);
  std::vector<ScriptKey> keys;
  std::string problem = prepare(options, keys);
  if (!problem.empty()) {
    fs::current_path(started_in, ignored);
    std::fprintf(stderr, "pitchora-replay: %s\n", problem.c_str());
    return exit_usage;
  }
  headless_start(std::move(keys));
  headless_echo_console(true);
  if (options.frames) headless_record_frames(options.frames->string());
  TraceLines trace;
  int code;
  {
    ReplaySetup setup(options, trace);
    code = run_editor_headless(editor);
  }
  std::fflush(stdout);
  fs::current_path(started_in, ignored);
  return write_outputs(options, trace) ? code : exit_output_failed;
}

}  // namespace shell
