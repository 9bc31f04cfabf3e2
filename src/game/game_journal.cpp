#include "game/game_journal.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

#include "cards/deck.h"
#include "core/seats.h"
#include "settings/record_file.h"
#include "game/record_text.h"
#include "net/catalogue.h"
#include "net/codec.h"
#include "settings/conventions.h"

namespace tarvelin {

namespace {

// Column c of one side is column kSheetColumnCount - 1 - c of the other:
// my whists are the opponent's whists seen from there.
constexpr std::size_t MirrorColumn(std::size_t c) { return kSheetColumnCount - 1 - c; }

}  // namespace

JournalEntry EntryOf(const Variables& v, std::int16_t nextDealerNo, std::int16_t nextPassCount,
                     bool againstComputer) {
  JournalEntry e;
  e.GameId = v.GameId;
  e.IsHost = v.IsHost;
  e.AgainstComputer = againstComputer;
  e.MyName = v.MyName;
  e.OpponentName = v.OpponentName;
  e.Conv = v.Conv;
  e.DealNo = v.DealNo;
  e.DealerNo = nextDealerNo;
  e.PassCount = nextPassCount;
  e.ShowAllMessages = v.ShowAllMessages;
  e.MyVist = v.MyVist;
  e.MyPula = v.MyPula;
  e.MyGora = v.MyGora;
  e.OpponentVist = v.OpponentVist;
  e.OpponentPula = v.OpponentPula;
  e.OpponentGora = v.OpponentGora;
  e.Sheet = v.Sheet;
  for (int index = -1; index <= v.DealNo; ++index) {
    e.History.push_back(index <= v.History.LastIndex() ? v.History.At(index) : 0);
  }
  return e;
}

void RestoreEntry(Variables& v, const JournalEntry& e) {
  v.GameId = e.GameId;
  v.IsHost = e.IsHost;
  v.MyName = e.MyName;
  v.OpponentName = e.OpponentName;
  v.Conv = e.Conv;
  v.DealNo = e.DealNo;
  v.DealerNo = e.DealerNo;
  v.PassCount = e.PassCount;
  v.ShowAllMessages = e.ShowAllMessages;
  v.MyVist = e.MyVist;
  v.MyPula = e.MyPula;
  v.MyGora = e.MyGora;
  v.OpponentVist = e.OpponentVist;
  v.OpponentPula = e.OpponentPula;
  v.OpponentGora = e.OpponentGora;
  v.Sheet = e.Sheet;
  v.History = PointsHistory();
  v.History.Resize(e.DealNo);
  for (int index = -1; index <= e.DealNo; ++index) {
    v.History.Set(index, e.History.at(static_cast<std::size_t>(index + 1)));
  }
}

JournalEntry MirrorEntry(const JournalEntry& e) {
  JournalEntry m = e;
  m.IsHost = !e.IsHost;
  m.MyName = e.OpponentName;
  m.OpponentName = e.MyName;
  m.MyVist = e.OpponentVist;
  m.MyPula = e.OpponentPula;
  m.MyGora = e.OpponentGora;
  m.OpponentVist = e.MyVist;
  m.OpponentPula = e.MyPula;
  m.OpponentGora = e.MyGora;
  for (std::size_t c = 0; c < kSheetColumnCount; ++c)
    m.Sheet[c] = e.Sheet[MirrorColumn(c)];
  for (std::int16_t& points : m.History)
    points = static_cast<std::int16_t>(-points);
  return m;
}

std::string MakeGameId(const Variables& v) {
  // The names stay out: each side knows the other's only as the wire carried
  // it, cut to the name box's length. The shuffled pack is unique enough.
  return JournalHash(EncodeCards(v.Deck) + "\n" + ConventionsToText(v.Conv));
}

std::string DealtText(const Variables& v) {
  std::string text = EncodeCards(v.Deck);
  for (std::int16_t playerNo : {kHostPlayer, kJoinerPlayer, kDummy}) {
    Hand hand = HandAt(v, PlaceOf(v, playerNo));
    SortHand(hand);
    text += "|" + EncodeCards(hand);
  }
  std::array<Card, 2> talon = v.Talon;
  SortHand(talon);
  return text + "|" + EncodeCards(talon);
}

bool PackOfDealt(const std::string& dealt, std::array<Card, 32>& pack) {
  const std::string_view cards = std::string_view(dealt).substr(0, dealt.find('|'));
  if (!IsCardList(cards, pack.size())) return false;
  const std::string message = std::string(tag::kDeck) + std::string(cards);
  for (std::size_t k = 0; k < pack.size(); ++k)
    pack[k] = DecodeCardAt(message, k);
  return true;
}

std::string FinishedRecordText(const GameRecord& record) {
  GameRecord finished = record;
  finished.Deals.clear();
  for (const DealRecord* deal : FinishedDeals(record))
    finished.Deals.push_back(*deal);
  return finished.Deals.empty() ? std::string() : RecordToText(finished);
}

GameRecord RecordBefore(const std::string& recordText, std::int16_t nextDeal) {
  if (recordText.empty()) return {};
  std::optional<GameRecord> record = RecordFromText(recordText);
  if (!record) return {};
  std::erase_if(record->Deals, [nextDeal](const DealRecord& deal) { return deal.Number >= nextDeal; });
  return *record;
}

namespace {

std::filesystem::path LockPath(const std::filesystem::path& journal) {
  std::filesystem::path lock = journal;
  lock += ".lock";
  return lock;
}

// The lock of a journal; taken unless another copy of the program holds it
// (LockFailedError) or the folder takes no lock file. A lock is held for a
// whole game, so it never goes stale by its age; one left by a program that
// died is taken over, and so is one left empty by a program killed while it
// wrote it, once that is a few seconds old.
std::unique_ptr<QLockFile> LockJournal(const std::filesystem::path& journal) {
  const QString path = QString::fromStdString(LockPath(journal).string());
  auto lock = std::make_unique<QLockFile>(path);
  lock->setStaleLockTime(0);
  if (lock->tryLock(0) || lock->error() != QLockFile::LockFailedError) return lock;
  qint64 pid = 0;
  QString host;
  QString app;
  const QDateTime written = QFileInfo(path).lastModified();
  if (!lock->getLockInfo(&pid, &host, &app) && written.isValid() &&
      written.secsTo(QDateTime::currentDateTime()) > 5) {
    lock->removeStaleLockFile();
    lock->tryLock(0);
  }
  return lock;
}

bool HeldElsewhere(const std::filesystem::path& journal) {
  return LockJournal(journal)->error() == QLockFile::LockFailedError;
}

// The journal files of both roles, the one written longest ago last.
std::vector<std::filesystem::path> AllJournalFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files = JournalFiles(folder, true);
  for (std::filesystem::path& path : JournalFiles(folder, false))
    files.push_back(std::move(path));
  std::error_code error;
  auto written = [&error](const std::filesystem::path& path) {
    const auto time = std::filesystem::last_write_time(path, error);
    return error ? std::filesystem::file_time_type::min() : time;
  };
  std::stable_sort(files.begin(), files.end(),
                   [&](const auto& a, const auto& b) { return written(a) > written(b); });
  return files;
}

}  // namespace

