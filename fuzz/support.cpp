/*
 * Supports fuzz targets that run on real files: before fuzzing starts, the initializer rewrites
 * libFuzzer's arguments and then moves the process into a fresh temporary directory. The file
 * helpers list and empty whatever the current directory is, so they depend on that move having
 * happened. A failed check or file operation ends in one reporting function, which cleans up and
 * aborts.
 */
#include "support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fuzz_support {

namespace fs = std::filesystem;

namespace {

// Empty until mkdtemp has succeeded, so a failure before that removes nothing.
fs::path private_directory;

void remove_private_directory() {
  if (private_directory.empty()) return;
  // The error_code overload keeps a failed removal from throwing during exit or ahead of the
  // abort.
  std::error_code ignored;
  fs::remove_all(private_directory, ignored);
}

// Static storage, because libFuzzer goes on using argv after the initializer has returned.
std::vector<std::string> arguments;
std::vector<char*> argument_pointers;

}  // namespace

void broken(const std::string& property) {
  std::fprintf(stderr, "\n*** property broken: %s\n", property.c_str());
  // abort does not run atexit handlers, so the directory has to be removed here.
  remove_private_directory();
  std::abort();
}

void check(bool holds, const char* property) {
  if (!holds) broken(property);
}

std::string first_difference(const Bytes& actual, const Bytes& expected) {
  // Equal sizes are settled first, so the loop can index both. For 1,2,3 against 1,9,3 the result
  // is "offset 1 holds 2, expected 9".
  if (actual.size() != expected.size())
    return "size " + std::to_string(actual.size()) + ", expected " + std::to_string(expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i])
      return "offset " + std::to_string(i) + " holds " + std::to_string(actual[i]) + ", expected " +
             std::to_string(expected[i]);
  return "none";
}

Bytes read_bytes(const fs::path& path) {
  Bytes bytes(fs::file_size(path));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) broken("the fuzz target could not read " + path.string());
  return bytes;
}

void write_bytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) broken("the fuzz target could not write " + path.string());
}

Listing list_directory() {
  Listing listing;
  // Does not descend: anything but a regular file is listed with the five bytes "<dir>" as its
  // content. The map sorts by name, so directory order does not affect a comparison.
  for (const fs::directory_entry& entry : fs::directory_iterator("."))
    listing[entry.path().filename().string()] =
        entry.is_regular_file() ? read_bytes(entry.path()) : Bytes{'<', 'd', 'i', 'r', '>'};
  return listing;
}

std::string names_of(const Listing& listing) {
  std::string names;
  for (const auto& [name, bytes] : listing) names += " " + name + " (" + std::to_string(bytes.size()) + ")";
  return names.empty() ? " (none)" : names;
}

void empty_directory() {
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
}

namespace {

// libFuzzer reads its paths after LLVMFuzzerInitialize returns, and the working directory
// is about to change: corpus directories, inputs and the artifact prefix are made absolute.
void make_paths_absolute(int* argc, char*** argv) {
  const std::string start = fs::current_path().string() + "/";
  bool has_prefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    const std::string prefix_flag = "-artifact_prefix=";
    const std::string exact_flag = "-exact_artifact_path=";
    // Argument 0, the program name, stays as it is. Started in /work, "corpus" becomes
    // "/work/corpus".
    if (i > 0 && !arg.empty() && arg[0] != '-' && arg[0] != '/') arg = start + arg;
    // rfind at position 0 is a prefix test. From /work, "-artifact_prefix=out/" becomes
    // "-artifact_prefix=/work/out/".
    for (const std::string& flag : {prefix_flag, exact_flag})
      if (arg.rfind(flag, 0) == 0 && arg.size() > flag.size() && arg[flag.size()] != '/')
        arg = flag + start + arg.substr(flag.size());
    has_prefix = has_prefix || arg.rfind(prefix_flag, 0) == 0;
    arguments.push_back(arg);
  }
  if (!has_prefix) arguments.push_back("-artifact_prefix=" + start);
  // Pointers are taken only once the list is complete, since a growing vector moves its strings.
  for (std::string& arg : arguments) argument_pointers.push_back(arg.data());
  // argv ends in a null pointer that argc does not count.
  argument_pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = argument_pointers.data();
}

// Under TMPDIR, else in memory when /dev/shm is there, since every input writes files.
void enter_private_directory() {
  const char* tmpdir = std::getenv("TMPDIR");
  fs::path parent = tmpdir != nullptr && *tmpdir != '\0'                           ? tmpdir
                    : fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                                                                                  : "/tmp";
  // mkdtemp replaces the X's in place, so it needs a writable string.
  std::string name = (parent / "pitchora-fuzz-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) broken("the fuzz target could not make its directory under " + parent.string());
  private_directory = name;
  fs::current_path(private_directory);
  std::atexit(remove_private_directory);
}

}  // namespace

}  // namespace fuzz_support

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Must come first: it resolves paths against the starting directory, which the next call leaves.
  fuzz_support::make_paths_absolute(argc, argv);
  fuzz_support::enter_private_directory();
  return 0;
}
