/*
 * Turns one received peer message into changes of the shared Variables and into calls on the
 * PeerView and MessageSender. ProcessInbox takes the first waiting inbox entry and hands it to
 * HandleMessage. HandleMessage clears PeerDone and splits a trailing step signal off into the
 * inbox. Dispatch then compares the first kTagLength characters with the known tags and passes the
 * message to a small handler. Offer handlers ask the local player and answer through the sender,
 * and answer handlers settle the trick counts as the mirror of the offering side. RecordTalk keeps
 * chat and phrase texts in the game's talk, one line per message, under the current deal.
 */
#include "net/dispatcher.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "cards/bids.h"
#include "cards/play.h"
#include "net/catalogue.h"
#include "net/codec.h"
#include "net/inbox.h"
#include "net/phrases.h"
#include "settings/conventions.h"

namespace tarvelin {

namespace {

// Every settlement sets one side's takes to this number minus the other's: 7 tricks for the
// declarer leave 3 for the defenders.
constexpr std::int16_t kTricksPerDeal = 10;

// Everything one handler needs: the state, the windows, the way back to the
// peer, and the message split into its tag and payload.
struct Message {
  Variables& v;
  PeerView& view;
  MessageSender& sender;
  // ReadCards and OnCard pass this whole text, tag included, to DecodeCardAt; payload starts right
  // after the first kTagLength characters.
  std::string_view text;  // tag and payload
  std::string_view payload;
};

// Fills all N slots in order, card k read by DecodeCardAt at position k of the whole message. The
// array size decides how many cards are read, not the length of the message.
template <std::size_t N>
void ReadCards(std::array<Card, N>& cards, std::string_view text) {
  for (std::size_t k = 0; k < N; ++k) {
    cards[k] = DecodeCardAt(text, k);
  }
}

// The hand of a player who sits at the left or the right of this table.
Hand& SideHandOf(Variables& v, std::int16_t playerNo) {
  // Chooses by TagLeft alone: any player number other than the left one yields HandRight.
  return v.TagLeft == playerNo ? v.HandLeft : v.HandRight;
}

// The place of the player who is not the dummy: the offering peer.
Place PeerPlace(const Variables& v) { return v.TagLeft != kDummy ? Place::Left : Place::Right; }

// Settles an accepted own game. OwnGameTricks gives the declarer's tricks for the contract and the
// defenders get the rest. The two counts go to our or the opponent's takes by whether the local
// player declares: 8 for the declarer gives a local declarer OurTakes 8 and OpponentTakes 2.
void SettleOwnGame(Variables& v) {
  const std::int16_t declarer = OwnGameTricks(v.Contract);
  const auto defenders = static_cast<std::int16_t>(kTricksPerDeal - declarer);
  const bool localDeclarer = LocalIsDeclarer(v);
  v.OurTakes = localDeclarer ? declarer : defenders;
  v.OpponentTakes = localDeclarer ? defenders : declarer;
}

// Stores the peer's bid in BidLeft when the left tag is the player whose turn it is, otherwise in
// BidRight. Any bid other than a pass resets PassCount, while a pass leaves it as it is.
void OnBid(const Message& m) {
  const float bid = DecodeBid(m.payload);
  (m.v.TagLeft != m.v.TurnNo ? m.v.BidRight : m.v.BidLeft) = bid;
  if (bid != kPass) {
    m.v.PassCount = 0;
  }
  m.v.PeerDone = true;
}

// ApplyPeerCard updates the state. The view then strikes a misère card or suit when the result
// asks for it, and redraws the hand the card came from (face down if the result says so) and the
// trick with that card on top.
void OnCard(const Message& m) {
  const PeerCardResult result = ApplyPeerCard(m.v, DecodeCardAt(m.text, 0));
  if (result.Strike.StrikeCard) {
    m.view.MisereStrikeCard(result.Strike.StruckCard);
  }
  if (result.Strike.StrikeSuit != 0) {
    m.view.MisereStrikeSuit(result.Strike.StrikeSuit);
  }
  m.view.ShowHand(result.PlayedFrom, result.FaceDown);
  m.view.ShowTable(result.PlayedFrom);
}

// The final contract is stored and also put in the bid slot of the side that is not the dummy:
// BidRight when the left tag is the dummy, BidLeft otherwise.
void OnContract(const Message& m) {
  const float contract = DecodeBid(m.payload);
  m.v.Contract = contract;
  (m.v.TagLeft == kDummy ? m.v.BidRight : m.v.BidLeft) = contract;
}

// Only the exact payloads True and False change Whisting; any other payload leaves it unchanged.
void OnWhist(const Message& m) {
  if (m.payload == "True") {
    m.v.Whisting = true;
  } else if (m.payload == "False") {
    m.v.Whisting = false;
  }
}

// One of the three offers of the peer; the codes are those of the answers.
struct Offer {
  std::string_view text;
  std::string_view acceptCode;
  std::string_view refuseCode;
};

// Shows the offering peer's hand, asks the local player, and sends the refusal or acceptance code.
// On acceptance the deal ends. For "rest mine" the opponent gets every trick we lack, so OurTakes
// 4 gives OpponentTakes 6. For "no more" we get every trick they lack, and an own game goes
// through SettleOwnGame.
void OnOffer(const Message& m, const Offer& offer) {
  m.view.ShowHand(PeerPlace(m.v), false);
  const OfferAnswer answer =
      m.view.AskOffer(m.v.OpponentName + " предлагает:", std::string(offer.text));
  if (answer == OfferAnswer::Refuse) {
    m.sender.SendMessage(std::string(offer.refuseCode));
    return;
  }
  m.sender.SendMessage(std::string(offer.acceptCode));
  m.v.PeerDone = true;
  m.v.DealSettled = true;
  if (offer.acceptCode == tag::kAcceptRestMine) {
    m.v.OpponentTakes = static_cast<std::int16_t>(kTricksPerDeal - m.v.OurTakes);
  } else if (offer.acceptCode == tag::kAcceptNoMore) {
    m.v.OurTakes = static_cast<std::int16_t>(kTricksPerDeal - m.v.OpponentTakes);
  } else {
    SettleOwnGame(m.v);
  }
  m.view.ShowTakes();
}

// The peer's answer to an offer of the local player.
struct OfferAnswerMessage {
  std::string_view title;
  bool accepted;
};

// The mirror of OnOffer on the offering side, with the roles swapped. "Rest mine" gives us the
// remainder and "no more" gives it to the opponent, so both sides count the same tricks for the
// same player. A refusal only clears DealSettled; the hand is re-enabled and the answer shown
// either way.
void OnOfferAnswer(const Message& m, std::string_view code, const OfferAnswerMessage& answer) {
  m.v.DealSettled = answer.accepted;
  if (answer.accepted) {
    if (code == tag::kAcceptRestMine) {
      m.v.OurTakes = static_cast<std::int16_t>(kTricksPerDeal - m.v.OpponentTakes);
    } else if (code == tag::kAcceptNoMore) {
      m.v.OpponentTakes = static_cast<std::int16_t>(kTricksPerDeal - m.v.OurTakes);
    } else {
      SettleOwnGame(m.v);
    }
    m.v.PeerDone = true;
  }
  m.view.SetHandEnabled(true);
  const std::string_view verdict =
      answer.accepted ? " принимает ваше предложение." : " отклоняет ваше предложение.";
  m.view.ShowOfferAnswer(std::string(answer.title), m.v.OpponentName + std::string(verdict));
  if (answer.accepted) {
    m.view.ShowTakes();
  }
  m.view.RestoreStatus();
}

// The message is logged before the ShowAllMessages check, so the talk keeps it even while the
// windows are switched off (0). The window may change that setting. A reply is trimmed and its
// tags defused, and it is sent as a chat message only if something is left.
void OnChat(const Message& m) {
  RecordTalk(m.v, m.v.OpponentName, m.text);
  if (m.v.ShowAllMessages == 0) {
    return;
  }
  const MessageWindowResult result = m.view.ShowMessage(
      "Сообщение", PeerText(m.payload, kMaxChatCharacters), true, m.v.ShowAllMessages);
  m.v.ShowAllMessages = result.ShowAllMessages;
  if (!result.Reply) {
    return;
  }
  const std::string reply = DefuseTags(TrimBlanks(*result.Reply));
  if (!reply.empty()) {
    m.sender.SendMessage(std::string(tag::kChat) + reply);
  }
}

// Like OnChat, but a phrase arrives as a number, is shown by its text, and offers no reply.
void OnPhrase(const Message& m) {
  RecordTalk(m.v, m.v.OpponentName, m.text);
  if (m.v.ShowAllMessages == 0) {
    return;
  }
  const std::string phrase = PhraseText(DecodePhraseNumber(m.payload));
  const MessageWindowResult result =
      m.view.ShowMessage("Фраза", phrase, false, m.v.ShowAllMessages);
  m.v.ShowAllMessages = result.ShowAllMessages;
}

// The tags are tried in order and the first match wins. Hand tags fill the hand at the place of
// the named player.
void Dispatch(const Message& m) {
  Variables& v = m.v;
  const std::string_view tag = m.text.substr(0, kTagLength);
  if (tag == tag::kName) {
    v.OpponentName = PeerText(m.payload, kMaxNameCharacters);
  } else if (tag == tag::kDeck) {
    ReadCards(v.Deck, m.text);
  } else if (tag == tag::kHostHand) {
    ReadCards(SideHandOf(v, kHostPlayer), m.text);
  } else if (tag == tag::kJoinerHand) {
    // On the host the joiner sits at a side; on the joiner's own table the joiner's hand is
    // HandCntr.
    ReadCards(v.IsHost ? SideHandOf(v, kJoinerPlayer) : v.HandCntr, m.text);
  } else if (tag == tag::kDummyHand) {
    ReadCards(SideHandOf(v, kDummy), m.text);
  } else if (tag == tag::kTalon) {
    ReadCards(v.Talon, m.text);
  } else if (tag == tag::kDone) {
    v.PeerDone = true;
  } else if (tag == tag::kBid) {
    OnBid(m);
  } else if (tag == tag::kCard) {
    OnCard(m);
  } else if (tag == tag::kContract) {
    OnContract(m);
  } else if (tag == tag::kDiscard) {
    ReadCards(v.Discard, m.text);
  } else if (tag == tag::kWhist) {
    OnWhist(m);
  } else if (tag == tag::kQuit) {
    v.PeerQuit = true;
  } else if (tag == tag::kWindowClosed) {
    v.LinkLost = true;
  } else if (tag == tag::kOfferRestMine) {
    OnOffer(m, {"Остальные взятки — мои.", tag::kAcceptRestMine, tag::kRefuseRestMine});
  } else if (tag == tag::kOfferNoMore) {
    OnOffer(m, {"Моих взяток больше нет.", tag::kAcceptNoMore, tag::kRefuseNoMore});
  } else if (tag == tag::kOfferOwnGame) {
    OnOffer(m, {"Своя игра.", tag::kAcceptOwnGame, tag::kRefuseOwnGame});
  } else if (tag == tag::kAcceptRestMine || tag == tag::kRefuseRestMine) {
    OnOfferAnswer(m, tag, {"Вы предложили: Остальные мои", tag == tag::kAcceptRestMine});
  } else if (tag == tag::kAcceptNoMore || tag == tag::kRefuseNoMore) {
    OnOfferAnswer(m, tag, {"Вы предложили: Моих взяток больше нет", tag == tag::kAcceptNoMore});
  } else if (tag == tag::kAcceptOwnGame || tag == tag::kRefuseOwnGame) {
    OnOfferAnswer(m, tag, {"Вы предложили: Своя игра", tag == tag::kAcceptOwnGame});
  } else if (tag == tag::kChat) {
    OnChat(m);
  } else if (tag == tag::kPhrase) {
    OnPhrase(m);
  } else if (tag == tag::kConventions) {
    ConventionsFromText(v.Conv, m.payload);
    v.ConventionsReceived = true;
  } else if (tag == tag::kWithoutThree) {
    v.WithoutThree = true;
  } else if (tag == tag::kContinueCheck) {
    // Stored as raw text; nothing is decoded here.
    v.PeerContinueCheck = std::string(m.payload);
  }
  // Anything else (001, 016 to 018, unknown tags, text without a tag) does
  // nothing here; the session refuses it before it gets here (Admission).
}

}  // namespace

// Takes a whole message with its tag. A message shorter than a tag gives an empty payload, because
// the start of the substr is clamped to the size. Only chat and phrase tags are recorded, under
// the current DealNo.
void RecordTalk(Variables& v, const std::string& sender, std::string_view message) {
  const std::string_view tag = message.substr(0, kTagLength);
  const std::string_view payload = message.substr(std::min(message.size(), kTagLength));
  std::string text;
  if (tag == tag::kChat) {
    text = PeerText(payload, kMaxChatCharacters);
  } else if (tag == tag::kPhrase) {
    text = PhraseText(DecodePhraseNumber(payload));
  } else {
    return;
  }
  v.Talk.Add(TalkLine{v.DealNo, sender, std::move(text)});
}

void HandleMessage(Variables& v, PeerView& view, MessageSender& sender, std::string text) {
  // Set for every message, even one that the dispatch then ignores.
  v.Connected = true;
  v.PeerDone = false;
  // A step signal glued to the end of another message is split off and
  // queued after everything that has already arrived.
  if (!text.starts_with(tag::kDone) && text.ends_with(tag::kDone)) {
    // A message that is only the step signal starts with it and is dispatched as it is. A chat
    // ending in the signal, for example, is cut by kTagLength here, and the signal is handled
    // later from the inbox.
    view.Beep();
    text.resize(text.size() - kTagLength);
    AppendToInbox(v, std::string(tag::kDone));
  }
  // Shorter than a tag, including text that the split left empty: nothing to dispatch.
  if (text.size() < kTagLength) {
    return;
  }
  // The views point into the local string, which lives until Dispatch returns.
  const std::string_view whole = text;
  Dispatch(Message{v, view, sender, whole, whole.substr(kTagLength)});
}

bool ProcessInbox(Variables& v, PeerView& view, MessageSender& sender) {
  // An index at or past the end of the inbox means nothing waits.
  const std::size_t index = FirstWaitingEntry(v);
  if (index >= v.Inbox.size()) {
    return false;
  }
  // Moved out: the dispatcher may append to the inbox, which moves the
  // entries, but never removes one, so the index stays.
  HandleMessage(v, view, sender, std::move(v.Inbox[index].Text));
  // Marked as handled (-1) before RemoveHandledEntry takes it out.
  v.Inbox[index].State = -1;
  RemoveHandledEntry(v, index);
  return true;
}

}  // namespace tarvelin
