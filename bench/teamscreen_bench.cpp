// Team-screen keys against the cost of one frame: converting the 640x480 screen to RGBA,
// which the window does each time it presents (once per key the editor waits for).
//
// One iteration is one cycle of the team screen as the main flow runs it: the drawing part
// (display::draw_cycle) and one key pass (editing::key_pass). A "+" on a skill changes the
// value, so every cycle runs the row pass over all sixteen players; an arrow only moves the
// cursor, so its cycle draws nothing but the cursor. The keys of a run are typed ahead in
// one script, made before the timed loop, so no key needs refilling while it runs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "backends/headless/headless.h"
#include "bench_support.h"
#include "display/teamscreen.h"
#include "editing/keypass.h"
#include "loadsave/load_bar.h"
#include "platform/capture.h"
#include "shell/editor_state.h"
#include "shell/flow.h"
#include "teamdata/teamfile.h"

namespace {

constexpr unsigned char extended = 0;
constexpr unsigned char scan_right = 77;
constexpr unsigned char scan_left = 75;

// What the cycle before the first timed one left to draw.
enum class LastKey { value, arrow };

// The first club of team.000 on its team screen, fully drawn, cursor on the first
// player's passing skill, with these keys waiting.
std::unique_ptr<shell::EditorState> team_screen(std::vector<platform::ScriptKey> keys, LastKey last,
                                                   benchmark::State& run) {
  bench::demo_directory();
  bench::start_headless(std::move(keys), 1);
  auto state = std::make_unique<shell::EditorState>();
  std::strcpy(state->country.land, "team.000");
  shell::grafisch();
  if (loadsave::load_with_bar(state->country) != teamdata::LoadResult::ok || state->country.aantalclubs == 0) {
    run.SkipWithError("team.000 did not load");
    return nullptr;
  }
  state->screen.clubteller = 0;
  display::team_screen_entry(*state);
  display::draw_cycle(*state);
  // An arrow's key pass leaves nothing for the next row pass to draw.
  if (last == LastKey::arrow) state->screen.verandering = 0;
  bench::trace().clear();
  return state;
}

std::vector<platform::ScriptKey> plus_keys(benchmark::IterationCount count) {
  return std::vector<platform::ScriptKey>(static_cast<std::size_t>(count), platform::ScriptKey{'+'});
}

// Right and Left by turns, so the cursor stays between two skills.
std::vector<platform::ScriptKey> arrow_keys(benchmark::IterationCount count) {
  std::vector<platform::ScriptKey> keys;
  keys.reserve(static_cast<std::size_t>(count) * 2);
  for (benchmark::IterationCount k = 0; k < count; ++k) {
    keys.push_back({extended});
    keys.push_back({k % 2 == 0 ? scan_right : scan_left});
  }
  return keys;
}

// Each cycle must take exactly one key and leave the cursor on the first player's first
// two skills; otherwise the run measured something else, and says so. Returns the state
// after the run, or null after an error.
std::unique_ptr<shell::EditorState> team_screen_cycles(benchmark::State& run,
                                                          std::vector<platform::ScriptKey> keys, LastKey last) {
  auto state = team_screen(std::move(keys), last, run);
  if (!state) return nullptr;
  try {
    for (auto _ : run) {
      display::draw_cycle(*state);
      editing::key_pass(*state);
      // The trace keeps every drawing operation; the window keeps none.
      bench::trace().clear();
    }
  } catch (const platform::ScriptEnded&) {
    run.SkipWithError("a cycle took more than its key");
    return nullptr;
  }
  if (!platform::headless_keys_used_up() || state->cursor.y != 0 || state->cursor.x < 0 || state->cursor.x > 1) {
    run.SkipWithError("the keys did not act on the first player's skills");
    return nullptr;
  }
  return state;
}

// The passing skill (0..15, wrapping) must have gone up once per cycle.
void value_key(benchmark::State& run) {
  const int before = [] {
    shell::EditorState loaded;
    std::strcpy(loaded.country.land, "team.000");
    bench::demo_directory();
    bench::start_headless({});
    if (teamdata::load_country(loaded.country) != teamdata::LoadResult::ok) return -1;
    return static_cast<int>(loaded.country.club[0].speler[0].passing);
  }();
  auto state = team_screen_cycles(run, plus_keys(run.max_iterations), LastKey::value);
  if (!state) return;
  const auto expected = (before + run.iterations()) % 16;
  if (before < 0 || before > 15 || state->country.club[0].speler[0].passing != expected)
    run.SkipWithError("the passing skill did not go up once per key");
}

void cursor_key(benchmark::State& run) {
  team_screen_cycles(run, arrow_keys(run.max_iterations), LastKey::arrow);
}

void frame_to_rgba(benchmark::State& run) {
  auto state = team_screen({}, LastKey::value, run);
  if (!state) return;
  for (auto _ : run) benchmark::DoNotOptimize(platform::render_screen_rgba());
}

}  // namespace

BENCHMARK(value_key);
BENCHMARK(cursor_key);
BENCHMARK(frame_to_rgba);
