// The operations that write one code's label on the graphics screen (the ...xy family);
// the labels are teamdata/codes.h's, and the text sheet's are written by teamdata/sheet.h.
// A code outside its table has no label: nothing is written.
#pragma once

#include <cstdint>

namespace display {

void natxy(int xpos, int ypos, int nat);
void outposxy(int xposwaarde, int yposwaarde, int8_t veldpos);
void opstellingxy(int xpos, int ypos, int8_t opstelling);
void divisie(int xpos, int ypos, int8_t divisie);
void shirtxy(int xpos, int ypos, int8_t shirt);
void outcolorxy(int xpos, int ypos, int8_t color);
// The label of price code getal at (267, ypos * 20) in the current colour; returns its
// amount in thousands (nothing drawn, 0 returned, for a code outside 0..49).
int waarde(int ypos, int8_t getal);
// A skill value: 13, 14 and 15 in colours 4, 6 and 15, others in the current colour;
// leaves colour 7 set in every case.
void outnumberxy(int x_waarde, int y_waarde, int8_t number);

}  // namespace display
