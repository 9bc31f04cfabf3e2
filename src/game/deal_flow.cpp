#include "game/deal_flow.h"

#include <QTimer>
#include <algorithm>

#include "cards/bids.h"
#include "cards/deck.h"
#include "cards/play.h"
#include "core/seats.h"
#include "game/game_record.h"
#include "game/game_journal.h"
#include "net/catalogue.h"
#include "net/codec.h"
#include "net/continue_check.h"
#include "scoring/entries.h"
#include "scoring/sheet.h"
#include "settings/conventions.h"

namespace tarvelin {

namespace {

std::string Message(std::string_view tag, std::string_view payload = {}) {
  std::string message(tag);
  message += payload;
  return message;
}

std::string WaitingFor(const Variables& v, std::string_view what) {
  return std::string(what) + v.OpponentName + ".";
}

void EmptyTable(Variables& v) {
  v.TableLeft.Mark = kPlayed;
  v.TableRight.Mark = kPlayed;
  v.TableCntr.Mark = kPlayed;
}

// --- Dealing and bidding ----------------------------------------------------

// Tells the player that the journal or the record could not be written;
// the next deal tries again.
void ReportKeeping(Session& s) {
  const JournalKeeper* journal = s.Keeper();
  if (journal == nullptr) return;
  s.View().ShowKeepingProblem(journal->WriteFailed() ? kJournalNotWritten : "");
}

// The cards of a deal that was cut off before its end, when this game was
// continued from the state it was dealt from; empty otherwise.
std::string KeptDealt(Session& s) {
  const JournalKeeper* journal = s.Keeper();
  return journal == nullptr ? std::string() : journal->KeptDealt(s.State().DealNo);
}

// The deal's cards go into the journal before the deal is played, so that
// a deal cut off is dealt again with them.
void KeepDealt(Session& s) {
  JournalKeeper* journal = s.Keeper();
  if (journal == nullptr) return;
  const Variables& v = s.State();
  JournalEntry current = EntryOf(v, v.DealerNo, v.PassCount, journal->AgainstComputer());
  current.Dealt = DealtText(v);
  journal->DealDealt(current, v.Record);
  ReportKeeping(s);
}

void DealAndSend(Session& s) {
  Variables& v = s.State();
  MakeDeck(v);
  // Shuffled even when the kept pack is dealt again, so that what is drawn
  // later in the deal comes out as it would have.
  ShuffleDeck(v, s.ShuffleRng());
  if (const std::string dealt = KeptDealt(s); !dealt.empty()) PackOfDealt(dealt, v.Deck);
  DealCards(v);
  KeepDealt(s);
  s.Send(Message(tag::kName, DefuseTags(v.MyName)));
  s.Send(Message(tag::kDeck, EncodeCards(v.Deck)));
  s.Send(Message(tag::kHostHand, EncodeCards(v.HandCntr)));
  s.Send(Message(tag::kJoinerHand, EncodeCards(HandAt(v, PlaceOf(v, kJoinerPlayer)))));
  s.Send(Message(tag::kDummyHand, EncodeCards(HandAt(v, DummyPlace(v)))));
  s.Send(Message(tag::kTalon, EncodeCards(v.Talon)));
  // The last moment a joiner may leave without ending a game: it has not
  // been told that the cards are all there.
  if (!s.PlayBegun()) s.HearOutTheJoiner();
  s.Send(tag::kDone);
}

// A deal cut off and dealt again must come with the cards it had: the host
// deals, so the joiner is the one who checks.
void CheckDealtAgain(Session& s) {
  const std::string kept = KeptDealt(s);
  if (kept.empty() || kept == DealtText(s.State())) return;
  s.Connection().Close();
  s.View().SetBusy(false);
  const std::string text =
      "Сдающий сдал прерванную раздачу заново с другими картами. Игру продолжить нельзя; запись "
      "прерванной игры сохранена.";
  s.View().SetStatus("Прерванную игру продолжить не удалось.");
  s.View().ShowNotContinued(text);
  throw GameEnded{GameEnded::Reason::NotContinued, text};
}

void StartDeal(Session& s) {
  Variables& v = s.State();
  v.Contract = kNoBid;
  v.Discarding = false;
  s.CheckPeer();
  // The joiner takes its seats before it waits, so the host's hands are placed
  // by this deal's seats even when they arrived early.
  SetSeats(v);
  s.DealStarting();
  if (v.IsHost) {
    DealAndSend(s);
  } else {
    v.PeerDone = false;
    s.View().SetStatus("Идет раздача...");
    s.WaitForPeer(PeerStep::Deal);
    CheckDealtAgain(s);
    KeepDealt(s);
  }
  s.BeginPlay();
  if (v.GameId.empty()) v.GameId = MakeGameId(v);
  GameView& view = s.View();
  view.ShowPlayerNames();
  v.TurnNo = kDummy;
  SortHand(v.HandCntr);
  view.ShowHand(Place::Cntr, false);
  view.ShowHand(Place::Left, true);
  view.ShowHand(Place::Right, true);
  StartDealRecord(v);
  v.BidCntr = v.BidLeft = v.BidRight = kNoBid;
  v.BidTurns = 0;
  v.PeerDone = false;
}

void LocalBid(Session& s) {
  Variables& v = s.State();
  const BidOptions options = AllowedBids(v);
  s.View().SaveStatus();
  s.View().SetStatus("Ваше слово.");
  float bid = s.View().ChooseBid(options);
  // A view that answers off the rules passes: the peer must never see an
  // illegal bid.
  if (!BidTakesEffect(options, v.Conv.TradeJumps, bid)) bid = kPass;
  ApplyLocalBid(v, bid);
  s.Send(Message(tag::kBid, EncodeBid(bid)));
}

void RunBidding(Session& s) {
  Variables& v = s.State();
  GameView& view = s.View();
  for (;;) {
    if (v.TurnNo != kDummy && v.TurnNo == v.TagCntr) {
      LocalBid(s);
    } else if (v.TurnNo != kDummy) {
      view.SetStatus(WaitingFor(v, "Ожидание слова игрока "));
      s.WaitForPeer(PeerStep::Bid);
    } else {
      BidAt(v, DummyPlace(v)) = kPass;
    }
    RecordBid(v, v.TurnNo);
    view.ShowBids();
    s.CheckPeer();
    v.TurnNo = NextPlayer(v, v.TurnNo);
    view.HighlightPlayer(PlaceOf(v, v.TurnNo));
    ++v.BidTurns;
    if (EndOfBidding(v)) break;
  }
  view.ClearHighlight();
  v.CardPlayed = false;
  EmptyTable(v);
  // The words stay on the name labels until play begins: the last one said
  // (often the computer's) is read while the talon, the order and the whist
  // are decided, not only for the moment of this pause.
  s.WatchedPause(s.Pauses().afterBidding);
}

// --- Talon, discard, order and whist ------------------------------------------

void AnnounceTalon(Session& s) {
  Variables& v = s.State();
  GameView& view = s.View();
  const Place declarer = *DeclarerPlace(v);
  const std::string& name = declarer == Place::Cntr ? v.MyName : v.OpponentName;
  view.ShowStockMessage(name + " берет прикуп на " + BidName(BidAt(v, declarer)));
  view.HighlightPlayer(declarer);
  view.ShowTalon();
  // Each player puts the talon away on his own screen; the peer's messages
  // wait in the inbox meanwhile.
  while (view.TalonShown()) {
    s.EndIfPeerGone();
    view.TakeTurn(LocalTurn::DismissTalon, s);
    if (!view.TalonShown()) break;
    WaitForEvents();
  }
  view.HideStockMessage();
  view.ClearHighlight();
}

void DiscardAndOrder(Session& s) {
  Variables& v = s.State();
  GameView& view = s.View();
  for (std::size_t i = 0; i < v.HandCntr.size(); ++i)
    v.HandWithTalon[i] = v.HandCntr[i];
  v.HandWithTalon[10] = v.Talon[0];
  v.HandWithTalon[11] = v.Talon[1];
  v.DiscardMarks.fill(0);
  view.ShowHandWithTalon();
  view.SetStatus("Снесите две карты.");
  v.Discarding = true;
  s.WaitLocal(LocalTurn::Discard, [&v] { return !v.Discarding; });
  SplitDiscard(v);
  view.ShowHand(Place::Cntr, false);

  const OrderOptions options = AllowedOrders(v);
  if (options.Automatic) {
    ApplyOrder(v, v.BidCntr, false);
  } else {
    view.SaveStatus();
    view.SetStatus("Закажите игру.");
    OrderChoice choice = view.ChooseOrder(options);
    const int game = static_cast<int>(choice.game);
    const bool valid = choice.withoutThree ? options.WithoutThreeShown
                                           : (game >= 0 && game <= 24 && options.Game[game]);
    if (!valid) choice = OrderChoice{MaxBid(v.BidLeft, v.BidCntr, v.BidRight), false};
    ApplyOrder(v, choice.game, choice.withoutThree);
  }

  // The peer draws this hand face down in the order it arrives, so it must not
  // tell where the discarded cards were.
  ShuffleHand(v, s.ShuffleRng());
  const std::string hand =
      Message(v.IsHost ? tag::kHostHand : tag::kJoinerHand, EncodeCards(v.HandCntr));
  SortHand(v.HandCntr);
  view.ShowHand(Place::Cntr, false);
  s.Send(hand);
  s.Send(Message(tag::kDiscard, EncodeCards(v.Discard)));
  s.Send(Message(tag::kContract, EncodeBid(v.Contract)));
  if (v.WithoutThree) s.Send(tag::kWithoutThree);
  s.Send(tag::kDone);
}

const Hand& DeclarerHand(const Variables& v) {
  if (LocalIsDeclarer(v)) return v.HandCntr;
  if (v.BidLeft == v.Contract) return v.HandLeft;
  return v.HandRight;
}

void OpenHands(Session& s) {
  Variables& v = s.State();
  if (LocalIsDeclarer(v)) {
    s.View().ShowHand(Place::Left, false);
    s.View().ShowHand(Place::Right, false);
  } else {
    s.View().ShowHand(DummyPlace(v), false);
  }
}

// The whist decision by the rules of the order: played without a word, not
// played, or the defender's choice, which the declarer waits for.
void DecideWhist(Session& s) {
  Variables& v = s.State();
  switch (WhistDecision(v)) {
    case WhistRule::AlwaysPlayed:
      v.Whisting = true;
      return;
    case WhistRule::NotPlayed:
      v.Whisting = false;
      return;
    case WhistRule::Ask:
      break;
  }
  if (v.BidCntr != kPass) {
    s.View().SetStatus(WaitingFor(v, "Ожидание решения игрока "));
    s.WaitForPeer(PeerStep::Whist);
    return;
  }
  s.View().SetStatus("Решите: вист или пас.");
  v.Whisting = s.View().ChooseWhist();
  s.Send(Message(tag::kWhist, EncodeBool(v.Whisting)));
  s.Send(tag::kDone);
}

void PrepareGame(Session& s) {
  Variables& v = s.State();
  GameView& view = s.View();
  v.WithoutThree = false;
  AnnounceTalon(s);
  if (MaxBid(v.BidLeft, v.BidCntr, v.BidRight) != v.BidCntr) {
    view.SetStatus(WaitingFor(v, "Ожидание заказа игрока "));
    s.WaitForPeer(PeerStep::Order);
    view.ShowHand(Place::Cntr, false);
  } else {
    DiscardAndOrder(s);
  }
  if (v.Contract == kMisere) view.ShowMisereGrid(DeclarerHand(v));
  v.TurnNo = kDummy;
  view.HighlightPlayer(DummyPlace(v));
  s.SetupOffers({std::string(tag::kOfferRestMine), std::string(tag::kOfferNoMore),
                 std::string(tag::kOfferOwnGame), std::string(tag::kEmptySlot),
                 std::string(tag::kPhrase), std::string(tag::kChat)});
  v.OurTakes = 0;
  v.OpponentTakes = 0;
  v.LeadSuit = 0;
  view.ShowTrickArea();
  view.ShowTakes();

  DecideWhist(s);
  view.ShowPlayerNames();
  const bool tenLevel = v.Contract >= 20;
  if (tenLevel && v.Conv.Ten == 1) {
    // A checked ten is played with every hand open to both players.
    view.ShowHand(Place::Left, false);
    view.ShowHand(Place::Right, false);
  } else if (v.Contract == kMisere || tenLevel || v.Whisting) {
    OpenHands(s);
  }
}

// --- Trick play ---------------------------------------------------------------

void WaitForLocalCard(Session& s, LocalTurn turn) {
  Variables& v = s.State();
  s.View().ShowOfferPanel(true);
  s.WaitLocal(turn, [&v] { return v.CardPlayed || v.DealSettled; });
}

void WaitForPeerCard(Session& s) {
  Variables& v = s.State();
  v.PeerDone = false;
  s.View().SetStatus(WaitingFor(v, "Ожидание хода игрока "));
  s.WaitForPeer(PeerStep::Card);
}

void EndTrick(Session& s) {
  Variables& v = s.State();
  v.LeadSuit = 0;
  EmptyTable(v);
  s.View().ShowEmptyTable();
  v.CardPlayed = false;
}

void PlayTricks(Session& s) {
  Variables& v = s.State();
  GameView& view = s.View();
  for (int play = 0; play < 30; ++play) {
    if (v.TurnNo == LocalPlayer(v)) {
      view.SetStatus("Ваш ход.");
      MarkPlayableCntr(v);
      WaitForLocalCard(s, LocalTurn::PlayOwnCard);
      v.CardPlayed = false;
      EnableAllCards(v);
    } else if (v.TurnNo != kDummy || v.BidCntr != kPass) {
      WaitForPeerCard(s);
    } else {
      view.SetStatus("Ваш ход (от Болвана).");
      MarkPlayableDummy(v);
      WaitForLocalCard(s, LocalTurn::PlayDummyCard);
    }
    if (v.DealSettled) return;
    RecordCard(v);
    if (play % 3 != 2) {
      v.CardPlayed = false;
      s.CheckPeer();
      v.TurnNo = NextPlayer(v, v.TurnNo);
      view.HighlightPlayer(PlaceOf(v, v.TurnNo));
      continue;
    }
    s.WatchedPause(s.Pauses().afterTrick);
    DecideTrick(v);
    view.ShowTakes();
    view.HighlightPlayer(PlaceOf(v, v.TurnNo));
    if (OwnGameImpossible(v)) s.HideOfferSlot(2);
    EndTrick(s);
  }
}

void PlayGameDeal(Session& s) {
  Variables& v = s.State();
  PrepareGame(s);
  if (v.Whisting) PlayTricks(s);
  WriteGameEntries(v);
}

// --- All-pass deal --------------------------------------------------------------

void PlayAllPassDeal(Session& s) {
  Variables& v = s.State();
  GameView& view = s.View();
  v.TurnNo = NonDealer(v);
  view.ShowPlayerNames();
  view.HighlightPlayer(PlaceOf(v, v.TurnNo));
  v.Contract = kPass;
  ++v.PassCount;
  const std::string empty(tag::kEmptySlot);
  s.SetupOffers({std::string(tag::kOfferRestMine), empty, empty, empty, std::string(tag::kPhrase),
                 std::string(tag::kChat)});
  v.OurTakes = 0;
  v.OpponentTakes = 0;
  v.LeadSuit = 0;
  view.ShowTrickArea();
  view.ShowTakes();

  for (int play = 0; play < 20; ++play) {
    if (v.TurnNo == LocalPlayer(v)) {
      view.SetStatus("Ваш ход.");
      MarkPlayableCntr(v);
      WaitForLocalCard(s, LocalTurn::PlayOwnCard);
      EnableAllCards(v);
    } else {
      WaitForPeerCard(s);
    }
    if (v.DealSettled) break;
    RecordCard(v);
    if (play % 2 == 1) {
      s.WatchedPause(s.Pauses().afterTrick);
      DecidePassTrick(v);
      view.ShowTakes();
      view.HighlightPlayer(PlaceOf(v, v.TurnNo));
      EndTrick(s);
    } else {
      v.CardPlayed = false;
      s.CheckPeer();
      // The dummy sits out: the turn goes to the other player.
      do {
        v.TurnNo = NextPlayer(v, v.TurnNo);
      } while (v.TurnNo == kDummy);
      view.HighlightPlayer(PlaceOf(v, v.TurnNo));
    }
  }
  WriteAllPassEntries(v);
}

// --- End of deal ----------------------------------------------------------------

void PassTheDeal(const Conventions& c, std::int16_t& dealerNo, std::int16_t& passCount) {
  const std::int16_t other = OtherPlayer(dealerNo);
  if (passCount < 1 || c.PassDeal == 0) {
    dealerNo = other;
  } else if (c.PassDeal == 1 && passCount == 3) {
    dealerNo = other;
    passCount = 0;
  }
}

// Before the sheet is shown, so that a side that stops at any later moment
// has kept the deal.
void KeepDeal(Session& s, bool gameOver) {
  JournalKeeper* journal = s.Keeper();
  if (journal == nullptr) return;
  const Variables& v = s.State();
  std::int16_t dealerNo = v.DealerNo;
  std::int16_t passCount = v.PassCount;
  PassTheDeal(v.Conv, dealerNo, passCount);
  journal->DealFinished(EntryOf(v, dealerNo, passCount, journal->AgainstComputer()), v.Record,
                        gameOver);
  ReportKeeping(s);
}

void ShowSheet(Session& s) {
  Variables& v = s.State();
  GameView& view = s.View();
  const SheetResult result = UpdateSheet(v, view.SheetTextMeasure());
  FinishDealRecord(v, result);
  view.DealScored(result);
  KeepDeal(s, result.GameOver);
  view.SetStatus(result.GameOver ? "Игра закончена." : "Нажмите кнопку Продолжить.");
  const SheetChoice choice = view.ShowScoreSheet(result);
  if (choice == SheetChoice::Leave || result.GameOver) {
    if (!result.GameOver && !v.PeerQuit) s.SendMessage(std::string(tag::kQuit));
    s.Leave(result.GameOver ? GameEnded::Reason::GameOver : GameEnded::Reason::LocalLeave);
  }
  s.CheckPeer();
  view.SetStatus("");
  if (v.IsHost) {
    view.SetStatus(WaitingFor(v, "Ожидание готовности игрока "));
    s.WaitForPeer(PeerStep::SheetDone);
    view.SetStatus("");
  } else {
    s.Send(tag::kDone);
  }
}

void EndDeal(Session& s) {
  Variables& v = s.State();
  GameView& view = s.View();
  view.ClearHighlight();
  for (Hand* hand : {&v.HandLeft, &v.HandRight, &v.HandCntr}) {
    for (Card& card : *hand)
      card.Mark = kHeld;
  }
  view.ShowHand(Place::Cntr, false);
  view.ShowHand(Place::Left, false);
  view.ShowHand(Place::Right, false);
  ++v.DealNo;
  ShowSheet(s);
  view.HideDealAreas();
  v.DealSettled = false;
  v.BidCntr = v.BidLeft = v.BidRight = kNoBid;
  v.Contract = kNoBid;
  PassTheDeal(v.Conv, v.DealerNo, v.PassCount);
}

[[noreturn]] void RunDealLoop(Session& s) {
  for (;;)
    PlayDeal(s);
}

}  // namespace

void AwaitJoiner(Session& s, std::string_view status) {
  Variables& v = s.State();
  Link& link = s.Connection();
  s.View().SetStatus(std::string(status));
  // The link greets every caller with the step signal and lets in only the
  // one that names itself; until then nobody is connected.
  while (link.CurrentState() == Link::State::Listening) {
    s.EndIfPeerGone();  // the window may be closed meanwhile
    WaitForEvents();
  }
  s.Expect(PeerStep::JoinerName);
  s.WaitUntil([&v] { return v.Connected; });
}

void JoinHost(Session& s, const std::string& name) {
  Variables& v = s.State();
  s.View().SetStatus("Попытка установить связь со сдающим...");
  v.PeerDone = false;
  s.WaitForPeer(PeerStep::HostGreeting);
  s.Send(Message(tag::kName, DefuseTags(name)));
}

void StartNewGame(Variables& v) {
  v.DealerNo = kHostPlayer;
  v.MyVist = v.MyPula = v.MyGora = 0;
  v.OpponentVist = v.OpponentPula = v.OpponentGora = 0;
  v.PassCount = 0;
  v.ShowAllMessages = 1;
}

namespace {

[[noreturn]] void PlayVariant(Session& s) {
  switch (s.State().Conv.Variacy) {
    case kSochi:
      PlaySochi(s);
    case kLeningrad:
      PlayLeningrad(s);
    case kRostov:
      PlayRostov(s);
    default:
      throw GameEnded{GameEnded::Reason::BadVariant, "Неизвестная разновидность игры."};
  }
}

// Of the games kept in this role, the one to continue: the host knows its
// opponent by name, the joiner the host's game by its id. The most recent
// when none fits; the check then tells both players why it cannot go on.
const Journal& GameWith(const std::vector<Journal>& kept, const std::string& opponentName) {
  for (const Journal& journal : kept) {
    if (journal.Latest().OpponentName == opponentName) return journal;
  }
  return kept.front();
}

const Journal& GameOfId(const std::vector<Journal>& kept, const std::string& gameId) {
  for (const Journal& journal : kept) {
    if (journal.Latest().GameId == gameId) return journal;
  }
  return kept.front();
}

[[noreturn]] void RefuseToContinue(Session& s, const std::string& text) {
  s.View().SetBusy(false);
  s.View().SetStatus("Прерванную игру продолжить не удалось.");
  s.View().ShowNotContinued(text);
  throw GameEnded{GameEnded::Reason::NotContinued, text};
}

// The joiner started anew and its host continues: the host hears that there
// is no such game here, and both players learn why the game does not start.
[[noreturn]] void AnswerNoGame(Session& s) {
  s.Send(Message(tag::kContinueCheck, EncodeContinueCheck(CheckOf(nullptr))));
  // The host names itself only with the first deal, which never came.
  RefuseToContinue(s,
                   "Сдающий продолжает прерванную игру, а Вы начали новую. Игру можно начать, "
                   "только если оба игрока выбрали одно и то же.");
}

}  // namespace

void PlayGame(Session& s) {
  Variables& v = s.State();
  if (v.IsHost) {
    s.Send(Message(tag::kConventions, ConventionsToText(v.Conv)));
  } else {
    s.Expect(PeerStep::Conventions);
    s.WaitUntil([&v] { return v.ConventionsReceived || v.PeerContinueCheck.has_value(); });
    if (!v.ConventionsReceived) AnswerNoGame(s);
  }
  PlayVariant(s);
}

void ContinueGame(Session& s, const std::vector<Journal>& kept, double answerSeconds) {
  Variables& v = s.State();
  // The host waits for an opponent one of its journals names. Any other
  // caller that cannot go on with such a game (it answers for another game or
  // none, or not at all) is only let go, and the host waits again: a stranger
  // must not take from the player the game he chose to continue.
  const auto namedInJournal = [&kept](const std::string& name) {
    return std::any_of(kept.begin(), kept.end(), [&name](const Journal& journal) {
      return journal.Latest().OpponentName == name;
    });
  };
  const auto refuseOrWaitAgain = [&](const std::string& text) {
    if (v.IsHost && !namedInJournal(v.OpponentName)) s.SendCallerAway();
    RefuseToContinue(s, text);
  };
  s.Expect(PeerStep::Continue);
  const Journal* journal = nullptr;
  if (v.IsHost) {
    journal = &GameWith(kept, v.OpponentName);
    // The host asks first; a joiner that cannot answer (a program that knows
    // nothing of continuing) stays silent, hence the time limit.
    s.Send(Message(tag::kContinueCheck, EncodeContinueCheck(CheckOf(journal))));
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&timedOut] { timedOut = true; });
    limit.start(static_cast<int>(answerSeconds * 1000));
    s.WaitUntil([&] { return v.PeerContinueCheck.has_value() || timedOut; });
    if (!v.PeerContinueCheck) {
      refuseOrWaitAgain("Игрок " + v.OpponentName +
                        " не ответил на предложение продолжить прерванную игру. Можно "
                        "начать новую игру.");
    }
  } else {
    // The host names itself only with the first deal: until then the
    // joiner knows it by the journal it would continue.
    v.OpponentName = kept.front().Latest().OpponentName;
    s.WaitUntil([&v] { return v.ConventionsReceived || v.PeerContinueCheck.has_value(); });
    if (!v.PeerContinueCheck) {
      // A chat line is the one way to tell a host that has started anew.
      s.SendChat("Я хочу продолжить прерванную игру, а Вы начали новую.");
      RefuseToContinue(s, "Игрок " + v.OpponentName +
                              " начал новую игру, а не продолжает прерванную. Можно начать "
                              "новую игру.");
    }
  }
  s.Expect(PeerStep::None);
  const std::optional<ContinueCheck> theirs = DecodeContinueCheck(*v.PeerContinueCheck);
  if (!theirs) s.RefusePeer();
  if (!v.IsHost) {
    journal = &GameOfId(kept, theirs->gameId);
    v.OpponentName = journal->Latest().OpponentName;
    s.Send(Message(tag::kContinueCheck, EncodeContinueCheck(CheckOf(journal))));
  }
  const CheckOutcome outcome = CompareChecks(CheckOf(journal), *theirs);
  if (outcome.kind != CheckOutcome::Kind::Agreed) {
    refuseOrWaitAgain(CheckRefusalText(outcome.kind, v.OpponentName));
  }
  JournalKeeper* keeper = s.Keeper();
  if (keeper != nullptr && !keeper->ContinueFrom(*journal, outcome.dealNo)) {
    RefuseToContinue(s, "Эту прерванную игру уже продолжает другая копия Тарвелина на этом "
                        "компьютере.");
  }
  // The other side kept the same state: a deal cut off in play is dealt
  // again with its cards, and the record goes on from the deals kept.
  RestoreEntry(v, *journal->Find(outcome.dealNo));
  v.Record = RecordBefore(journal->RecordText, outcome.dealNo);
  v.Connected = true;
  PlayVariant(s);
}

void PlaySochi(Session& s) { RunDealLoop(s); }
void PlayLeningrad(Session& s) { RunDealLoop(s); }
void PlayRostov(Session& s) { RunDealLoop(s); }

void PlayDeal(Session& s) {
  Variables& v = s.State();
  StartDeal(s);
  RunBidding(s);
  if (MaxBid(v.BidLeft, v.BidCntr, v.BidRight) == kPass) {
    PlayAllPassDeal(s);
  } else {
    PlayGameDeal(s);
  }
  EndDeal(s);
}

}  // namespace tarvelin
