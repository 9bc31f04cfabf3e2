/*
 * Turns a finished game's record into tab-separated text lines and back, and keeps such texts as
 * files in one folder, capped at kKeptGames. RecordToText writes a header, the names and variant,
 * then for each deal a "deal" line followed by its dealt, talon, discard, bids and plays lines.
 * RecordFromText reads the same keys, attaches every line after a "deal" line to that deal, and
 * refuses the whole text on any unknown key or bad field. KeepRecord names each new file by end
 * time and a counter one above the highest kept, which lets AllKeptRecords order files newest
 * first and prune the rest; LoadRecord sets aside any file that cannot be read back.
 */
#include "settings/record_file.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <system_error>

#include "settings/file_store.h"
#include "settings/journal.h"
#include "settings/numbers.h"

namespace tarvelin {

namespace {

// RecordFromText compares the first line with this exactly and refuses the text on any difference.
constexpr const char* kHeader = "Тарвелин: запись игры 1";
constexpr const char* kExtension = ".record";
// These caps bound the memory a damaged or foreign file can take: deals per record, bids and plays
// per deal, and bytes read.
constexpr std::size_t kMaxDeals = 2000;
constexpr std::size_t kMaxBids = 64;
constexpr std::size_t kMaxPlays = 30;
constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

// A name on one line of its own: no tab or line end can split the record.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// Rank and suit as decimal integers joined by '-', so rank 12 of suit 3 gives "12-3"; CardFrom
// splits on that '-'.
std::string CardCode(const Card& card) {
  return std::to_string(card.Rank) + "-" + std::to_string(card.Suit);
}

// The doubled value is truncated, then halved: 7.5 gives twice 15, so "7" followed by ".5"; 8
// gives twice 16 and just "8".
std::string Number(float value) {
  // Every value of the bid scale is whole or a half.
  const int twice = static_cast<int>(value * 2);
  return std::to_string(twice / 2) + (twice % 2 != 0 ? ".5" : "");
}

// getline drops a trailing empty part, so "a\t" gives {"a"} and an empty text gives no parts at
// all; empty parts between separators stay.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator))
    parts.push_back(part);
  return parts;
}

// Only an empty text fails here; any other text goes through NumberFromText, so text with no
// number reads as 0, and only values outside the 16-bit range fail.
std::optional<std::int16_t> Integer(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return RoundToInteger(NumberFromText(text));
}

// The code needs exactly two parts, and the card is built as kHeld, so it is returned only when
// IsPackCard accepts it.
std::optional<Card> CardFrom(const std::string& code) {
  const std::vector<std::string> parts = Split(code, '-');
  if (parts.size() != 2) return std::nullopt;
  const auto rank = Integer(parts[0]);
  const auto suit = Integer(parts[1]);
  if (!rank || !suit) return std::nullopt;
  const Card card{*rank, *suit, kHeld};
  if (!IsPackCard(card)) return std::nullopt;
  return card;
}

// Cards are stored in place as they are read, so a failure can leave the array partly overwritten;
// every caller then refuses the whole record.
template <std::size_t N>
bool CardsFrom(const std::string& text, std::array<Card, N>& cards) {
  const std::vector<std::string> codes = Split(text, ' ');
  if (codes.size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    const auto card = CardFrom(codes[i]);
    if (!card) return false;
    cards[i] = *card;
  }
  return true;
}

template <std::size_t N>
std::string CardsText(const std::array<Card, N>& cards) {
  std::string text;
  for (const Card& card : cards)
    text += (text.empty() ? "" : " ") + CardCode(card);
  return text;
}

// f still holds the "deal" key at f[0], so field i is f[i + 1]. Slot 2 is skipped because the
// contract is read from f[3] as a float. Takes[0] is always 0. The deal is accepted only with a
// positive number, dealer 1 or 2, a contract that is kPass, kMisere or a whole 0..24, and declarer
// -1, 1 or 2.
bool ParseDeal(const std::vector<std::string>& f, DealRecord& deal) {
  if (f.size() != 11) return false;
  std::array<std::int16_t, 10> n{};
  for (std::size_t i = 0; i < n.size(); ++i) {
    if (i == 2) continue;  // the contract, a bid value
    const auto value = Integer(f[i + 1]);
    if (!value) return false;
    n[i] = *value;
  }
  deal.Number = n[0];
  deal.DealerNo = n[1];
  deal.Contract = static_cast<float>(NumberFromText(f[3]));
  deal.DeclarerNo = n[3];
  deal.Whisting = n[4] != 0;
  deal.WithoutThree = n[5] != 0;
  deal.Settled = n[6] != 0;
  deal.Takes = {0, n[7], n[8]};
  deal.HostPoints = n[9];
  const bool bidOnScale = deal.Contract == kPass || deal.Contract == kMisere ||
                          (deal.Contract >= 0 && deal.Contract <= 24 &&
                           deal.Contract == static_cast<float>(static_cast<int>(deal.Contract)));
  return deal.Number > 0 && (deal.DealerNo == 1 || deal.DealerNo == 2) && bidOnScale &&
         deal.DeclarerNo >= -1 && deal.DeclarerNo <= 2 && deal.DeclarerNo != 0;
}

// Words are "player:value" with player 1 or 2. Empty words are skipped, so the empty line "bids\t"
// gives no bids. The kMaxBids+1st bid fails the line.
bool ParseBids(const std::string& text, DealRecord& deal) {
  for (const std::string& word : Split(text, ' ')) {
    if (word.empty()) continue;
    const std::vector<std::string> parts = Split(word, ':');
    if (parts.size() != 2 || deal.Bids.size() >= kMaxBids) return false;
    const auto player = Integer(parts[0]);
    if (!player || *player < 1 || *player > 2) return false;
    deal.Bids.push_back({*player, static_cast<float>(NumberFromText(parts[1]))});
  }
  return true;
}

// Unlike bids, a play may name player 0. Each card must be a pack card, and a play beyond
// kMaxPlays fails the line.
bool ParsePlays(const std::string& text, DealRecord& deal) {
  for (const std::string& word : Split(text, ' ')) {
    if (word.empty()) continue;
    const std::vector<std::string> parts = Split(word, ':');
    if (parts.size() != 2 || deal.Plays.size() >= kMaxPlays) return false;
    const auto player = Integer(parts[0]);
    const auto card = CardFrom(parts[1]);
    if (!player || *player < 0 || *player > 2 || !card) return false;
    deal.Plays.push_back({*player, *card});
  }
  return true;
}

// The counter in a kept record's name, "<time>.<counter>.record"; 0 for the
// names written before there was one ("<time>.record", "<time>_2.record").
std::uintmax_t Counter(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  const std::size_t dot = stem.rfind('.');
  if (dot == std::string::npos) return 0;
  std::uintmax_t counter = 0;
  const char* end = stem.data() + stem.size();
  const auto [at, error] = std::from_chars(stem.data() + dot + 1, end, counter);
  return error == std::errc() && at == end ? counter : 0;
}

// The kept records, the newest first: by counter, then by name. The counter
// goes on from the highest kept, so a record just written comes first even
// when the clock was set back or a name from another computer sorts later.
std::vector<std::filesystem::path> AllKeptRecords(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().extension() == kExtension && it->is_regular_file(error)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const std::uintmax_t ca = Counter(a);
    const std::uintmax_t cb = Counter(b);
    if (ca != cb) return ca > cb;
    return a.filename().string() > b.filename().string();
  });
  return files;
}

}  // namespace

