// The columns with codes or ranges, in the order of the export: the players' first, then
// the clubs'. A label is printed as the export writes it and an edit gives it.
//
// Sections: [columns] which and how; [text] for people; [data] CSV and JSON.
#include "teams/codes_command.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "common/ascii.h"
#include "teams/columns.h"
#include "teams/csv.h"

namespace teams {

namespace {

// ---- [columns] ------------------------------------------------------------------------

std::vector<const Column*> coded_columns() {
  // Pointers are enough: the columns live in the static vectors behind player_columns and
  // club_columns, so their addresses outlast the loop over the spans.
  std::vector<const Column*> columns;
  for (const auto& owned : {player_columns(), club_columns()})
    for (const Column& column : owned)
      if (column.kind != Kind::name) columns.push_back(&column);
  return columns;
}

// Also filled for a number column that has aliases, so such a column is listed code by code like a
// true code column. Empty means that only a range can be shown.
std::span<const std::string_view> labels_of(const Column& column) { return column_labels(column); }

std::string label_text(std::string_view label) {
  while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
  // The view points into the label table; the padding is cut from the view alone, and the caller
  // gets a copy of its own.
  return std::string(label);
}

std::string range_text(const Column& column) {
  const Range range = editor_range(column);
  return std::to_string(range.low) + ".." + std::to_string(range.high);
}

const Column* column_named(const std::string& name) {
  const std::string lower = common::ascii_lowered(name);
  // The players' columns are asked first, so a name that both owners carry, such as "name", means
  // the player's. find_column compares exactly, which is why the text is lowered before.
  if (const Column* column = find_column(Owner::player, lower)) return column;
  return find_column(Owner::club, lower);
}

// ---- [text] ---------------------------------------------------------------------------

// One line a code; a label that an earlier code carries too is told apart.
std::string code_lines(const Column& column, const std::string& indent) {
  const auto labels = labels_of(column);
  if (labels.empty()) return indent + range_text(column) + "\n";
  std::string out;
  for (std::size_t code = 0; code < labels.size(); ++code) {
    out += indent + std::to_string(code) + " " + label_text(labels[code]);
    // Labels are compared as the table holds them. Each earlier code with the same label adds its
    // own note, so a third code of one label would carry two.
    for (std::size_t earlier = 0; earlier < code; ++earlier)
      if (labels[earlier] == labels[code])
        out += " (a second code of the label of " + std::to_string(earlier) + ", a " + std::string(column.name) + " of its own)";
    out += "\n";
  }
  return out;
}

// Compares the functions that hand out the tables, not the words in them, so equal words from two
// functions are listed apart. The ranges matter for columns without a table: both their pointers
// are null, and without the ranges they would all be taken for one.
bool same_table(const Column& a, const Column& b) {
  return a.labels == b.labels && a.aliases == b.aliases && editor_range(a).low == editor_range(b).low &&
         editor_range(a).high == editor_range(b).high;
}

// Columns that share a table are listed once, their names together.
std::string all_text() {
  const std::vector<const Column*> columns = coded_columns();
  std::vector<bool> done(columns.size(), false);
  std::string out;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (done[i]) continue;
    std::string names;
    // Starting at i itself puts the column's own name first. If columns 0 and 2 share a table, the
    // pass for 0 prints both names and marks 2 as done, and the outer loop then skips it.
    for (std::size_t j = i; j < columns.size(); ++j) {
      if (done[j] || !same_table(*columns[i], *columns[j])) continue;
      names += (names.empty() ? "" : ", ") + std::string(columns[j]->name);
      done[j] = true;
    }
    // A range fits behind the names on one line; a table goes below them, indented by two spaces.
    if (labels_of(*columns[i]).empty()) out += names + ": " + range_text(*columns[i]) + "\n";
    else out += names + ":\n" + code_lines(*columns[i], "  ");
  }
  return out;
}

// ---- [data] ---------------------------------------------------------------------------

std::string column_csv(const Column& column) {
  const auto labels = labels_of(column);
  // The header depends on the column: low and high with a single row, or code and label with a row
  // for each code.
  if (labels.empty()) {
    const Range range = editor_range(column);
    return csv::row({"low", "high"}) + csv::row({std::to_string(range.low), std::to_string(range.high)});
  }
  std::string out = csv::row({"code", "label"});
  for (std::size_t code = 0; code < labels.size(); ++code) out += csv::row({std::to_string(code), label_text(labels[code])});
  return out;
}

// Every column: a code and its label, or the low and high ends of a range.
std::string all_csv() {
  // One header has to serve both kinds of column, so a code row leaves low and high empty and a
  // range row leaves code and label empty.
  std::string out = csv::row({"column", "code", "label", "low", "high"});
  for (const Column* column : coded_columns()) {
    const auto labels = labels_of(*column);
    const Range range = editor_range(*column);
    // Without labels the loop below does not run, so a column gives either its one range row or
    // its code rows, never both.
    if (labels.empty()) out += csv::row({std::string(column->name), "", "", std::to_string(range.low), std::to_string(range.high)});
    for (std::size_t code = 0; code < labels.size(); ++code)
      out += csv::row({std::string(column->name), std::to_string(code), label_text(labels[code]), "", ""});
  }
  return out;
}

nlohmann::ordered_json column_json(const Column& column) {
  const auto labels = labels_of(column);
  // A braced list of pairs that begin with a string becomes a JSON object, and ordered_json keeps
  // low in front of high.
  if (labels.empty()) return {{"low", editor_range(column).low}, {"high", editor_range(column).high}};
  nlohmann::ordered_json codes = nlohmann::ordered_json::array();
  for (std::size_t code = 0; code < labels.size(); ++code)
    codes.push_back({{"code", code}, {"label", label_text(labels[code])}});
  return codes;
}

std::string all_json() {
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  // Keys stay in the order they are added, so the JSON follows the same column order as the text
  // and the CSV.
  for (const Column* column : coded_columns()) root[std::string(column->name)] = column_json(*column);
  return root.dump(2) + "\n";
}

std::string column_names() {
  std::string out;
  for (const Column* column : coded_columns()) out += (out.empty() ? "" : ", ") + std::string(column->name);
  return out;
}

}  // namespace

int codes_command(const std::optional<std::string>& name, CodesFormat format, Output& output) {
  if (!name) {
    output.out << (format == CodesFormat::text ? all_text() : format == CodesFormat::csv ? all_csv() : all_json());
    return 0;
  }
  const Column* column = column_named(*name);
  // An unknown column and a name column both end in 2; only the message differs. The null test
  // must come first, since kind is read through the pointer.
  if (!column || column->kind == Kind::name) {
    const std::string what = column ? " is a name of at most " + std::to_string(column->name_length) + " characters, without codes"
                                    : " is not a column with codes (" + column_names() + ")";
    output.err << "pitchora-teams: codes: " << *name << what << "\n";
    return 2;
  }
  // The format has one value, so one of these three lines prints. dump ends without a newline, so
  // the JSON line adds it.
  if (format == CodesFormat::text) output.out << code_lines(*column, "");
  if (format == CodesFormat::csv) output.out << column_csv(*column);
  if (format == CodesFormat::json) output.out << column_json(*column).dump(2) << "\n";
  return 0;
}

}  // namespace teams
