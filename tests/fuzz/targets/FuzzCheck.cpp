// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

namespace dusk::fuzz {

// Prints the reason to stderr before aborting, in NDEBUG builds too, unlike assert.
void FuzzCheck(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace dusk::fuzz
