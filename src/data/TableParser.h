// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Integer with white space around it allowed; false when anything else is left over.
bool ParseTableInt(std::string_view text, int& out);
/// Finite float with '.' as the decimal point whatever the locale, white space around it allowed
/// (nan and inf are refused).
bool ParseTableFloat(std::string_view text, float& out);

/// Walks the rows of one configuration table: the text is split on '\r' alone, line 1 (the
/// header) is skipped, each line is split on ','. A row whose column 0 is not an integer ends
/// the table quietly. The first malformed field or short row stops the walk and is kept as
/// "table \"<name>\", line L, column C (<field>): <what>" (lines and columns count from 1).
class TableParser {
 public:
  /// `text` must outlive the parser.
  TableParser(std::string_view table, std::string_view text);

  /// Moves to the next row; `columns` is the number of columns the row needs. False at the
  /// end of the table or after an error.
  bool Next(std::size_t columns);

  /// Column 0 of the current row.
  int Key() const { return key_; }
  /// Typed reads of the current row by column (0-based); `field` names it in an error.
  int Int(std::size_t column, std::string_view field);
  float Float(std::size_t column, std::string_view field);
  std::string String(std::size_t column) const;
  /// The raw field, for columns with their own syntax.
  std::string_view Field(std::size_t column) const;
  /// Reads part of a field (e.g. the text after '(') as a number.
  int IntPart(std::string_view part, std::size_t column, std::string_view field);
  float FloatPart(std::string_view part, std::size_t column, std::string_view field);
  /// Records a fault of the current row; later reads and Next fail.
  void Fail(std::size_t column, std::string_view field, std::string_view what);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::string_view table_;
  std::string_view rest_;
  bool ended_ = false;
  int line_ = 1;
  int key_ = 0;
  std::vector<std::string_view> fields_;
  std::string error_;
};

}  // namespace game
