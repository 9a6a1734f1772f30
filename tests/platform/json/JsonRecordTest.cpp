// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "platform/json/Json.h"

namespace jsontest {

// Member defaults matter here as well as in Sample: a record read from partial JSON starts from
// them.
struct Point {
  int Id = 0;
  std::string Name;
  bool isOpen = false;
  // Comparing all members lets the round trip tests check a whole record in one EXPECT_EQ.
  friend bool operator==(const Point&, const Point&) = default;
};
// The names listed here become the JSON keys, spelt exactly so, and their order is the order of
// writing.
DUSK_RECORD(Point, Id, Name, isOpen)

struct Sample {
  // The defaults are mostly not zero, so a test can tell a kept default from a value that was
  // merely cleared.
  int Level = 3;
  float AttackSP = 1.5f;
  std::string Name = "默认";
  std::vector<Point> list;
  std::vector<int> ids;
  std::vector<std::string> names;
  engine::DateTime SaveTime;
  // This differs from Point's own defaults, which shows whose defaults survive when the nested
  // object is only partly given.
  Point single{7, "seven", true};
  double ratio = 0.25;
  std::int64_t big = 0;
  friend bool operator==(const Sample&, const Sample&) = default;
};
DUSK_RECORD(Sample, Level, AttackSP, Name, list, ids, names, SaveTime, single, ratio, big)

}  // namespace jsontest

namespace {

using engine::FromJsonText;
using engine::ToJsonText;
using jsontest::Point;
using jsontest::Sample;

// The whole text is compared, so a change in key order, spacing or number format fails. Empty
// lists are still written, as [].
TEST(JsonRecord, WritesMembersInDeclarationOrderWithExactNames) {
  Sample s;
  s.list = {{1, "A", true}};
  s.ids = {4, 5};
  s.SaveTime = {2024, 3, 1, 0, 0, 0};
  EXPECT_EQ(ToJsonText(s),
            R"({"Level":3,"AttackSP":1.5,"Name":"默认","list":[{"Id":1,"Name":"A","isOpen":true}],)"
            R"("ids":[4,5],"names":[],"SaveTime":"2024-03-01T00:00:00",)"
            R"("single":{"Id":7,"Name":"seven","isOpen":true},"ratio":0.25,"big":0})");
}

TEST(JsonRecord, RoundTripsNestedListsDateTimeAndNumbers) {
  Sample s;
  s.Level = -12;
  s.AttackSP = 0.1f;
  // Quotes, a line break and non-ASCII text each have to survive escaping and reading back.
  s.Name = "皇家骑士 \"quoted\"\n";
  s.list = {{1000, "宅男", true}, {1001, "白领", false}, {}};
  s.ids = {1, -2, 3};
  s.names = {"", "x"};
  s.SaveTime = {2023, 12, 31, 23, 59, 59};
  s.single = {};
  // One third has no finite decimal form, so it comes back equal only if enough digits are
  // written.
  s.ratio = 1.0 / 3.0;
  // The lowest 64-bit value has a magnitude one above the highest, so reading the digits as a
  // positive number and then negating would overflow.
  s.big = std::numeric_limits<std::int64_t>::min();
  auto back = FromJsonText<Sample>(ToJsonText(s));
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(*back.value, s);
}

TEST(JsonRecord, FloatsReadBackEqualInShortForm) {
  // The values include the smallest normal float, both extremes and 1e-45f, which is subnormal.
  // Negative zero compares equal to zero, so its sign is not checked.
  for (float f : {0.1f, 1.f / 3.f, 9999999.f, FLT_MIN, FLT_MAX, -FLT_MAX, 1e-45f, -0.f, 2.5e-7f}) {
    Sample s;
    s.AttackSP = f;
    auto back = FromJsonText<Sample>(ToJsonText(s));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.value->AttackSP, f) << ToJsonText(s);
  }
  Sample s;
  s.AttackSP = 0.1f;
  // Widened to double, 0.1f would print as 0.10000000149011612; the text must be the shortest one
  // that still reads back as the same float.
  EXPECT_NE(ToJsonText(s).find(R"("AttackSP":0.1,)"), std::string::npos);
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownAreIgnored) {
  // "Level2" begins like a real member but must be ignored, wrong type and all. The unknown
  // members also cover nested values and null.
  auto r = FromJsonText<Sample>(
      R"({"Name":"x","extra":{"deep":[1,2]},"single":{"Id":9,"Unknown":null},"Level2":"no"})");
  ASSERT_TRUE(r) << r.error;
  Sample expected;
  expected.Name = "x";
  expected.single = Point{9, "seven", true};  // the nested record keeps its own defaults too
  EXPECT_EQ(*r.value, expected);

  auto empty = FromJsonText<Sample>("{}");
  ASSERT_TRUE(empty) << empty.error;
  EXPECT_EQ(*empty.value, Sample{});
}

TEST(JsonRecord, MalformedTextIsAnError) {
  // These cover empty and cut-off input, a trailing comma, extra text after a complete object, and
  // bytes that are not UTF-8.
  for (const char* text : {"", "{", R"({"Level":})", "not json", "[1,2", R"({"Level":3,})",
                           "{} trailing", "\xff\xfe"}) {
    auto r = FromJsonText<Sample>(text);
    EXPECT_FALSE(r.value.has_value()) << text;
    EXPECT_FALSE(r.error.empty()) << text;
  }
}

