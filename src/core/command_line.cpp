#include "core/command_line.h"

#include <algorithm>
#include <charconv>

namespace tarvelin {

namespace {

template <typename Number>
bool ParseNumber(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

CommandLineParse Fail(std::string why) { return {std::nullopt, std::move(why)}; }

CommandLineParse ParseBot(const std::vector<std::string>& args) {
  CommandLine options;
  options.mode = CommandLine::Mode::Bot;
  bool joining = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option's value is the next argument, unless that is itself an
    // option: "--join --no-pauses" lacks a host, it does not name one.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--bot") {
      continue;
    } else if (arg == "--host") {
      options.host = true;
    } else if (arg == "--join") {
      if (!value(options.joinHost) || options.joinHost.empty())
        return Fail("--join needs a host name");
      joining = true;
    } else if (arg == "--port") {
      if (!value(text) || !ParseNumber(text, options.port) || options.port == 0) {
        return Fail("--port needs a number from 1 to 65535");
      }
    } else if (arg == "--name") {
      if (!value(options.name) || options.name.empty()) return Fail("--name needs a name");
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      if (!value(text) || !ParseNumber(text, seed)) return Fail("--seed needs a whole number");
      options.seed = seed;
    } else if (arg == "--conventions") {
      if (!value(text)) return Fail("--conventions needs a conventions line");
      options.conventions = text;
    } else if (arg == "--no-pauses") {
      options.noPauses = true;
    } else if (arg == "--strategy") {
      if (!value(text) || (text != "strong" && text != "random"))
        return Fail("--strategy needs strong or random");
      options.strategy =
          text == "random" ? CommandLine::Strategy::Random : CommandLine::Strategy::Strong;
    } else {
      return Fail("unknown argument: " + arg);
    }
  }
  if (options.host == joining) return Fail("give exactly one of --host and --join HOST");
  if (joining && options.conventions) return Fail("--conventions is for the host only");
  return {options, {}};
}

}  // namespace

CommandLineParse ParseCommandLine(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "-unconfig") {
    CommandLine options;
    options.mode = CommandLine::Mode::Unconfig;
    return {options, {}};
  }
  if (std::find(args.begin(), args.end(), "--bot") != args.end()) return ParseBot(args);
  // Anything else starts the game with its windows.
  return {CommandLine{}, {}};
}

std::string UsageText() {
  return "usage:\n"
         "  tarvelin                      start the game\n"
         "  tarvelin -unconfig            delete the settings files\n"
         "  tarvelin --bot --host [--port N] [--name NAME] [--seed N] [--conventions LINE] "
         "[--no-pauses] [--strategy strong|random]\n"
         "  tarvelin --bot --join HOST [--port N] [--name NAME] [--seed N] [--no-pauses] "
         "[--strategy strong|random]\n";
}

}  // namespace tarvelin
