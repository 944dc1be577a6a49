// The browser backend of the editor's page: the 640x480 screen drawn into the page's
// canvas, keys and the mouse from the page's events on it, and the editor's files in a
// directory of the in-memory file system, each file the editor writes offered as a download
// at once.
//
// Sections: [page] [settings] [backend] [files] [recovery] [events] [waiting] [driver]
//
// The editor runs as it does on the desktop: its waits (getch, delay, the intro's timing)
// suspend the WebAssembly stack and give the browser its turn, so the screens' code stays
// as it is. The screen is presented only when the editor waits, and a wait for a key is a
// promise that only a page event resolves: no CPU is used while nobody types.
#include <emscripten.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/web/dom_keys.h"
#include "backends/web/dom_mouse.h"
#include "backends/web/web_backend.h"
#include "platform/backend.h"
#include "platform/capture.h"
#include "platform/console.h"
#include "platform/delay_timeline.h"
#include "platform/graphics.h"
#include "platform/key_buffer.h"
#include "platform/screen_internal.h"

// [page] The glue script's side of the seam (Module.page, set up before the runtime).
// It moves frames, events and files and decides nothing.

EM_JS(void, page_present, (const unsigned char* rgba, int size), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + size));
});

// Resolves when a page event is waiting, or after ms milliseconds (never when ms < 0).
EM_ASYNC_JS(void, page_wait, (int ms), { await Module.page.wait(ms); });

// The next page event: its kind and modifiers as a number (see EventKind), its text into
// text (UTF-8, at most capacity bytes) and its numbers into numbers (at most count, the
// rest 0); -1 when none is waiting.
EM_JS(int, page_next_event, (char* text, int capacity, double* numbers, int count), {
  const event = Module.page.nextEvent();
  if (!event) return -1;
  stringToUTF8(event.text || "", text, capacity);
  const given = event.numbers || [];
  for (let i = 0; i < count; i++) HEAPF64[(numbers >> 3) + i] = +given[i] || 0;
  return event.kind | (event.ctrl ? 16 : 0) | (event.alt ? 32 : 0) | (event.meta ? 64 : 0) | (event.shift ? 128 : 0);
});

// A file the editor wrote: kind 0 a save, 1 the file a save replaced (kept beside it, never
// a download), 2 a PrintScreen capture.
EM_JS(void, page_offer_file, (const char* path, int kind), {
  Module.page.offerFile(UTF8ToString(path), kind);
});

