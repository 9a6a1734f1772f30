// SPDX-License-Identifier: MIT
#include "data/TableParser.h"

#include <charconv>
#include <cmath>

#include "platform/core/NumberText.h"

namespace game {
namespace {

// Cuts table text into rows and fields and reads numbers from them, keeping the first fault as the
// error text. The constructor steps over the header, each Next loads one line into the field list,
// and the typed reads work on that line until the next call. After a fault the number reads give 0
// and add no message, so a caller can read a whole row and test ok() once.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Lines are split at CR alone, so the LF of each CR LF pair stays at the front of the next line;
// trimming removes it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

template <typename T>
bool ParseTrimmed(std::string_view text, T& out) {
  // `out` is written only on success, so a failed parse leaves the caller's value as it was.
  auto value = engine::ParseNumber<T>(Trim(text));
  if (value) out = *value;
  return value.has_value();
}

// "nan", "inf", "infinity" in any case, with a sign.
bool SpellsNonFinite(std::string_view text) {
  text = Trim(text);
  // from_chars takes a leading '-' but not a '+', so the sign is removed first.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Too large a number such as "1e999" gives a range error in `ec`, so it is not reported as
  // spelled non-finite.
  return ec == std::errc() && end == text.data() + text.size() && !std::isfinite(value);
}

// Line ends are written as visible escapes so the message stays on one line.
std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

bool ParseTableInt(std::string_view text, int& out) { return ParseTrimmed(text, out); }
bool ParseTableFloat(std::string_view text, float& out) { return ParseTrimmed(text, out); }

TableParser::TableParser(std::string_view table, std::string_view text) : table_(table) {
  std::size_t cr = text.find('\r');
  if (cr == std::string_view::npos) {
    // Without a CR the whole file is the header line; with LF line ends that would silently
    // drop every row, so it is a packaging fault rather than an empty table.
    if (text.find('\n') != std::string_view::npos) {
      error_ = "table \"" + std::string(table_) +
               "\": lines end in LF alone; the tables need CR LF line ends";
    }
    // Text with neither CR nor LF is a lone header or empty: the table ends without an error.
    ended_ = true;
    return;
  }
  rest_ = text.substr(cr + 1);
}

bool TableParser::Next(std::size_t columns) {
  if (ended_ || !ok()) return false;
  std::size_t cr = rest_.find('\r');
  std::string_view line = rest_.substr(0, cr);
  // The last line may lack a CR. It is still read as a row, and the next call returns false.
  if (cr == std::string_view::npos) {
    ended_ = true;
  } else {
    rest_ = rest_.substr(cr + 1);
  }
  ++line_;

  fields_.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t comma = line.find(',', start);
    // Empty fields are kept: "1,,3" gives three. A blank line gives one empty field, so fields_[0]
    // exists for the key.
    fields_.push_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }

  if (!ParseTableInt(fields_[0], key_)) {
    // Must run before `ended_` is set, because NoteEarlyEnd counts following rows only while it is
    // false. The lone LF after the final CR is blank and ends the table quietly.
    if (!Trim(line).empty()) NoteEarlyEnd(Trim(fields_[0]));
    ended_ = true;
    return false;
  }
  // Only too few columns are a fault; extra ones are accepted.
  if (fields_.size() < columns) {
    error_ = "table \"" + std::string(table_) + "\", line " + std::to_string(line_) + ": " +
             std::to_string(fields_.size()) + " columns, the table needs " +
             std::to_string(columns);
    return false;
  }
  return true;
}

std::string_view TableParser::Field(std::size_t column) const {
  // A column past the row's end reads as empty text, which the number reads then report as a
  // fault.
  return column < fields_.size() ? fields_[column] : std::string_view();
}

std::string TableParser::String(std::size_t column) const { return std::string(Field(column)); }

int TableParser::Int(std::size_t column, std::string_view field) {
  return IntPart(Field(column), column, field);
}

float TableParser::Float(std::size_t column, std::string_view field) {
  return FloatPart(Field(column), column, field);
}

int TableParser::IntPart(std::string_view part, std::size_t column, std::string_view field) {
  int value = 0;
  if (ok() && !ParseTableInt(part, value)) Fail(column, field, Quoted(part) + " is not an integer");
  return value;
}

float TableParser::FloatPart(std::string_view part, std::size_t column, std::string_view field) {
  float value = 0;
  if (ok() && !ParseTableFloat(part, value))
    Fail(column, field,
         Quoted(part) + (SpellsNonFinite(part) ? " is not a finite number" : " is not a number"));
  return value;
}

void TableParser::NoteEarlyEnd(std::string_view first) {
  EarlyEnd end{line_, std::string(first), 0};
  // Counts on a copy, so the parser's own position does not move.
  std::string_view rest = rest_;
  // When the stopping row was the last, `rest_` still holds that row, and without the `ended_`
  // test it would be counted as unread.
  while (!ended_ && !rest.empty()) {
    std::size_t cr = rest.find('\r');
    if (!Trim(rest.substr(0, cr)).empty()) ++end.rowsUnread;
    if (cr == std::string_view::npos) break;
    rest.remove_prefix(cr + 1);
  }
  earlyEnd_ = std::move(end);
}

void TableParser::Refuse(std::size_t column, std::string_view field, std::string_view why) {
  Fail(column, field, Quoted(Trim(Field(column))) + ": " + std::string(why));
}

void TableParser::Fail(std::size_t column, std::string_view field, std::string_view what) {
  // The first fault is kept, since later ones may only follow from it.
  if (!ok()) return;
  error_ = "table \"" + std::string(table_) + "\", line " + std::to_string(line_) + ", column " +
           std::to_string(column + 1) + " (" + std::string(field) + "): " + std::string(what);
}

}  // namespace game
