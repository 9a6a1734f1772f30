// SPDX-License-Identifier: MIT
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "server/Store.h"

namespace server {

/// Gift codes from a CSV file, one a line:
///   code,money,ten,items,uses,expires
///   SPRING01,500,2,10002 1007 1005:30,1,2027-01-01
///   NOADS01,,,noads,1,
/// `items` are separated by spaces: a hero id (10001 to 99998), a role id (1000 to 9998, a whole
/// role), ROLE:N (N fragments of a role) or "noads" (ads removed, alone). Empty money, ten and
/// uses are 0 (uses 0: any number of devices); an empty expiry never expires (dates are UTC).
/// The header line, blank lines and lines starting with '#' are skipped.
class CodeImport {
 public:
  struct Line {
    int number = 0;  ///< 1-based, in the file
    GiftCode code;
  };

  /// Every code of the file, or none: false with `error` naming the first bad line.
  static bool Parse(std::istream& in, long long createdAt, std::vector<Line>& out,
                    std::string& error);
};

}  // namespace server
