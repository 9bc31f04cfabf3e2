/*
 * Turns the record of an interrupted game (one or two entries plus an optional record text) into
 * line-based text and back, and reads, writes, finds and describes such files. JournalToText
 * writes a magic-and-version line, the entries through WriteEntry, an optional escaped "record"
 * line, and an FNV-1a checksum line over every byte before it. ParseJournal checks the header and
 * checksum first, then lets EntryReader take each entry's lines in the exact order WriteEntry
 * emits them, so the two must change together. Journal::Record keeps at most the previous
 * consecutive deal of the same game, which matches ParseJournal's one-or-two entry rule.
 */
#include "settings/journal.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <system_error>

#include "core/plural.h"
#include "settings/conventions.h"

namespace tarvelin {

namespace {

// The first line must be this word, one blank and a positive version; a file without it is
// reported as NotAJournal rather than Damaged.
constexpr std::string_view kMagic = "tarvelin-journal";
// A record of a very long game fits: about 2000 deals of some 300 bytes.
constexpr std::size_t kMaxJournalBytes = 8 << 20;
// These limits apply to the unescaped record text (6 MiB), while kMaxJournalBytes (8 MiB) caps the
// raw file, so a record at its limit still fits once escaping grows it.
constexpr std::size_t kMaxRecordBytes = 6 << 20;
constexpr std::size_t kMaxDealtBytes = 256;
constexpr std::size_t kMaxNameBytes = 256;
constexpr std::size_t kMaxColumnBytes = 16384;

// Indexed by the same c as Sheet, so the key order is the column order on the sheet for both the
// writer and the reader.
const std::array<const char*, kSheetColumnCount> kColumnKeys = {
    "my_vist_column",       "my_pula_column",       "my_gora_column",
    "opponent_gora_column", "opponent_pula_column", "opponent_vist_column"};

// 64-bit FNV-1a with its usual offset basis and prime; the same hash serves the file checksum,
// JournalDigest and JournalHash.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Sixteen lowercase hex digits, zero-padded; 255 gives "00000000000000ff". IsHex16 accepts only
// this lowercase form.
std::string Hex16(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

bool IsHex16(std::string_view text) {
  return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Texts (names, the sheet's columns) on one line: control bytes, '%' and
// DEL as %XX, everything else as it is.
std::string Escape(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    // "a%b" becomes "a%25b" and a newline becomes "%0A", so an escaped text never breaks the
    // one-line-per-field layout. The blank is kept as it is.
    if (c < 0x20 || c == '%' || c == 0x7f) {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", c);
      out += code;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// Only uppercase hex digits count, matching %02X in Escape, so an escape such as "%0a" makes
// Unescape fail.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // A '%' needs two characters after it: a text ending in "%" or "%4" is rejected, not taken
    // literally.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

// The whole text must be one integer that from_chars accepts; "", "7x" and "+5" are rejected, "-3"
// is accepted, and "40000" fails the 16-bit range check.
std::optional<std::int16_t> ParseInt16(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(value);
}

// Every blank separates, so "1  2" gives {"1", "", "2"} and "" gives {""}; the empty parts then
// fail ParseInt16, which makes doubled or trailing blanks reject a line.
std::vector<std::string_view> SplitBlanks(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t blank = text.find(' ', start);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    parts.push_back(text.substr(start, end - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return parts;
}

// The line order here is the order EntryReader::Read demands; the "dealt" line is the only one
// that may be absent, and is written only for non-empty Dealt.
void WriteEntry(std::ostringstream& out, const JournalEntry& e) {
  out << "entry\n";
  out << "game " << e.GameId << "\n";
  out << "host " << (e.IsHost ? 1 : 0) << "\n";
  out << "computer " << (e.AgainstComputer ? 1 : 0) << "\n";
  out << "my_name " << Escape(e.MyName) << "\n";
  out << "opponent_name " << Escape(e.OpponentName) << "\n";
  out << "conventions " << ConventionsToText(e.Conv) << "\n";
  out << "deal " << e.DealNo << "\n";
  out << "dealer " << e.DealerNo << "\n";
  out << "all_pass " << e.PassCount << "\n";
  out << "show_messages " << e.ShowAllMessages << "\n";
  out << "totals " << e.MyVist << " " << e.MyPula << " " << e.MyGora << " " << e.OpponentVist << " "
      << e.OpponentPula << " " << e.OpponentGora << "\n";
  for (std::size_t c = 0; c < kSheetColumnCount; ++c) {
    out << kColumnKeys[c] << " " << e.Sheet[c].Shown << " " << Escape(e.Sheet[c].Text) << "\n";
  }
  out << "history";
  for (std::int16_t points : e.History)
    out << " " << points;
  out << "\n";
  if (!e.Dealt.empty()) out << "dealt " << e.Dealt << "\n";
  out << "end\n";
}

// The cards as the game writes them: hexadecimal digits and separators.
bool IsDealtText(std::string_view text) {
  return !text.empty() && text.size() <= kMaxDealtBytes &&
         text.find_first_not_of("0123456789abcdefABCDEF|") == std::string_view::npos;
}

// Reads the lines of one entry, in their fixed order.
class EntryReader {
 public:
  EntryReader(const std::vector<std::string_view>& lines, std::size_t& next)
      : lines_(lines), next_(next) {}

  std::optional<JournalEntry> Read() {
    JournalEntry e;
    // Read stops at the first line that is missing, out of order or out of range, and leaves next_
    // pointing at that line.
    if (!Line("entry") || !value_.empty()) return std::nullopt;
    if (!Line("game") || !IsHex16(value_)) return std::nullopt;
    e.GameId = std::string(value_);
    if (!Flag("host", e.IsHost) || !Flag("computer", e.AgainstComputer)) return std::nullopt;
    if (!Name("my_name", e.MyName) || !Name("opponent_name", e.OpponentName)) return std::nullopt;
    // Only a line the program itself writes: anything else would be taken
    // field by field and could change the rules of the game being continued.
    if (!Line("conventions") || !IsPlayableConventionsLine(value_)) return std::nullopt;
    ConventionsFromText(e.Conv, value_);
    // Writing the parsed conventions back must reproduce the line exactly, which rejects spellings
    // such as "020;..." that parse to the same values; a pool of 0 is rejected too.
    if (ConventionsToText(e.Conv) != value_ || e.Conv.Pool < 1) return std::nullopt;
    // The deal number is kept within 2..32766 and the dealer is 1 or 2.
    if (!Number("deal", e.DealNo, 2, std::numeric_limits<std::int16_t>::max() - 1) ||
        !Number("dealer", e.DealerNo, 1, 2) ||
        !Number("all_pass", e.PassCount, 0, std::numeric_limits<std::int16_t>::max()) ||
        !Number("show_messages", e.ShowAllMessages, 0, 1))
      return std::nullopt;
    if (!Line("totals")) return std::nullopt;
    // Exactly six numbers separated by single blanks, in the order WriteEntry writes them.
    const std::vector<std::string_view> totals = SplitBlanks(value_);
    if (totals.size() != 6) return std::nullopt;
    std::int16_t* fields[] = {&e.MyVist,       &e.MyPula,       &e.MyGora,
                              &e.OpponentVist, &e.OpponentPula, &e.OpponentGora};
    for (std::size_t i = 0; i < 6; ++i) {
      const auto value = ParseInt16(totals[i]);
      if (!value) return std::nullopt;
      *fields[i] = *value;
    }
    for (std::size_t c = 0; c < kSheetColumnCount; ++c) {
      if (!Line(kColumnKeys[c])) return std::nullopt;
      // Only the first blank splits Shown from the text, because escaped text keeps its own
      // blanks. "0 " gives Shown 0 and an empty text.
      const std::size_t blank = value_.find(' ');
      if (blank == std::string_view::npos) return std::nullopt;
      const auto shown = ParseInt16(value_.substr(0, blank));
      const auto text = Unescape(value_.substr(blank + 1));
      if (!shown || !text || text->size() > kMaxColumnBytes) return std::nullopt;
      e.Sheet[c] = SheetColumn{*text, *shown};
    }
    if (!Line("history")) return std::nullopt;
    // "history" alone is no list; the list has DealNo + 2 values.
    if (value_.empty()) return std::nullopt;
    for (std::string_view part : SplitBlanks(value_)) {
      const auto value = ParseInt16(part);
      if (!value) return std::nullopt;
      e.History.push_back(*value);
    }
    if (e.History.size() != static_cast<std::size_t>(e.DealNo) + 2) return std::nullopt;
    // An absent "dealt" line does not advance next_, so the same line is then checked against
    // "end".
    if (Line("dealt")) {
      if (!IsDealtText(value_)) return std::nullopt;
      e.Dealt = std::string(value_);
    }
    if (!Line("end") || !value_.empty()) return std::nullopt;
    return e;
  }

 private:
  // The next line must be `key`, alone or followed by a blank and a value.
  bool Line(std::string_view key) {
    if (next_ >= lines_.size()) return false;
    const std::string_view line = lines_[next_];
    if (!line.starts_with(key)) return false;
    const std::string_view rest = line.substr(key.size());
    if (!rest.empty() && rest[0] != ' ') return false;
    value_ = rest.empty() ? rest : rest.substr(1);
    ++next_;
    return true;
  }
  bool Flag(std::string_view key, bool& out) {
    if (!Line(key) || (value_ != "0" && value_ != "1")) return false;
    out = value_ == "1";
    return true;
  }
  bool Name(std::string_view key, std::string& out) {
    if (!Line(key)) return false;
    const auto text = Unescape(value_);
    if (!text || text->empty() || text->size() > kMaxNameBytes) return false;
    out = *text;
    return true;
  }
  bool Number(std::string_view key, std::int16_t& out, int low, int high) {
    if (!Line(key)) return false;
    const auto value = ParseInt16(value_);
    if (!value || *value < low || *value > high) return false;
    out = *value;
    return true;
  }

  const std::vector<std::string_view>& lines_;
  // A reference to the caller's index, so ParseJournal continues right after the entry this reader
  // consumed.
  std::size_t& next_;
  std::string_view value_;
};

struct FileCloser {
  // Lets File close its stream with fclose when it goes out of scope.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// An unset variable reads as an empty string.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Any variant other than Leningrad or Rostov is named Сочинка.
const char* VariantName(std::int16_t variant) {
  switch (variant) {
    case kLeningrad:
      return "Ленинградка";
    case kRostov:
      return "Ростов";
    default:
      return "Сочинка";
  }
}

}  // namespace

bool operator==(const JournalEntry& a, const JournalEntry& b) {
  auto sheetEqual = [](const SheetColumn& x, const SheetColumn& y) {
    return x.Text == y.Text && x.Shown == y.Shown;
  };
  for (std::size_t c = 0; c < kSheetColumnCount; ++c) {
    if (!sheetEqual(a.Sheet[c], b.Sheet[c])) return false;
  }
  return a.GameId == b.GameId && a.Dealt == b.Dealt && a.IsHost == b.IsHost && a.AgainstComputer == b.AgainstComputer &&
         a.MyName == b.MyName && a.OpponentName == b.OpponentName && a.Conv == b.Conv &&
         a.DealNo == b.DealNo && a.DealerNo == b.DealerNo && a.PassCount == b.PassCount &&
         a.ShowAllMessages == b.ShowAllMessages && a.MyVist == b.MyVist && a.MyPula == b.MyPula &&
         a.MyGora == b.MyGora && a.OpponentVist == b.OpponentVist &&
         a.OpponentPula == b.OpponentPula && a.OpponentGora == b.OpponentGora &&
         a.History == b.History;
}

// Linear scan returning the first entry with this deal number, or nullptr.
const JournalEntry* Journal::Find(std::int16_t dealNo) const {
  for (const JournalEntry& entry : Entries) {
    if (entry.DealNo == dealNo) return &entry;
  }
  return nullptr;
}

// If the last entry was deal 4 of the same game and the new one is deal 5, the journal becomes [4,
// 5]; a new deal 7 or a different game leaves only [7]. Role and conventions are not compared
// here, although ParseJournal requires them to match.
void Journal::Record(const JournalEntry& entry) {
  std::vector<JournalEntry> kept;
  if (const JournalEntry* previous = Entries.empty() ? nullptr : &Entries.back();
      previous != nullptr && previous->GameId == entry.GameId &&
      previous->DealNo + 1 == entry.DealNo) {
    kept.push_back(*previous);
  }
  kept.push_back(entry);
  Entries = std::move(kept);
}

std::filesystem::path DefaultJournalFolder() {
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base
  // directory rules ask.
  const std::filesystem::path dataHome = Environment("XDG_DATA_HOME");
  // With HOME unset as well, this gives the relative path ".local/share/tarvelin".
  if (!dataHome.empty() && dataHome.is_absolute()) return dataHome / "tarvelin";
  return std::filesystem::path(Environment("HOME")) / ".local" / "share" / "tarvelin";
}

namespace {

std::string_view RoleName(bool host) { return host ? "journal-host" : "journal-join"; }

// Accepts the bare role name, or the role name followed by '-' and 16 lowercase hex digits (hence
// the extra 17 characters), as JournalPath builds it.
bool IsJournalName(const std::string& name, bool host) {
  const std::string_view role = RoleName(host);
  if (name == role) return true;
  return name.size() == role.size() + 17 && name.starts_with(role) && name[role.size()] == '-' &&
         IsHex16(std::string_view(name).substr(role.size() + 1));
}

}  // namespace

std::filesystem::path JournalPath(const std::filesystem::path& folder, bool host,
                                  std::string_view gameId) {
  return folder / (std::string(RoleName(host)) + "-" + std::string(gameId));
}

std::vector<std::filesystem::path> JournalFiles(const std::filesystem::path& folder, bool host) {
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
  std::error_code error;
  // A directory error ends the scan quietly and returns whatever was found before it.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!IsJournalName(it->path().filename().string(), host)) continue;
    std::error_code timeError;
    const auto written = it->last_write_time(timeError);
    found.emplace_back(timeError ? std::filesystem::file_time_type::min() : written, it->path());
  }
  // Newest write time first, then by path when times are equal; a file whose time could not be
  // read gets the minimum time and sorts last.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::vector<std::filesystem::path> paths;
  for (auto& [written, path] : found)
    paths.push_back(std::move(path));
  return paths;
}

std::string JournalToText(const Journal& journal) {
  std::ostringstream out;
  out << kMagic << " " << kJournalVersion << "\n";
  for (const JournalEntry& entry : journal.Entries)
    WriteEntry(out, entry);
  if (!journal.RecordText.empty()) out << "record " << Escape(journal.RecordText) << "\n";
  const std::string body = out.str();
  // The checksum covers the header, every entry and the record line, and ParseJournal expects it
  // as the final line.
  return body + "checksum " + Hex16(Fnv1a(body)) + "\n";
}

JournalRead ParseJournal(std::string_view text) {
  JournalRead result;
  result.Status = JournalStatus::NotAJournal;
  const std::size_t firstEnd = text.find('\n');
  const std::string_view first = text.substr(0, firstEnd);
  if (!first.starts_with(kMagic) || first.size() < kMagic.size() + 2 || first[kMagic.size()] != ' ')
    return result;
  // From here on, a file that has the magic line but fails a check reports Damaged.
  result.Status = JournalStatus::Damaged;
  const auto version = ParseInt16(first.substr(kMagic.size() + 1));
  if (!version || *version < 1) return result;
  if (*version > kJournalVersion) {
    result.Status = JournalStatus::Newer;
    return result;
  }
  // The checksum line is the last line and covers every byte before it.
  if (!text.ends_with("\n")) return result;
  // The search starts at size-2 to skip the final newline, so lastStart is the newline ending the
  // line before the checksum. For "H\nA\nchecksum X\n", body is "H\nA\n" and last is "checksum X".
  const std::size_t lastStart = text.rfind('\n', text.size() - 2);
  if (lastStart == std::string_view::npos) return result;
  const std::string_view body = text.substr(0, lastStart + 1);
  const std::string_view last = text.substr(lastStart + 1, text.size() - lastStart - 2);
  if (last != "checksum " + Hex16(Fnv1a(body))) return result;

  std::vector<std::string_view> lines;
  // The body ends with a newline, so each find succeeds and no line runs past it.
  std::size_t start = firstEnd + 1;
  while (start < body.size()) {
    const std::size_t end = body.find('\n', start);
    lines.push_back(body.substr(start, end - start));
    start = end + 1;
  }
  Journal journal;
  std::size_t next = 0;
  // Entries are read until a "record " line, which must then be the last line.
  while (next < lines.size() && !lines[next].starts_with("record ")) {
    std::optional<JournalEntry> entry = EntryReader(lines, next).Read();
    if (!entry) return result;
    journal.Entries.push_back(std::move(*entry));
  }
  if (next < lines.size()) {
    // Skips the seven bytes of "record ".
    const auto record = Unescape(lines[next].substr(7));
    if (!record || record->empty() || record->size() > kMaxRecordBytes || next + 1 != lines.size())
      return result;
    journal.RecordText = *record;
  }
  const std::size_t count = journal.Entries.size();
  // One or two entries only; two entries must be consecutive deals of one game, from the same
  // side, under the same conventions.
  if (count < 1 || count > 2) return result;
  if (count == 2) {
    const JournalEntry& older = journal.Entries[0];
    const JournalEntry& newer = journal.Entries[1];
    if (older.GameId != newer.GameId || older.IsHost != newer.IsHost ||
        older.DealNo + 1 != newer.DealNo || !(older.Conv == newer.Conv))
      return result;
  }
  result.Status = JournalStatus::Read;
  result.Contents = std::move(journal);
  return result;
}

JournalRead ReadJournal(const std::filesystem::path& path) {
  JournalRead result;
  std::error_code error;
  // A failed existence check leaves the default status, which the comment treats as Missing.
  if (!std::filesystem::exists(path, error)) return result;  // Missing
  result.Status = JournalStatus::Unreadable;
  if (!std::filesystem::is_regular_file(path, error)) return result;
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return result;
  std::string text;
  char buffer[4096];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    text.append(buffer, got);
    // Going over the size limit reports Damaged, not Unreadable, so the caller handles it like a
    // corrupt file.
    if (text.size() > kMaxJournalBytes) {
      result.Status = JournalStatus::Damaged;
      return result;
    }
    // A short read means the end of the file or an error, and ferror tells which.
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get())) return result;
  return ParseJournal(text);
}

bool WriteJournal(const std::filesystem::path& path, const Journal& journal) {
  return WriteFileAtomically(path, JournalToText(journal));
}

void RemoveJournal(const std::filesystem::path& path) {
  std::error_code ignored;
  // A failure to remove is ignored.
  std::filesystem::remove(path, ignored);
}

std::string JournalProblemText(JournalStatus status, const std::filesystem::path& setAside) {
  std::string text;
  switch (status) {
    case JournalStatus::Newer:
      text =
          "Запись прерванной игры сделана более новой версией Тарвелина и не может быть прочитана.";
      break;
    case JournalStatus::NotAJournal:
      text = "На месте записи прерванной игры лежит файл другого рода.";
      break;
    case JournalStatus::Unreadable:
      text = "Запись прерванной игры не удается прочитать.";
      break;
    // Damaged and every status not listed above get this text.
    default:
      text = "Запись прерванной игры повреждена.";
      break;
  }
  if (setAside.empty()) {
    text += " Отложить файл под другим именем не удалось.";
  } else {
    text += " Файл сохранен под именем " + setAside.string() + ".";
  }
  return text + " Можно начать новую игру.";
}

// Totals are written from the host's side and each history value is negated on the joining side.
// With MyVist 10 and OpponentVist 4, a joining player writes 4 first, as the host with MyVist 4
// would, so both sides hash the same text.
std::string JournalDigest(const JournalEntry& e) {
  // Seen from the host, so that both sides of one game write the same text.
  const bool host = e.IsHost;
  auto hostSide = [host](std::int16_t mine, std::int16_t theirs) { return host ? mine : theirs; };
  std::ostringstream out;
  out << e.GameId << "\n" << e.DealNo << "\n" << e.DealerNo << "\n" << e.PassCount << "\n";
  // No names: each side knows the other's only as the wire carried it, cut
  // to the name box's length.
  out << ConventionsToText(e.Conv) << "\n";
  out << hostSide(e.MyVist, e.OpponentVist) << " " << hostSide(e.MyPula, e.OpponentPula) << " "
      << hostSide(e.MyGora, e.OpponentGora) << " " << hostSide(e.OpponentVist, e.MyVist) << " "
      << hostSide(e.OpponentPula, e.MyPula) << " " << hostSide(e.OpponentGora, e.MyGora) << "\n";
  for (std::int16_t points : e.History)
    out << (host ? points : -points) << " ";
  return Hex16(Fnv1a(out.str()));
}

// The same FNV-1a hash as the checksum, as 16 hex digits.
std::string JournalHash(std::string_view text) { return Hex16(Fnv1a(text)); }

std::string ContinueTitle(const JournalEntry& e) {
  const std::string opponent =
      e.AgainstComputer ? std::string("компьютером") : "игроком " + e.OpponentName;
  return "Продолжить игру с " + opponent;
}

// The variant name, the pool and the number of deals played, with PluralWord picking the word
// forms from the three given for each.
std::string GameDetails(const Conventions& conventions, int played) {
  return std::string(VariantName(conventions.Variacy)) + ", пуля " +
         std::to_string(conventions.Pool) + ", " +
         PluralWord(played, "сыграна", "сыграно", "сыграно") + " " + std::to_string(played) + " " +
         PluralWord(played, "раздача", "раздачи", "раздач");
}

// The deal being played is not yet finished, so DealNo 5 is shown as 4 deals played.
std::string ContinueDetails(const JournalEntry& e) { return GameDetails(e.Conv, e.DealNo - 1); }

std::string ContinueCaption(const JournalEntry& e) {
  return ContinueTitle(e) + " (" + ContinueDetails(e) + ")";
}

}  // namespace tarvelin
