// The key-file parser: tokens to key bytes, idle times, and errors with their position.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/headless.h"

namespace platform {
namespace {

// Flattens parsed keys to their bytes so that a whole script compares in one expectation. It drops
// idle_ms and mouse, so idle times are checked key by key and mouse entries go through spelt.
std::vector<int> bytes_of(const std::vector<ScriptKey>& keys) {
  std::vector<int> out;
  for (const ScriptKey& k : keys) out.push_back(k.byte);
  return out;
}

struct ParseCase {
  const char* script;
  std::vector<int> bytes;
};

// An extended key takes two entries, 0 and then its code, and a repeat covers both: "<Down*3>"
// gives six bytes, while "*0" gives none. Blanks separate tokens and count as keys only inside
// quotes. A # opens a comment only where a token would start, so "b#c" stays three keys.
TEST(KeyScript, TokensGiveTheirKeyBytes) {
  const ParseCase cases[] = {
      {"<Up> <Down> <Left> <Right>", {0, 0x48, 0, 0x50, 0, 0x4B, 0, 0x4D}},
      {"<Ctrl+Up> <Ctrl+Down>", {0, 0x8D, 0, 0x91}},
      {"<Ctrl+Z> <Ctrl+Y> <Ctrl+C> <ctrl+v*2>", {0x1A, 0x19, 0x03, 0x16, 0x16}},
      {"<Enter> <Esc> <Backspace> <Space>", {13, 27, 8, 32}},
      {"<0x41> <0x9a> <0x00> <0xFF>", {0x41, 0x9A, 0, 0xFF}},
      {"<Down*3>", {0, 0x50, 0, 0x50, 0, 0x50}},
      {"<Enter*2> <0x2B*2> <Esc*0>", {13, 13, 0x2B, 0x2B}},
      {"y + ab", {'y', '+', 'a', 'b'}},
      {"\"two words\"", {'t', 'w', 'o', ' ', 'w', 'o', 'r', 'd', 's'}},
      {"\"say \\\"x\\\" \\\\\"", {'s', 'a', 'y', ' ', '"', 'x', '"', ' ', '\\'}},
      {"\"\"", {}},
      {"a # a comment <Foo> \"\n b#c", {'a', 'b', '#', 'c'}},
      {"\"#\"", {'#'}},
      {"<> < >", {'<', '>', '<', '>'}},
      {"M\xc3\xbcller \"\xc2\xa3\"", {'M', 0x81, 'l', 'l', 'e', 'r', 0x9C}},
      {"  \n\t ", {}},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(bytes_of(parse_key_script(c.script)), c.bytes) << c.script;
  }
}

// Idle times add up until a key takes them, 20 + 30 = 50 here. Only the first byte of <Up> carries
// the wait, so its two bytes are never split by a pause. The trailing <Idle:7> has no key after it
// and adds no entry.
TEST(KeyScript, IdleTimeWaitsForTheFollowingKey) {
  std::vector<ScriptKey> keys = parse_key_script("a <Idle:500> b <Idle:20> <Idle:30> <Up> c <Idle:7>");
  // ASSERT rather than EXPECT: a wrong length must end the test before keys[4] is read.
  ASSERT_EQ(bytes_of(keys), (std::vector<int>{'a', 'b', 0, 0x48, 'c'}));
  EXPECT_EQ(keys[0].idle_ms, 0);
  EXPECT_EQ(keys[1].idle_ms, 500);
  EXPECT_EQ(keys[2].idle_ms, 50);  // both idle times, before the first byte of <Up>
  EXPECT_EQ(keys[3].idle_ms, 0);
  EXPECT_EQ(keys[4].idle_ms, 0);
}

// position is line:column, both counted from 1, and must open the message; token may stand
// anywhere in it. In "a b\n  <0xZZ>" two blanks precede the token on the second line, hence 2:3.
// An unclosed quote is reported where it opens.
struct ErrorCase {
  const char* script;
  const char* position;
  const char* token;
};

TEST(KeyScript, BadTokensNameThemselvesAndTheirPosition) {
  const ErrorCase cases[] = {
      {"<Foo>", "1:1:", "<Foo>"},
      {"a b\n  <0xZZ>", "2:3:", "<0xZZ>"},
      {"<0x100>", "1:1:", "<0x100>"},
      {"x <Up*two>", "1:3:", "<Up*two>"},
      {"<Idle:abc>", "1:1:", "<Idle:abc>"},
      {"<Idle:5*2>", "1:1:", "<Idle:5*2>"},
      {"ok\n\"never closed", "2:1:", "unterminated"},
      {"\"bad \\n escape\"", "1:1:", "escape"},
      {"\xe2\x82\xac", "1:1:", "code page 437"},
      {"\xff", "1:1:", "UTF-8"},
  };
  for (const ErrorCase& c : cases) {
    try {
      parse_key_script(c.script);
      ADD_FAILURE() << "no error for " << c.script;
    } catch (const std::invalid_argument& e) {
      std::string message = e.what();
      // With a start of 0, rfind can match only at index 0, which makes this a prefix test.
      EXPECT_EQ(message.rfind(c.position, 0), 0u) << message;
      EXPECT_NE(message.find(c.token), std::string::npos) << message;
    }
  }
}

// Mouse tokens.

// A script entry as text: a byte as its number, a mouse event as "action@x,y".
std::string spelt(const ScriptKey& k) {
  if (!k.mouse) return std::to_string(k.byte);
  // Indexed by the action's enum value, so the names must keep the enum's order.
  const char* actions[] = {"click", "double", "up", "down"};
  return std::string(actions[static_cast<int>(k.mouse->action)]) + "@" + std::to_string(k.mouse->x) + "," +
         std::to_string(k.mouse->y);
}

std::vector<std::string> spelt(const std::vector<ScriptKey>& keys) {
  std::vector<std::string> out;
  for (const ScriptKey& k : keys) out.push_back(spelt(k));
  return out;
}

// A double click comes out as two entries, click and then double, at the same position. A repeat
// count follows the coordinates, and a quoted token is typed as plain characters.
TEST(MouseScript, TokensGiveMouseEventsAmongTheKeys) {
  const struct {
    const char* script;
    std::vector<std::string> entries;
  } cases[] = {
      {"<Ctrl+Z> <ctrl+y> <Ctrl+Z*2>", {"26", "25", "26", "26"}},
      {"a <Click:0,0> b", {"97", "click@0,0", "98"}},
      {"<DoubleClick:639,479>", {"click@639,479", "double@639,479"}},
      {"<WheelUp:5,6*3> <wheeldown:7,8>", {"up@5,6", "up@5,6", "up@5,6", "down@7,8"}},
      {"\"<Click:1,1>\"", {"60", "67", "108", "105", "99", "107", "58", "49", "44", "49", "62"}},
  };
  for (const auto& c : cases) EXPECT_EQ(spelt(parse_key_script(c.script)), c.entries) << c.script;

  // An idle time attaches to a mouse event just as to a key.
  const ScriptKey after_idle = parse_key_script("<Idle:40> <Click:3,4>").at(0);
  EXPECT_EQ(after_idle.idle_ms, 40);
}

// The limits are exclusive: 639,479 parses above, while x 640 or y 480 fails. A missing, extra or
// non-numeric coordinate gives the same message.
TEST(MouseScript, PositionsOutsideTheScreenAreErrors) {
  for (const char* bad : {"<Click:640,0>", "<Click:0,480>", "<WheelUp:1>", "<DoubleClick:-1,2>", "<Click:1,2,3>",
                          "<Click:>", "<WheelDown:a,b>"}) {
    try {
      parse_key_script(bad);
      ADD_FAILURE() << bad << " parsed";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("1:1: bad position"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace platform