// In the program's data folder, beside the journals.
std::filesystem::path DefaultRecordsFolder() { return DefaultJournalFolder() / "records"; }

// Names pass through OneLine so that they cannot add lines or fields. The bids and plays lines are
// written even when empty, and RecordFromText reads them back as no bids and no plays.
std::string RecordToText(const GameRecord& record) {
  std::ostringstream out;
  out << kHeader << "\n";
  out << "host\t" << OneLine(record.HostName) << "\n";
  out << "joiner\t" << OneLine(record.JoinerName) << "\n";
  out << "variant\t" << record.Variacy << "\n";
  for (const DealRecord& d : record.Deals) {
    out << "deal\t" << d.Number << "\t" << d.DealerNo << "\t" << Number(d.Contract) << "\t"
        << d.DeclarerNo << "\t" << (d.Whisting ? 1 : 0) << "\t" << (d.WithoutThree ? 1 : 0) << "\t"
        << (d.Settled ? 1 : 0) << "\t" << d.Takes[1] << "\t" << d.Takes[2] << "\t" << d.HostPoints
        << "\n";
    for (std::size_t p = 0; p < 3; ++p)
      out << "dealt\t" << p << "\t" << CardsText(d.Dealt[p]) << "\n";
    out << "talon\t" << CardsText(d.Talon) << "\n";
    // An all-pass deal has no discard.
    if (d.DeclarerNo > 0) out << "discard\t" << CardsText(d.Discard) << "\n";
    out << "bids\t";
    for (std::size_t i = 0; i < d.Bids.size(); ++i)
      out << (i ? " " : "") << d.Bids[i].PlayerNo << ":" << Number(d.Bids[i].Value);
    out << "\nplays\t";
    for (std::size_t i = 0; i < d.Plays.size(); ++i)
      out << (i ? " " : "") << d.Plays[i].PlayerNo << ":" << CardCode(d.Plays[i].Played);
    out << "\n";
  }
  return out.str();
}

