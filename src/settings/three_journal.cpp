/*
 * Writes and reads the journal of a game for three as line-based text: a header with the magic
 * word and version, then name, conventions and seed lines, one "deal" line per finished deal, and
 * a last line holding a checksum of every byte before it. ThreeJournalToText builds that text and
 * WriteThreeJournal stores it atomically. ReadThreeJournal loads at most kMaxBytes and hands the
 * bytes to ParseThreeJournal. Parsing stops at the first fault, so a journal is either taken whole
 * or given a status with no contents.
 */
#include "settings/three_journal.h"

#include <charconv>
#include <sstream>

#include "settings/conventions.h"
#include "settings/file_store.h"
#include "settings/journal.h"

namespace tarvelin {

namespace {

// The first word of a journal; it lets ParseThreeJournal tell a file that is no journal at all
// from a damaged one.
constexpr std::string_view kMagic = "tarvelin-three-journal";
// A pool of any length is played within a few hundred deals; a file much
// larger than that many deals is not a journal of ours.
constexpr std::size_t kMaxBytes = 4 << 20;
// Caps both the number of deal lines and a deal's count of all-pass deals before it.
constexpr int kMaxDeals = 5000;
// The most moves one deal line may hold; the 81st makes the journal damaged.
constexpr std::size_t kMaxMoves = 80;
constexpr std::size_t kMaxNameBytes = 64;

bool IsCardCode(std::string_view word) {
  return word.size() == 2 && std::string_view("789TJQKA").find(word[0]) != std::string_view::npos &&
         std::string_view("scdh").find(word[1]) != std::string_view::npos;
}

bool IsPack(std::string_view pack) {
  // Thirty-two codes, each once.
  if (pack.size() != 32 * 3 - 1) return false;
  // Codes seen so far, each followed by a space; a space is never a rank letter, so a two-byte
  // find can only match a whole earlier code.
  std::string seen;
  // Steps over a code and its space, from 0 to 93 in a 95-byte pack; the last code has no space
  // after it, hence the i + 2 < size test.
  for (std::size_t i = 0; i < pack.size(); i += 3) {
    const std::string_view code = pack.substr(i, 2);
    if (!IsCardCode(code) || (i + 2 < pack.size() && pack[i + 2] != ' ')) return false;
    if (seen.find(code) != std::string::npos) return false;
    seen.append(code).push_back(' ');
  }
  return true;
}

// A move's form; whether it fits the deal is the rules' to say.
bool IsMove(std::string_view move) {
  if (move.size() < 3 || move[1] != ':') return false;
  const std::string_view rest = move.substr(2);
  switch (move[0]) {
    case 'b':
      return rest.size() <= 6 && rest.find_first_of(" \t") == std::string_view::npos;
    case 'o':
      // Two discarded cards and a colon, then the contract: "o:7sTh:7h" gives a seven-byte rest;
      // the part after the colon is not checked further.
      return rest.size() >= 6 && rest.size() <= 16 && IsCardCode(rest.substr(0, 2)) &&
             IsCardCode(rest.substr(2, 2)) && rest[4] == ':';
    case 'w':
      return rest == "v" || rest == "p" || rest == "h";
    case 'c':
      return rest == "1" || rest == "0";
    case 'p':
      return IsCardCode(rest);
    default:
      return false;
  }
}

// False unless the whole text is one number that fits T; on "12x" the value is set to 12 but the
// call still fails.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Keeps empty parts: "a  b" gives "a", "", "b", so a doubled space reaches the callers as an empty
// word.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      break;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// "deal <dealer> <passes> <pack>|<move> <move> ...".
bool ParseDeal(std::string_view line, ThreeDealLog& deal) {
  if (!line.starts_with("deal ")) return false;
  const std::size_t bar = line.find('|');
  if (bar == std::string_view::npos) return false;
  const std::vector<std::string_view> head = Split(line.substr(5, bar - 5), ' ');
  // Fewer than three parts means no pack follows the two numbers.
  if (head.size() < 3) return false;
  if (!ParseNumber(head[0], deal.dealer) || deal.dealer < 0 || deal.dealer > 2) return false;
  if (!ParseNumber(head[1], deal.passesBefore) || deal.passesBefore < 0 ||
      deal.passesBefore > kMaxDeals)
    return false;
  // The pack is one span after "deal ", the two numbers and their spaces, e.g. 5 + 1 + 1 + 1 + 1 =
  // 9 for "deal 1 0 ...", up to the bar.
  const std::string_view pack = line.substr(5 + head[0].size() + 1 + head[1].size() + 1,
                                            bar - (5 + head[0].size() + 1 + head[1].size() + 1));
  if (!IsPack(pack)) return false;
  deal.pack = std::string(pack);
  const std::string_view moves = line.substr(bar + 1);
  // Every deal line must hold at least one move.
  if (moves.empty()) return false;
  for (std::string_view move : Split(moves, ' ')) {
    if (!IsMove(move) || deal.moves.size() >= kMaxMoves) return false;
    deal.moves.emplace_back(move);
  }
  return true;
}

}  // namespace

std::filesystem::path ThreeJournalPath(const std::filesystem::path& folder) {
  return folder / "journal-three";
}

std::string ThreeJournalToText(const ThreeJournal& journal) {
  std::ostringstream out;
  out << kMagic << " " << kThreeJournalVersion << "\n";
  out << "name " << journal.MyName << "\n";
  out << "conventions " << ConventionsToText(journal.Conv) << "\n";
  out << "seed " << journal.Seed << "\n";
  for (const ThreeDealLog& deal : journal.Deals) {
    out << "deal " << deal.dealer << " " << deal.passesBefore << " " << deal.pack << "|";
    for (std::size_t i = 0; i < deal.moves.size(); ++i)
      out << (i ? " " : "") << deal.moves[i];
    out << "\n";
  }
  const std::string body = out.str();
  // The checksum covers every byte above it, header included, which is what ParseThreeJournal
  // recomputes.
  return body + "checksum " + JournalHash(body) + "\n";
}

ThreeJournalRead ParseThreeJournal(std::string_view text) {
  ThreeJournalRead result;
  result.Status = ThreeJournalStatus::NotAJournal;
  // From here on every failure is Damaged unless set otherwise.
  if (!text.starts_with(kMagic) || text.size() < kMagic.size() + 2 || text[kMagic.size()] != ' ')
    return result;
  result.Status = ThreeJournalStatus::Damaged;
  if (!text.ends_with("\n") || text.size() > kMaxBytes) return result;
  // The final newline is dropped before splitting, so no empty last line appears.
  std::vector<std::string_view> lines = Split(text.substr(0, text.size() - 1), '\n');
  int version = 0;
  if (!ParseNumber(lines[0].substr(kMagic.size() + 1), version) || version < 1) return result;
  // A newer version is reported before the checksum is checked, so its layout is never judged by
  // this code.
  if (version > kThreeJournalVersion) {
    result.Status = ThreeJournalStatus::Newer;
    return result;
  }
  // The checksum line covers every byte before it.
  const std::size_t bodyEnd = text.size() - lines.back().size() - 1;
  // bodyEnd is where the last line starts: 100 bytes of text with a 10-byte last line give 89.
  if (lines.back() != "checksum " + JournalHash(text.substr(0, bodyEnd))) return result;
  lines.pop_back();
  // Header, name, conventions and seed must remain; a journal with no deals yet is valid.
  if (lines.size() < 4) return result;

  ThreeJournal journal;
  if (!lines[1].starts_with("name ") || lines[1].size() - 5 > kMaxNameBytes) return result;
  journal.MyName = std::string(lines[1].substr(5));
  if (!lines[2].starts_with("conventions ")) return result;
  const std::string_view conventions = lines[2].substr(12);
  if (!IsPlayableConventionsLine(conventions)) return result;
  ConventionsFromText(journal.Conv, conventions);
  if (journal.Conv.Pool < 1) return result;
  if (!lines[3].starts_with("seed ") || !ParseNumber(lines[3].substr(5), journal.Seed))
    return result;
  // Deal lines are counted before any is parsed.
  if (lines.size() - 4 > static_cast<std::size_t>(kMaxDeals)) return result;
  for (std::size_t i = 4; i < lines.size(); ++i) {
    ThreeDealLog deal;
    if (!ParseDeal(lines[i], deal)) return result;
    journal.Deals.push_back(std::move(deal));
  }
  result.Status = ThreeJournalStatus::Read;
  result.Contents = std::move(journal);
  return result;
}

ThreeJournalRead ReadThreeJournal(const std::filesystem::path& path) {
  ThreeJournalRead result;
  const SmallFile file = ReadSmallFile(path, kMaxBytes);
  // A file over kMaxBytes counts as Damaged, like oversized text; other failures to read are
  // Unreadable.
  switch (file.status) {
    case SmallFile::Status::Missing:
      return result;
    case SmallFile::Status::Read:
      return ParseThreeJournal(file.bytes);
    case SmallFile::Status::TooLarge:
      result.Status = ThreeJournalStatus::Damaged;
      return result;
    default:
      result.Status = ThreeJournalStatus::Unreadable;
      return result;
  }
}

bool WriteThreeJournal(const std::filesystem::path& path, const ThreeJournal& journal) {
  return WriteFileAtomically(path, ThreeJournalToText(journal));
}

}  // namespace tarvelin
