// The tables that turn stored codes into labels, and the operations that write one label
// on the graphics screen (the ...xy family) or at a fixed place of the text sheet (..._text).
// A code outside its table has no label: nothing is written.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace display {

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

void natxy(int xpos, int ypos, int nat);
void nat_text(int ypos, int nat);
void outposxy(int xposwaarde, int yposwaarde, int8_t veldpos);
void pos_text(int ypos, int8_t veldpos);
void opstellingxy(int xpos, int ypos, int8_t opstelling);
void opstelling_text(int8_t opstelling);
void divisie(int xpos, int ypos, int8_t divisie);
void div_text(int8_t divisie);
void shirtxy(int xpos, int ypos, int8_t shirt);
void outcolorxy(int xpos, int ypos, int8_t color);
// The label of price code getal at (267, ypos * 20) in the current colour; returns its
// amount in thousands (nothing drawn, 0 returned, for a code outside 0..49).
int waarde(int ypos, int8_t getal);
// Cursor to column 44, row ypos + 5 of the text screen; prints the price label there.
void waarde_text(int ypos, int8_t getal);
// A skill value: 13, 14 and 15 in colours 4, 6 and 15, others in the current colour;
// leaves colour 7 set in every case.
void outnumberxy(int x_waarde, int y_waarde, int8_t number);

}  // namespace display
