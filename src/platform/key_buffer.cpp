#include "platform/key_buffer.h"

namespace platform {

std::size_t KeyBuffer::key_bytes() const {
  std::size_t bytes = 0;
  for (int entry : entries_) bytes += entry != close_request;
  return bytes;
}

void KeyBuffer::push_keystroke(const std::vector<unsigned char>& bytes) {
  if (bytes.empty() || key_bytes() + bytes.size() > capacity_bytes) return;
  // One byte at a time: a deque's range insert is ten kilobytes of WebAssembly.
  for (unsigned char byte : bytes) entries_.push_back(byte);
}

std::optional<int> KeyBuffer::pop() {
  const int entry = entries_.front();
  entries_.pop_front();
  if (entry == close_request) return std::nullopt;
  return entry;
}

}  // namespace platform
