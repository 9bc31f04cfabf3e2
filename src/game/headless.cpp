#include "game/headless.h"

#include <QElapsedTimer>
#include <QString>

#include "game/deal_flow.h"
#include "game/game_ended.h"
#include "game/session.h"
#include "net/event_wait.h"
#include "net/inbox.h"
#include "net/link.h"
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

// Connects the joiner's link, trying again for a while when it fails.
std::unique_ptr<Link> Connect(Variables& v, const HeadlessGame& game) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    auto link = std::make_unique<Link>(v);
    link->ConnectToHost(QString::fromStdString(game.joinHost), game.port);
    WaitWhileConnecting(*link);
    if (link->IsConnected()) return link;
    if (clock.elapsed() >= static_cast<qint64>(game.connectRetrySeconds * 1000)) return link;
    Pause(0.05);
  }
}

}  // namespace

int RunHeadlessGame(const HeadlessGame& game) {
  Variables v;
  v.IsHost = game.host;
  v.MyName = game.name;
  v.User.UserName = game.name;
  if (game.host) {
    if (game.conventionsLine) {
      ConventionsFromText(v.Conv, *game.conventionsLine);
    } else {
      LoadConventions(v.Conv, game.settingsFolder);
    }
  } else {
    v.HostName = game.joinHost;
    v.ConventionsReceived = false;
  }
  InitInbox(v);

  Generators rng = MakeGenerators(game.seed);
  std::unique_ptr<ComputerPlayer> player =
      game.makePlayer ? game.makePlayer(v, rng.decisions, rng.chat)
                      : std::make_unique<ComputerPlayer>(v, rng.decisions, rng.chat, game.style);
  player->OnDeal(game.onDeal);
  player->OnEnd(game.onEnd);

  std::unique_ptr<Link> link;
  if (game.host) {
    link = std::make_unique<Link>(v);
    link->SetGreetingDelay(static_cast<int>(game.pacing.afterSend * 1000));
    if (!link->Listen(game.port)) {
      player->ShowSocketError(link->ErrorText().toStdString());
      return GameEnded{GameEnded::Reason::SocketError, {}}.ExitCode();
    }
    if (game.onListening) game.onListening(link->ListeningPort());
  } else {
    link = Connect(v, game);
  }

  Session session(v, *link, *player, game.pacing, rng.shuffle);
  if (game.onSessionReady) game.onSessionReady(session);
  try {
    if (game.host) {
      AwaitJoiner(session);
    } else {
      JoinHost(session, game.name);
    }
    StartNewGame(v);
    PlayGame(session);
  } catch (const GameEnded& ended) {
    // The other endings have told the player already, through the view.
    if (ended.reason == GameEnded::Reason::BadVariant) player->ShowGameEnd(ended.report);
    return ended.ExitCode();
  }
}

}  // namespace tarvelin
