#include "settings/summary_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "settings/journal.h"

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvelin {

namespace {

// The first field: what the line is and the version of its layout.
constexpr std::string_view kTag = "tarvelin-game 1";
constexpr std::size_t kFieldCount = 12;
constexpr std::size_t kMaxName = 128;  // bytes; a peer's name is far shorter
constexpr std::size_t kMaxDeals = 2000;

// A name on one line and in one field: control characters become blanks, and
// a name longer than any real one is cut at a character's start.
std::string OneField(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte == 0x7F ? ' ' : c;
  }
  if (out.size() > kMaxName) {
    std::size_t cut = kMaxName;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
      --cut;
    out.resize(cut);
  }
  return out;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

template <typename Number>
std::optional<Number> Whole(std::string_view text, Number lowest, Number highest) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// The bid scale as the record writes it: "-1", "0".."24", "14.5".
std::string ContractText(float contract) {
  if (contract == kMisere) return "14.5";
  return std::to_string(static_cast<int>(contract));
}

std::optional<float> ContractFrom(std::string_view text) {
  if (text == "14.5") return kMisere;
  const auto value = Whole<int>(text, -1, 24);
  if (!value) return std::nullopt;
  return static_cast<float>(*value);
}

std::string DealToken(const SummaryDeal& d) {
  const int flags = (d.whisting ? 1 : 0) | (d.withoutThree ? 2 : 0);
  return std::to_string(d.number) + ":" + ContractText(d.contract) + ":" +
         std::to_string(static_cast<int>(d.declarer)) + ":" + std::to_string(flags) + ":" +
         std::to_string(d.declarerTricks) + ":" + std::to_string(d.myTricks) + ":" +
         std::to_string(d.pointsAfter) + ":" + (d.given ? std::to_string(*d.given) : "-");
}

// The next field of a token up to `separator` (or its end); the token then
// starts after it. Every game has thousands of these, read without copies.
std::string_view NextField(std::string_view& token, char separator) {
  const std::size_t at = token.find(separator);
  const std::string_view field = token.substr(0, at);
  token = at == std::string_view::npos ? std::string_view() : token.substr(at + 1);
  return field;
}

std::optional<SummaryDeal> DealFrom(std::string_view token) {
  std::string_view f[8];
  for (std::string_view& field : f) {
    if (token.data() == nullptr) return std::nullopt;
    field = NextField(token, ':');
  }
  if (token.data() != nullptr) return std::nullopt;  // a ninth field
  SummaryDeal d;
  const auto number = Whole<int>(f[0], 1, 32767);
  const auto contract = ContractFrom(f[1]);
  const auto declarer = Whole<int>(f[2], 0, 2);
  const auto flags = Whole<int>(f[3], 0, 3);
  const auto declarerTricks = Whole<int>(f[4], 0, 10);
  const auto myTricks = Whole<int>(f[5], 0, 10);
  const auto points = Whole<int>(f[6], -32768, 32767);
  if (!number || !contract || !declarer || !flags || !declarerTricks || !myTricks || !points)
    return std::nullopt;
  d.number = *number;
  d.contract = *contract;
  d.declarer = static_cast<SummaryDeal::Declarer>(*declarer);
  // An all-pass deal has no declarer, and a contract has one.
  if ((*contract == kPass) != (d.declarer == SummaryDeal::Declarer::None)) return std::nullopt;
  d.whisting = (*flags & 1) != 0;
  d.withoutThree = (*flags & 2) != 0;
  d.declarerTricks = *declarerTricks;
  d.myTricks = *myTricks;
  d.pointsAfter = *points;
  if (f[7] != "-") {
    const auto given = Whole<int>(f[7], 0, 10);
    if (!given) return std::nullopt;
    d.given = *given;
  }
  return d;
}

std::string Checksummed(const std::string& body) { return body + "\t" + JournalHash(body); }

}  // namespace

// In the program's data folder, beside the journals and the records.
std::filesystem::path DefaultSummaryFile() { return DefaultJournalFolder() / "games-summary"; }

std::string SummaryToLine(const GameSummary& g) {
  std::string deals;
  for (const SummaryDeal& d : g.deals)
    deals += (deals.empty() ? "" : " ") + DealToken(d);
  std::string body = std::string(kTag) + "\t" + std::to_string(static_cast<long long>(g.ended)) +
                     "\t" + std::to_string(g.players) + "\t" + std::to_string(g.variant) + "\t" +
                     std::to_string(g.pool) + "\t" + (g.over ? "1" : "0") + "\t" +
                     (g.againstComputer ? "1" : "0") + "\t" + OneField(g.myName) + "\t" +
                     OneField(g.opponentName) + "\t" + std::to_string(g.finalPoints) + "\t" + deals;
  return Checksummed(body);
}

std::optional<GameSummary> SummaryFromLine(std::string_view line) {
  if (line.size() > kMaxSummaryLine) return std::nullopt;
  const std::size_t lastTab = line.rfind('\t');
  if (lastTab == std::string_view::npos) return std::nullopt;
  if (JournalHash(line.substr(0, lastTab)) != line.substr(lastTab + 1)) return std::nullopt;
  const std::vector<std::string_view> f = Split(line, '\t');
  if (f.size() != kFieldCount || f[0] != kTag) return std::nullopt;
  GameSummary g;
  const auto ended = Whole<long long>(f[1], 0, 253402300799LL);  // up to the year 9999
  const auto players = Whole<int>(f[2], 2, 3);
  const auto variant = Whole<int>(f[3], 0, 2);
  const auto pool = Whole<int>(f[4], 1, 32767);
  const auto over = Whole<int>(f[5], 0, 1);
  const auto computer = Whole<int>(f[6], 0, 1);
  const auto points = Whole<int>(f[9], -32768, 32767);
  if (!ended || !players || !variant || !pool || !over || !computer || !points) return std::nullopt;
  if (f[7].size() > kMaxName || f[8].size() > kMaxName) return std::nullopt;
  g.ended = static_cast<std::time_t>(*ended);
  g.players = *players;
  g.variant = static_cast<std::int16_t>(*variant);
  g.pool = *pool;
  g.over = *over == 1;
  g.againstComputer = *computer == 1;
  g.myName = std::string(f[7]);
  g.opponentName = std::string(f[8]);
  g.finalPoints = *points;
  std::string_view deals = f[10];
  g.deals.reserve(static_cast<std::size_t>(std::count(deals.begin(), deals.end(), ' ')) + 1);
  while (!deals.empty()) {
    if (g.deals.size() >= kMaxDeals) return std::nullopt;
    const auto deal = DealFrom(NextField(deals, ' '));
    if (!deal) return std::nullopt;
    g.deals.push_back(*deal);
  }
  return g;
}

bool AppendSummary(const std::filesystem::path& file, const GameSummary& game) {
#if __has_include(<unistd.h>)
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return false;
  // Without waiting: a pipe in the file's place must not hold the game up.
  const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::string bytes = SummaryToLine(game) + "\n";
  // A line cut short by a crash gets its end first, so that it stays one
  // damaged line instead of spoiling this one too.
  char last = '\n';
  if (ok && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n')
    bytes.insert(bytes.begin(), '\n');
  // One write: a line of another program's game lands before or after it.
  ok = ok && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok;
#else
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << SummaryToLine(game) << "\n";
  out.flush();
  return static_cast<bool>(out);
#endif
}

SummaryRead ReadSummaries(const std::filesystem::path& file, std::uintmax_t from) {
  SummaryRead read;
  read.end = from;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return read;
  if (error || status.type() != std::filesystem::file_type::regular) {
    read.unreadable = true;
    return read;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    read.unreadable = true;
    return read;
  }
  in.seekg(static_cast<std::streamoff>(from));
  if (!in) return read;

  // Line by line through a fixed buffer, so that a line longer than any real
  // one is skipped without being held.
  std::string line;
  bool tooLong = false;
  std::uintmax_t lineStart = from;
  std::uintmax_t offset = from;
  const auto finishLine = [&](std::string_view whole) {
    if (tooLong) {
      ++read.damagedLines;
    } else if (auto game = SummaryFromLine(whole)) {
      if (game->players == 2) {
        if (read.games.size() < kMaxSummaries) read.games.push_back(std::move(*game));
      } else {
        ++read.otherGames;
      }
    } else if (!whole.empty()) {
      ++read.damagedLines;
    }
    line.clear();
    tooLong = false;
  };
  char buffer[64 * 1024];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const std::string_view chunk(buffer, static_cast<std::size_t>(in.gcount()));
    std::size_t start = 0;
    while (start < chunk.size()) {
      const std::size_t at = chunk.find('\n', start);
      const std::string_view piece =
          chunk.substr(start, at == std::string_view::npos ? chunk.npos : at - start);
      if (at != std::string_view::npos && line.empty() && !tooLong) {
        // A whole line within the chunk: read where it lies.
        offset += piece.size() + 1;
        finishLine(piece);
        lineStart = offset;
        start = at + 1;
        continue;
      }
      if (!tooLong && line.size() + piece.size() <= kMaxSummaryLine) {
        line.append(piece);
      } else {
        tooLong = true;
        line.clear();
      }
      offset += piece.size();
      if (at == std::string_view::npos) break;
      ++offset;
      finishLine(line);
      lineStart = offset;
      start = at + 1;
    }
  }
  // A last line without its end counts once it is whole and checks out;
  // otherwise it is left for the next read, which finds it finished or
  // ended by the next game's line.
  if (!line.empty() && !tooLong) {
    if (auto game = SummaryFromLine(line)) {
      if (game->players == 2 && read.games.size() < kMaxSummaries) read.games.push_back(std::move(*game));
      lineStart = offset;
    }
  }
  read.end = lineStart;
  return read;
}

std::string SummaryProblemText(const SummaryRead& read) {
  if (read.unreadable)
    return "Файл итогов игр не удается прочитать: статистика показана без него.";
  if (read.damagedLines == 0) return {};
  return "В файле итогов игр повреждено строк: " + std::to_string(read.damagedLines) +
         ". Эти игры в статистику не вошли, остальные учтены.";
}

}  // namespace tarvelin
