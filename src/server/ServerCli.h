// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

namespace server {

/// The command line of dusktown-server:
///   dusktown-server [serve] [--host H] [--port P] [--db STORE] [--key KEY]
///   dusktown-server notice set --title T --content C [--db STORE]
///   dusktown-server notice show [--db STORE]
///   dusktown-server codes add CODE [--money N] [--ten N] [--hero ID]... [--role ID]...
///                   [--fragments ROLE:N]... [--no-ads] [--expires YYYY-MM-DD[THH:MM:SS]]
///                   [--uses N] [--db STORE]
///   dusktown-server codes list [--db STORE]
///   dusktown-server reports [--db STORE]
/// Returns the process exit code. `stop`, when given, ends a running "serve" once it is set.
int RunServerCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::atomic<bool>* stop = nullptr);

/// The signing key: --key, else DUSKTOWN_SIGN_KEY, else "sign.key" of the build's settings
/// (assets/settings.json, the file the game reads). Empty when none is found.
std::string DefaultKey();

/// "2026-03-01" or "2026-03-01T12:00:00" (UTC) as seconds since 1970; false when malformed.
bool ParseUtc(const std::string& text, long long& out);

}  // namespace server
