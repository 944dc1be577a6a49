// pitchora-demo-data [--force] DIR (make-demo-data in the build tree): writes a directory
// of invented team files to try the editor on, never over a file that is there already
// unless --force says so.
//
// Every club, coach and player is made up from syllables; the output is the same on every
// run. The files:
//   team.000, team.013, team.033  ordinary countries of 16 to 20 clubs
//   team.008                      the England file: 93 records in two halves
//   team.061                      a count byte of 60 (more clubs than the editor holds)
//   team.063                      a file that ends in the middle of its records
//   team.076                      a country with no clubs
//   team.077                      odd values in every field
// Bytes the editor does not model hold a non-zero pattern, as do the name fields behind
// their zero byte, so a save can be seen to carry them over.
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "common/program_main.h"
#include "common/utf8_path.h"
#include "common/version.h"
#include "teamdata/filenames.h"
#include "teamdata/layout.h"
#include "teamdata/records.h"
#include "teamdata/teamfile.h"

namespace {

using teamdata::club_info;
using teamdata::speler_info;
using Bytes = std::vector<unsigned char>;

// A fixed linear congruential generator: the same files on every machine.
struct Random {
  uint32_t state = 20240611;
  int below(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7fff) % n;
  }
  template <typename T, std::size_t N>
  T pick(const std::array<T, N>& items) { return items[below(static_cast<int>(N))]; }
};

struct Country {
  const char* file;
  int clubs;
  uint8_t nationality;
  std::array<const char*, 4> town_endings;
  std::array<const char*, 4> club_words;  // "FC " goes in front of the town, "Rovers" behind
  std::array<const char*, 4> name_endings;
};

constexpr std::array<const char*, 24> syllables = {
    "Vel", "Kor", "Zel", "Ulm", "Tem", "Dor", "Fen", "Rad", "Nov", "Kas", "Pel", "Mer",
    "Tal", "Vin", "Ros", "Sol", "Brin", "Gal", "Hest", "Jor", "Lun", "Ost", "Quen", "Yar"};

constexpr std::array<Country, 3> countries = {{
    {"team.000", 16, 0, {"aj", "ishte", "ara", "ek"}, {"KS ", "FK ", "KF ", "Sportiv"},
     {"AJ", "ANI", "ASI", "ULLI"}},
    {"team.013", 20, 12, {"ville", "ac", "ignes", "eron"}, {"AS ", "FC ", "Stade ", "RC "},
     {"ET", "AUD", "IER", "EAU"}},
    {"team.033", 18, 31, {"burgh", "kirk", "muir", "holm"}, {"Thistle", "Rovers", "Athletic", "Albion"},
     {"TON", "SON", "LAY", "RIE"}},
}};

const Country england = {"team.008", 93, 8, {"wick", "stead", "bridge", "field"},
                         {"Town", "United", "Rovers", "City"}, {"LEY", "TON", "WELL", "HAM"}};

// The pattern of the bytes nobody models: never zero, different from byte to byte.
unsigned char filler(std::size_t offset) { return static_cast<unsigned char>(0x41 + offset * 7 % 53); }

Bytes patterned(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = filler(i);
  return bytes;
}