OwnJournals ReadOwnJournals(const std::filesystem::path& folder, bool host) {
  OwnJournals own;
  if (folder.empty()) return own;
  for (const std::filesystem::path& path : JournalFiles(folder, host)) {
    if (HeldElsewhere(path)) continue;
    JournalRead read = ReadJournal(path);
    if (read.Status == JournalStatus::Read && read.Contents.Latest().IsHost != host)
      read.Status = JournalStatus::Damaged;
    if (read.Status == JournalStatus::Missing) continue;
    if (read.Status != JournalStatus::Read) {
      own.Problems.push_back({read.Status, SetAsideFile(path)});
      continue;
    }
    std::filesystem::path kept = path;
    const std::filesystem::path named = JournalPath(folder, host, read.Contents.Latest().GameId);
    std::error_code error;
    if (kept != named && !std::filesystem::exists(named, error) && !error) {
      std::filesystem::rename(path, named, error);
      if (!error) kept = named;
    }
    own.Games.push_back({kept, std::move(read.Contents)});
  }
  return own;
}

std::size_t KeptJournalCount(const std::filesystem::path& folder) {
  return JournalFiles(folder, true).size() + JournalFiles(folder, false).size();
}

std::optional<KeptJournal> JournalToGiveWay(const std::filesystem::path& folder) {
  if (folder.empty() || KeptJournalCount(folder) < kMaxKeptJournals) return std::nullopt;
  const std::vector<std::filesystem::path> files = AllJournalFiles(folder);
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    if (HeldElsewhere(*it)) continue;
    JournalRead read = ReadJournal(*it);
    return KeptJournal{*it, std::move(read.Contents)};
  }
  return std::nullopt;
}

