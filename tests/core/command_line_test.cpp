/*
 * Checks ParseCommandLine, which turns the argument list into a CommandLineParse holding either
 * options or a non-empty error, and checks UsageText. The mode stays Windows unless one of these
 * selects another: a help, version or help-folder question, an exact -unconfig, --bot or --stats.
 * Bot arguments are checked for a single role, for value ranges and for options that only the host
 * may use. Stats arguments are checked for valid filter values. In every case here, a rejected
 * line leaves options empty and an accepted one leaves error empty.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarvelin {
namespace {

using Args = std::vector<std::string>;
using Mode = CommandLine::Mode;

// "-unconfig" only when it is the whole argument text; the questions about the
// program anywhere on the line.
TEST(ParseCommandLine, ChoosesTheMode) {
  // The questions win over everything: --help beats --version and even bot options that would be
  // rejected, like port 0. Matching is exact and case-sensitive, so "--Help" and a name value
  // "x--help" do not count.
  struct Row {
    const char* name;
    Args args;
    Mode mode;
  };
  const Row rows[] = {
      {"no arguments", {}, Mode::Windows},
      {"-unconfig", {"-unconfig"}, Mode::Unconfig},
      {"other letter case", {"-Unconfig"}, Mode::Windows},
      {"something more after it", {"-unconfig", "x"}, Mode::Windows},
      {"something more before it", {"x", "-unconfig"}, Mode::Windows},
      {"a trailing blank", {"-unconfig "}, Mode::Windows},
      {"two dashes", {"--unconfig"}, Mode::Windows},
      {"any other argument", {"hello"}, Mode::Windows},
      {"bot options without --bot", {"--host", "--seed", "x"}, Mode::Windows},
      {"--help", {"--help"}, Mode::Help},
      {"-h", {"-h"}, Mode::Help},
      {"--help among bot options", {"--bot", "--host", "--help"}, Mode::Help},
      {"--help after bad bot options", {"--bot", "--port", "0", "--help"}, Mode::Help},
      {"--help wins over --version", {"--version", "--help"}, Mode::Help},
      {"--version", {"--version"}, Mode::Version},
      {"--version with -unconfig", {"-unconfig", "--version"}, Mode::Version},
      {"--help-folder", {"--help-folder"}, Mode::HelpFolder},
      {"--help in other letter case", {"--Help"}, Mode::Windows},
      {"a name that reads --help", {"--bot", "--host", "--name", "x--help"}, Mode::Bot},
  };
  // Every row must parse without error, including lines whose arguments are ignored in Windows
  // mode.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CommandLineParse parse = ParseCommandLine(row.args);
    ASSERT_TRUE(parse.options.has_value());
    EXPECT_EQ(parse.options->mode, row.mode);
    EXPECT_EQ(parse.error, "");
  }
}

// With only --bot --host, each other field keeps its default: port 21111, the name Компьютер, the
// strong strategy, no seed or conventions, and pauses on.
TEST(ParseCommandLine, BotHostWithDefaults) {
  const CommandLineParse parse = ParseCommandLine({"--bot", "--host"});
  ASSERT_TRUE(parse.options.has_value());
  const CommandLine& options = *parse.options;
  EXPECT_EQ(options.mode, Mode::Bot);
  EXPECT_TRUE(options.host);
  EXPECT_EQ(options.joinHost, "");
  EXPECT_EQ(options.port, 21111);
  EXPECT_EQ(options.name, "Компьютер");
  EXPECT_EQ(options.seed, std::nullopt);
  EXPECT_EQ(options.conventions, std::nullopt);
  EXPECT_FALSE(options.noPauses);
  EXPECT_EQ(options.strategy, CommandLine::Strategy::Strong);
}

TEST(ParseCommandLine, BotStrategyChoosesThePlayer) {
  const struct {
    const char* word;
    CommandLine::Strategy strategy;
  } rows[] = {{"random", CommandLine::Strategy::Random},
              {"strong", CommandLine::Strategy::Strong},
              {"reference", CommandLine::Strategy::Reference}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.word);
    const CommandLineParse parse =
        ParseCommandLine({"--bot", "--join", "pc", "--strategy", row.word});
    ASSERT_TRUE(parse.options.has_value()) << parse.error;
    EXPECT_EQ(parse.options->strategy, row.strategy);
  }
}

// Options may come in any order, with --bot last. The seed 18446744073709551615 is the largest
// unsigned 64-bit value, so the full range is accepted.
TEST(ParseCommandLine, BotJoinWithEveryOption) {
  const CommandLineParse parse =
      ParseCommandLine({"--join", "pc-7", "--port", "2000", "--name", "Вася", "--seed",
                        "18446744073709551615", "--no-pauses", "--bot"});
  ASSERT_TRUE(parse.options.has_value()) << parse.error;
  const CommandLine& options = *parse.options;
  EXPECT_EQ(options.mode, Mode::Bot);
  EXPECT_FALSE(options.host);
  EXPECT_EQ(options.joinHost, "pc-7");
  EXPECT_EQ(options.port, 2000);
  EXPECT_EQ(options.name, "Вася");

  // A name with one visible character among control characters is a name.
  const CommandLineParse bell = ParseCommandLine({"--bot", "--host", "--name", "\x07x\x07"});
  ASSERT_TRUE(bell.options.has_value()) << bell.error;
  EXPECT_EQ(bell.options->name, "\x07x\x07");
  EXPECT_EQ(options.seed, 18446744073709551615u);
  EXPECT_TRUE(options.noPauses);
}

// --continue is accepted both when hosting and when joining, and is off unless given.
TEST(ParseCommandLine, ContinueInEitherRole) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bot", "--host", "--continue"},
        std::vector<std::string>{"--bot", "--continue", "--join", "pc", "--seed", "4"}}) {
    const CommandLineParse parse = ParseCommandLine(args);
    ASSERT_TRUE(parse.options) << parse.error;
    EXPECT_TRUE(parse.options->continueGame);
  }
  EXPECT_FALSE(ParseCommandLine({"--bot", "--host"}).options->continueGame);
}

// The conventions text is kept verbatim. Port 65535 and seed 0 are the accepted edges of their
// ranges.
TEST(ParseCommandLine, BotHostTakesConventions) {
  const CommandLineParse parse =
      ParseCommandLine({"--bot", "--host", "--conventions", "20 0 1 1 0 0 1 0 0 1 1 2", "--port",
                        "65535", "--seed", "0"});
  ASSERT_TRUE(parse.options.has_value()) << parse.error;
  EXPECT_EQ(parse.options->conventions, "20 0 1 1 0 0 1 0 0 1 1 2");
  EXPECT_EQ(parse.options->port, 65535);
  EXPECT_EQ(parse.options->seed, 0u);
}

// Internet hosting is off by default with a 1200-second lease. The lease values 10 and 86400 are
// accepted, while 9 and 86401 are rejected below.
TEST(ParseCommandLine, HostOpensTheDoorToTheInternet) {
  const CommandLineParse plain = ParseCommandLine({"--bot", "--host"});
  ASSERT_TRUE(plain.options.has_value());
  EXPECT_FALSE(plain.options->internet);
  EXPECT_EQ(plain.options->leaseSeconds, 1200);
  for (const auto& [lease, seconds] : {std::pair{"10", 10}, std::pair{"86400", 86400}}) {
    const CommandLineParse parse =
        ParseCommandLine({"--bot", "--host", "--internet", "--lease", lease});
    ASSERT_TRUE(parse.options.has_value()) << parse.error;
    EXPECT_TRUE(parse.options->internet);
    EXPECT_EQ(parse.options->leaseSeconds, seconds);
  }
}

// --relay alone turns internet on, and the relay address and login path are stored as given.
TEST(ParseCommandLine, RelayOpensTheDoorWithItsLoginFromAFile) {
  const CommandLineParse parse = ParseCommandLine(
      {"--bot", "--host", "--relay", "turn.example.org:3479", "--relay-login", "/tmp/login"});
  ASSERT_TRUE(parse.options.has_value()) << parse.error;
  EXPECT_TRUE(parse.options->internet);
  EXPECT_EQ(parse.options->relay, "turn.example.org:3479");
  EXPECT_EQ(parse.options->relayLoginFile, "/tmp/login");
}

// --three plays without --host or --join, and takes conventions in the semicolon form verbatim. It
// is rejected below together with --host, --join or --continue.
TEST(ParseCommandLine, GameForThreeNeedsNoPeer) {
  const CommandLineParse parse =
      ParseCommandLine({"--bot", "--three", "--seed", "5", "--conventions", "20;01100100112"});
  ASSERT_TRUE(parse.options.has_value()) << parse.error;
  EXPECT_TRUE(parse.options->three);
  EXPECT_EQ(parse.options->seed, 5u);
  EXPECT_EQ(parse.options->conventions, "20;01100100112");
  EXPECT_FALSE(ParseCommandLine({"--bot", "--host"}).options->three);
  EXPECT_NE(UsageText().find("--bot --three"), std::string::npos);
}

// Each row breaks one rule. An option that needs a value rejects a missing or empty value, and
// also a following option taken as that value. Port must be all digits in 1..65535 and lease in
// 10..86400. Conventions, internet and relay are for the host only. --relay-login needs --relay,
// and --continue refuses new conventions.
TEST(ParseCommandLine, RejectsBadBotArguments) {
  struct Row {
    const char* name;
    Args args;
  };
  const Row rows[] = {
      {"neither host nor join", {"--bot"}},
      {"three with a host", {"--bot", "--three", "--host"}},
      {"three joining", {"--bot", "--three", "--join", "pc"}},
      {"three continued", {"--bot", "--three", "--continue"}},
      {"both host and join", {"--bot", "--host", "--join", "pc"}},
      {"join without a host name", {"--bot", "--join"}},
      {"join with an empty host name", {"--bot", "--join", ""}},
      {"join followed by an option", {"--bot", "--join", "--no-pauses"}},
      {"port missing", {"--bot", "--host", "--port"}},
      {"port 0", {"--bot", "--host", "--port", "0"}},
      {"port too large", {"--bot", "--host", "--port", "65536"}},
      {"port negative", {"--bot", "--host", "--port", "-1"}},
      {"port not a number", {"--bot", "--host", "--port", "abc"}},
      {"port with trailing text", {"--bot", "--host", "--port", "21111x"}},
      {"name missing", {"--bot", "--host", "--name"}},
      {"name empty", {"--bot", "--host", "--name", ""}},
      {"name followed by an option", {"--bot", "--host", "--name", "--no-pauses"}},
      {"name of control characters", {"--bot", "--host", "--name", "\x01\x1b\t\x7f"}},
      {"name of C1 control characters", {"--bot", "--host", "--name", "\xc2\x85\xc2\x9b"}},
      {"seed missing", {"--bot", "--host", "--seed"}},
      {"seed not a number", {"--bot", "--host", "--seed", "x"}},
      {"seed negative", {"--bot", "--host", "--seed", "-3"}},
      {"conventions missing", {"--bot", "--host", "--conventions"}},
      {"conventions for the joiner", {"--bot", "--join", "pc", "--conventions", "20 0"}},
      {"strategy missing", {"--bot", "--host", "--strategy"}},
      {"strategy unknown", {"--bot", "--host", "--strategy", "clever"}},
      {"strategy followed by an option", {"--bot", "--host", "--strategy", "--no-pauses"}},
      {"unknown option", {"--bot", "--host", "--fast"}},
      {"unconfig with bot", {"--bot", "--host", "-unconfig"}},
      {"a stray word", {"--bot", "--host", "pc"}},
      {"continue with other conventions",
       {"--bot", "--host", "--continue", "--conventions", "20;0"}},
      {"internet for the joiner", {"--bot", "--join", "pc", "--internet"}},
      {"lease missing", {"--bot", "--host", "--internet", "--lease"}},
      {"lease too short", {"--bot", "--host", "--internet", "--lease", "9"}},
      {"lease too long", {"--bot", "--host", "--internet", "--lease", "86401"}},
      {"lease not a number", {"--bot", "--host", "--internet", "--lease", "1h"}},
      {"relay missing", {"--bot", "--host", "--relay"}},
      {"relay for the joiner", {"--bot", "--join", "pc", "--relay", "turn.example.org"}},
      {"relay login without relay", {"--bot", "--host", "--relay-login", "/tmp/login"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CommandLineParse parse = ParseCommandLine(row.args);
    EXPECT_FALSE(parse.options.has_value());
    EXPECT_NE(parse.error, "");
  }
}

// Without filters every stats filter is unset. The variant name ростов maps to 2, and a plain
// number like 1 is also accepted.
TEST(ParseCommandLine, StatsWithFilters) {
  const CommandLineParse plain = ParseCommandLine({"--stats"});
  ASSERT_TRUE(plain.options.has_value());
  EXPECT_EQ(plain.options->mode, CommandLine::Mode::Stats);
  EXPECT_FALSE(plain.options->json);
  EXPECT_FALSE(plain.options->variant || plain.options->opponent || plain.options->from ||
               plain.options->to || plain.options->computer);

  const CommandLineParse all =
      ParseCommandLine({"--stats", "--json", "--variant", "ростов", "--opponent", "Вася",
                        "--from", "2026-03-01", "--to", "2026-03-31"});
  ASSERT_TRUE(all.options.has_value()) << all.error;
  EXPECT_TRUE(all.options->json);
  EXPECT_EQ(all.options->variant, std::int16_t{2});
  EXPECT_EQ(all.options->opponent, "Вася");
  ASSERT_TRUE(all.options->from && all.options->to);
  // The last day counts whole: from the first day's start to the day after
  // the last, 31 days of March.
  EXPECT_NEAR(static_cast<double>(*all.options->to - *all.options->from), 31 * 86400.0, 3600);
  EXPECT_TRUE(ParseCommandLine({"--stats", "--computer", "--variant", "1"}).options->computer);
}

// These are rejected: an unknown variant name, a missing value, month 13, a date not in
// year-month-day form, --opponent together with --computer, and a bot option such as --port under
// --stats.
TEST(ParseCommandLine, RejectsBadStatsArguments) {
  const std::vector<std::vector<std::string>> rows = {
      {"--stats", "--variant", "бридж"},  {"--stats", "--variant"},
      {"--stats", "--from", "2026-13-01"}, {"--stats", "--to", "01.03.2026"},
      {"--stats", "--opponent"},           {"--stats", "--opponent", "Вася", "--computer"},
      {"--stats", "--port", "2000"},
  };
  for (const auto& args : rows) {
    const CommandLineParse parse = ParseCommandLine(args);
    EXPECT_FALSE(parse.options.has_value()) << args.back();
    EXPECT_NE(parse.error, "");
  }
}

TEST(UsageText, NamesEveryArgumentThatIsAccepted) {
  const std::string usage = UsageText();
  EXPECT_TRUE(usage.starts_with("Использование:"));
  for (const char* arg : {"--help", "--version", "--help-folder", "-unconfig", "--bot", "--host",
                          "--join", "--port", "--name", "--seed", "--conventions", "--no-pauses",
                          "--internet", "--lease",
                          "--stats", "--json", "--variant", "--opponent", "--computer"}) {
    SCOPED_TRACE(arg);
    // The trailing space keeps "--help" from being satisfied by "--help-folder" alone.
    EXPECT_NE(usage.find(std::string(arg) + " "), std::string::npos);
  }
}

}  // namespace
}  // namespace tarvelin
