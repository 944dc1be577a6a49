// The window backend of pitchora-edit: an SDL2 window that shows the 640x480 screen
// (through sdl_present), and a keyboard that types DOS key bytes (through sdl_keys).
//
// Sections: [settings] [window] [presenting] [keys and events] [waiting]
// [backend] [driver]
//
// The screen is presented only when the editor waits: for a key (then it blocks in
// SDL_WaitEvent and uses no CPU), while polling for one, or in delay (then at most once per
// frame interval, and only while the delay is not behind its time, so presenting never
// stretches the editor's own timing, however slowly a loaded machine presents).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/sdl_keys.h"
#include "backends/sdl/sdl_mouse.h"
#include "backends/sdl/sdl_present.h"
#include "backends/sdl/sdl_window.h"
#include "backends/sdl/window_manager.h"
#include "common/utf8_path.h"
#include "platform/backend.h"
#include "platform/capture.h"
#include "platform/console.h"
#include "platform/delay_timeline.h"
#include "platform/graphics.h"
#include "platform/icon.h"
#include "platform/terminal.h"

namespace platform {
namespace {

// [settings]
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

constexpr const char* program_title = "Pitchora Team Editor v2.2";
constexpr Milliseconds frame_interval{16};
// How long the window shows what PrintScreen did.
constexpr Milliseconds note_time{2000};
// The BIOS kept 15 keystrokes of two bytes each; further keys were dropped until the
// program read some.
constexpr size_t key_buffer_bytes = 30;
// In the key buffer: a close request (window closed, SIGINT, SIGTERM, SIGHUP) in its place
// among the keys.
constexpr int close_request = -1;

int milliseconds_until(Clock::time_point moment) {
  const auto left = std::chrono::duration_cast<Milliseconds>(moment - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

class SdlBackend final : public Backend {
 public:
  SdlBackend() = default;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override {
    if (!window_) return;
    close_window();
    SDL_Quit();
  }

  std::string start_graphics() override;
  void stop_graphics() override { needs_present_ = true; }
  std::optional<int> wait_key() override;
  bool key_waiting() override;
  void delay(int ms) override;
  long time_now() override { return static_cast<long>(std::time(nullptr)); }
  void console_write(std::string_view text) override;
  void console_wait_key() override;

 private:
  std::string open_window();
  void close_window();
  void present(bool force = false);
  void present_if_due();
  void handle_event(const SDL_Event& event);
  void handle_key(const SDL_KeyboardEvent& key);
  void handle_text(const char* utf8);
  void push_keystroke(const std::vector<unsigned char>& bytes);
  void push_close_request() { keys_.push_back(close_request); }
  size_t buffered_key_bytes() const;
  void handle_window_event(const SDL_WindowEvent& event);
  void toggle_fullscreen();
  void cover_display();
  void print_screen();
  void show_note(const std::string& note, std::optional<Clock::time_point> until);
  void end_note_if_due();
  void pump_events();
  void wait_for_events(std::optional<Clock::time_point> until);
  void sleep_until(Clock::time_point moment);

  SDL_Window* window_ = nullptr;
  Presenter presenter_;
  std::deque<int> keys_;
  // The key press just handled gave its own bytes; its text input must not add them again.
  bool drop_next_text_ = false;
  // The window needs drawing whether or not the screen changed (shown, resized, exposed).
  bool needs_present_ = true;
  Clock::time_point last_present_{};
  // When the note of a PrintScreen (in the title and over the image) ends.
  std::optional<Clock::time_point> note_deadline_;
  // Where the window was before a fullscreen made without a window manager.
  std::optional<SDL_Rect> windowed_;
  DelayTimeline<Clock::time_point, Milliseconds> timeline_;
};

// [window]

// SDL's reason for a failure; graphresult must never report success for one.
std::string failure(const char* fallback) {
  const std::string reason = SDL_GetError();
  return reason.empty() ? fallback : reason;
}

// SDL's own handlers for SIGINT and SIGTERM turn them into SDL_QUIT, the same close request
// as the window's close button; the hint makes sure no environment setting turns them off.
void set_hints() {
  // main is the program's own, not SDL_main; SDL on Windows wants to be told.
  SDL_SetMainReady();
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "0", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "1", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // As the Windows program's manifest declares: the window is sized in the monitor's own
  // pixels, so Windows never blurs it by stretching.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
}

// The program's name and the folder the editor works in, where it finds the team files: the
// screen names only the file.
std::string window_title() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? program_title : std::string(program_title) + " - " + common::utf8_of(folder);
}

// The title bar's and task bar's icon: the editor's own picture (platform/icon.h).
void set_window_icon(SDL_Window* window) {
  constexpr int size = 4 * icon_grid;
  std::vector<unsigned char> rgba = icon_rgba(size);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), size, size, 32, 4 * size, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// SDL falls back to video drivers without a screen (offscreen, and dummy with its evdev
// variant) when no display can be reached; the editor would then wait for keys in a window
// nobody sees. They count only when the user asks for one by name. The reason for a failure
// lists each driver's.
bool shows_nothing(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::string start_video() {
  if (SDL_getenv("SDL_VIDEODRIVER")) {
    return SDL_Init(SDL_INIT_VIDEO) == 0 ? "" : failure("no video driver");
  }
  std::string reasons;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (shows_nothing(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return "";
    reasons += (reasons.empty() ? "" : "; ") + failure(driver);
  }
  return reasons.empty() ? "no video driver" : reasons;
}

std::string SdlBackend::start_graphics() {
  if (window_) {
    needs_present_ = true;
    return "";
  }
  set_hints();
  // Before SDL_Init: SDL chains its X error handler to the one it finds and puts that one
  // back at SDL_Quit before closing its second connection, the one its wake-ups go out on.
  // A wake-up the server takes after the window is gone comes back there as BadWindow, and
  // Xlib's own handler would end the clean exit with code 1.
  report_x_errors();
  std::string reason = start_video();
  if (reason.empty()) hangup_is_close_request();
  if (reason.empty()) reason = open_window();
  if (reason.empty()) return "";
  close_window();
  SDL_Quit();
  return reason;
}

// Twice the screen's size when the desktop has room for it, else its own size, else as
// large as the desktop allows. The user may make the window smaller than the screen only
// where the desktop itself is smaller.
std::string SdlBackend::open_window() {
  SDL_Rect usable{0, 0, screen_width, screen_height};
  SDL_GetDisplayUsableBounds(0, &usable);
  SDL_Rect size = fit_screen(usable.w, usable.h);
  if (size.w > 2 * screen_width) size = {0, 0, 2 * screen_width, 2 * screen_height};
  window_ = SDL_CreateWindow(window_title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window_) return failure("no window");
  set_window_icon(window_);
  if (usable.w >= screen_width && usable.h >= screen_height) {
    SDL_SetWindowMinimumSize(window_, screen_width, screen_height);
  }
  std::string reason = presenter_.open(window_);
  if (!reason.empty()) return reason;
  // Shown only now: a renderer may have to make the window anew for itself.
  SDL_ShowWindow(window_);
  SDL_StartTextInput();
  needs_present_ = true;
  return "";
}

void SdlBackend::close_window() {
  presenter_.close();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

// A window manager makes the window fullscreen and back on request. Without one the
// request would change only what SDL believes the window's size is, so the window itself
// is moved over the whole display and back.
void SdlBackend::toggle_fullscreen() {
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(window_, 0);
  } else if (windowed_) {
    SDL_SetWindowPosition(window_, windowed_->x, windowed_->y);
    SDL_SetWindowSize(window_, windowed_->w, windowed_->h);
    windowed_.reset();
  } else if (has_window_manager(window_)) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    cover_display();
  }
  needs_present_ = true;
}

void SdlBackend::cover_display() {
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return;
  SDL_Rect windowed;
  SDL_GetWindowPosition(window_, &windowed.x, &windowed.y);
  SDL_GetWindowSize(window_, &windowed.w, &windowed.h);
  windowed_ = windowed;
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_SetWindowSize(window_, bounds.w, bounds.h);
}

// [presenting]

void SdlBackend::present(bool force) {
  presenter_.present(force || needs_present_);
  needs_present_ = false;
  // The frame interval counts from the end of a present, so a present that takes longer
  // than the interval still leaves the editor time of its own.
  last_present_ = Clock::now();
}

void SdlBackend::present_if_due() {
  if (needs_present_ || Clock::now() - last_present_ >= frame_interval) present();
}

// [keys and events]

size_t SdlBackend::buffered_key_bytes() const {
  size_t bytes = 0;
  for (int key : keys_) bytes += key != close_request;
  return bytes;
}

// A keystroke is kept whole or, when the buffer is full, dropped.
void SdlBackend::push_keystroke(const std::vector<unsigned char>& bytes) {
  if (bytes.empty() || buffered_key_bytes() + bytes.size() > key_buffer_bytes) return;
  keys_.insert(keys_.end(), bytes.begin(), bytes.end());
}

void SdlBackend::handle_key(const SDL_KeyboardEvent& key) {
  // Text input belongs to the key press just before it; a new press ends that.
  drop_next_text_ = false;
  const SDL_Keycode code = key.keysym.sym;
  const Uint16 modifiers = key.keysym.mod;
  switch (window_key(code, modifiers)) {
    case WindowKey::toggle_fullscreen:
      if (!key.repeat) toggle_fullscreen();
      return;
    case WindowKey::print_screen:
      if (!key.repeat) print_screen();
      return;
    case WindowKey::none:
      break;
  }
  const DosKey dos = dos_key(code, modifiers);
  push_keystroke(dos.bytes);
  drop_next_text_ = dos.drops_text;
}

void SdlBackend::handle_text(const char* utf8) {
  if (drop_next_text_) {
    drop_next_text_ = false;
    return;
  }
  for (char byte : dos_text(utf8)) push_keystroke({static_cast<unsigned char>(byte)});
}

void SdlBackend::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      push_close_request();
      break;
    case SDL_KEYDOWN:
      handle_key(event.key);
      break;
    case SDL_TEXTINPUT:
      handle_text(event.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      for (int code : mouse_codes(event, window_geometry(window_, fit_screen))) keys_.push_back(code);
      break;
    case SDL_WINDOWEVENT:
      handle_window_event(event.window);
      break;
    default:
      break;
  }
}

// The window needs drawing whether or not the screen changed.
void SdlBackend::handle_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      needs_present_ = true;
      break;
    default:
      break;
  }
}

// The screen as it is now goes to a new numbered file in the current directory; the window
// title and a notice over the image name it (or say that nothing was saved) for a moment.
void SdlBackend::print_screen() {
  const std::string name = save_print_screen();
  show_note(name.empty() ? "screen NOT saved" : "saved " + name, Clock::now() + note_time);
}

// The notice is presented before the title changes, so whoever sees the new title finds
// the notice on the screen.
void SdlBackend::show_note(const std::string& note, std::optional<Clock::time_point> until) {
  presenter_.set_notice(note);
  present(true);
  const std::string title = note.empty() ? window_title() : window_title() + " - " + note;
  SDL_SetWindowTitle(window_, title.c_str());
  note_deadline_ = until;
}

void SdlBackend::end_note_if_due() {
  if (note_deadline_ && Clock::now() >= *note_deadline_) show_note("", std::nullopt);
}

// [waiting]

void SdlBackend::pump_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle_event(event);
  end_note_if_due();
}

