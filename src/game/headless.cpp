#include "game/headless.h"

#include <QElapsedTimer>
#include <QString>
#include <ctime>
#include <set>

#include "game/deal_flow.h"
#include "game/game_ended.h"
#include "game/game_journal.h"
#include "game/game_summary.h"
#include "game/session.h"
#include "game/strong_player.h"
#include "net/catalogue.h"
#include "net/codec.h"
#include "net/continue_check.h"
#include "net/event_wait.h"
#include "net/inbox.h"
#include "net/link.h"
#include "net/router_door.h"
#include "settings/conventions.h"
#include "settings/settings_files.h"

namespace tarvelin {

namespace {

// Separate streams for the shuffle, the game decisions and the chat, all from
// one seed; without a seed, from the system's entropy source.
struct Generators {
  Rng shuffle;
  Rng decisions;
  Rng chat;
};

Generators MakeGenerators(const std::optional<std::uint64_t>& seed) {
  if (!seed) return {EntropySeededRng(), EntropySeededRng(), EntropySeededRng()};
  std::seed_seq shuffleSeed{*seed, std::uint64_t{1}};
  std::seed_seq decisionSeed{*seed, std::uint64_t{2}};
  std::seed_seq chatSeed{*seed, std::uint64_t{3}};
  return {Rng(shuffleSeed), Rng(decisionSeed), Rng(chatSeed)};
}

void WaitWhileConnecting(const Link& link) {
  while (link.CurrentState() == Link::State::Connecting)
    WaitForEvents();
}

bool StillTrying(const HeadlessGame& game, const QElapsedTimer& clock) {
  return clock.elapsed() < static_cast<qint64>(game.connectRetrySeconds * 1000);
}

// Connects the joiner's link, trying again while the clock allows when it
// fails.
void Connect(Link& link, const HeadlessGame& game, const QElapsedTimer& clock) {
  for (;;) {
    link.ConnectToHost(QString::fromStdString(game.joinHost), game.port);
    WaitWhileConnecting(link);
    if (link.IsConnected() || !StillTrying(game, clock)) return;
    Pause(0.05);
  }
}

Rng DealStream(std::uint64_t seed, std::uint64_t stream, std::int16_t dealNo) {
  std::seed_seq sequence{seed, stream, static_cast<std::uint64_t>(dealNo)};
  return Rng(sequence);
}

// The games this side may continue: the one given, or this side's files. A
// file that cannot be used is set aside; the player is told why.
std::vector<Journal> JournalsToContinue(const HeadlessGame& game, std::string& problem) {
  if (game.continueJournal) return {*game.continueJournal};
  OwnJournals read = ReadOwnJournals(game.journalFolder, game.host);
  std::vector<Journal> journals;
  for (KeptJournal& kept : read.Games)
    journals.push_back(std::move(kept.Contents));
  if (!journals.empty()) return journals;
  // Without a file this side has no game, as the check with the peer would say.
  problem = read.Problems.empty()
                ? CheckRefusalText(CheckOutcome::Kind::NoGameHere, {})
                : JournalProblemText(read.Problems.front().Status, read.Problems.front().SetAside);
  return journals;
}

// Tells each line once, as soon as it is known: the addresses of this
// computer at once, the router's when it answers, the reasons when every way
// has answered or the waiting time is over.
std::unique_ptr<RouterDoor> OpenDoor(const HeadlessGame& game, Link& link) {
  auto door = std::make_unique<RouterDoor>();
  door->SetLeaseSeconds(game.leaseSeconds);
  door->SetRelay(game.relay);
  door->OnRelayedPeer([&link](QTcpSocket* socket) { link.AdmitRelayed(socket); });
  door->OnChanged([door = door.get(), told = std::set<QString>(), &game]() mutable {
    if (!game.onAddressLine) return;
    for (const QString& line : DoorLines(*door))
      if (told.insert(line).second) game.onAddressLine(line.toStdString());
  });
  door->Open(link.ListeningPort());
  return door;
}

}  // namespace

int RunHeadlessGame(const HeadlessGame& game) {
  Variables v;
  v.IsHost = game.host;
  // As long as the start dialog's name box takes: the peer is sent no more.
  v.MyName = PeerText(game.name, kMaxNameCharacters);
  v.User.UserName = v.MyName;
  std::vector<Journal> journals;
  if (game.continueGame) {
    std::string problem;
    journals = JournalsToContinue(game, problem);
    if (journals.empty()) {
      if (game.onEnd) game.onEnd(problem);
      return GameEnded{GameEnded::Reason::NotContinued, problem}.ExitCode();
    }
    // The names and rules of the game being continued, not of the command
    // line. The joiner learns which of its games only from the host's check:
    // until then it goes by the most recent.
    v.MyName = v.User.UserName = journals.front().Latest().MyName;
    v.Conv = journals.front().Latest().Conv;
  } else if (game.host) {
    if (game.conventionsLine) {
      ConventionsFromText(v.Conv, *game.conventionsLine);
    } else {
      LoadConventions(v.Conv, game.settingsFolder);
    }
  }
  if (!game.host) {
    v.HostName = game.joinHost;
    v.ConventionsReceived = false;
  }
  InitInbox(v);

  Generators rng = MakeGenerators(game.seed);
  std::unique_ptr<ComputerPlayer> player;
  if (game.makePlayer) {
    player = game.makePlayer(v, rng.decisions, rng.chat);
  } else if (game.strategy == HeadlessGame::Strategy::Random) {
    player = std::make_unique<ComputerPlayer>(v, rng.decisions, rng.chat, game.style);
  } else {
    const strategy::Thinking thinking = game.strategy == HeadlessGame::Strategy::Reference
                                            ? strategy::Thinking::Reference
                                            : strategy::Thinking::Strong;
    player =
        std::make_unique<StrongPlayer>(v, rng.decisions, rng.chat, strategy::Effort{}, thinking);
  }
  player->OnDeal(game.onDeal);
  player->OnEnd(game.onEnd);

  // The joiner tries for a while, both to connect and when the host turns
  // it away at the door.
  QElapsedTimer clock;
  clock.start();
  auto link = std::make_unique<Link>(v);
  // Made after the link and so gone before it: the router's mapping is
  // removed when the game ends.
  std::unique_ptr<RouterDoor> door;
  if (game.host) {
    if (!link->Listen(game.port)) {
      player->ShowSocketError(link->Failure(), link->ErrorText().toStdString());
      return GameEnded{GameEnded::Reason::SocketError, {}}.ExitCode();
    }
    if (game.onListening) game.onListening(link->ListeningPort());
    if (game.internet) door = OpenDoor(game, *link);
  } else {
    Connect(*link, game, clock);
  }

  Session session(v, *link, *player, game.pacing, rng.shuffle);
  JournalKeeper keeper(game.journalFolder, game.host,
                       !journals.empty() && journals.front().Latest().AgainstComputer);
  session.KeepJournal(&keeper);
  if (game.drawsPerDeal && game.seed) {
    session.OnDealStart([&rng, &player, seed = *game.seed](std::int16_t dealNo) {
      rng.shuffle = DealStream(seed, 1, dealNo);
      player->ReseedDecisions(DealStream(seed, 2, dealNo));
    });
  }
  if (game.onSessionReady) game.onSessionReady(session);
  for (;;) {
    try {
      if (game.host) {
        AwaitJoiner(session);
      } else {
        JoinHost(session, v.MyName);
      }
      if (!journals.empty()) ContinueGame(session, journals, game.continueAnswerSeconds);
      StartNewGame(v);
      PlayGame(session);
    } catch (const GameEnded& ended) {
      if (ended.reason == GameEnded::Reason::JoinerLeftEarly) {
        if (session.ReopenDoor()) continue;
        player->ShowSocketError(link->Failure(), link->ErrorText().toStdString());
        return ended.ExitCode();
      }
      if (ended.reason == GameEnded::Reason::TurnedAway && StillTrying(game, clock)) {
        session.ForgetPeer();
        Pause(0.1);
        Connect(*link, game, clock);
        continue;
      }
      // The other endings have told the player already, through the view.
      if (ended.reason == GameEnded::Reason::TurnedAway)
        player->ShowSocketError(SocketFailure::TurnedAway, ended.report);
      if (ended.reason == GameEnded::Reason::BadVariant) player->ShowGameEnd(ended.report);
      if (!KeepGameSummary(v, game.summaryFile, false, std::time(nullptr)) && game.onEnd)
        game.onEnd("Итоги игры для статистики не удалось сохранить.");
      if (keeper.WriteFailed() && game.onEnd) game.onEnd(kJournalNotWritten);
      return ended.ExitCode();
    }
  }
}

}  // namespace tarvelin
