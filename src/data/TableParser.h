// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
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
/// the table (earlyEnd() says where, when that row is not blank). The first malformed field or
/// short row stops the walk and is kept as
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
  /// Refuses a value that reads well but makes no sense: a fault like Fail, quoting the field.
  void Refuse(std::size_t column, std::string_view field, std::string_view why);

  /// Where a row that is not blank and has no number in column 0 (a comment row) ended the
  /// table, and how many rows with text followed it unread.
  struct EarlyEnd {
    int line = 0;
    std::string first;  ///< its column 0, trimmed
    int rowsUnread = 0;
  };
  const std::optional<EarlyEnd>& earlyEnd() const { return earlyEnd_; }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  void NoteEarlyEnd(std::string_view first);

  std::string_view table_;
  std::string_view rest_;
  bool ended_ = false;
  int line_ = 1;
  int key_ = 0;
  std::vector<std::string_view> fields_;
  std::string error_;
  std::optional<EarlyEnd> earlyEnd_;
};

}  // namespace game
