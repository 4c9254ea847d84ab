// Each way in which the Pawn reader reads a call at once, on its own, against the general way
// that follows the call's brackets: the same calls, rows and other calls in the same order, the
// same arguments less their blanks, and the literal kinds that IsPawnIntegerLiteral and
// IsPawnNumberLiteral tell.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "blanks.h"
#include "number_text.h"
#include "pawn_reader.h"

namespace zerft {
namespace {

struct Call {
  PawnFunction function = PawnFunction::kCreateObject;
  std::int64_t line = 0;
  std::vector<std::string> arguments;
  bool closed = false;
  bool words = false;
  std::uint64_t integers = 0;
  std::uint64_t numbers = 0;
  std::uint64_t large = 0;
  std::string target;
  std::optional<std::string> comment;
  bool commentXmlSafe = false;
};

// What the reader hands on: the calls, and everything in its order ("call" for each call).
class Recorder : public PawnHandler {
 public:
  void OnCall(const PawnCall& call) override {
    Call kept;
    kept.function = call.function;
    kept.line = call.line;
    for (std::string_view argument : call.arguments) kept.arguments.emplace_back(argument);
    kept.closed = call.closed;
    kept.words = call.words;
    kept.integers = call.integerArguments;
    kept.numbers = call.numberArguments;
    kept.large = call.largeArguments;
    kept.target = call.target;
    if (call.comment) kept.comment = std::string(*call.comment);
    kept.commentXmlSafe = call.commentXmlSafe;
    calls.push_back(kept);
    events.emplace_back("call");
  }
  void OnRow(const PawnRow& row) override {
    std::string event = "row@" + std::to_string(row.line);
    for (std::string_view field : row.fields) event.append("|").append(field);
    if (row.comment)
      event.append(" //").append(*row.comment).append(row.commentXmlSafe ? " p" : "");
    events.push_back(event);
  }
  void OnOtherCall(std::string_view name, std::string_view first, std::int64_t line) override {
    events.push_back("other " + std::string(name) + "@" + std::to_string(line) + " (" +
                     std::string(first) + ")");
  }
  void OnProgress(std::int64_t position) override {
    events.push_back("at " + std::to_string(position));
  }

