// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace dusk {

/// The whole program: parse flags, make the engine, load the first scene, run frames.
/// Returns the process exit code. Output meant for the user goes to `out`, errors to `err`.
int RunApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunApp(int argc, char** argv);

}  // namespace dusk
