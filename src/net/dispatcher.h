#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/card.h"
#include "core/seats.h"
#include "core/variables.h"

namespace tarvelin {

enum class OfferAnswer { Accept, Refuse };

// What the local player did with a chat or phrase window.
struct MessageWindowResult {
  std::int16_t ShowAllMessages = 1;  // the "Показывать все сообщения." box
  std::optional<std::string> Reply;  // "Ответить" and the text typed (028 only)
};

// What the dispatcher shows or asks. The windows implement it for a player;
// the computer player implements it without any window. Every text that came
// from the peer is plain text, never markup.
class PeerView {
 public:
  virtual ~PeerView() = default;

  // Redraw a hand after the peer's card; the declarer's hand face down.
  virtual void ShowHand(Place place, bool faceDown) = 0;
  // Redraw the trick with the card at `top` lying above the others.
  virtual void ShowTable(Place top) = 0;
  virtual void MisereStrikeCard(const Card& card) = 0;
  virtual void MisereStrikeSuit(std::int16_t suit) = 0;
  virtual void ShowTakes() = 0;

  // The peer offers to end the deal: the offer window, modal.
  virtual OfferAnswer AskOffer(const std::string& caption, const std::string& text) = 0;

  // The answer to the local player's own offer: the hand is enabled again, a
  // message box tells the answer, then the saved status text comes back.
  virtual void SetHandEnabled(bool enabled) = 0;
  virtual void ShowOfferAnswer(const std::string& title, const std::string& text) = 0;
  virtual void RestoreStatus() = 0;

  // A chat message (canReply) or a standard phrase, modal.
  virtual MessageWindowResult ShowMessage(const std::string& caption, const std::string& text,
                                          bool canReply, std::int16_t showAllMessages) = 0;

  virtual void Beep() = 0;
};

// How the dispatcher answers the peer (offer answers, chat replies).
class MessageSender {
 public:
  virtual ~MessageSender() = default;
  // Sends one whole message (tag and payload, UTF-8).
  virtual void SendMessage(const std::string& message) = 0;
};

// Acts on one received message: clears PeerDone, repairs a trailing
// "Kerbo008:", then dispatches on the tag. Whether the message fits the game
// is the caller's question (Admission); here malformed input never throws: a
// short or non-numeric payload reads as 0, unknown tags do nothing. The
// peer's name and chat texts are shown without control characters and cut
// to kMaxNameCharacters and kMaxChatCharacters.
void HandleMessage(Variables& v, PeerView& view, MessageSender& sender, std::string text);

// Adds a message or phrase (by its tag; other messages are ignored) to the
// game's talk, as sent by `sender` in the current deal.
void RecordTalk(Variables& v, const std::string& sender, std::string_view message);

// Hands the oldest waiting inbox entry to HandleMessage and frees it.
// Returns whether there was one. At most one message per call.
bool ProcessInbox(Variables& v, PeerView& view, MessageSender& sender);

}  // namespace tarvelin
