// Games cut off at every step of a deal and continued from both sides'
// journals must end exactly as the same game played without a break; and a
// continue that cannot be made is refused on both sides with the journals
// left as they were.
//
// Both sides draw every deal's shuffle and decisions afresh from the seed and
// the deal number, so the continued game deals and plays as the uninterrupted
// one.

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <QtTest>
#include <future>

#include "bot_pair.h"
#include "game/session.h"
#include "mirror.h"
#include "net/continue_check.h"
#include "raw_peer.h"
#include "scripted_player.h"
#include "settings/conventions.h"
#include "game/record_text.h"
#include "settings/journal.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

const std::string kLine = "6;01100100112";  // a short Сочинка pool
constexpr int kCutAtDeal = 3;

enum class Step { Bidding, Talon, Discard, Whist, Trick, Sheet };

// The computer player that, from deal kCutAtDeal on, cuts the connection the
// first time it comes to `step`, as a crash or a dropped line would.
class CuttingPlayer : public ComputerPlayer {
 public:
  CuttingPlayer(const Variables& v, Rng decisions, Rng chat, Step step, Session** session,
                bool* cut)
      : ComputerPlayer(v, decisions, chat, ScriptedPlayer::QuietStyle()),
        step_(step),
        session_(session),
        cut_(cut) {}

  float ChooseBid(const BidOptions& options) override {
    const float bid = ComputerPlayer::ChooseBid(options);
    CutAt(Step::Bidding);
    return bid;
  }
  void ShowTalon() override {
    ComputerPlayer::ShowTalon();
    CutAt(Step::Talon);
  }
  bool ChooseWhist() override {
    const bool whist = ComputerPlayer::ChooseWhist();
    CutAt(Step::Whist);
    return whist;
  }
  void TakeTurn(LocalTurn turn, TableActions& actions) override {
    if (turn == LocalTurn::Discard && CutAt(Step::Discard)) return;
    if (turn == LocalTurn::PlayOwnCard && CutAt(Step::Trick)) return;
    ComputerPlayer::TakeTurn(turn, actions);
  }
  SheetChoice ShowScoreSheet(const SheetResult& result) override {
    const SheetChoice choice = ComputerPlayer::ShowScoreSheet(result);
    CutAt(Step::Sheet);
    return choice;
  }

 private:
  bool CutAt(Step step) {
    if (*cut_ || step != step_ || v_.DealNo < kCutAtDeal) return false;
    *cut_ = true;
    (*session_)->Connection().Close();
    return true;
  }

  Step step_;
  Session** session_;
  bool* cut_;
};

struct Folders {
  QTemporaryDir host;
  QTemporaryDir joiner;
};

HeadlessGame NewGame(bool host, const QTemporaryDir& folder) {
  HeadlessGame side = QuickSide(host, host ? 41 : 42);
  side.drawsPerDeal = true;
  side.journalFolder = folder.path().toStdString();
  side.makePlayer = [](const Variables& v, Rng decisions, Rng chat) {
    return std::make_unique<ComputerPlayer>(v, decisions, chat, ScriptedPlayer::QuietStyle());
  };
  if (host) side.conventionsLine = kLine;
  return side;
}

HeadlessGame Continuing(bool host, const QTemporaryDir& folder) {
  HeadlessGame side = NewGame(host, folder);
  side.continueGame = true;
  side.conventionsLine.reset();
  return side;
}

// One side plays the computer player that cuts the line at `step`.
void CutBy(HeadlessGame& side, Step step, Session** session, bool* cut) {
  side.onSessionReady = [session](Session& s) { *session = &s; };
  side.makePlayer = [step, session, cut](const Variables& v, Rng decisions, Rng chat) {
    return std::make_unique<CuttingPlayer>(v, decisions, chat, step, session, cut);
  };
}

// The deals as they stand after a continue from the state before `nextDeal`:
// what was reported before it, then what the continued game reported.
std::vector<DealReport> Joined(const std::vector<DealReport>& before,
                               const std::vector<DealReport>& after) {
  std::vector<DealReport> deals;
  const int nextDeal = after.empty() ? 0 : after.front().deal;
  for (const DealReport& deal : before) {
    if (deal.deal < nextDeal) deals.push_back(deal);
  }
  deals.insert(deals.end(), after.begin(), after.end());
  return deals;
}

// Empty when both lists hold the same deals with the same results.
QString Difference(const std::vector<DealReport>& got, const std::vector<DealReport>& expected) {
  if (got.size() != expected.size())
    return QString("%1 deals instead of %2").arg(got.size()).arg(expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    const DealReport& g = got[i];
    const DealReport& e = expected[i];
    if (g.deal != e.deal || g.contract != e.contract || g.myVist != e.myVist ||
        g.myPula != e.myPula || g.myGora != e.myGora || g.opponentVist != e.opponentVist ||
        g.opponentPula != e.opponentPula || g.opponentGora != e.opponentGora ||
        g.points != e.points || g.gameOver != e.gameOver)
      return QString("deal %1 differs (reported as deal %2)").arg(i + 1).arg(g.deal);
  }
  return {};
}

