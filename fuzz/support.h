// Shared by the fuzz targets that run the editor on files: how a broken property is
// reported, the private working directory each run uses, and libFuzzer's paths.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fuzz_support {

using Bytes = std::vector<unsigned char>;
// Every file in the working directory, hidden ones included, with its bytes.
using Listing = std::map<std::string, Bytes>;

// Prints the property, removes the private directory and aborts, so libFuzzer keeps the input.
[[noreturn]] void broken(const std::string& property);
void check(bool holds, const char* property);
// Where two byte strings first differ, for a message.
std::string first_difference(const Bytes& actual, const Bytes& expected);

Bytes read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const Bytes& bytes);
Listing list_directory();
std::string names_of(const Listing& listing);
void empty_directory();

// A target linked with this gets its LLVMFuzzerInitialize from it: the paths given to
// libFuzzer are made absolute (crash files go to the directory the run started in unless a
// prefix is given), then a directory of this process's own becomes the working directory,
// removed at exit.

}  // namespace fuzz_support
