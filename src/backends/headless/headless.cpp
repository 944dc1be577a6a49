// The headless backend: keys from a script, a virtual clock, recorded frames.
#include "backends/headless/headless.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/backend.h"
#include "platform/capture.h"
#include "platform/screen_internal.h"

namespace platform {

namespace {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(std::vector<ScriptKey> keys)
      : keys_(std::move(keys)), start_time_(static_cast<long>(std::time(nullptr))) {}

  std::string start_graphics() override { return {}; }
  void stop_graphics() override {}

  // The clock jumps to the moment the next key is waiting, as a user's pause would pass.
  std::optional<int> wait_key() override {
    record_frame();
    ensure_key_left();
    clock_ms_ = std::max(clock_ms_, next_key_due());
    last_read_ms_ = clock_ms_;
    const ScriptKey& key = keys_[next_++];
    return key.mouse ? mouse_code(*key.mouse) : key.byte;
  }

  bool key_waiting() override {
    ensure_key_left();
    return clock_ms_ >= next_key_due();
  }

  void delay(int ms) override { clock_ms_ += std::max(ms, 0); }
  long time_now() override { return start_time_ + static_cast<long>(clock_ms_ / 1000); }

  void console_write(std::string_view text) override {
    console_.append(text);
    if (!echo_) return;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }

  // The terminal's key is the script's next key; with none left, the end of input counts.
  void console_wait_key() override {
    if (next_ < keys_.size()) ++next_;
  }

  std::string console_;
  bool echo_ = false;
  std::string frames_dir_;
  bool frames_failed_ = false;
  long long clock_ms_ = 0;
  size_t next_ = 0;
  std::vector<ScriptKey> keys_;

 private:
  void ensure_key_left() const {
    if (next_ >= keys_.size()) throw ScriptEnded{};
  }

  // A key's idle time counts from the moment the key before it was read.
  long long next_key_due() const { return last_read_ms_ + keys_[next_].idle_ms; }

  void record_frame() {
    if (frames_dir_.empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%04d.png", ++frame_count_);
    if (!write_screen_png(frames_dir_ + name)) frames_failed_ = true;
  }

  long start_time_;
  long long last_read_ms_ = 0;
  int frame_count_ = 0;
};

std::unique_ptr<HeadlessBackend> instance;

HeadlessBackend& headless() {
  assert(instance && "headless_start first");
  return *instance;
}

}  // namespace

void headless_start(std::vector<ScriptKey> keys) {
  auto fresh = std::make_unique<HeadlessBackend>(std::move(keys));
  set_backend(fresh.get());
  instance = std::move(fresh);
  reset_screen();
}

void headless_start(std::string_view script) { headless_start(parse_key_script(script)); }

long long headless_elapsed_ms() { return headless().clock_ms_; }
bool headless_keys_used_up() { return headless().next_ >= headless().keys_.size(); }
const std::string& headless_console_output() { return headless().console_; }
void headless_echo_console(bool echo) { headless().echo_ = echo; }
void headless_record_frames(const std::string& dir) { headless().frames_dir_ = dir; }
bool headless_frames_failed() { return headless().frames_failed_; }

}  // namespace platform