// The one journal of that role in the folder; empty when there is none.
std::filesystem::path JournalFile(const QTemporaryDir& folder, bool host) {
  const std::vector<std::filesystem::path> files = JournalFiles(folder.path().toStdString(), host);
  return files.empty() ? std::filesystem::path() : files.front();
}

std::string FileBytes(const QTemporaryDir& folder, bool host) {
  const std::filesystem::path path = JournalFile(folder, host);
  if (path.empty()) return {};
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// A well-formed check of a game that is not the one kept here.
constexpr char kContinueCheckOfAnotherGame[] =
    "Kerbo032:00112233445566aa;00006:0123456789abcdef;00007:fedcba9876543210";

// A sound journal of the joiner's, as if copied over the host's file.
QByteArray JoinersJournal() {
  JournalEntry entry;
  entry.GameId = "0123456789abcdef";
  entry.IsHost = false;
  entry.MyName = "Гость";
  entry.OpponentName = "Хозяин";
  ConventionsFromText(entry.Conv, kLine);
  entry.History = {0, 0, 0, 0};  // deals -1 .. 2
  Journal journal;
  journal.Record(entry);
  return QByteArray::fromStdString(JournalToText(journal));
}

// The computer player that tells when the first deal is out: the game has
// begun for both sides from then on.
class DealtPlayer : public ComputerPlayer {
 public:
  DealtPlayer(const Variables& v, Rng decisions, Rng chat, std::promise<void>* dealt)
      : ComputerPlayer(v, decisions, chat, ScriptedPlayer::QuietStyle()), dealt_(dealt) {}

  void ShowPlayerNames() override {
    if (dealt_ != nullptr) dealt_->set_value();
    dealt_ = nullptr;
  }

 private:
  std::promise<void>* dealt_;
};

// The joiner's own check, as its journal gives it.
std::string JoinersCheck(const QTemporaryDir& folder) {
  const std::vector<std::filesystem::path> kept = JournalFiles(folder.path().toStdString(), false);
  if (kept.empty()) return {};
  const JournalRead read = ReadJournal(kept.front());
  return "Kerbo032:" + EncodeContinueCheck(CheckOf(&read.Contents));
}

// Cuts a game at deal kCutAtDeal's step by the host (or the joiner) and
// returns what both reported.
PairResult PlayCut(Folders& folders, Step step, bool hostCuts, bool& cut) {
  HeadlessGame host = NewGame(true, folders.host);
  HeadlessGame joiner = NewGame(false, folders.joiner);
  static Session* session = nullptr;
  CutBy(hostCuts ? host : joiner, step, &session, &cut);
  return PlayPair(host, joiner);
}

// The packs the host dealt, as the joiner received them, in order.
std::vector<std::string> PacksReceived(const SideResult& joiner) {
  std::vector<std::string> packs;
  for (const std::string& message : joiner.received) {
    if (message.starts_with("Kerbo003:")) packs.push_back(message.substr(9));
  }
  return packs;
}

// The numbers and contracts of the finished deals in a side's record of the
// game, taken when its last deal has been scored.
struct RecordWatch {
  Session* session = nullptr;
  std::vector<std::pair<int, float>> deals;

  void Watch(HeadlessGame& side) {
    side.onSessionReady = [this](Session& s) { session = &s; };
    side.onDeal = [this](const DealReport& report) {
      if (!report.gameOver) return;
      deals.clear();
      for (const DealRecord* deal : FinishedDeals(session->State().Record))
        deals.emplace_back(deal->Number, deal->Contract);
    };
  }
};

// A journal of a game of its own, as an interrupted game kept earlier leaves.
void KeepAnotherGame(const std::filesystem::path& folder, bool host, int n) {
  JournalEntry entry;
  char id[17];
  std::snprintf(id, sizeof id, "%016x", 0xabc000 + n);
  entry.GameId = id;
  entry.IsHost = host;
  entry.MyName = "Игрок";
  entry.OpponentName = "Соперник " + std::to_string(n);
  ConventionsFromText(entry.Conv, kLine);
  entry.History = {0, 0, 0, 0};
  Journal journal;
  journal.Record(entry);
  QVERIFY(WriteJournal(JournalPath(folder, host, entry.GameId), journal));
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const QTemporaryDir& folder) {
  std::map<std::string, std::string> files;
  for (const QFileInfo& info : QDir(folder.path()).entryInfoList(QDir::Files)) {
    QFile file(info.filePath());
    if (file.open(QIODevice::ReadOnly)) files[info.fileName().toStdString()] = file.readAll().toStdString();
  }
  return files;
}

}  // namespace