JournalKeeper::JournalKeeper(const std::filesystem::path& folder, bool host, bool againstComputer)
    : folder_(folder), host_(host), againstComputer_(againstComputer) {}

JournalKeeper::~JournalKeeper() = default;

bool JournalKeeper::Claim(const std::string& gameId) {
  const std::filesystem::path path = JournalPath(folder_, host_, gameId);
  if (path == path_ && lock_) return true;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  std::unique_ptr<QLockFile> lock = LockJournal(path);
  if (lock->error() == QLockFile::LockFailedError) return false;
  // A folder that takes no lock file takes no journal either: the writes
  // fail and the player is told.
  lock_ = std::move(lock);
  path_ = path;
  return true;
}

bool JournalKeeper::ContinueFrom(const Journal& journal, std::int16_t dealNo) {
  journal_ = {};
  for (const JournalEntry& entry : journal.Entries) {
    if (entry.DealNo <= dealNo) journal_.Entries.push_back(entry);
  }
  if (folder_.empty() || journal_.Entries.empty()) return true;
  return Claim(journal_.Latest().GameId);
}

void JournalKeeper::Write(const GameRecord& record) {
  if (path_.empty()) {
    // A new game's first write: its file, in a folder that may be full.
    if (!giveWay_ && KeptJournalCount(folder_) >= kMaxKeptJournals) unkept_ = true;
    if (unkept_ || !Claim(journal_.Latest().GameId)) {
      unkept_ = true;
      writeFailed_ = true;
      return;
    }
    if (giveWay_) {
      while (const std::optional<KeptJournal> oldest = JournalToGiveWay(folder_)) {
        std::error_code error;
        if (!std::filesystem::remove(oldest->Path, error) || error) break;
      }
    }
  }
  journal_.RecordText = FinishedRecordText(record);
  writeFailed_ = !WriteJournal(path_, journal_);
}

void JournalKeeper::DealDealt(const JournalEntry& current, const GameRecord& record) {
  // Before the first deal has been finished there is nothing to continue.
  if (folder_.empty() || journal_.Entries.empty()) return;
  if (journal_.Latest().GameId == current.GameId &&
      journal_.Latest().DealNo == current.DealNo) {
    journal_.Entries.back().Dealt = current.Dealt;
  } else {
    journal_.Record(current);
  }
  Write(record);
}

std::string JournalKeeper::KeptDealt(std::int16_t dealNo) const {
  const JournalEntry* entry = journal_.Find(dealNo);
  return entry == nullptr ? std::string() : entry->Dealt;
}

void JournalKeeper::DealFinished(const JournalEntry& next, const GameRecord& record,
                                 bool gameOver) {
  if (folder_.empty()) return;
  if (gameOver) {
    // Nothing is left to continue: an earlier failure no longer matters.
    if (!path_.empty()) RemoveJournal(path_);
    writeFailed_ = false;
    return;
  }
  journal_.Record(next);
  Write(record);
}

}  // namespace tarvelin
