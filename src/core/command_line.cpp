/*
 * Turns the program's arguments into a CommandLine, or into a Russian message saying why they are
 * bad. ParseCommandLine first looks anywhere in the list for the help, version and help-folder
 * options, then for a lone -unconfig. Next it hands the whole list to ParseBot when "--bot"
 * appears, else to ParseStats when "--stats" appears; any other list, the empty one included,
 * starts the windowed game. Each parser walks the list once, takes option values through
 * TakeValue, stops at the first bad argument with Fail, and then checks how the options combine.
 */
#include "core/command_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

namespace tarvelin {

namespace {

// Succeeds only when from_chars reads the whole text without error: "12x" stops short of the end,
// "70000" into a uint16_t is out of range, and "-5" or "+5" into an unsigned type is not a number
// at all.
template <typename Number>
bool ParseNumber(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// The failed parse: no options, only the reason shown to the user.
CommandLineParse Fail(std::string why) { return {std::nullopt, std::move(why)}; }

// Whether a name keeps a character once control characters (C0, DEL, and C1
// written in UTF-8) are taken out of it, as the peer takes them out.
bool HasVisibleCharacter(std::string_view name) {
  // Each byte below 0x20 or equal to 0x7F is skipped; an empty name, or one made only of such
  // bytes, returns false.
  for (std::size_t pos = 0; pos < name.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(name[pos]);
    if (byte < 0x20 || byte == 0x7F) continue;
    const auto next = pos + 1 < name.size() ? static_cast<unsigned char>(name[pos + 1]) : 0;
    // C1 controls U+0080..U+009F are written in UTF-8 as 0xC2 and a second byte 0x80..0x9F, so
    // both bytes are skipped. "\xC2\xA0" has second byte 0xA0 and counts as visible, as does any
    // other byte, even a lone continuation byte.
    if (byte == 0xC2 && next >= 0x80 && next < 0xA0) {
      ++pos;
      continue;
    }
    return true;
  }
  return false;
}

// An option's value is the next argument, unless that is itself an option:
// "--join --no-pauses" lacks a host, it does not name one. Moves `i` past it.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string& out) {
  // An empty argument "" is still taken as a value, so callers that need text check for emptiness
  // themselves. "--port -5" does take "-5", which ParseNumber then rejects.
  if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
  out = args[++i];
  return true;
}

// The whole list arrives here, "--bot" included; a later value for the same option replaces an
// earlier one.
CommandLineParse ParseBot(const std::vector<std::string>& args) {
  CommandLine options;
  options.mode = CommandLine::Mode::Bot;
  bool joining = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The lambda captures `i` by reference, so TakeValue moves the loop past the value it takes.
    auto value = [&](std::string& out) { return TakeValue(args, i, out); };
    std::string text;
    if (arg == "--bot") {
      continue;
    } else if (arg == "--host") {
      options.host = true;
    } else if (arg == "--join") {
      // The empty check catches "--join" followed by an empty argument, which TakeValue accepts.
      if (!value(options.joinHost) || options.joinHost.empty())
        return Fail("после --join нужно имя компьютера сдающего");
      joining = true;
    } else if (arg == "--port") {
      // ParseNumber writes straight into the uint16_t port, so anything above 65535 already fails
      // there; only 0 needs its own check.
      if (!value(text) || !ParseNumber(text, options.port) || options.port == 0) {
        return Fail("после --port нужно число от 1 до 65535");
      }
    } else if (arg == "--name") {
      if (!value(options.name) || !HasVisibleCharacter(options.name))
        return Fail("после --name нужно имя из видимых знаков");
    } else if (arg == "--seed") {
      // Parsed into a plain integer because ParseNumber cannot write into the optional.
      std::uint64_t seed = 0;
      if (!value(text) || !ParseNumber(text, seed))
        return Fail("после --seed нужно целое число не меньше 0");
      options.seed = seed;
    } else if (arg == "--conventions") {
      // Any string, even an empty one, is kept; its contents are not checked here.
      if (!value(text)) return Fail("после --conventions нужна строка договоренностей");
      options.conventions = text;
    } else if (arg == "--three") {
      options.three = true;
    } else if (arg == "--continue") {
      options.continueGame = true;
    } else if (arg == "--internet") {
      options.internet = true;
    } else if (arg == "--lease") {
      // ParseNumber reads into an int and the range 10..86400 is checked afterwards: "5" parses
      // but fails, and so does "90000".
      if (!value(text) || !ParseNumber(text, options.leaseSeconds) || options.leaseSeconds < 10 ||
          options.leaseSeconds > 86400)
        return Fail("после --lease нужно число секунд от 10 до 86400");
    } else if (arg == "--relay") {
      if (!value(text) || text.empty()) return Fail("после --relay нужен адрес сервера-посредника TURN");
      options.relay = text;
      // A relay implies --internet, so "--join X --relay Y" fails with the --internet message
      // below.
      options.internet = true;
    } else if (arg == "--relay-login") {
      if (!value(text) || text.empty()) return Fail("после --relay-login нужен файл");
      options.relayLoginFile = text;
    } else if (arg == "--no-pauses") {
      options.noPauses = true;
    } else if (arg == "--strategy") {
      if (!value(text) || (text != "strong" && text != "random" && text != "reference"))
        return Fail("после --strategy нужно strong, reference или random");
      options.strategy = text == "random"      ? CommandLine::Strategy::Random
                         : text == "reference" ? CommandLine::Strategy::Reference
                                               : CommandLine::Strategy::Strong;
    } else {
      // Anything not listed fails here, "--stats" and plain words included.
      return Fail("неизвестный аргумент: " + arg);
    }
  }
  // Checked before the host/join rule, because a game for three uses neither.
  if (options.three) {
    if (options.host || joining || options.continueGame)
      return Fail("--three играет всю игру на этом компьютере: без --host, --join и --continue");
    return {options, {}};
  }
  // Fails when both --host and --join are given and when neither is.
  if (options.host == joining) return Fail("нужен ровно один из ключей --host и --join КОМПЬЮТЕР");
  if (joining && options.conventions) return Fail("--conventions задает только сдающий (--host)");
  if (joining && options.internet) return Fail("--internet открывает порт только у сдающего (--host)");
  if (options.relayLoginFile && !options.relay) return Fail("--relay-login нужен только вместе с --relay");
  if (options.continueGame && options.conventions)
    return Fail("--continue продолжает игру с ее договоренностями, --conventions не нужен");
  return {options, {}};
}

// The start of a day "2026-12-13" in local time, `after` days later.
std::optional<std::time_t> DayStart(const std::string& text, int after) {
  // Only "YYYY-MM-DD" of exactly ten characters passes. The day is checked against 1..31 alone, so
  // "2026-02-31" is accepted and mktime carries it into 3 March.
  int year = 0, month = 0, day = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      !ParseNumber(text.substr(0, 4), year) || !ParseNumber(text.substr(5, 2), month) ||
      !ParseNumber(text.substr(8, 2), day) || month < 1 || month > 12 || day < 1 || day > 31)
    return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  // Adding `after` may overflow the month: "2026-12-31" with after 1 gives tm_mday 32, which
  // mktime turns into 1 January of the next year.
  local.tm_mday = day + after;
  // With -1, mktime decides for itself whether summer time is in force, so the result is local
  // midnight in either season.
  local.tm_isdst = -1;
  const std::time_t start = std::mktime(&local);
  // mktime returns -1 when the date cannot be represented as a time_t.
  if (start == static_cast<std::time_t>(-1)) return std::nullopt;
  return start;
}

