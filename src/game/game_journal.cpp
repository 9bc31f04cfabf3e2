#include "game/game_journal.h"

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

OwnJournal ReadOwnJournal(const std::filesystem::path& folder, bool host) {
  const std::filesystem::path path = JournalPath(folder, host);
  JournalRead read = ReadJournal(path);
  if (read.Status == JournalStatus::Read && read.Contents.Latest().IsHost != host)
    read.Status = JournalStatus::Damaged;
  if (read.Status == JournalStatus::Read) return {read.Status, std::move(read.Contents), {}};
  if (read.Status == JournalStatus::Missing) return {};
  return {read.Status, {}, SetAsideFile(path)};
}

JournalKeeper::JournalKeeper(const std::filesystem::path& folder, bool host, bool againstComputer)
    : path_(folder.empty() ? std::filesystem::path() : JournalPath(folder, host)),
      againstComputer_(againstComputer) {}

void JournalKeeper::ContinueFrom(const Journal& journal, std::int16_t dealNo) {
  journal_ = {};
  for (const JournalEntry& entry : journal.Entries) {
    if (entry.DealNo <= dealNo) journal_.Entries.push_back(entry);
  }
}

void JournalKeeper::DealFinished(const JournalEntry& entry, bool gameOver) {
  if (path_.empty()) return;
  if (gameOver) {
    RemoveJournal(path_);
    return;
  }
  journal_.Record(entry);
  writeFailed_ = !WriteJournal(path_, journal_);
}

}  // namespace tarvelin
