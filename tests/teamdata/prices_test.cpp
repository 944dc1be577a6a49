// Price codes, their labels and amounts, and the price step.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "teamdata/prices.h"

namespace {

using namespace teamdata_test;
using teamdata::speler_info;

// The labelled codes run from 0 to 49. Both ends share an amount with their neighbour, 25 for
// codes 0 and 1 and 15000 for 48 and 49, so a code cannot be had back from its amount. A code
// outside the table gives an empty label and 0.
TEST(Prices, LabelsAndAmountsAtTheEdgesOfTheTable) {
  struct Case {
    int8_t code;
    std::string_view label;
    int thousands;
  };
  const Case cases[] = {
      {0, "25K-", 25},  {1, "25K", 25},     {27, "950K", 950},  {28, "1M", 1000}, {36, "2.25M", 2250},
      {48, "15M", 15000}, {49, "15M+", 15000}, {50, "", 0},     {-1, "", 0},      {127, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(teamdata::price_label(c.code), c.label) << int(c.code);
    EXPECT_EQ(teamdata::price_thousands(c.code), c.thousands) << int(c.code);
  }
}

// The arguments are ints so that the tables can use plain literals; each is narrowed to the int8_t
// of its field, and -128 and 127 still fit.
speler_info player(int passing, int shooting, int heading, int tackling, int control, int speed,
                   int finishing) {
  speler_info s{};
  // A place other than 0, which price_step takes for a goalkeeper.
  s.plaats = 6;
  s.passing = static_cast<int8_t>(passing);
  s.shooting = static_cast<int8_t>(shooting);
  s.heading = static_cast<int8_t>(heading);
  s.tackling = static_cast<int8_t>(tackling);
  s.control = static_cast<int8_t>(control);
  s.speed = static_cast<int8_t>(speed);
  s.finishing = static_cast<int8_t>(finishing);
  return s;
}

TEST(Prices, ComputedPriceFromTheWeightedSkills) {
  struct Case {
    const char* what;
    speler_info speler;
    int8_t code;
  };
  // S is passing + heading + 2 * (shooting + tackling + finishing) + 3 * (control + speed), and
  // the code is S / 4, at most 49. Skills of 15 give 15 * 14 = 210, and 210 / 4 = 52 becomes 49.
  // There is no lower bound: passing -128 gives -32.
  const Case cases[] = {
      {"all 15: S 210, 52 capped", player(15, 15, 15, 15, 15, 15, 15), 49},
      {"all 0", player(0, 0, 0, 0, 0, 0, 0), 0},
      {"S 195", player(0, 15, 15, 15, 15, 15, 15), 48},
      {"S 196", player(1, 15, 15, 15, 15, 15, 15), 49},
      {"S 3 (heading and passing)", player(2, 0, 1, 0, 0, 0, 0), 0},
      {"S 7", player(1, 0, 0, 0, 0, 2, 0), 1},
      {"weights: control and speed count 3", player(0, 0, 0, 0, 4, 0, 0), 3},
      {"weights: shooting, tackling, finishing count 2", player(0, 2, 0, 2, 0, 0, 2), 3},
      // passing is the whole file byte and may be negative; the quotient goes toward zero.
      {"passing -3", player(-3, 0, 0, 0, 0, 0, 0), 0},
      {"passing -7", player(-7, 0, 0, 0, 0, 0, 0), -1},
      {"passing -128", player(-128, 0, 0, 0, 0, 0, 0), -32},
      {"passing 127 with the rest 15", player(127, 15, 15, 15, 15, 15, 15), 49},
  };
  for (const Case& c : cases) EXPECT_EQ(teamdata::computed_price(c.speler), c.code) << c.what;
}

TEST(Prices, PriceStepSparesGoalkeepersAndUnloadedClubs) {
  teamdata::Country state;
  state.aantalclubs = 2;
  for (int k = 0; k < 3; ++k)
    for (speler_info& s : state.club[k].speler) {
      s = player(15, 15, 15, 15, 15, 15, 15);
      // No computed price can be 50, as the cap is 49, so a 50 left afterwards shows a player the
      // step did not touch.
      s.waarde = 50;
    }
  state.club[1].speler[0].plaats = 0;
  // S is 2 * 1 + 1 = 3, and 3 / 4 gives code 0; the old 7 must give way even to a zero.
  state.club[1].speler[3] = player(0, 1, 1, 0, 0, 0, 0);  // S 3
  state.club[1].speler[3].waarde = 7;

  teamdata::price_step(state);
  EXPECT_EQ(state.club[0].speler[15].waarde, 49);
  EXPECT_EQ(state.club[1].speler[0].waarde, 50);  // the goalkeeper keeps his code
  EXPECT_EQ(state.club[1].speler[3].waarde, 0);
  EXPECT_EQ(state.club[2].speler[5].waarde, 50);  // behind aantalclubs
}

}  // namespace