// Text, its zero byte, and whatever the field held behind it.
template <std::size_t N>
void set_name(char (&field)[N], const std::string& text) {
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
  field[std::min(text.size(), N - 1)] = '\0';
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string person(Random& random, const Country& country) {
  std::string name = std::string(1, static_cast<char>('A' + random.below(26))) + ". ";
  // One draw a statement: the order of the draws is the files' content.
  const char* ending = random.pick(country.name_endings);
  const char* syllable = random.pick(syllables);
  return name + upper(syllable) + ending;
}

std::string club_candidate(Random& random, const Country& country) {
  const char* ending = random.pick(country.town_endings);
  const std::string town = std::string(random.pick(syllables)) + ending;
  const std::string word = random.pick(country.club_words);
  // A word with a blank at its end goes in front ("FC Velville"), any other behind
  // ("Korkirk Rovers").
  return word.back() == ' ' ? word + town : town + " " + word;
}

std::string club_name(Random& random, const Country& country, std::set<std::string>& used) {
  std::string name;
  do name = club_candidate(random, country);
  while (name.size() >= sizeof(club_info::naam) || !used.insert(name).second);
  return name;
}

// Rows 0-1 goalkeepers, then defenders and midfielders as the formation's dividers group
// them, attackers in the remaining rows.
int8_t plaats_of_row(int row, int8_t opstelling) {
  static constexpr int8_t defenders[] = {5, 6, 5, 6, 5, 5, 5, 4, 5, 6, 4, 7};
  static constexpr int8_t midfield[] = {6, 6, 6, 5, 6, 5, 4, 6, 6, 5, 4, 5};
  static constexpr int8_t defence[] = {1, 2, 3, 3};  // RB LB D D
  static constexpr int8_t middle[] = {4, 6, 6, 5};   // RW M M LW
  const int d = defenders[opstelling];
  const int m = midfield[opstelling];
  if (row < 2) return 0;
  if (row < 2 + d) return defence[(row - 2) % 4];
  if (row < 2 + d + m) return middle[(row - 2 - d) % 4];
  return 7;
}

int8_t skill(Random& random, int base, int bonus) {
  return static_cast<int8_t>(std::clamp(base + bonus + random.below(5) - 2, 0, 15));
}

void make_player(Random& random, const Country& country, int strength, int row, int8_t opstelling,
                 speler_info& speler) {
  speler.plaats = plaats_of_row(row, opstelling);
  const bool keeper = speler.plaats == 0;
  const bool defender = speler.plaats >= 1 && speler.plaats <= 3;
  const bool forward = speler.plaats == 7;
  speler.nationaliteit = random.below(6) == 0 ? static_cast<uint8_t>(random.below(153)) : country.nationality;
  speler.rugnummer = static_cast<int8_t>(row + 1);
  set_name(speler.naam, person(random, country));
  speler.kleur = static_cast<int8_t>(random.below(8) == 0 ? 2 : random.below(2));
  speler.passing = skill(random, strength, keeper ? -4 : forward ? 0 : 2);
  speler.shooting = skill(random, strength, forward ? 3 : keeper ? -5 : -1);
  speler.heading = skill(random, strength, defender ? 2 : 0);
  speler.tackling = skill(random, strength, defender ? 3 : forward ? -3 : 0);
  speler.control = skill(random, strength, keeper ? -3 : 1);
  speler.speed = skill(random, strength, forward ? 2 : 0);
  speler.finishing = skill(random, strength, forward ? 3 : keeper ? -6 : -2);
  // The file's own price is near what the skills are worth; leaving the country
  // recomputes it for every field player.
  speler.waarde = static_cast<int8_t>(std::clamp(strength * 3 + random.below(7) - 3, 0, 49));
}

void make_club(Random& random, const Country& country, int8_t divisie, std::set<std::string>& used,
               club_info& club) {
  set_name(club.naam, club_name(random, country, used));
  set_name(club.trainer, person(random, country));
  club.opstelling = static_cast<int8_t>(random.below(12));
  club.divisie = divisie;
  club.thuisshirt = static_cast<int8_t>(random.below(4));
  club.eerstethuiskleur = static_cast<int8_t>(random.below(10));
  club.tweedethuiskleur = static_cast<int8_t>(random.below(10));
  club.thuisbroek = static_cast<int8_t>(random.below(3));
  club.thuissokken = static_cast<int8_t>(random.below(10));
  club.uitshirt = static_cast<int8_t>(random.below(4));
  club.eersteuitkleur = static_cast<int8_t>(random.below(10));
  club.tweedeuitkleur = static_cast<int8_t>(random.below(10));
  club.uitbroek = static_cast<int8_t>(random.below(3));
  club.uitsokken = static_cast<int8_t>(random.below(10));
  const int strength = 11 - 2 * divisie;
  for (int p = 0; p < teamdata::players_per_club; ++p)
    make_player(random, country, strength, p, club.opstelling, club.speler[p]);
}

// Puts a club into record k: the fields it models over the pattern, and a few of the
// position byte's unused low bits set, which a save turns to zero.
void store_club(Bytes& file, int k, const club_info& club) {
  unsigned char* record = file.data() + teamdata::club_offset(k);
  teamdata::encode_club(club, record);
  for (int p = 0; p < teamdata::players_per_club; p += 3)
    record[teamdata::layout::club_players + teamdata::player_record_size * p +
           teamdata::layout::player_position] |= static_cast<unsigned char>(1 + (k + p) % 7);
}

// A club as the pattern decodes, so the name fields carry pattern bytes behind their zero.
club_info patterned_club(const Bytes& file, int k) {
  club_info club{};
  teamdata::decode_club(file.data() + teamdata::club_offset(k), club);
  return club;
}

Bytes country_file(Random& random, const Country& country, int records, int8_t (*divisie_of)(int)) {
  Bytes file = patterned(teamdata::club_offset(records));
  file[1] = static_cast<unsigned char>(country.clubs);
  std::set<std::string> used;
  for (int k = 0; k < records; ++k) {
    club_info club = patterned_club(file, k);
    make_club(random, country, divisie_of(k), used, club);
    store_club(file, k, club);
  }
  return file;
}

int8_t ordinary_divisie(int k) { return k < 10 ? 0 : 1; }

// Premier and First in the first half, Second, Third and Non-League in the second.
int8_t england_divisie(int k) {
  if (k < 20) return 0;
  if (k < teamdata::england_first_half) return 1;
  if (k < 66) return 2;
  if (k < 88) return 3;
  return 4;
}

// Codes no editing key makes: the editor must show what it can and save them unchanged.
Bytes odd_file(Random& random) {
  const Country odd = {"team.077", 3, 153, {"ort", "ax", "ium", "oz"}, {"Odd", "Strange", "FC ", "XI"},
                       {"QUE", "ZZI", "UX", "\x9a""R"}};
  Bytes file = country_file(random, odd, odd.clubs, ordinary_divisie);
  club_info club = patterned_club(file, 0);
  std::memcpy(club.naam, "SEVENTEEN LETTERS", 17);  // fills the field, no zero byte
  std::memcpy(club.trainer, "TWENTY-THREE CHARACTERS", 23);
  club.opstelling = 12;
  club.divisie = 5;
  club.thuisshirt = 4;
  club.eerstethuiskleur = 10;
  club.uitsokken = -1;
  const uint8_t nationalities[] = {153, 200, 255};
  for (int p = 0; p < teamdata::players_per_club; ++p) {
    speler_info& speler = club.speler[p];
    speler.nationaliteit = nationalities[p % 3];
    speler.kleur = 3;
    speler.waarde = 50;  // no label; a goalkeeper keeps it, a field player is repriced
    speler.passing = static_cast<int8_t>(p % 2 == 0 ? 0x3f : 0xf0);  // above 15, and negative
  }
  club.speler[0].rugnummer = static_cast<int8_t>(200);
  std::memcpy(club.speler[1].naam, "A NAME OF TWENTY-THREE!", 23);
  store_club(file, 0, club);
  return file;
}

// 60 records; the editor loads 51 and a save copies the other nine.
Bytes sixty_file(Random& random) {
  const Country crowded = countries[1];
  Bytes file = country_file(random, crowded, 60, ordinary_divisie);
  file[1] = 60;
  return file;
}

// The count says 12 clubs, but the file stops in the sixth.
Bytes short_file(Random& random) {
  Bytes file = country_file(random, countries[2], 6, ordinary_divisie);
  file[1] = 12;
  file.resize(teamdata::club_offset(5) + 300);
  return file;
}

// The demo files in the order they are made: the draws of each follow those of the one
// before, so the order is part of the files' content.
struct DemoFile {
  const char* name;
  Bytes bytes;
};

std::vector<DemoFile> demo_files() {
  Random random;
  std::vector<DemoFile> files;
  for (const Country& country : countries)
    files.push_back({country.file, country_file(random, country, country.clubs, ordinary_divisie)});
  files.push_back({england.file, country_file(random, england, teamdata::england_records, england_divisie)});
  files.push_back({"team.061", sixty_file(random)});
  files.push_back({"team.063", short_file(random)});
  files.push_back({"team.076", Bytes{filler(0), 0}});
  files.push_back({"team.077", odd_file(random)});
  return files;
}

// The whole game's size, for measuring the commands that read every file: team.000 to
// team.085, each of 51 clubs but the England file of 93, drawn from the ordinary countries
// in turn with a generator of their own.
std::vector<DemoFile> world_files() {
  static std::array<std::string, 86> names;
  Random random;
  random.state = 20261220;
  std::vector<DemoFile> files;
  for (int n = 0; n < static_cast<int>(names.size()); ++n) {
    names[n] = std::string(n < 10 ? "team.00" : "team.0") + std::to_string(n);
    Country country = n == 8 ? england : countries[static_cast<std::size_t>(n) % countries.size()];
    country.file = names[n].c_str();
    country.clubs = n == 8 ? country.clubs : teamdata::max_clubs;
    files.push_back({country.file, country_file(random, country, country.clubs, n == 8 ? england_divisie : ordinary_divisie)});
  }
  return files;
}

// The program: its usage, its options, and the writing.
constexpr const char* program = "pitchora-demo-data";
constexpr const char* usage_line = "usage: pitchora-demo-data [--force] DIR\n";
constexpr const char* help_text =
    "Writes invented Pitchora team files (team.000 to team.077, each a case to try the\n"
    "editor on) into DIR, making it when it is not there.\n"
    "\n"
    "  --force    replace files of these names already in DIR, keeping each as NAME.bak\n"
    "  --world    a directory of the whole game's size instead: team.000 to team.085,\n"
    "             each of 51 clubs (the England file, team.008, of 93)\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Without --force nothing is written when a file of one of these names, in any case,\n"
    "is in DIR already. Exit status: 0 written, 1 a file could not be written, 2 a usage\n"
    "error or files already there.\n";

struct Options {
  std::string directory;
  bool force = false;
  bool world = false;
};

// The options, or the exit code of a run that ends here (help, version, a usage error).
std::variant<Options, int> parse_arguments(int argc, char** argv) {
  Options options;
  int directories = 0;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!options_end && argument == "--") {
      options_end = true;
    } else if (!options_end && (argument == "--help" || argument == "-h")) {
      std::printf("%s%s", usage_line, help_text);
      return 0;
    } else if (!options_end && argument == "--version") {
      std::printf("%s %s\n", program, PITCHORA_VERSION);
      return 0;
    } else if (!options_end && argument == "--force") {
      options.force = true;
    } else if (!options_end && argument == "--world") {
      options.world = true;
    } else if (!options_end && argument.size() > 1 && argument[0] == '-') {
      std::fprintf(stderr, "%s: unknown option %s\n%sTry '%s --help'.\n", program, argument.c_str(), usage_line,
                   program);
      return 2;
    } else {
      options.directory = argument;
      ++directories;
    }
  }
  if (directories == 1) return options;
  std::fprintf(stderr, "%s: %s\n%sTry '%s --help'.\n", program,
               directories == 0 ? "no DIR given" : "more than one DIR given", usage_line, program);
  return 2;
}