class ContinueGameTest : public QObject {
  Q_OBJECT

  PairResult reference_;

 private Q_SLOTS:
  void initTestCase() {
    Folders folders;
    reference_ = PlayPair(NewGame(true, folders.host), NewGame(false, folders.joiner));
    QCOMPARE(reference_.host.exitCode, 0);
    QVERIFY(reference_.host.deals.size() > static_cast<std::size_t>(kCutAtDeal) + 1);
    // A game played to its end leaves no journal behind.
    QVERIFY(FileBytes(folders.host, true).empty());
    QVERIFY(FileBytes(folders.joiner, false).empty());
  }

  void aCutGameContinuedEndsAsTheUncutOne_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("hostCuts");
    const std::pair<const char*, Step> steps[] = {
        {"bidding", Step::Bidding}, {"talon", Step::Talon},   {"discard", Step::Discard},
        {"whist", Step::Whist},     {"a trick", Step::Trick}, {"the sheet", Step::Sheet}};
    for (const auto& [name, step] : steps) {
      for (bool hostCuts : {true, false}) {
        const std::string row = std::string(name) + (hostCuts ? ", host cuts" : ", joiner cuts");
        QTest::newRow(row.c_str()) << static_cast<int>(step) << hostCuts;
      }
    }
  }

  void aCutGameContinuedEndsAsTheUncutOne() {
    QFETCH(int, step);
    QFETCH(bool, hostCuts);
    Folders folders;
    bool cut = false;
    const PairResult first = PlayCut(folders, static_cast<Step>(step), hostCuts, cut);
    QVERIFY2(cut, "the game never came to that step");
    QCOMPARE(first.host.exitCode, 2);
    QCOMPARE(first.joiner.exitCode, 2);

    const PairResult second =
        PlayPair(Continuing(true, folders.host), Continuing(false, folders.joiner));

    QCOMPARE(second.host.exitCode, 0);
    QCOMPARE(second.joiner.exitCode, 0);
    QVERIFY(!second.host.deals.empty());
    // No finished deal is lost: at most a deal that only one side finished
    // is played again.
    const int firstNew = second.host.deals.front().deal;
    const int hostKept = first.host.deals.empty() ? 0 : first.host.deals.back().deal;
    const int joinerKept = first.joiner.deals.empty() ? 0 : first.joiner.deals.back().deal;
    QVERIFY(firstNew >= std::min(hostKept, joinerKept) + 1);
    QVERIFY(firstNew <= std::max(hostKept, joinerKept) + 1);
    const std::vector<DealReport> host = Joined(first.host.deals, second.host.deals);
    const std::vector<DealReport> joiner = Joined(first.joiner.deals, second.joiner.deals);
    QString problem = Difference(host, reference_.host.deals);
    QVERIFY2(problem.isEmpty(), qPrintable("host: " + problem));
    problem = Difference(joiner, reference_.joiner.deals);
    QVERIFY2(problem.isEmpty(), qPrintable("joiner: " + problem));
    problem = MirrorProblem(host, joiner);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(FileBytes(folders.host, true).empty());
    QVERIFY(FileBytes(folders.joiner, false).empty());
  }

  // The line went after the host had finished a deal and before the joiner
  // had: both continue from the state before that deal, and play it again.
  void oneSideADealAheadContinuesFromTheEarlierState() {
    Folders folders;
    bool cut = false;
    const PairResult first = PlayCut(folders, Step::Sheet, true, cut);
    QVERIFY(cut);
    // The joiner's journal loses its latest state, as if it had stopped
    // before writing it.
    const std::filesystem::path joinerPath = JournalFile(folders.joiner, false);
    JournalRead joinerJournal = ReadJournal(joinerPath);
    QCOMPARE(joinerJournal.Status, JournalStatus::Read);
    QCOMPARE(joinerJournal.Contents.Entries.size(), std::size_t(2));
    const std::int16_t earlier = joinerJournal.Contents.Entries.front().DealNo;
    joinerJournal.Contents.Entries.pop_back();
    QVERIFY(WriteJournal(joinerPath, joinerJournal.Contents));

    const PairResult second =
        PlayPair(Continuing(true, folders.host), Continuing(false, folders.joiner));

    QCOMPARE(second.host.exitCode, 0);
    QCOMPARE(second.joiner.exitCode, 0);
    QCOMPARE(second.host.deals.front().deal, static_cast<int>(earlier));
    QCOMPARE(second.joiner.deals.front().deal, static_cast<int>(earlier));
    const QString problem =
        Difference(Joined(first.host.deals, second.host.deals), reference_.host.deals);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  // Names longer than the name box reach the peer cut short: the two sides
  // still hold the same game.
  void longNamesDoNotKeepAGameFromGoingOn() {
    Folders folders;
    bool cut = false;
    HeadlessGame host = NewGame(true, folders.host);
    HeadlessGame joiner = NewGame(false, folders.joiner);
    host.name = "Хозяин с очень длинным именем";
    joiner.name = "Гость с очень длинным именем";
    static Session* session = nullptr;
    CutBy(joiner, Step::Trick, &session, &cut);
    PlayPair(host, joiner);
    QVERIFY(cut);

    const PairResult second =
        PlayPair(Continuing(true, folders.host), Continuing(false, folders.joiner));

    QCOMPARE(second.host.exitCode, 0);
    QCOMPARE(second.joiner.exitCode, 0);
  }

  // Another game in the same role, played to its end meanwhile, leaves the
  // interrupted one as it was: it goes on afterwards as the uncut game.
  void anInterruptedGameOutlivesAnotherGameInTheSameRole() {
    Folders folders;
    bool cut = false;
    const PairResult first = PlayCut(folders, Step::Trick, true, cut);
    QVERIFY(cut);
    const std::string kept = FileBytes(folders.host, true);
    QVERIFY(!kept.empty());

    QTemporaryDir otherJoiner;
    HeadlessGame host = NewGame(true, folders.host);
    host.seed = 77;
    const PairResult other = PlayPair(host, NewGame(false, otherJoiner));
    QCOMPARE(other.host.exitCode, 0);
    QCOMPARE(JournalFiles(folders.host.path().toStdString(), true).size(), std::size_t(1));
    QCOMPARE(FileBytes(folders.host, true), kept);

    const PairResult second =
        PlayPair(Continuing(true, folders.host), Continuing(false, folders.joiner));
    QCOMPARE(second.host.exitCode, 0);
    QCOMPARE(second.joiner.exitCode, 0);
    const QString problem =
        Difference(Joined(first.host.deals, second.host.deals), reference_.host.deals);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  // Two interrupted games of one host with two opponents: each opponent
  // continues its own, found by its name on the host and by the game's id on
  // the joiner.
  void eachOpponentContinuesItsOwnGame() {
    QTemporaryDir hostFolder;
    QTemporaryDir firstJoiner;
    QTemporaryDir secondJoiner;
    for (int game = 0; game < 2; ++game) {
      bool cut = false;
      HeadlessGame host = NewGame(true, hostFolder);
      host.seed = 41 + 100 * game;
      HeadlessGame joiner = NewGame(false, game == 0 ? firstJoiner : secondJoiner);
      joiner.name = game == 0 ? "Гость" : "Другой";
      static Session* session = nullptr;
      CutBy(host, Step::Trick, &session, &cut);
      PlayPair(host, joiner);
      QVERIFY(cut);
    }
    QCOMPARE(JournalFiles(hostFolder.path().toStdString(), true).size(), std::size_t(2));

    // The game kept first, whose file is not the most recent.
    const PairResult result = PlayPair(Continuing(true, hostFolder), Continuing(false, firstJoiner));
    QCOMPARE(result.host.exitCode, 0);
    QCOMPARE(result.joiner.exitCode, 0);
    QCOMPARE(JournalFiles(hostFolder.path().toStdString(), true).size(), std::size_t(1));
    const PairResult last = PlayPair(Continuing(true, hostFolder), Continuing(false, secondJoiner));
    QCOMPARE(last.host.exitCode, 0);
    QCOMPARE(last.joiner.exitCode, 0);
    QVERIFY(JournalFiles(hostFolder.path().toStdString(), true).empty());
  }

  // Two copies of the program on one computer: a journal one of them plays
  // on is neither offered to the other nor written by it, until it is let go.
  void aJournalInUseIsNoOtherCopysToTake() {
    QTemporaryDir folder;
    const std::filesystem::path path = folder.path().toStdString();
    KeepAnotherGame(path, true, 1);
    const OwnJournals before = ReadOwnJournals(path, true);
    QCOMPARE(before.Games.size(), std::size_t(1));
    const Journal& journal = before.Games.front().Contents;
    const std::int16_t dealNo = journal.Latest().DealNo;
    {
      JournalKeeper playing(path, true, false);
      QVERIFY(playing.ContinueFrom(journal, dealNo));
      JournalKeeper other(path, true, false);
      QVERIFY(!other.ContinueFrom(journal, dealNo));
      QVERIFY(ReadOwnJournals(path, true).Games.empty());
    }
    QCOMPARE(ReadOwnJournals(path, true).Games.size(), std::size_t(1));
  }

  // A folder that keeps as many interrupted games as it may: the headless
  // player keeps none of a new game and says so; a new game the player let
  // give way takes the place of the game kept longest ago.
  void aFullFolderKeepsItsGamesUnlessToldToGiveWay() {
    {
      Folders folders;
      const std::filesystem::path path = folders.host.path().toStdString();
      for (std::size_t n = 0; n < kMaxKeptJournals; ++n)
        KeepAnotherGame(path, n % 2 == 0, static_cast<int>(n));
      const auto before = FolderBytes(folders.host);
      bool cut = false;
      const PairResult first = PlayCut(folders, Step::Trick, false, cut);
      QVERIFY(cut);
      QVERIFY(FolderBytes(folders.host) == before);
      QCOMPARE(first.host.ends.size(), std::size_t(2));
      QCOMPARE(first.host.ends.back(), std::string(kJournalNotWritten));
    }
    QTemporaryDir folder;
    const std::filesystem::path path = folder.path().toStdString();
    for (std::size_t n = 0; n < kMaxKeptJournals; ++n) {
      KeepAnotherGame(path, true, static_cast<int>(n));
      const auto written = std::filesystem::file_time_type::clock::now() -
                           std::chrono::hours(static_cast<int>(kMaxKeptJournals - n));
      std::filesystem::last_write_time(JournalFiles(path, true).front(), written);
    }
    const std::filesystem::path oldest = JournalFiles(path, true).back();
    JournalEntry next = ReadJournal(oldest).Contents.Latest();
    next.GameId = "fedcba9876543210";
    next.DealNo = 3;
    next.History.push_back(0);
    JournalKeeper keeper(path, true, false);
    keeper.GiveWayWhenFull(true);
    keeper.DealFinished(next, {}, false);
    QVERIFY(!keeper.WriteFailed());
    QVERIFY(!std::filesystem::exists(oldest));
    QCOMPARE(KeptJournalCount(path), kMaxKeptJournals);
    QCOMPARE(ReadJournal(JournalPath(path, true, next.GameId)).Status, JournalStatus::Read);
  }

  // A deal cut off is dealt again with its cards, whoever cut it, even when
  // a fresh shuffle would give others: the host sends the same pack.
  void aCutDealIsDealtAgainWithItsCards_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("hostCuts");
    QTest::newRow("bidding, host cuts") << static_cast<int>(Step::Bidding) << true;
    QTest::newRow("a trick, joiner cuts") << static_cast<int>(Step::Trick) << false;
  }

  void aCutDealIsDealtAgainWithItsCards() {
    QFETCH(int, step);
    QFETCH(bool, hostCuts);
    Folders folders;
    bool cut = false;
    const PairResult first = PlayCut(folders, static_cast<Step>(step), hostCuts, cut);
    QVERIFY(cut);
    // The last pack is that of the deal cut off.
    const std::vector<std::string> cutPacks = PacksReceived(first.joiner);
    QVERIFY(cutPacks.size() >= static_cast<std::size_t>(kCutAtDeal));

    HeadlessGame host = Continuing(true, folders.host);
    host.seed = 99;  // another shuffle for every deal from here on
    const PairResult second = PlayPair(host, Continuing(false, folders.joiner));

    QCOMPARE(second.host.exitCode, 0);
    QCOMPARE(second.joiner.exitCode, 0);
    QCOMPARE(second.host.deals.front().deal, static_cast<int>(cutPacks.size()));
    const std::vector<std::string> packs = PacksReceived(second.joiner);
    QVERIFY(packs.size() > 1);
    QCOMPARE(packs.front(), cutPacks.back());
    QVERIFY(packs[1] != cutPacks.back());
  }

  // A host that deals the cut deal with other cards is refused by the
  // joiner, whose journal stays as it was.
  void theJoinerRefusesOtherCardsForACutDeal() {
    Folders folders;
    bool cut = false;
    PlayCut(folders, Step::Trick, true, cut);
    QVERIFY(cut);
    const std::filesystem::path hostPath = JournalFile(folders.host, true);
    JournalRead hostJournal = ReadJournal(hostPath);
    QCOMPARE(hostJournal.Status, JournalStatus::Read);
    std::string& dealt = hostJournal.Contents.Entries.back().Dealt;
    QVERIFY(dealt.size() > 22);
    std::swap_ranges(dealt.begin(), dealt.begin() + 2, dealt.begin() + 20);  // two hands swap a card
    QVERIFY(WriteJournal(hostPath, hostJournal.Contents));
    const std::string joinerKept = FileBytes(folders.joiner, false);

    const PairResult result =
        PlayPair(Continuing(true, folders.host), Continuing(false, folders.joiner));

    QCOMPARE(result.joiner.exitCode, 1);
    QVERIFY2(QString::fromStdString(result.joiner.ends.at(0)).contains("другими картами"),
             result.joiner.ends.at(0).c_str());
    QCOMPARE(result.host.exitCode, 2);
    QVERIFY(result.host.deals.empty());
    QCOMPARE(FileBytes(folders.joiner, false), joinerKept);
  }

  // The record of a continued game holds every deal, those before the cut
  // included, on both sides.
  void aContinuedGameKeepsItsWholeRecord() {
    Folders folders;
    bool cut = false;
    PlayCut(folders, Step::Talon, false, cut);
    QVERIFY(cut);
    HeadlessGame host = Continuing(true, folders.host);
    HeadlessGame joiner = Continuing(false, folders.joiner);
    RecordWatch hostRecord;
    RecordWatch joinerRecord;
    hostRecord.Watch(host);
    joinerRecord.Watch(joiner);

    const PairResult second = PlayPair(host, joiner);

    QCOMPARE(second.host.exitCode, 0);
    QVERIFY(second.host.deals.front().deal > 1);
    for (const RecordWatch* record : {&hostRecord, &joinerRecord}) {
      QCOMPARE(record->deals.size(), reference_.host.deals.size());
      for (std::size_t i = 0; i < record->deals.size(); ++i) {
        QCOMPARE(record->deals[i].first, static_cast<int>(i) + 1);
        QCOMPARE(record->deals[i].second, reference_.host.deals[i].contract);
      }
    }
  }

  // A name longer than any name box is cut as the start dialog cuts it; the
  // journal it is kept in reads back.
  void aVeryLongNameStillLeavesAJournalThatReads() {
    Folders folders;
    bool cut = false;
    HeadlessGame host = NewGame(true, folders.host);
    std::string longName;
    for (int i = 0; i < 200; ++i)
      longName += "Я";
    host.name = longName;
    static Session* session = nullptr;
    CutBy(host, Step::Trick, &session, &cut);
    PlayPair(host, NewGame(false, folders.joiner));
    QVERIFY(cut);
    const JournalRead kept = ReadJournal(JournalFile(folders.host, true));
    QCOMPARE(kept.Status, JournalStatus::Read);
    QCOMPARE(QString::fromStdString(kept.Contents.Latest().MyName), QString(14, QChar(u'Я')));

    const PairResult second =
        PlayPair(Continuing(true, folders.host), Continuing(false, folders.joiner));
    QCOMPARE(second.host.exitCode, 0);
    QCOMPARE(second.joiner.exitCode, 0);
  }

  // A journal that cannot be written is told at the end of a game cut off,
  // and only then: a game played to its end needs none.
  void aJournalNotWrittenIsToldOnlyForACutGame_data() {
    QTest::addColumn<QString>("folder");  // "file": a file stands where the folder goes
    QTest::addColumn<bool>("cutOff");
    for (const char* folder : {"file", "/proc"}) {
      for (bool cutOff : {true, false}) {
        const std::string row = std::string(folder == std::string("file")
                                                ? "a folder that cannot be made"
                                                : "a folder that cannot be written") +
                                (cutOff ? ", cut off" : ", played to its end");
        QTest::newRow(row.c_str()) << QString(folder) << cutOff;
      }
    }
  }

  void aJournalNotWrittenIsToldOnlyForACutGame() {
    QFETCH(QString, folder);
    QFETCH(bool, cutOff);
    Folders folders;
    std::filesystem::path journalFolder = folder.toStdString();
    if (folder == "file") {
      const QString file = folders.host.filePath("data");
      QFile blocker(file);
      QVERIFY(blocker.open(QIODevice::WriteOnly));
      journalFolder = (file + "/tarvelin").toStdString();
    }
    HeadlessGame host = NewGame(true, folders.host);
    host.journalFolder = journalFolder;
    HeadlessGame joiner = NewGame(false, folders.joiner);
    bool cut = false;
    static Session* session = nullptr;
    if (cutOff) CutBy(joiner, Step::Trick, &session, &cut);

    const PairResult result = PlayPair(host, joiner);

    QCOMPARE(cut, cutOff);
    QCOMPARE(result.host.exitCode, cutOff ? 2 : 0);
    const bool told = std::find(result.host.ends.begin(), result.host.ends.end(),
                                std::string(kJournalNotWritten)) != result.host.ends.end();
    QCOMPARE(told, cutOff);
  }

  // Refusals: both sides are told, neither journal changes.
  void theHostContinuesTheJoinerStartsAnew() {
    Folders folders;
    bool cut = false;
    PlayCut(folders, Step::Trick, true, cut);
    const std::string kept = FileBytes(folders.host, true);
    QVERIFY(!kept.empty());

    const PairResult result =
        PlayPair(Continuing(true, folders.host), NewGame(false, folders.joiner));

    QCOMPARE(result.host.exitCode, 1);
    QCOMPARE(result.joiner.exitCode, 1);
    QVERIFY(result.host.deals.empty() && result.joiner.deals.empty());
    QCOMPARE(result.host.ends.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(result.host.ends[0]).contains("нет прерванной игры"),
             result.host.ends[0].c_str());
    QCOMPARE(result.joiner.ends.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(result.joiner.ends[0])
                 .startsWith("Сдающий продолжает прерванную игру, а Вы начали новую"),
             result.joiner.ends[0].c_str());
    QCOMPARE(FileBytes(folders.host, true), kept);
  }

  // The joiner leaves once the host has dealt the first deal: the host hears
  // of it as the other player leaving.
  void theJoinerContinuesTheHostStartsAnew() {
    Folders folders;
    bool cut = false;
    PlayCut(folders, Step::Trick, false, cut);
    const std::string kept = FileBytes(folders.joiner, false);
    QVERIFY(!kept.empty());
    HeadlessGame host = NewGame(true, folders.host);
    std::promise<void> dealt;
    std::future<void> dealtOut = dealt.get_future();
    host.makePlayer = [&dealt](const Variables& v, Rng decisions, Rng chat) {
      return std::make_unique<DealtPlayer>(v, decisions, chat, &dealt);
    };
    HeadlessGame joiner = Continuing(false, folders.joiner);
    // The joiner's report comes before its connection closes.
    joiner.onEnd = [&dealtOut](const std::string&) {
      dealtOut.wait_for(std::chrono::seconds(20));
    };

    const PairResult result = PlayPair(host, joiner);

    QCOMPARE(result.joiner.exitCode, 1);
    QCOMPARE(result.joiner.ends.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(result.joiner.ends[0])
                 .startsWith("Игрок Хозяин начал новую игру"),
             result.joiner.ends[0].c_str());
    QCOMPARE(result.host.exitCode, 2);
    QVERIFY(result.host.deals.empty());
    QCOMPARE(FileBytes(folders.joiner, false), kept);
  }

  // The joiner's refusal reaches the host before the first deal is out:
  // nobody has played, so the host waits again, and the next joiner plays
  // the new game.
  void aContinuingJoinerGoneBeforeTheDealLeavesTheHostWaiting() {
    Folders folders;
    bool cut = false;
    PlayCut(folders, Step::Trick, false, cut);
    const std::string kept = FileBytes(folders.joiner, false);
    QVERIFY(!kept.empty());
    Side host;
    host.game = NewGame(true, folders.host);
    bool firstDeal = true;
    host.game.onSessionReady = [&firstDeal](Session& session) {
      // The first deal starts only once the continuing joiner has gone.
      session.OnDealStart([&firstDeal, &session](std::int16_t) {
        if (!std::exchange(firstDeal, false)) return;
        Link& link = session.Connection();
        QEventLoop gone;
        QObject::connect(&link, &Link::ConnectionClosed, &gone, &QEventLoop::quit);
        QTimer::singleShot(20000, &gone, &QEventLoop::quit);
        if (!link.IsClosed()) gone.exec();
      });
    };
    const std::uint16_t port = host.StartHost();
    Side continuing;
    continuing.game = Continuing(false, folders.joiner);
    continuing.StartJoiner(port);
    QVERIFY(continuing.Finish());
    QCOMPARE(continuing.exitCode, 1);

    Side joiner;
    joiner.game = NewGame(false, folders.joiner);
    joiner.StartJoiner(port);
    QVERIFY(joiner.Finish(60000));
    QVERIFY(host.Finish(60000));
    QCOMPARE(host.exitCode, 0);
    QCOMPARE(joiner.exitCode, 0);
    QVERIFY(host.ends.empty());
  }

  // Callers before the real opponent at a continuing host's door: a stranger
  // that answers for another game or none, or not at all, and checks that
  // cannot stand (one that cannot be read, one sent twice, one followed by
  // a message out of place) only send the caller away. The opponent the
  // journal names then continues the game to its end.
  void nobodyButTheOpponentEndsTheContinuingHostsWait_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after");  // sent once the host's check has come
    const QString zeros = "0000000000000000";
    const QString none = zeros + ";00000:" + zeros + ";00000:" + zeros;
    QTest::newRow("a stranger without a game") << "Чужой" << "Kerbo032:" + none;
    QTest::newRow("a stranger with another game")
        << "Чужой" << QString::fromLatin1(kContinueCheckOfAnotherGame);
    QTest::newRow("a stranger that says nothing") << "Чужой" << QString();
    QTest::newRow("a check that cannot be read")
        << "Гость" << "Kerbo032:0123456789abcdef;99999:" + zeros + ";99999:" + zeros;
    QTest::newRow("the opponent's check twice") << "Гость" << "{check}{check}";
    QTest::newRow("the opponent's check, then a bid") << "Гость" << "{check}Kerbo009:-1";
  }

  void nobodyButTheOpponentEndsTheContinuingHostsWait() {
    QFETCH(QString, name);
    QFETCH(QString, after);
    Folders folders;
    bool cut = false;
    PlayCut(folders, Step::Trick, true, cut);
    QVERIFY(cut);
    Side host;
    host.game = Continuing(true, folders.host);
    host.game.continueAnswerSeconds = 0.5;
    const std::uint16_t port = host.StartHost();

    RawPeer caller;
    QVERIFY(caller.Connect(port));
    QVERIFY(caller.ReadUntil("Kerbo008:"));
    caller.Send("Kerbo002:" + name.toStdString());
    QVERIFY(caller.ReadUntil("Kerbo032:"));
    caller.Send(after.replace("{check}", QString::fromStdString(JoinersCheck(folders.joiner)))
                    .toStdString());
    QVERIFY2(caller.ClosedByTheOtherSide(10000), "the caller was not sent away");

    Side joiner;
    joiner.game = Continuing(false, folders.joiner);
    joiner.StartJoiner(port);
    QVERIFY(joiner.Finish(60000));
    QVERIFY(host.Finish(60000));
    QCOMPARE(host.exitCode, 0);
    QCOMPARE(joiner.exitCode, 0);
    QVERIFY(host.ends.empty());
    QVERIFY(FileBytes(folders.host, true).empty());
  }

  void twoJournalsOfDifferentGamesAreRefused() {
    Folders first;
    Folders second;
    bool cut = false;
    PlayCut(first, Step::Trick, true, cut);
    cut = false;
    HeadlessGame host = NewGame(true, second.host);
    host.seed = 77;  // another first deal: another game
    HeadlessGame joiner = NewGame(false, second.joiner);
    static Session* session = nullptr;
    CutBy(host, Step::Trick, &session, &cut);
    PlayPair(host, joiner);
    QVERIFY(cut);
    const std::string hostKept = FileBytes(first.host, true);
    const std::string joinerKept = FileBytes(second.joiner, false);

    const PairResult result =
        PlayPair(Continuing(true, first.host), Continuing(false, second.joiner));

    QCOMPARE(result.host.exitCode, 1);
    QCOMPARE(result.joiner.exitCode, 1);
    QVERIFY2(QString::fromStdString(result.host.ends.at(0)).contains("другую игру"),
             result.host.ends.at(0).c_str());
    // The joiner has not yet heard the host's name: its journal gives it.
    QVERIFY2(QString::fromStdString(result.joiner.ends.at(0))
                 .startsWith("Игрок Хозяин продолжает другую игру"),
             result.joiner.ends.at(0).c_str());
    QCOMPARE(FileBytes(first.host, true), hostKept);
    QCOMPARE(FileBytes(second.joiner, false), joinerKept);
  }

  // A joiner that knows nothing of continuing says its name and waits for
  // the conventions: the host gives up after its time and says why.
  void aJoinerThatNeverAnswersTheCheck() {
    Folders folders;
    bool cut = false;
    PlayCut(folders, Step::Trick, true, cut);
    Side host;
    host.game = Continuing(true, folders.host);
    host.game.continueAnswerSeconds = 0.5;
    const std::uint16_t port = host.StartHost();
    RawPeer joiner;
    QVERIFY(joiner.Connect(port));
    QVERIFY(joiner.ReadUntil("Kerbo008:"));
    joiner.Send("Kerbo002:Гость");
    QVERIFY(joiner.ReadUntil("Kerbo032:"));

    QVERIFY(host.Finish());
    QCOMPARE(host.exitCode, 1);
    QVERIFY2(QString::fromStdString(host.ends.at(0)).contains("не ответил"),
             host.ends.at(0).c_str());
    QVERIFY(!FileBytes(folders.host, true).empty());
  }

  // Without a journal, or with one that cannot be used, nothing is played:
  // the player is told, a bad file is set aside with its bytes.
  void noJournalOrAnUnusableOne_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: no file
    QTest::addColumn<QString>("message");
    QTest::newRow("no journal") << QByteArray() << "Прерванной игры для продолжения нет.";
    QTest::newRow("cut off") << QByteArray("tarvelin-journal 1\nentry\ngame 00")
                             << "Запись прерванной игры повреждена.";
    QTest::newRow("newer") << QByteArray("tarvelin-journal 9\nwhatever\n") << "более новой версией";
    QTest::newRow("not a journal") << QByteArray("<html></html>") << "файл другого рода";
    QTest::newRow("the joiner's game") << JoinersJournal() << "Запись прерванной игры повреждена.";
  }

  void noJournalOrAnUnusableOne() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir folder;
    // Under the name an earlier version kept its one journal of a role.
    const QString path = folder.filePath("journal-host");
    if (!bytes.isEmpty()) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    HeadlessGame host = Continuing(true, folder);
    std::vector<std::string> ends;
    host.onEnd = [&ends](const std::string& text) { ends.push_back(text); };

    QCOMPARE(RunHeadlessGame(host), 1);

    QCOMPARE(ends.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(ends[0]).contains(message), ends[0].c_str());
    QVERIFY(!QFile::exists(path));
    if (!bytes.isEmpty()) {
      QFile aside(path + ".damaged");
      QVERIFY(aside.open(QIODevice::ReadOnly));
      QCOMPARE(aside.readAll(), bytes);
      QVERIFY(QString::fromStdString(ends[0]).contains(aside.fileName()));
    }
  }
};

QTEST_GUILESS_MAIN(ContinueGameTest)
#include "continue_game_test.moc"