  std::vector<Call> calls;
  std::vector<std::string> events;
};

constexpr PawnCallReadings kGeneral{false, false, false};
constexpr PawnCallReadings kNumbers{true, false, false};
constexpr PawnCallReadings kNumbersAndNames{false, true, false};
constexpr PawnCallReadings kWords{false, false, true};
constexpr PawnCallReadings kAll{};

struct Reading {
  const char* name;
  PawnCallReadings readings;
};
constexpr Reading kReadings[] = {{"numbers", kNumbers},
                                 {"numbers and names", kNumbersAndNames},
                                 {"words", kWords},
                                 {"all", kAll}};

Recorder Read(std::string_view text, PawnCallReadings readings) {
  Recorder recorder;
  ReadPawn(text, recorder, readings);
  return recorder;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsSpaceOrTab(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpaceOrTab(text.back())) text.remove_suffix(1);
  return text;
}

// Whether a number literal may be too large for a map: more than nine digits before its point,
// or an exponent.
bool IsLargeLiteral(std::string_view literal) {
  if (!literal.empty() && literal[0] == '-') literal.remove_prefix(1);
  std::size_t digits = 0;
  while (digits < literal.size() && literal[digits] >= '0' && literal[digits] <= '9') ++digits;
  return digits > 9 || literal.find_first_of("eE") != std::string_view::npos;
}

// Holds what `readings` gives for `text` against what the general way gives; the number of calls
// that it read at once.
int ExpectAsTheGeneralWay(std::string_view text, PawnCallReadings readings, const char* name) {
  const Recorder general = Read(text, kGeneral);
  const Recorder fast = Read(text, readings);
  SCOPED_TRACE(std::string(name) + " reading of:\n" + std::string(text));
  EXPECT_EQ(fast.events, general.events);
  if (fast.calls.size() != general.calls.size()) {
    ADD_FAILURE() << fast.calls.size() << " calls, the general way " << general.calls.size();
    return 0;
  }
  int atOnce = 0;
  for (std::size_t c = 0; c < fast.calls.size(); ++c) {
    const Call& f = fast.calls[c];
    const Call& g = general.calls[c];
    EXPECT_FALSE(g.words);
    EXPECT_EQ(f.function, g.function) << c;
    EXPECT_EQ(f.line, g.line) << c;
    EXPECT_EQ(f.closed, g.closed) << c;
    EXPECT_EQ(f.target, g.target) << c;
    EXPECT_EQ(f.comment, g.comment) << c;
    EXPECT_EQ(f.commentXmlSafe, g.commentXmlSafe) << c;
    if (!f.words) {
      EXPECT_EQ(f.arguments, g.arguments) << c;
      continue;
    }
    ++atOnce;
    EXPECT_TRUE(f.closed);
    if (f.arguments.size() != g.arguments.size()) {
      ADD_FAILURE() << c << ": " << f.arguments.size() << " arguments, the general way "
                    << g.arguments.size();
      continue;
    }
    for (std::size_t k = 0; k < f.arguments.size(); ++k) {
      const std::string& argument = f.arguments[k];
      EXPECT_EQ(argument, TrimBlanks(g.arguments[k])) << c << " " << k;
      const bool integer = IsPawnIntegerLiteral(argument);
      const bool number = IsPawnNumberLiteral(argument);
      EXPECT_EQ((f.integers >> k & 1) != 0, integer) << '"' << argument << '"';
      EXPECT_EQ((f.numbers >> k & 1) != 0, number) << '"' << argument << '"';
      if (number) {
        EXPECT_EQ((f.large >> k & 1) != 0, IsLargeLiteral(argument)) << argument;
      }
    }
  }
  return atOnce;
}

// The readings that take each call at once; the others leave it to the general way.
TEST(PawnCallReadings, EachTakesItsCalls) {
  struct Case {
    const char* call;
    bool numbers, names, words;
  };
  const Case cases[] = {
      {"CreateObject(1337, 10.5, -20.25, 3.0, 0.0, 0.0, 90.0);", true, true, true},
      {"CreateObject(1337,10.5,-20.25,3.0,0.0,0.0,90.0);", true, true, true},
      {"RemoveBuildingForPlayer(playerid, 4490, 665.73, 2869.66, 151.5, 13.087);", false, true,
       true},
      {"CreateDynamicObject(1, 2, 3, 4, 5, 6, 7, VW_MAIN, _int, @x);", false, true, true},
      {"CreateObject(1,\t2.0, 3.0, 4.0, 0.0, 0.0, 0.0);", false, false, true},
      {"CreateObject(1,  2.0, 3.0 , 4.0, 0.0, 0.0, 0.0);", false, false, true},
      {"CreateObject( 1, 2.0, 3.0, 4.0, 0.0, 0.0, 0.0 );", false, false, true},
      {"CreateObject(1, 1e5, +3.0, .5, 5., 0.0, 12345678901);", false, false, true},
      {"CreateObject(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, "
       "22, "
       "23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43);",
       false, false, true},
      {"CreateObject(1, , 3, 4, 5, 6, 7);", false, false, true},
      {"CreateObject(1, (2), 3, 4, 5, 6, 7);", false, false, false},
      {"CreateObject(1, 2,\r\n  3, 4, 5, 6, 7);", false, false, false},
      {"CreateObject(1, \"2\", 3, 4, 5, 6, 7);", false, false, false},
      {"CreateObject(1, 2, 3, 4, 5, 6, 7 // open\r\n);", false, false, false},
  };
  std::string many = "CreateObject(0";
  for (int k = 1; k < 65; ++k) many.append(",").push_back(static_cast<char>('0' + k % 10));
  many += ");";
  for (const Case& c : cases) {
    // As a line of its own and after an assignment, the text going on long enough for every
    // reading; as the end of the text, where the masks of a whole call cannot be taken.
    const std::string texts[] = {std::string(c.call) + " // ramp\r\n" + std::string(200, ';'),
                                 std::string("obj = ").append(c.call).append("\n").append(200, ' '),
                                 std::string(c.call)};
    for (const std::string& text : texts) {
      const bool end = &text == &texts[2];
      EXPECT_EQ(ExpectAsTheGeneralWay(text, kNumbers, "numbers") > 0, c.numbers && !end) << text;
      EXPECT_EQ(ExpectAsTheGeneralWay(text, kNumbersAndNames, "names") > 0, c.names && !end)
          << text;
      EXPECT_EQ(ExpectAsTheGeneralWay(text, kWords, "words") > 0, c.words) << text;
      EXPECT_EQ(ExpectAsTheGeneralWay(text, kAll, "all") > 0, c.numbers || c.names || c.words);
    }
  }
  // 65 arguments are more than a call read at once holds.
  for (const Reading& reading : kReadings) {
    EXPECT_EQ(
        ExpectAsTheGeneralWay(many + "\n" + std::string(200, ' '), reading.readings, reading.name),
        0);
  }
}

// A literal's kind as each reading tells it, against the general tests.
TEST(PawnCallReadings, LiteralKindsAreThoseOfTheGeneralTests) {
  const char* literals[] = {"0",
                            "-0",
                            "007",
                            "1.5",
                            "-1.5",
                            "1.",
                            ".5",
                            "-.5",
                            "1e5",
                            "1E+5",
                            "1e",
                            "1.5e-3",
                            "2e+",
                            "+5",
                            "-",
                            "--1",
                            "1-",
                            "1..2",
                            "1.2.3",
                            "123456789",
                            "1234567890",
                            "-12345678901",
                            "1234567890.5",
                            "123456789.123456",
                            "0.0000000001",
                            "x",
                            "playerid",
                            "_",
                            "@a",
                            "a1",
                            "1a",
                            "e5",
                            "0x1F",
                            "1_000",
                            "1.5f",
                            "-e",
                            "99999999999999999999.0",
                            "12345678",
                            "1234567.5",
                            "-123456789"};
  for (const char* literal : literals) {
    const std::string call =
        "CreateObject(" + std::string(literal) + ", " + literal + ", 2, 3, 4, 5, " + literal + ");";
    for (const Reading& reading : kReadings) {
      ExpectAsTheGeneralWay(call + "\r\n" + std::string(160, '\n'), reading.readings, reading.name);
      ExpectAsTheGeneralWay(call, reading.readings, reading.name);
    }
  }
}

// Scripts as map makers write them, of calls that one reading or another takes, or none: each
// reading gives what the general way gives, and takes a good share of them.
TEST(PawnCallReadings, RandomScriptsAsTheGeneralWay) {
  std::mt19937 random(2024);
  auto pick = [&](std::initializer_list<const char*> choices) {
    return std::string(*(choices.begin() + random() % choices.size()));
  };
  // A call's style: number literals as Zerft writes them, with names among them, or any words
  // and separators (and now and then what no reading takes).
  unsigned style = 0;
  auto number = [&]() {
    switch (style == 0 ? 3 : style == 1 ? 1 + random() % 3 : random() % 12) {
      case 0:
        return pick({"1e5", "-2.5E-3", "+4", ".5", "7.", "12345678901", "0x10", "1.5f"});
      case 1:
        return pick({"playerid", "VW_MAIN", "_x", "@y", "e", "INVALID_OBJECT_ID"});
      case 2:
        return std::to_string(static_cast<int>(random() % 20000));
      default: {
        std::string text(random() % 2 ? "-" : "");
        text.append(std::to_string(random() % 3000)).append(".");
        for (unsigned k = 0, n = 1 + random() % 6; k < n; ++k) text += char('0' + random() % 10);
        return text;
      }
    }
  };
  auto separator = [&]() {
    return style < 2 || random() % 4 != 0 ? pick({",", ", "})
                                          : pick({",\t", ",  ", " , ", ",\r\n  "});
  };
  const char* functions[] = {"CreateObject", "CreateDynamicObject", "RemoveBuildingForPlayer",
                             "CreateVehicle", "AddStaticVehicleEx"};
  std::vector<int> atOnce(std::size(kReadings), 0);
  for (int script = 0; script < 400; ++script) {
    std::string text;
    for (unsigned line = 0, lines = 1 + random() % 12; line < lines; ++line) {
      text += pick({"", "", "\t", "    ", "obj = ", "new o = ", "objs[2] = "});
      style = random() % 3;
      text += functions[random() % std::size(functions)];
      text += random() % 8 == 0 ? " (" : "(";
      for (unsigned k = 0, n = 1 + random() % 16; k < n; ++k) {
        if (k > 0) text += separator();
        text +=
            style == 2 && random() % 10 == 0 ? pick({"(1)", "\"s\"", "a[1]", "", " "}) : number();
      }
      text += pick({");", ");", ")", ") ;", "); // object (12)", ");// ramp_3",
                    "); // \xD0\xBC\xD0\xBE\xD1\x81\xD1\x82", "); /* x */"});
      // The last line ends the text: within a block of sixteen or less of the call's end.
      if (line + 1 < lines || random() % 2 == 0) text += random() % 2 ? "\r\n" : "\n";
    }
    for (std::size_t r = 0; r < std::size(kReadings); ++r) {
      atOnce[r] += ExpectAsTheGeneralWay(text, kReadings[r].readings, kReadings[r].name);
    }
    if (testing::Test::HasFailure()) break;
  }
  for (std::size_t r = 0; r < std::size(kReadings); ++r) {
    EXPECT_GT(atOnce[r], 400) << kReadings[r].name;
  }
}

}  // namespace
}  // namespace zerft
