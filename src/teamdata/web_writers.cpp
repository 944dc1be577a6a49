// The writers of a directory in the Emscripten builds: the browser edition, whose files
// live in the page's memory and have no writer but the editor, and make-demo-data under
// Node.js. Emscripten's C library has no locks between processes (its flock does nothing)
// and cannot ask about another process (kill says EPERM for every other pid), so a write
// takes no turn and removes no temporary file of another writer. Its umask is a value of
// its own, 0777 until the program sets it, never the system's: a new file gets 0644, what
// the usual umask 022 gives, rather than no permission at all.
#include "teamdata/writers.h"

namespace teamdata {

DirectoryLock::DirectoryLock(const std::string&) {}

DirectoryLock::~DirectoryLock() = default;

void remove_stale_temporaries(const std::string&) {}

mode_t new_file_mode() { return 0644; }

}  // namespace teamdata
