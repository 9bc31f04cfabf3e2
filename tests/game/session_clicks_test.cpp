// The table's clicks reach the rules only while the deal flow waits for that
// very click: a click during the pause after a trick, between deals or while
// the whist decision is pending plays nothing, however legal the card.

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "cards/notation.h"
#include "cards/play.h"
#include "cards/seated.h"
#include "game/computer_player.h"
#include "game/session.h"
#include "net/inbox.h"
#include "net/link.h"

using namespace tarvelin;

namespace {

// A player whose every turn is one given action.
class ClickingPlayer : public ComputerPlayer {
 public:
  ClickingPlayer(const Variables& v, std::function<void(TableActions&)> click)
      : ComputerPlayer(v, Rng(1), Rng(2)), click_(std::move(click)) {}
  void TakeTurn(LocalTurn, TableActions& actions) override { click_(actions); }

 private:
  std::function<void(TableActions&)> click_;
};

// The host's table in a game of 7 пик, dummy at the left; the host defends,
// so both his own hand and the dummy's can be his to play.
Variables PlayTable() {
  Variables v = Seated(true, 1);
  InitInbox(v);
  v.HandCntr = ParseHand("7S 8S QH AH 9D TD JC QC KC AC");
  v.HandLeft = ParseHand("9S TS JS QS KS AS 7H 8H 9H TH");
  v.HandRight = ParseHand("7D 8D JD QD KD AD 7C 8C 9C JH");
  v.Contract = 5;
  v.BidLeft = kPass;
  v.BidCntr = kPass;
  v.BidRight = 5;
  EnableAllCards(v);
  return v;
}

enum class Click { Own, Dummy };

}  // namespace

class SessionClicksTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aCardIsPlayedOnlyWhenItIsAwaited_data() {
    QTest::addColumn<int>("turnNo");
    QTest::addColumn<int>("click");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<int>("awaited");
    QTest::addColumn<bool>("played");
    const int own = int(LocalTurn::PlayOwnCard);
    const int dummy = int(LocalTurn::PlayDummyCard);
    QTest::newRow("own card on its turn") << 1 << int(Click::Own) << true << own << true;
    QTest::newRow("own card outside the wait (a pause)")
        << 1 << int(Click::Own) << false << own << false;
    QTest::newRow("dummy's card on its turn") << 0 << int(Click::Dummy) << true << dummy << true;
    QTest::newRow("dummy's card outside the wait (before the whist decision)")
        << 0 << int(Click::Dummy) << false << dummy << false;
    QTest::newRow("dummy's card while the own card is awaited")
        << 0 << int(Click::Dummy) << true << own << false;
    QTest::newRow("own card while the discard is awaited")
        << 1 << int(Click::Own) << true << int(LocalTurn::Discard) << false;
  }

  void aCardIsPlayedOnlyWhenItIsAwaited() {
    QFETCH(int, turnNo);
    QFETCH(int, click);
    QFETCH(bool, waiting);
    QFETCH(int, awaited);
    QFETCH(bool, played);
    Variables v = PlayTable();
    v.TurnNo = static_cast<std::int16_t>(turnNo);
    auto act = [click](TableActions& actions) {
      if (Click(click) == Click::Own) {
        actions.ClickCntrCard(3);
      } else {
        actions.ClickDummyCard(Place::Left, 3);
      }
    };
    ClickingPlayer player(v, act);
    Link link(v);  // never connected: what is sent goes nowhere
    Rng shuffle(3);
    Session session(v, link, player, Pacing::None(), shuffle);

    if (waiting) {
      int passes = 0;
      session.WaitLocal(LocalTurn(awaited), [&passes] { return passes++ > 0; });
    } else {
      act(session);
    }

    QCOMPARE(v.CardPlayed, played);
    const Card& table = Click(click) == Click::Own ? v.TableCntr : v.TableLeft;
    QCOMPARE(table.Mark == kHeld, played);
  }

  void anOfferIsMadeOnlyOnACardTurn() {
    Variables v = PlayTable();
    v.TurnNo = 1;
    ClickingPlayer player(v, [](TableActions& actions) { actions.MakeOffer(0); });
    Link link(v);
    Rng shuffle(3);
    Session session(v, link, player, Pacing::None(), shuffle);
    session.SetupOffers(
        {"Kerbo019:", "Kerbo022:", "Kerbo025:", "Kerbo016:", "Kerbo029:", "Kerbo028:"});

    session.MakeOffer(0);
    QVERIFY(session.OfferAvailable(0));
    int passes = 0;
    session.WaitLocal(LocalTurn::PlayOwnCard, [&passes] { return passes++ > 0; });
    QVERIFY(!session.OfferAvailable(0));
  }

  // A click on the table ends the pause the player watches (after the
  // bidding, after a trick) at once; a click made before it, and the
  // transport's pause after a send, it leaves alone. (A pause that ended
  // early never returns here before the click: the test's time-out says so.)
  void aClickEndsOnlyTheWatchedPause_data() {
    QTest::addColumn<bool>("watched");
    QTest::addColumn<bool>("clickBefore");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("cut");
    QTest::newRow("watched pause, clicked during it") << true << false << 3600.0 << true;
    QTest::newRow("watched pause, clicked before it") << true << true << 0.3 << false;
    QTest::newRow("the pause after a send") << false << false << 0.3 << false;
  }

  void aClickEndsOnlyTheWatchedPause() {
    QFETCH(bool, watched);
    QFETCH(bool, clickBefore);
    QFETCH(double, seconds);
    QFETCH(bool, cut);
    Variables v = PlayTable();
    ClickingPlayer player(v, [](TableActions&) {});
    Link link(v);
    Rng shuffle(3);
    Session session(v, link, player, Pacing::None(), shuffle);
    if (clickBefore) {
      session.ClickTable();
    } else {
      QTimer::singleShot(20, [&session] { session.ClickTable(); });
    }
    QElapsedTimer clock;
    clock.start();

    if (watched) {
      session.WatchedPause(seconds);
    } else {
      session.Pause(seconds);
    }

    if (!cut) QVERIFY(clock.elapsed() >= static_cast<qint64>(seconds * 1000));
  }
};

QTEST_GUILESS_MAIN(SessionClicksTest)
#include "session_clicks_test.moc"