// A variant by its Russian name or number.
std::optional<std::int16_t> VariantFrom(const std::string& text) {
  // Only exact matches count: lowercase, capitalised or the digit; "РОСТОВ" is rejected.
  const std::pair<const char*, std::int16_t> names[] = {
      {"0", 0}, {"сочинка", 0}, {"Сочинка", 0}, {"1", 1}, {"ленинградка", 1},
      {"Ленинградка", 1}, {"2", 2}, {"ростов", 2}, {"Ростов", 2}};
  for (const auto& [name, variant] : names) {
    if (text == name) return variant;
  }
  return std::nullopt;
}

// "--bot" is never met here, since ParseCommandLine sends a list that holds it to ParseBot.
CommandLineParse ParseStats(const std::vector<std::string>& args) {
  CommandLine options;
  options.mode = CommandLine::Mode::Stats;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) { return TakeValue(args, i, out); };
    std::string text;
    if (arg == "--stats") {
      continue;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--variant") {
      // The assignment inside the condition stores the variant and tests it; an unknown name
      // leaves it empty and fails.
      if (!value(text) || !(options.variant = VariantFrom(text)))
        return Fail("после --variant нужно сочинка, ленинградка или ростов");
    } else if (arg == "--opponent") {
      if (!value(text) || text.empty()) return Fail("после --opponent нужно имя соперника");
      options.opponent = text;
    } else if (arg == "--computer") {
      options.computer = true;
    } else if (arg == "--from" || arg == "--to") {
      // --to counts from the next day, so the range includes the whole last day; the result goes
      // to `to` or `from` by the same flag. Nothing checks that from comes before to.
      const int after = arg == "--to" ? 1 : 0;
      std::optional<std::time_t> day;
      if (!value(text) || !(day = DayStart(text, after)))
        return Fail("после " + arg + " нужна дата ГГГГ-ММ-ДД");
      (after ? options.to : options.from) = day;
    } else {
      return Fail("неизвестный аргумент: " + arg);
    }
  }
  // Only one filter on the opponent may be given.
  if (options.opponent && options.computer) return Fail("нужен один из ключей --opponent и --computer");
  return {options, {}};
}

}  // namespace

