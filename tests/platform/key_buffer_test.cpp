// The keyboard buffer of the backends: 15 two-byte keystrokes, whole or not at all, with
// mouse events and close requests among them.
#include "platform/key_buffer.h"

#include "platform/mouse.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using platform::KeyBuffer;

std::vector<std::optional<int>> drain(KeyBuffer& buffer) {
  std::vector<std::optional<int>> out;
  while (!buffer.empty()) out.push_back(buffer.pop());
  return out;
}

TEST(KeyBuffer, AFullBufferDropsWholeKeystrokesButNeverACloseRequest) {
  KeyBuffer buffer;
  for (int i = 0; i < 14; ++i) buffer.push_keystroke({0, 0x48});
  buffer.push_keystroke({'a'});
  buffer.push_keystroke({0, 0x50});  // one byte left: the whole keystroke is dropped
  buffer.push_keystroke({'b'});      // which still takes one byte
  buffer.push_keystroke({'c'});
  buffer.push_close_request();
  const auto keys = drain(buffer);
  ASSERT_EQ(keys.size(), 31u);
  EXPECT_EQ(keys[27], std::optional<int>(0x48));
  EXPECT_EQ(keys[28], std::optional<int>('a'));
  EXPECT_EQ(keys[29], std::optional<int>('b'));
  EXPECT_EQ(keys[30], std::nullopt);
}

TEST(KeyBuffer, KeysAndCloseRequestsComeOutInTheirOrder) {
  KeyBuffer buffer;
  buffer.push_keystroke({'y'});
  buffer.push_close_request();
  buffer.push_keystroke({});  // a press that gives nothing
  buffer.push_keystroke({0, 0x8D});
  EXPECT_EQ(drain(buffer), (std::vector<std::optional<int>>{'y', std::nullopt, 0, 0x8D}));
}

TEST(KeyBuffer, MouseEventsAlwaysFindRoomAndTakeAByteOfIt) {
  KeyBuffer buffer;
  const int click = platform::mouse_code({platform::MouseAction::click, 487, 177});
  for (int i = 0; i < 14; ++i) buffer.push_keystroke({0, 0x48});
  buffer.push_keystroke({'a'});
  buffer.push_mouse(click);      // into the last byte's room
  buffer.push_keystroke({'b'});  // no room left for it
  buffer.push_mouse(click);      // still room for this
  const auto keys = drain(buffer);
  ASSERT_EQ(keys.size(), 31u);
  EXPECT_EQ(keys[28], std::optional<int>('a'));
  EXPECT_EQ(keys[29], std::optional<int>(click));
  EXPECT_EQ(keys[30], std::optional<int>(click));
}

}  // namespace