// Sleeps in SDL until an event arrives or the moment (if any) has come, then takes every
// event that is waiting. A note's end also wakes it up.
void SdlBackend::wait_for_events(std::optional<Clock::time_point> until) {
  if (note_deadline_ && (!until || *note_deadline_ < *until)) until = note_deadline_;
  SDL_Event event;
  const bool woken = until ? SDL_WaitEventTimeout(&event, std::max(1, milliseconds_until(*until)))
                           : SDL_WaitEvent(&event);
  if (woken) handle_event(event);
  pump_events();
  if (needs_present_) present();
}

// Events are taken while it sleeps, so the window answers during long delays; the last
// millisecond is slept without SDL, whose timeouts are whole milliseconds.
void SdlBackend::sleep_until(Clock::time_point moment) {
  while (Clock::now() + Milliseconds{2} < moment) {
    wait_for_events(moment - Milliseconds{1});
  }
  std::this_thread::sleep_until(moment);
}

// [backend]

std::optional<int> SdlBackend::wait_key() {
  // Without a window the keys come from the terminal; its end closes the program.
  if (!window_) return read_terminal_byte();
  pump_events();
  if (keys_.empty()) {
    present();
    while (keys_.empty()) wait_for_events(std::nullopt);
  } else {
    present_if_due();
  }
  const int key = keys_.front();
  keys_.pop_front();
  if (key == close_request) return std::nullopt;
  return key;
}

bool SdlBackend::key_waiting() {
  if (!window_) return false;
  pump_events();
  present_if_due();
  return !keys_.empty();
}

// The delay ends on the editor's timeline (platform/delay_timeline.h).
void SdlBackend::delay(int ms) {
  const Clock::time_point end = timeline_.add(Clock::now(), ms);
  if (!window_) {
    std::this_thread::sleep_until(end);
    return;
  }
  pump_events();
  // Behind its time (a slow present, a loaded machine) the delay skips the present and
  // catches up; the next delay with time to spare presents.
  if (Clock::now() < end) present_if_due();
  sleep_until(end);
}

void SdlBackend::console_write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void SdlBackend::console_wait_key() { read_terminal_byte(); }

// [driver]

// A close request from outside the window joins the window's own, whichever thread it
// comes on; before the window opens, the system's default stands.
bool push_close_event() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  return SDL_PushEvent(&quit) == 1;
}

}  // namespace

int run_window(EditorMain editor) {
  attach_parent_console();
  watch_console_close(push_close_event);
  SdlBackend window;
  set_backend(&window);
  int code = 0;
  try {
    code = editor();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  set_backend(nullptr);
  return code;
}

}  // namespace platform
