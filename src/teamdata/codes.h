// The tables that turn stored codes into labels. A code outside its table has no label:
// its label is empty.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace teamdata {

// The tables themselves, for programs that list or parse labels: entry i is code i.
std::span<const std::string_view> nat_labels();
std::span<const std::string_view> pos_labels();
std::span<const std::string_view> opstelling_labels();
std::span<const std::string_view> div_labels();       // screen form
std::span<const std::string_view> div_text_labels();  // text-sheet form
std::span<const std::string_view> shirt_labels();
std::span<const std::string_view> color_labels();
std::span<const std::string_view> kleur_labels();

std::string_view nat_label(int nat);
std::string_view pos_label(int8_t veldpos);
std::string_view opstelling_label(int8_t opstelling);
std::string_view div_label(int8_t divisie);       // screen form: "Non-Lg." for 4
std::string_view div_text_label(int8_t divisie);  // text-sheet form: "Non-League" for 4
std::string_view shirt_label(int8_t shirt);
std::string_view color_label(int8_t color);
std::string_view kleur_label(int8_t kleur);       // skin and hair: "Dark ", "Blond", "Black"

}  // namespace teamdata