CommandLineParse ParseCommandLine(const std::vector<std::string>& args) {
  // The questions about the program win over anything else on the line, as
  // users of other command-line programs expect.
  auto has = [&](const char* arg) {
    return std::find(args.begin(), args.end(), arg) != args.end();
  };
  // The order of this list, not of the arguments, decides: "--version --help" prints help.
  for (const auto& [arg, mode] :
       {std::pair{"--help", CommandLine::Mode::Help}, std::pair{"-h", CommandLine::Mode::Help},
        std::pair{"--version", CommandLine::Mode::Version},
        std::pair{"--help-folder", CommandLine::Mode::HelpFolder}}) {
    // The whole list is searched, values included, so "--bot --host --name -h" prints help rather
    // than naming the player "-h".
    if (!has(arg)) continue;
    CommandLine options;
    options.mode = mode;
    return {options, {}};
  }
  // Only a lone -unconfig counts; "-unconfig --foo" falls through to the windowed game.
  if (args.size() == 1 && args[0] == "-unconfig") {
    CommandLine options;
    options.mode = CommandLine::Mode::Unconfig;
    return {options, {}};
  }
  // --bot is tested first, so a list with both goes to ParseBot, which rejects "--stats" as
  // unknown.
  if (has("--bot")) return ParseBot(args);
  if (has("--stats")) return ParseStats(args);
  // Anything else starts the game with its windows.
  return {CommandLine{}, {}};
}

// The defaults shown here (port 21111, lease 1200) are the same as those CommandLine starts with.
std::string UsageText() {
  return "Использование:\n"
         "  tarvelin                 начать игру\n"
         "  tarvelin --help          эта справка\n"
         "  tarvelin --version       версия программы\n"
         "  tarvelin --help-folder   папка страниц справки, которые открывает F1\n"
         "  tarvelin -unconfig       удалить файлы настроек (имя, роль, договоренности)\n"
         "  tarvelin --bot --host [--port N] [--name ИМЯ] [--seed N] [--conventions СТРОКА] "
         "[--no-pauses] [--strategy strong|reference|random] [--continue] [--internet [--lease СЕКУНДЫ]] "
         "[--relay СЕРВЕР:ПОРТ [--relay-login ФАЙЛ]]\n"
         "  tarvelin --bot --join КОМПЬЮТЕР [--port N] [--name ИМЯ] [--seed N] [--no-pauses] "
         "[--strategy strong|reference|random] [--continue]\n"
         "  tarvelin --bot --three [--seed N] [--conventions СТРОКА]\n"
         "  tarvelin --stats [--json] [--variant ВАРИАНТ] [--opponent ИМЯ | --computer] "
         "[--from ГГГГ-ММ-ДД] [--to ГГГГ-ММ-ДД]\n"
         "\n"
         "С ключом --bot за игрока без окон играет компьютер:\n"
         "  --host                 начать игру как сдающий\n"
         "  --join КОМПЬЮТЕР       подключиться к сдающему: имя компьютера, имя:порт, адрес IPv4\n"
         "                         с портом или без, адрес IPv6 (с портом: [адрес]:порт)\n"
         "  --port N               порт TCP (по умолчанию 21111)\n"
         "  --name ИМЯ             имя игрока (по умолчанию «Компьютер»)\n"
         "  --seed N               повторяемые тасовка и решения (каждая раздача от N и ее "
         "номера)\n"
         "  --conventions СТРОКА   договоренности сдающего, например 20;01100100112\n"
         "  --no-pauses            без пауз после ходов\n"
         "  --strategy strong      сильный игрок (по умолчанию)\n"
         "  --strategy reference   прежний сильный игрок, с которым сравнивают новый\n"
         "  --strategy random      случайные ходы (для проверок)\n"
         "  --continue             продолжить прерванную игру из записи в папке данных\n"
         "  --internet             сдающий: попросить роутер открыть порт (NAT-PMP, UPnP) и\n"
         "                         напечатать адреса для друга и причину для каждого недоступного\n"
         "  --lease СЕКУНДЫ        на сколько роутер открывает порт, если программа не успеет\n"
         "                         закрыть его сама (по умолчанию 1200; игра продлевает)\n"
         "  --relay СЕРВЕР:ПОРТ    сдающий: получить адрес и на сервере-посреднике TURN (порт по\n"
         "                         умолчанию 3478); имя и пароль из TARVELIN_RELAY_USER и\n"
         "                         TARVELIN_RELAY_PASSWORD или из файла --relay-login\n"
         "  --relay-login ФАЙЛ     файл со строками user=ИМЯ и password=ПАРОЛЬ\n"
         "  --three                классический преферанс втроем: всю игру играют три "
         "компьютера,\n"
         "                         по строке JSON на раздачу\n"
         "\n"
         "С ключом --stats печатается статистика всех сыгранных игр:\n"
         "  --json                 одним объектом JSON\n"
         "  --variant ВАРИАНТ      только сочинка, ленинградка или ростов\n"
         "  --opponent ИМЯ         только игры с этим соперником\n"
         "  --computer             только игры с компьютером\n"
         "  --from, --to ДАТА      только игры, законченные в эти дни (включительно)\n";
}

std::string VersionText() { return std::string("Тарвелин ") + TARVELIN_VERSION; }

}  // namespace tarvelin
