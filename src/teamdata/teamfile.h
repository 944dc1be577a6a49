// The team file: reading it whole, loading a country from it, and building and writing its save.
//
// Layout: byte 0 unused, byte 1 the club count N, then N club records of 684 bytes, each
// with 16 player records of 38 bytes at offset 76. The England file (index 6 '0', index 7
// '8') holds 44 clubs from offset 2 and 49 behind them from offset 30098.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "teamdata/country.h"
#include "teamdata/os_files.h"

namespace teamdata {

constexpr std::size_t club_record_size = 684;
constexpr std::size_t player_record_size = 38;
constexpr std::size_t header_size = 2;
constexpr int england_first_half = 44;
constexpr int england_second_half = 49;
constexpr int england_records = england_first_half + england_second_half;
// The count byte cannot name more records than this, so no team file needs more bytes.
constexpr std::size_t max_team_file_size = header_size + club_record_size * 255;

// Offset of club record k.
constexpr std::size_t club_offset(int k) { return header_size + club_record_size * k; }

// A name with '0' at index 6 and '8' at index 7.
bool is_england_file(const char* land);

enum class LoadResult { ok, not_found, too_short };

// A team file's bytes (at most max_team_file_size of them), read in one go; error holds
// the errno of a failure (ENOENT when no regular file of that name exists in any case).
// The file is opened without waiting, so a FIFO or a device of that name is no file.
// identity is that of the file read (the one found without regard to case).
struct FileBytes {
  std::vector<unsigned char> bytes;
  int error = 0;
  FileIdentity identity;
};
FileBytes read_team_file(std::string_view name);
// The same with at most limit bytes, for the tools that keep every byte of a file.
FileBytes read_team_file(std::string_view name, std::size_t limit);
// The same for the name as it is spelt: ENOENT when no regular file stands under it, though
// one may in another case.
FileBytes read_team_file_as_named(std::string_view name, std::size_t limit);
// The same into bytes, whose storage serves again (so that reads in a row allocate once);
// returns 0 or the errno, bytes then empty.
int read_team_file(std::string_view name, std::vector<unsigned char>& bytes);

// The saved copy beside the file named land (its save_name, found without regard to case)
// when it can be read and its bytes differ from loaded, the bytes read from land: the name
// on disk and those bytes. nullopt otherwise, a file that is its own save name included.
struct SavedCopy {
  std::string name;
  std::vector<unsigned char> bytes;
};
std::optional<SavedCopy> differing_saved_copy(std::string_view land, const std::vector<unsigned char>& loaded);

// Loads the country from bytes, the whole file named by country.land, into country.club
// and country.aantalclubs; for the England file, the half that country.premier names (any
// other file sets premier to 1). A file without the records the load needs (count-byte
// records, all 93 for either England half) is too_short; a count above 51 loads the first
// 51. On failure nothing in the country changes.
LoadResult load_country(Country& country, const std::vector<unsigned char>& bytes);
// The same, reading the file first (not_found when it cannot be read).
LoadResult load_country(Country& country);

// The modelled fields of one 684-byte club record, from and into its bytes. Decoding takes
// every field whole but the position byte (bits 2-0 dropped) and the packed skills;
// encoding writes only the modelled bytes and leaves every other byte of the record as it is.
void decode_club(const unsigned char* record, club_info& club);
void encode_club(const club_info& club, unsigned char* record);
// Where the record holds the decoded field at field, a byte or a name of club: the byte it
// is decoded from (a name's first), and a byte's value there, (byte >> shift) & mask;
// nullopt for a field the record does not hold.
struct RecordPlace {
  std::size_t offset = 0;
  unsigned shift = 0, mask = 0xFF;
};
std::optional<RecordPlace> record_place(const club_info& club, const void* field);

// Why a save cannot be made, besides an errno's text: the loaded bytes cannot take the
// loaded clubs, or the file a save replaces could not be kept (this, then the errno's text).
inline constexpr const char* too_short_reason = "source file is too short";
inline constexpr const char* fewer_clubs_reason = "source file has fewer clubs than were loaded";
inline constexpr const char* backup_failure_reason = "old file not kept as .bak: ";

// The file a save writes: source (the bytes the country was loaded from) with the loaded
// clubs over the records they were read from. For the England file all 93 records, the half
// not loaded copied from existing (the save target's bytes as they stand, empty when there
// is none) when it holds all 93 records, else from source; otherwise the records the
// source's count byte names, those behind the 51 loaded ones copied. records is the number
// of club records in bytes; error is empty unless source cannot take the loaded clubs.
struct SavedFile {
  std::vector<unsigned char> bytes;
  int records = 0;
  std::string error;
};
SavedFile saved_file(const Country& country, const std::vector<unsigned char>& source,
                     const std::vector<unsigned char>& existing = {});

// A save of the loaded country, worked out before anything is written: the name it is
// written under (save_name of country.land; an existing file of that name in other case is
// the one replaced), the file (saved_file of loaded, with that file as existing for the
// England file), and whether the file named by country.land no longer holds loaded.
struct PreparedSave {
  std::string target;
  SavedFile file;
  bool source_changed = false;
};
PreparedSave prepare_save(const Country& country, const std::vector<unsigned char>& loaded);

// Writes bytes under name, all or nothing: a new file in the same directory (with the 0777
// bits of the regular file it replaces, else as a new file is made), flushed to disk, then
// renamed over name. The file it replaces is kept first as name.bak (one generation; by a
// hard link, or moved where there are none); a directory under name is not replaced.
// Returns "" on success, else the reason; on failure no new file is left and an old file of
// that name, and its .bak, are unchanged.
std::string write_file_atomically(const std::string& name, const std::vector<unsigned char>& bytes);

// Writes a prepared save (one without an error) with write_file_atomically; on success the
// country is named after the file written (set_land). Returns "" or the reason.
std::string write_save(Country& country, const PreparedSave& save);

}  // namespace teamdata
