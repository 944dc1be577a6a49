// The programs' version (--version), which the build also gives the package; the editor's
// screens keep their own "v2.2" as the original shows it.
#pragma once

#define PITCHORA_VERSION "2.2.0"