std::string path_in(const std::string& directory, const std::string& name) { return directory + "/" + name; }

// The entries of directory (of any kind: a file, a directory, a link) that have the name of
// a demo file in some case, as they are named there; an error when it cannot be read.
std::vector<std::string> entries_in_the_way(const std::string& directory, const std::vector<DemoFile>& files,
                                            std::error_code& error) {
  std::vector<std::string> found;
  if (!std::filesystem::exists(std::filesystem::symlink_status(common::path_of(directory), error))) {
    error.clear();
    return found;
  }
  std::filesystem::directory_iterator entry(common::path_of(directory), error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string name = common::utf8_of(entry->path().filename());
    for (const DemoFile& file : files)
      if (teamdata::equal_nocase(name, file.name)) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A name nothing stands under gets a new file, made as any new file is (its mode from the
// umask, which the codec's atomic write cannot learn under Node.js, where the browser
// edition's demo files are made). Returns "" or the reason of a failure.
std::string write_new_file(const std::string& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int error = errno;
  if (std::fclose(file) != 0) return std::strerror(errno);
  return written ? "" : std::strerror(error);
}

// Writes each file, going on after a failure, which is reported; returns whether every one
// was written. What stands under a file's name (a file found in other case is the one
// replaced, a link is replaced, not followed) is replaced all or nothing and kept as
// NAME.bak.
bool write_files(const std::string& directory, const std::vector<DemoFile>& files) {
  bool ok = true;
  for (const DemoFile& file : files) {
    const std::string wanted = path_in(directory, file.name);
    const std::optional<std::string> found = teamdata::find_file_nocase(wanted);
    const std::string target = found.value_or(wanted);
    std::error_code ignored;
    const bool taken = found || std::filesystem::exists(std::filesystem::symlink_status(common::path_of(wanted), ignored));
    const std::string failure =
        taken ? teamdata::write_file_atomically(target, file.bytes) : write_new_file(target, file.bytes);
    if (failure.empty()) continue;
    std::fprintf(stderr, "%s: %s: %s\n", program, target.c_str(), failure.c_str());
    ok = false;
  }
  return ok;
}

int make_demo_data(const Options& options) {
  const std::vector<DemoFile> files = options.world ? world_files() : demo_files();
  std::error_code error;
  const std::vector<std::string> in_the_way = entries_in_the_way(options.directory, files, error);
  if (error) {
    std::fprintf(stderr, "%s: %s: %s\n", program, options.directory.c_str(), error.message().c_str());
    return 1;
  }
  if (!in_the_way.empty() && !options.force) {
    for (const std::string& name : in_the_way)
      std::fprintf(stderr, "%s: %s: already exists\n", program, path_in(options.directory, name).c_str());
    std::fprintf(stderr, "%s: nothing written; --force replaces these files, keeping each as NAME.bak\n", program);
    return 2;
  }
  // A directory that is not there yet is made, as for any output path.
  std::filesystem::create_directories(common::path_of(options.directory), error);
  if (error) {
    std::fprintf(stderr, "%s: %s: %s\n", program, options.directory.c_str(), error.message().c_str());
    return 1;
  }
  return write_files(options.directory, files) ? 0 : 1;
}

}  // namespace

int program_main(int argc, char** argv) {
  const std::variant<Options, int> parsed = parse_arguments(argc, argv);
  if (const int* code = std::get_if<int>(&parsed)) return *code;
  return make_demo_data(std::get<Options>(parsed));
}
