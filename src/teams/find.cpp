// A match is printed with its place, so that it can be given to copy or swap as it stands:
//   team.013:4/7 MÜLLER (FC Temignes) D 1.3M
//   team.013:4 I. QUENET (coach of FC Temignes)
//   team.013:4 FC Temignes (club, Premier)
#include "teams/find.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "teamdata/codes.h"
#include "teamdata/layout.h"
#include "teamdata/prices.h"
#include "teamdata/teamfile.h"
#include "teams/columns.h"
#include "teams/csv.h"
#include "teams/places.h"
#include "teams/world.h"

namespace teams {

namespace {

struct Match {
  std::string file;
  int club = 0;
  int slot = -1;     // a player's; -1 for a club or a coach
  std::string kind;  // player, coach, club
  std::string name, club_name, position, price, division;

  std::string place() const {
    std::string out = file;
    out.append(":").append(std::to_string(club));
    if (slot >= 0) out.append("/").append(std::to_string(slot));
    return out;
  }
  std::string line() const {
    if (kind == "player") return place() + " " + name + " (" + club_name + ") " + position + " " + price;
    if (kind == "coach") return place() + " " + name + " (coach of " + club_name + ")";
    return place() + " " + name + " (club, " + division + ")";
  }
};

std::string label(std::span<const std::string_view> labels, int code) {
  if (code < 0 || static_cast<std::size_t>(code) >= labels.size()) return std::to_string(code);
  std::string_view text = labels[static_cast<std::size_t>(code)];
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

// The folded text looked for. A name is folded only when it can hold it: each byte of a
// name field marks the bytes of the text that its folded text has, and a name that marks
// them all may. Up to 64 different bytes are told apart; a text of more is looked for in
// every name.
class Wanted {
 public:
  explicit Wanted(std::string text) : text_(std::move(text)) {
    std::string distinct;
    for (char c : text_)
      if (distinct.find(c) == std::string::npos) distinct += c;
    if (distinct.size() > 64) return;
    for (std::size_t i = 0; i < distinct.size(); ++i) all_ |= std::uint64_t{1} << i;
    for (int b = 1; b < 256; ++b)
      for (char c : search_byte(static_cast<unsigned char>(b)))
        if (const std::size_t i = distinct.find(c); i != std::string::npos) marks_[b] |= std::uint64_t{1} << i;
  }

  // Whether the name field holds the text, folded.
  bool in(std::span<const char> field) const {
    std::uint64_t marked = 0;
    for (char c : field) {
      if (c == '\0') break;
      marked |= marks_[static_cast<unsigned char>(c)];
    }
    if ((marked & all_) != all_) return false;
    static std::string folded;
    const std::size_t length = search_name(field, folded);
    return std::string_view(folded.data(), length).find(text_) != std::string_view::npos;
  }

 private:
  std::string text_;
  std::uint64_t all_ = 0;
  std::uint64_t marks_[256] = {};
};

// The names are looked at in the record's bytes; a club is decoded only for a match.
void find_in(const Team& team, const Wanted& wanted, std::vector<Match>& matches) {
  namespace layout = teamdata::layout;
  const Column& division = *find_column(Owner::club, "division");
  const auto field = [](const unsigned char* at, std::size_t size) {
    return std::span<const char>(reinterpret_cast<const char*>(at), size);
  };
  for (int k = 0; k < team.records; ++k) {
    const unsigned char* record = team.bytes.data() + teamdata::club_offset(k);
    const bool club_found = wanted.in(field(record + layout::club_naam, sizeof(teamdata::club_info::naam)));
    const bool coach_found = wanted.in(field(record + layout::club_trainer, sizeof(teamdata::club_info::trainer)));
    std::vector<int> slots;
    for (int slot = 0; slot < teamdata::players_per_club; ++slot) {
      const unsigned char* player = record + layout::club_players + teamdata::player_record_size * static_cast<std::size_t>(slot);
      if (wanted.in(field(player + layout::player_naam, sizeof(teamdata::speler_info::naam)))) slots.push_back(slot);
    }
    if (!club_found && !coach_found && slots.empty()) continue;
    const teamdata::club_info club = club_at(team, k);
    const std::string club_name = name_text(club.naam);
    if (club_found) matches.push_back({team.path, k, -1, "club", club_name, club_name, "", "", value_text(division, club, -1)});
    if (coach_found) matches.push_back({team.path, k, -1, "coach", name_text(club.trainer), club_name, "", "", ""});
    for (int slot : slots) {
      const teamdata::speler_info& speler = club.speler[slot];
      const std::string_view price = teamdata::price_label(speler.waarde);
      matches.push_back({team.path, k, slot, "player", name_text(speler.naam), club_name,
                         label(teamdata::pos_labels(), speler.plaats),
                         price.empty() ? std::to_string(speler.waarde) : std::string(price), ""});
    }
  }
}

void print(const std::vector<Match>& matches, FindFormat format, Output& output) {
  if (format == FindFormat::lines) {
    for (const Match& match : matches) output.out << match.line() << "\n";
    return;
  }
  if (format == FindFormat::csv) {
    output.out << csv::row({"place", "file", "club", "slot", "kind", "name", "club_name", "position", "price"});
    for (const Match& m : matches)
      output.out << csv::row({m.place(), m.file, std::to_string(m.club), m.slot < 0 ? "" : std::to_string(m.slot), m.kind,
                              m.name, m.club_name, m.position, m.price});
    return;
  }
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Match& m : matches) {
    nlohmann::ordered_json entry = {{"place", m.place()}, {"file", m.file}, {"club", m.club}};
    if (m.slot >= 0) entry["slot"] = m.slot;
    entry["kind"] = m.kind;
    entry["name"] = m.name;
    entry["club_name"] = m.club_name;
    if (m.kind == "player") {
      entry["position"] = m.position;
      entry["price"] = m.price;
    }
    list.push_back(std::move(entry));
  }
  output.out << list.dump(2) << "\n";
}

}  // namespace

int find_command(const std::string& text, const std::vector<std::string>& arguments, FindFormat format, Output& output) {
  const Wanted wanted(search_text(text));
  int code = 0;
  std::vector<Match> matches;
  for (const std::string& argument : arguments.empty() ? std::vector<std::string>{"."} : arguments) {
    std::error_code ignored;
    if (std::filesystem::is_directory(argument, ignored)) {
      for_each_team(argument, false, output, [&](const Team& team) { find_in(team, wanted, matches); });
      continue;
    }
    const LoadedTeam loaded = load_team(argument);
    if (!loaded.error.empty()) {
      output.err << "pitchora-teams: " << argument << ": " << loaded.error << "\n";
      code = 2;
      continue;
    }
    find_in(loaded.team, wanted, matches);
  }
  print(matches, format, output);
  if (code != 0) return code;
  return matches.empty() ? 1 : 0;
}

}  // namespace teams