// Only host, joiner and variant may stand before the first "deal" line; any other key there has no
// deal to join and fails. A repeated key overwrites the earlier value.
std::optional<GameRecord> RecordFromText(const std::string& text) {
  const std::vector<std::string> lines = Split(text, '\n');
  if (lines.empty() || lines[0] != kHeader) return std::nullopt;
  GameRecord record;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::vector<std::string> f = Split(lines[i], '\t');
    const std::string& key = f[0];
    const std::string value = f.size() > 1 ? f[1] : std::string();
    // The pointer is taken before a "deal" line can grow the vector, and only the branches that
    // add no deal use it, so it never points into freed storage.
    DealRecord* deal = record.Deals.empty() ? nullptr : &record.Deals.back();
    if (key == "host") {
      record.HostName = value;
    } else if (key == "joiner") {
      record.JoinerName = value;
    } else if (key == "variant") {
      const auto variant = Integer(value);
      if (!variant) return std::nullopt;
      record.Variacy = *variant;
    } else if (key == "deal") {
      if (record.Deals.size() >= kMaxDeals) return std::nullopt;
      DealRecord next;
      if (!ParseDeal(f, next)) return std::nullopt;
      record.Deals.push_back(next);
    } else if (!deal) {
      return std::nullopt;
    } else if (key == "dealt") {
      const auto player = Integer(value);
      // Needs exactly key, player and cards, with the player as an index 0..2 into Dealt.
      if (f.size() != 3 || !player || *player < 0 || *player > 2) return std::nullopt;
      if (!CardsFrom(f[2], deal->Dealt[static_cast<std::size_t>(*player)])) return std::nullopt;
    } else if (key == "talon") {
      if (!CardsFrom(value, deal->Talon)) return std::nullopt;
    } else if (key == "discard") {
      if (!CardsFrom(value, deal->Discard)) return std::nullopt;
    } else if (key == "bids") {
      if (!ParseBids(value, *deal)) return std::nullopt;
    } else if (key == "plays") {
      if (!ParsePlays(value, *deal)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return record;
}

// The first kept file has the highest counter because AllKeptRecords sorts by counter first: with
// counters 41 and 40 kept, the new file gets 42. An existing target makes this return false
// instead of overwriting it. Removal errors are ignored, so true only means the new record was
// written.
bool KeepRecord(const GameRecord& record, const std::filesystem::path& folder, std::time_t ended) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  std::vector<std::filesystem::path> kept = AllKeptRecords(folder);
  const std::uintmax_t counter = kept.empty() ? 1 : Counter(kept.front()) + 1;
  std::tm local{};
  localtime_r(&ended, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  const std::filesystem::path target =
      folder / (std::string(stamp) + "." + std::to_string(counter) + kExtension);
  if (std::filesystem::exists(target, error) || error) return false;
  if (!WriteFileAtomically(target, RecordToText(record))) return false;

  // The record just written is never among those pruned, whatever the
  // folder holds.
  kept.insert(kept.begin(), target);
  for (std::size_t i = kKeptGames; i < kept.size(); ++i)
    std::filesystem::remove(kept[i], error);
  return true;
}

// Truncating to kKeptGames hides older files that KeepRecord failed to remove.
std::vector<std::filesystem::path> KeptRecords(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files = AllKeptRecords(folder);
  if (files.size() > static_cast<std::size_t>(kKeptGames)) files.resize(kKeptGames);
  return files;
}

// Any status other than Read, and any text that RecordFromText refuses, leads to the file being
// set aside with the player's message.
LoadedRecord LoadRecord(const std::filesystem::path& file) {
  const SmallFile read = ReadSmallFile(file, kMaxFileBytes);
  if (read.status == SmallFile::Status::Read) {
    if (std::optional<GameRecord> record = RecordFromText(read.bytes)) return {std::move(record), {}};
  }
  return {std::nullopt, SetAsideDamaged(file, "Запись игры " + RecordTitle(file) +
                                                  " повреждена и не может быть показана.")};
}

// Year, month and day are at 0, 5 and 8, hour and minute at 11 and 14; the minute ends at 16
// characters, so shorter names are shown as they are.
std::string RecordTitle(const std::filesystem::path& file) {
  // 2026-12-13_07-45-10[...].record
  const std::string name = file.filename().string();
  if (name.size() < 16) return name;
  return name.substr(8, 2) + "." + name.substr(5, 2) + "." + name.substr(0, 4) + " " +
         name.substr(11, 2) + ":" + name.substr(14, 2);
}

}  // namespace tarvelin
