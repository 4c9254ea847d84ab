#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samp_comment.h"

namespace zerft {
namespace {

std::string Written(std::string_view id, std::vector<KeptValue> values = {}) {
  std::string out;
  AppendSampComment(out, id, values);
  return out;
}

TEST(AppendSampComment, QuotesOnlyWhatCouldReadBackOtherwise) {
  EXPECT_EQ(Written("object (1)"), " // object (1)");
  EXPECT_EQ(Written("стена \"1\""), " // стена \"1\"");
  EXPECT_EQ(Written("a\\b"), " // a\\b");
  EXPECT_EQ(Written(""), "");
  EXPECT_EQ(Written("", {{"scale", "0.5"}}), " // scale=0.5");
  EXPECT_EQ(Written("wall", {{"scale", "0.5"}, {"collisions", "false"}}),
            " // wall scale=0.5 collisions=false");
  EXPECT_EQ(Written("a=b"), " // \"a=b\"");
  EXPECT_EQ(Written("\"x"), " // \"\\\"x\"");
  EXPECT_EQ(Written(" lead"), " // \" lead\"");
  EXPECT_EQ(Written("trail "), " // \"trail \"");
  EXPECT_EQ(Written("tab\there"), " // \"tab\\x09here\"");
  EXPECT_EQ(Written("a\\\"b=c"), " // \"a\\\\\\\"b=c\"");
  EXPECT_EQ(Written("line\r\nbreak"), " // \"line\\x0D\\x0Abreak\"");
  EXPECT_EQ(Written("v", {{"plate", "ZERFT 01"}, {"upgrades", ""}, {"color", "1,2,3"}}),
            " // v plate=\"ZERFT 01\" upgrades=\"\" color=1,2,3");
  EXPECT_EQ(Written("v", {{"plate", "a=b"}, {"plate", "\"q"}}), " // v plate=a=b plate=\"\\\"q\"");
}

struct ReadCase {
  std::string text;
  ElementKind kind;
  std::string id;
  std::vector<std::pair<std::string, std::string>> values;
};

TEST(SampComment, Reads) {
  const ReadCase cases[] = {
      {" object (1)", ElementKind::kObject, "object (1)", {}},
      {"object(1)", ElementKind::kObject, "object(1)", {}},
      {"  wall (1)  scale=0.5\tcollisions=false \r",
       ElementKind::kObject,
       "wall (1)",
       {{"scale", "0.5"}, {"collisions", "false"}}},
      {" scale=2", ElementKind::kObject, "", {{"scale", "2"}}},
      {" \"a=b\" alpha=1", ElementKind::kObject, "a=b", {{"alpha", "1"}}},
      {" \"\\\"x\\\\y\\x09z\"", ElementKind::kObject, "\"x\\y\tz", {}},
      {" v plate=\"ZERFT 01\" upgrades=\"\" color=1,2,3",
       ElementKind::kVehicle,
       "v",
       {{"plate", "ZERFT 01"}, {"upgrades", ""}, {"color", "1,2,3"}}},
      {" r lod=true", ElementKind::kRemoveWorldObject, "r", {{"lod", "true"}}},
      {" a b  c", ElementKind::kObject, "a b  c", {}},
      // a value with "=" inside is the value's
      {" v plate=a=b", ElementKind::kVehicle, "v", {{"plate", "a=b"}}},
      // anything that does not read strictly is an id as a whole
      {" bridge, see x=5", ElementKind::kObject, "bridge, see x=5", {}},
      {" r lod=true", ElementKind::kObject, "r lod=true", {}},
      {" v plate=\"open", ElementKind::kVehicle, "v plate=\"open", {}},
      {" \"open", ElementKind::kObject, "\"open", {}},
      {" \"bad \\q escape\"", ElementKind::kObject, "\"bad \\q escape\"", {}},
      // \xHH stands for a control character only, which is all the writer escapes
      {" \"a\\xD9\"", ElementKind::kObject, "\"a\\xD9\"", {}},
      {" \"a\"b", ElementKind::kObject, "\"a\"b", {}},
      {" v plate=\"a\"b", ElementKind::kVehicle, "v plate=\"a\"b", {}},
      {" wall scale=0.5 extra", ElementKind::kObject, "wall scale=0.5 extra", {}},
      // values must fit their attribute
      {" wall scale=big", ElementKind::kObject, "wall scale=big", {}},
      {" wall scale=1e39", ElementKind::kObject, "wall scale=1e39", {}},
      {" wall alpha=0.5", ElementKind::kObject, "wall alpha=0.5", {}},
      {" wall alpha=100.0", ElementKind::kObject, "wall", {{"alpha", "100.0"}}},
      {" v color=1,x", ElementKind::kVehicle, "v color=1,x", {}},
      {" v color=\"\"", ElementKind::kVehicle, "v", {{"color", ""}}},
      {" v color=1,2,255", ElementKind::kVehicle, "v", {{"color", "1,2,255"}}},
      {" v color=\" 1, -2 ,3\"", ElementKind::kVehicle, "v", {{"color", " 1, -2 ,3"}}},
      {" v color=1.0,2e0", ElementKind::kVehicle, "v", {{"color", "1.0,2e0"}}},
      {" v color=123456789,2147483647",
       ElementKind::kVehicle,
       "v",
       {{"color", "123456789,2147483647"}}},
      {" v color=1,4294967296", ElementKind::kVehicle, "v color=1,4294967296", {}},
      // Split at commas and blanks, as MTA splits a colour list.
      {" v color=1,,2", ElementKind::kVehicle, "v", {{"color", "1,,2"}}},
      {" v color=1,", ElementKind::kVehicle, "v", {{"color", "1,"}}},
      {" v color=\"37 1 0 0\"", ElementKind::kVehicle, "v", {{"color", "37 1 0 0"}}},
      {" v color=\"1 x\"", ElementKind::kVehicle, "v color=\"1 x\"", {}},
      {" v color=--1", ElementKind::kVehicle, "v color=--1", {}},
      {" r rotX=up", ElementKind::kRemoveWorldObject, "r rotX=up", {}},
      {"", ElementKind::kObject, "", {}},
      {"   \t", ElementKind::kObject, "", {}},
  };
  SampComment comment;
  for (const ReadCase& c : cases) {
    comment.Read(c.text, c.kind);
    EXPECT_EQ(comment.Id(), c.id) << c.text;
    std::vector<std::pair<std::string, std::string>> values;
    for (const SampComment::Value& value : comment.Values()) {
      values.emplace_back(std::string(value.key), value.text);
    }
    EXPECT_EQ(values, c.values) << c.text;
  }
}

TEST(SampComment, ReadsBackWhatWasWritten) {
  const std::string ids[] = {"object (1)",
                             "",
                             "a=b",
                             "\"",
                             "\\",
                             " ",
                             "a\tb",
                             "x\x01y",
                             "строка \"в кавычках\"",
                             "scale=1",
                             "ends with \\"};
  const std::string plates[] = {"", " ", "A B", "\"q\"", "x=y", "\\x41", "\x7F"};
  SampComment comment;
  for (const std::string& id : ids) {
    for (const std::string& plate : plates) {
      std::string out;
      const KeptValue kept[] = {{"plate", plate}, {"rotX", "5"}};
      AppendSampComment(out, id, kept);
      ASSERT_EQ(out.compare(0, 3, " //"), 0);
      comment.Read(std::string_view(out).substr(3), ElementKind::kVehicle);
      EXPECT_EQ(comment.Id(), id) << out;
      ASSERT_EQ(comment.Values().size(), 2u) << out;
      EXPECT_EQ(comment.Values()[0].text, plate) << out;
      EXPECT_EQ(comment.Values()[1].text, "5") << out;
    }
  }
}

}  // namespace
}  // namespace zerft