// The open country's recovery copy: what its save would write now, with the file it was
// loaded from; page_drop_recovery forgets it.
EM_JS(void, page_keep_recovery, (const char* source_name, const unsigned char* source, int source_size,
                                 const char* name, const unsigned char* bytes, int size), {
  Module.page.keepRecovery(UTF8ToString(source_name), HEAPU8.slice(source, source + source_size),
                           UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, page_drop_recovery, (), { Module.page.dropRecovery(); });

// The editor reads a typed name (a touch screen's keyboard comes up) or no longer does.
EM_JS(void, page_typing_text, (int typing), { Module.page.typingText(!!typing); });

EM_JS(void, page_toggle_fullscreen, (), { Module.page.toggleFullscreen(); });

EM_JS(void, page_editor_running, (int running), { Module.page.editorRunning(!!running); });

// The file of the country open in the editor ("" when none is), for the page's companion
// buttons.
EM_JS(void, page_open_file, (const char* name), { Module.page.openFile(UTF8ToString(name)); });

namespace platform {
namespace {

FileLabel file_label = nullptr;

// [settings]
constexpr double frame_interval_ms = 16;
// The editor's directory in the in-memory file system; the page puts the user's files here.
constexpr const char* editor_directory = "/teams";
// The recovery copy follows the edits at most this often.
constexpr double recovery_interval_ms = 1000;

// As page_next_event reports them. A mouse event's numbers: the pointer's offset in the
// canvas, the canvas's size (CSS pixels) and the device pixel ratio, then a press's
// button and detail, or a wheel's deltaY and deltaMode.
// What page_offer_file is told of a file.
enum FileKind { saved_file = 0, backup_file = 1, capture_file = 2 };

// The file a save replaced, kept as NAME.bak beside it.
bool is_backup_name(const std::string& name) {
  constexpr std::string_view end = ".bak";
  if (name.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[name.size() - end.size() + i])) != end[i]) return false;
  }
  return true;
}

enum EventKind {
  key_event = 1,
  close_event = 2,
  print_event = 3,
  files_event = 4,
  press_event = 5,
  wheel_event = 6,
  // Files the page wrote into the directory for the editor's user (the companion's import):
  // offered as the editor's own saves are.
  written_event = 7,
};
constexpr int event_numbers = 7;

// A file as last seen: a save makes a new file (or changes its time or size).
struct FileStamp {
  ino_t inode;
  time_t modified;
  off_t size;
  bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stamp_of(const std::string& name) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileStamp{info.st_ino, info.st_mtime, info.st_size};
}

// [backend]
class WebBackend final : public Backend {
 public:
  std::string start_graphics() override {
    needs_present_ = true;
    return "";
  }
  void stop_graphics() override { needs_present_ = true; }
  std::optional<int> wait_key() override;
  bool key_waiting() override;
  void delay(int ms) override;
  long time_now() override { return static_cast<long>(std::time(nullptr)); }
  void console_write(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  void console_wait_key() override { wait_key(); }

  // Every file in the editor's directory that is new or changed since the last look and was
  // not put there by the page, offered as kind (a .bak as a backup_file).
  void offer_new_files(FileKind kind = saved_file);
  void follow_editor();
  // Waits for any key (a click or a close request counts), for the page's "start again".
  void wait_any_key();

 private:
  void present();
  void present_if_due();
  void take_events();
  void handle_key(const DomKeyEvent& event);
  void handle_mouse(int kind, const double (&numbers)[event_numbers]);
  void note_user_files(const std::string& names);
  void print_screen();
  void note_input();
  int recovery_wait_ms() const;
  void keep_recovery_copy();

  KeyBuffer keys_;
  DomWheelNotches wheel_;
  std::map<std::string, FileStamp> known_files_;
  std::vector<unsigned char> shown_;
  bool needs_present_ = true;
  double last_present_ms_ = -frame_interval_ms;
  DelayTimeline<double, double> timeline_;
  // [recovery] Input taken since the last copy; the save of the country as loaded (no
  // edits, nothing to recover); the bytes of the copy kept.
  bool recovery_due_ = false;
  bool recovery_kept_ = false;
  double last_recovery_ms_ = -recovery_interval_ms;
  std::optional<std::vector<unsigned char>> unedited_save_;
  std::vector<unsigned char> recovery_bytes_;
  bool typing_text_ = false;
  // The open country's file, and the name the page was last told.
  std::string open_file_;
  std::string shown_open_file_;
};

void WebBackend::present() {
  last_present_ms_ = emscripten_get_now();
  std::vector<unsigned char> image = render_screen_rgba();
  if (!needs_present_ && image == shown_) return;
  shown_ = std::move(image);
  needs_present_ = false;
  page_present(shown_.data(), static_cast<int>(shown_.size()));
}

void WebBackend::present_if_due() {
  if (needs_present_ || emscripten_get_now() - last_present_ms_ >= frame_interval_ms) present();
}

// [files]

// A save's .bak goes first, so that a folder the page writes into keeps the old file before
// the new one replaces it.
void WebBackend::offer_new_files(FileKind kind) {
  for (const bool backups : {true, false}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
      const std::string name = entry.path().filename().string();
      if (name.front() == '.' || is_backup_name(name) != backups) continue;
      const auto stamp = stamp_of(name);
      if (!stamp) continue;
      const auto known = known_files_.find(name);
      if (known != known_files_.end() && known->second == *stamp) continue;
      known_files_[name] = *stamp;
      page_offer_file((std::string(editor_directory) + "/" + name).c_str(), backups ? backup_file : kind);
    }
  }
}

// The page put these files (names one per line) into the directory: they are the user's
// own, not the editor's to offer.
void WebBackend::note_user_files(const std::string& names) {
  size_t start = 0;
  while (start < names.size()) {
    size_t end = names.find('\n', start);
    if (end == std::string::npos) end = names.size();
    const std::string name = names.substr(start, end - start);
    if (const auto stamp = stamp_of(name)) known_files_[name] = *stamp;
    start = end + 1;
  }
}

// The screen as it is now goes to a new numbered file in the editor's directory, and from
// there to the user's downloads.
void WebBackend::print_screen() {
  present();
  save_print_screen();
  offer_new_files(capture_file);
}

// [recovery] A copy of what the open country's save would write, kept by the page; it
// follows the edits at most once a recovery_interval_ms, and goes when the country is left.

void WebBackend::note_input() {
  if (pending_save_offered()) recovery_due_ = true;
}

// How long the wait for a key may last before the copy is due (-1: not due at all).
int WebBackend::recovery_wait_ms() const {
  if (!recovery_due_) return -1;
  const double left = last_recovery_ms_ + recovery_interval_ms - emscripten_get_now();
  return left > 0 ? static_cast<int>(left) + 1 : 0;
}

void WebBackend::keep_recovery_copy() {
  if (!pending_save_offered()) {
    if (recovery_kept_) page_drop_recovery();
    recovery_kept_ = recovery_due_ = false;
    unedited_save_.reset();
    recovery_bytes_.clear();
    open_file_.clear();
    return;
  }
  if (!unedited_save_) {
    PendingSave unedited = pending_save();
    unedited_save_ = std::move(unedited.bytes);
    open_file_ = std::move(unedited.source_name);
  }
  if (recovery_wait_ms() != 0) return;
  recovery_due_ = false;
  last_recovery_ms_ = emscripten_get_now();
  const PendingSave save = pending_save();
  if (save.bytes.empty() || save.bytes == recovery_bytes_) return;
  if (save.bytes == *unedited_save_ && !recovery_kept_) return;
  recovery_bytes_ = save.bytes;
  recovery_kept_ = true;
  page_keep_recovery(save.source_name.c_str(), save.source.data(), static_cast<int>(save.source.size()),
                     save.name.c_str(), save.bytes.data(), static_cast<int>(save.bytes.size()));
}

// What the page shows beside the screen follows the editor: the recovery copy, the open
// country's file and the touch keyboard of name typing.
void WebBackend::follow_editor() {
  keep_recovery_copy();
  if (open_file_ != shown_open_file_) {
    shown_open_file_ = open_file_;
    page_open_file(shown_open_file_.c_str());
  }
  if (typing_text() != typing_text_) {
    typing_text_ = typing_text();
    page_typing_text(typing_text_);
  }
}

// [events]

void WebBackend::handle_key(const DomKeyEvent& event) {
  switch (page_key(event)) {
    case PageKey::toggle_fullscreen:
      page_toggle_fullscreen();
      return;
    case PageKey::print_screen:
      print_screen();
      return;
    case PageKey::none:
      keys_.push_keystroke(dos_bytes(event));
      note_input();
      return;
  }
}

void WebBackend::handle_mouse(int kind, const double (&numbers)[event_numbers]) {
  const DomPointer at{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
  const auto whole = [](double n) { return n >= -1e9 && n <= 1e9 ? static_cast<int>(n) : -1; };
  const std::vector<int> codes = kind == press_event ? mouse_codes(DomPress{at, whole(numbers[5]), whole(numbers[6])})
                                                     : wheel_.mouse_codes(DomWheel{at, numbers[5], whole(numbers[6])});
  for (int code : codes) keys_.push_mouse(code);
  if (!codes.empty()) note_input();
}

void WebBackend::take_events() {
  char text[4096];
  double numbers[event_numbers];
  for (int event; (event = page_next_event(text, sizeof text, numbers, event_numbers)) >= 0;) {
    switch (event & 15) {
      case key_event:
        handle_key({text, (event & 16) != 0, (event & 32) != 0, (event & 64) != 0, (event & 128) != 0});
        break;
      case close_event:
        keys_.push_close_request();
        break;
      case print_event:
        print_screen();
        break;
      case files_event:
        note_user_files(text);
        break;
      case written_event:
        offer_new_files();
        break;
      case press_event:
      case wheel_event:
        handle_mouse(event & 15, numbers);
        break;
      default:
        break;
    }
  }
}

// [waiting]

std::optional<int> WebBackend::wait_key() {
  take_events();
  offer_new_files();
  if (keys_.empty()) {
    follow_editor();
    present();
    while (keys_.empty()) {
      page_wait(recovery_wait_ms());
      take_events();
      keep_recovery_copy();
    }
  } else {
    present_if_due();
  }
  return keys_.pop();
}

bool WebBackend::key_waiting() {
  take_events();
  present_if_due();
  return !keys_.empty();
}

// The delay ends on the editor's timeline (platform/delay_timeline.h); the browser gets its
// turn at least once per frame, so that what was presented is shown.
void WebBackend::delay(int ms) {
  const double end = timeline_.add(emscripten_get_now(), ms);
  const double presented = last_present_ms_;
  present_if_due();
  if (last_present_ms_ != presented && end - emscripten_get_now() < 1) page_wait(0);
  // A key pressed meanwhile wakes the wait early; the delay still lasts its time.
  for (double left; (left = end - emscripten_get_now()) >= 1;) {
    page_wait(static_cast<int>(left));
    take_events();
  }
  take_events();
}

void WebBackend::wait_any_key() {
  keys_.clear();
  present();
  while (keys_.empty()) {
    page_wait(-1);
    take_events();
  }
  keys_.clear();
}

}  // namespace

// [driver]

// The editor runs in its directory until it ends; then its last screen stays until a key
// starts it again, as a fresh program.
int run_web(EditorMain editor, FileLabel label) {
  file_label = label;
  // The in-memory file system starts with a umask of 0777, so files made with the usual
  // modes (the saves) could not even be read back; a desktop's 022 instead.
  umask(022);
  std::filesystem::create_directories(editor_directory);
  std::filesystem::current_path(editor_directory);
  WebBackend page;
  set_backend(&page);
  for (;;) {
    reset_screen();
    set_work_at_stake(false);
    page_editor_running(1);
    try {
      editor();
    } catch (const ProgramExit&) {
    }
    page.offer_new_files();
    set_pending_save({});
    set_typing_text(false);
    page.follow_editor();
    page_editor_running(0);
    page.wait_any_key();
  }
}

}  // namespace platform

// For the page's beforeunload: whether closing the tab now would lose the user's work.
extern "C" EMSCRIPTEN_KEEPALIVE int pitchora_work_at_stake() { return platform::work_at_stake(); }
// For the page's list of the files opened: the label of a team file, "" for none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pitchora_menu_label(const char* file_name) {
  const std::string_view label = platform::file_label ? platform::file_label(file_name) : std::string_view();
  return label.empty() ? "" : label.data();
}
// For the page's keydown: whether the browser keeps this key (modifiers: 1 Ctrl, 2 Alt, 4
// Meta, 8 Shift) rather than the editor.
extern "C" EMSCRIPTEN_KEEPALIVE int pitchora_browser_key(const char* key, int modifiers) {
  return platform::browser_key({key, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0, (modifiers & 8) != 0});
}