TEST(JsonRecord, WrongMemberTypeIsAnErrorNamingThePath) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Fractions are refused for an int, and so is 3000000000, which is above the 32-bit maximum of
  // 2147483647. List positions in the paths count from zero, and 30 February is refused although
  // its format is right.
  const Case cases[] = {
      {R"({"Level":"3"})", "$.Level"},
      {R"({"Level":1.5})", "$.Level"},
      {R"({"Level":true})", "$.Level"},
      {R"({"Level":null})", "$.Level"},
      {R"({"Level":3000000000})", "$.Level"},
      {R"({"AttackSP":"fast"})", "$.AttackSP"},
      {R"({"Name":5})", "$.Name"},
      {R"({"list":{}})", "$.list"},
      {R"({"list":[{"Id":1},{"Id":"2"}]})", "$.list[1].Id"},
      {R"({"list":[{"isOpen":1}]})", "$.list[0].isOpen"},
      {R"({"ids":[1,"2"]})", "$.ids[1]"},
      {R"({"SaveTime":"yesterday"})", "$.SaveTime"},
      {R"({"SaveTime":"2024-02-30T00:00:00"})", "$.SaveTime"},
      {R"({"SaveTime":5})", "$.SaveTime"},
      {R"({"single":[]})", "$.single"},
      {R"([1,2])", "$"},
      {R"("text")", "$"},
  };
  for (const Case& c : cases) {
    auto r = FromJsonText<Sample>(c.text);
    EXPECT_FALSE(r.value.has_value()) << c.text;
    // rfind with position 0 can only match at the start, so this is a prefix test. The added colon
    // keeps "$.list" from matching an error about "$.list[1].Id".
    EXPECT_EQ(r.error.rfind(std::string(c.where) + ":", 0), 0u) << c.text << " -> " << r.error;
  }
}

// No record is written with a number that cannot be read back, and an old record holding one
// (written as null before) keeps everything else: a hero's progress is never dropped for it.
TEST(JsonRecord, NumbersThatCannotBeReadBackKeepTheRestOfTheRecord) {
  Sample s;
  s.Level = 9;
  s.AttackSP = std::numeric_limits<float>::quiet_NaN();
  s.ratio = -std::numeric_limits<double>::infinity();
  // Month 13 and day 40 do not exist, so this date could not be read back if it were written as it
  // is.
  s.SaveTime = {2024, 13, 40, 0, 0, 0};
  std::vector<std::string> notes;
  std::string text = ToJsonText(s, notes);
  // The size check is fatal because the lines below index into the notes. They come in member
  // order, so SaveTime stands before ratio.
  ASSERT_EQ(notes.size(), 3u) << text;
  EXPECT_EQ(notes[0].rfind("$.AttackSP: nan", 0), 0u) << notes[0];
  EXPECT_EQ(notes[1].rfind("$.SaveTime:", 0), 0u) << notes[1];
  EXPECT_EQ(notes[2].rfind("$.ratio: -inf", 0), 0u) << notes[2];
  auto back = FromJsonText<Sample>(text);
  ASSERT_TRUE(back) << back.error << " in " << text;
  // The problem is dealt with while writing, so the text itself reads back without a warning.
  EXPECT_TRUE(back.warnings.empty());
  EXPECT_EQ(back.value->Level, 9);
  EXPECT_EQ(back.value->AttackSP, 1.5f);  // the field's default
  EXPECT_EQ(back.value->ratio, 0.25);
  EXPECT_EQ(back.value->SaveTime, engine::DateTime::MinValue());

  // A null and a number beyond the float range, about 3.4e38, are treated alike: the member keeps
  // its default, a warning names it, and the read still succeeds. An int given null is an error
  // instead.
  for (const char* old : {R"({"Level":8,"AttackSP":null,"list":[{"Id":3}]})",
                          R"({"Level":8,"AttackSP":1e300,"list":[{"Id":3}]})"}) {
    auto r = FromJsonText<Sample>(old);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.value->Level, 8) << old;
    EXPECT_EQ(r.value->AttackSP, 1.5f) << old;
    ASSERT_EQ(r.value->list.size(), 1u) << old;
    ASSERT_EQ(r.warnings.size(), 1u) << old;
    EXPECT_EQ(r.warnings[0].rfind("$.AttackSP:", 0), 0u) << r.warnings[0];
  }
}

TEST(JsonRecord, IntegralFloatIsAnInteger) {
  // 4.0 has no fractional part and fits an int, unlike the 1.5 that is refused for the same
  // member.
  auto r = FromJsonText<Sample>(R"({"Level":4.0,"big":-5})");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.value->Level, 4);
  EXPECT_EQ(r.value->big, -5);
}

TEST(JsonRecord, InvalidUtf8IsReplacedNotThrown) {
  Point p{1, std::string("bad\xff"), false};
  std::string text = ToJsonText(p);
  auto r = FromJsonText<Point>(text);
  ASSERT_TRUE(r) << r.error;
  // The byte 0xFF never occurs in valid UTF-8. It is replaced by U+FFFD, whose UTF-8 form is EF BF
  // BD.
  EXPECT_EQ(r.value->Name, "bad\xEF\xBF\xBD");
}

TEST(ParseJson, GenericTreeOrError) {
  std::string error;
  auto tree = engine::ParseJson(R"({"code":200,"msg":"成功","data":{"b":1,"a":2}})", &error);
  ASSERT_TRUE(tree);
  EXPECT_EQ((*tree)["code"], 200);
  // A tree that sorted its keys would give "a" first.
  EXPECT_EQ(tree->at("data").begin().key(), "b");  // order of the text is kept
  EXPECT_TRUE(error.empty());

  EXPECT_FALSE(engine::ParseJson(R"({"code":)", &error));
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;
  // The JSON library's own exception prefix must not reach the message.
  EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
  EXPECT_FALSE(engine::ParseJson("{"));  // no error text asked for

  // A parser that recurses once per bracket could run out of stack at this depth; the call must
  // return a failure instead.
  std::string deep(100000, '[');
  EXPECT_FALSE(engine::ParseJson(deep, &error));
}

}  // namespace
