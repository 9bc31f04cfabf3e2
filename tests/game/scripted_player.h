#pragma once

// A computer player whose decisions can be fixed in advance, and that records
// what it was offered. Whatever the script leaves open is decided as the
// computer player decides it.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/computer_player.h"
#include "game/session.h"

namespace tarvelin::test {

struct Script {
  std::optional<float> everyBid;  // bid this at every turn (e.g. always pass)
  std::deque<float> bids;         // else these, in order, then free choice
  std::deque<OrderChoice> orders;
  std::deque<bool> whists;
  std::deque<OfferAnswer> answers;
  std::map<int, int> offerAtDeal;  // deal -> offer slot, at the first card turn
  // Keep making that deal's offer at every card turn while its slot is shown,
  // as a player who clicks it again would (a refused offer must be gone).
  bool repeatOffer = false;
  int leaveAtDeal = 0;        // "Выход" on that deal's score sheet
  int closeWindowAtDeal = 0;  // close the main window at the first card turn
  int dropLinkAtDeal = 0;     // the connection goes at the first card turn, then it offers
  // Sent one at each card turn, before the card: a message, or the standard
  // phrase with that number when `phrase` is not negative.
  struct Chat {
    std::string text;
    int phrase = -1;
  };
  std::deque<Chat> chats;
};

struct BidTurnSeen {
  int deal;
  std::int16_t dealerNo;
  std::int16_t passCount;
  BidOptions options;
};

struct Seen {
  std::vector<BidTurnSeen> bidTurns;
  std::vector<std::string> offersAsked;   // texts of the peer's offers
  std::vector<std::string> offerAnswers;  // titles and texts of the answers
  std::vector<std::string> messages;      // chat and phrases shown
  std::vector<int> whistDeals;            // deals in which the whist dialog came up
  std::vector<int> ledFirstTrick;         // deals in which this side led the first trick
};

class ScriptedPlayer : public ComputerPlayer {
 public:
  ScriptedPlayer(const Variables& v, Rng decisions, Rng chat, Script script, Seen* seen,
                 Session** session)
      : ComputerPlayer(v, decisions, chat, QuietStyle()),
        script_(std::move(script)),
        seen_(seen),
        session_(session) {}

  static ComputerStyle QuietStyle() {
    ComputerStyle style;
    style.offerChance = 0;
    style.chatChance = 0;
    style.replyChance = 0;
    return style;
  }

  float ChooseBid(const BidOptions& options) override {
    seen_->bidTurns.push_back({v_.DealNo, v_.DealerNo, v_.PassCount, options});
    if (script_.everyBid) return *script_.everyBid;
    if (!script_.bids.empty()) {
      const float bid = script_.bids.front();
      script_.bids.pop_front();
      return bid;
    }
    return ComputerPlayer::ChooseBid(options);
  }

  OrderChoice ChooseOrder(const OrderOptions& options) override {
    if (script_.orders.empty()) return ComputerPlayer::ChooseOrder(options);
    const OrderChoice order = script_.orders.front();
    script_.orders.pop_front();
    return order;
  }

  bool ChooseWhist() override {
    seen_->whistDeals.push_back(v_.DealNo);
    if (script_.whists.empty()) return ComputerPlayer::ChooseWhist();
    const bool whist = script_.whists.front();
    script_.whists.pop_front();
    return whist;
  }

  OfferAnswer AskOffer(const std::string& caption, const std::string& text) override {
    seen_->offersAsked.push_back(caption + " " + text);
    if (script_.answers.empty()) return ComputerPlayer::AskOffer(caption, text);
    const OfferAnswer answer = script_.answers.front();
    script_.answers.pop_front();
    return answer;
  }

  void ShowOfferAnswer(const std::string& title, const std::string& text) override {
    seen_->offerAnswers.push_back(title + ": " + text);
  }

  MessageWindowResult ShowMessage(const std::string& caption, const std::string& text,
                                  bool canReply, std::int16_t showAll) override {
    seen_->messages.push_back(caption + ": " + text);
    return ComputerPlayer::ShowMessage(caption, text, canReply, showAll);
  }

  SheetChoice ShowScoreSheet(const SheetResult& result) override {
    const SheetChoice choice = ComputerPlayer::ShowScoreSheet(result);
    const int finishedDeal = v_.DealNo - 1;
    return finishedDeal == script_.leaveAtDeal ? SheetChoice::Leave : choice;
  }

 protected:
  void PlayTurn(LocalTurn turn, TableActions& actions) override {
    const int deal = v_.DealNo;
    if (IsFirstLead() && (seen_->ledFirstTrick.empty() || seen_->ledFirstTrick.back() != deal)) {
      seen_->ledFirstTrick.push_back(deal);
    }
    if (deal == script_.closeWindowAtDeal && *session_) {
      script_.closeWindowAtDeal = 0;
      (*session_)->CloseMainWindow();
      return;
    }
    if (deal == script_.dropLinkAtDeal && *session_) {
      script_.dropLinkAtDeal = 0;
      (*session_)->Connection().Close();
      awaitingAnswer_ = true;
      actions.MakeOffer(0);
      return;
    }
    if (!script_.chats.empty()) {
      const Script::Chat chat = script_.chats.front();
      script_.chats.pop_front();
      if (chat.phrase >= 0) {
        actions.SendPhrase(chat.phrase);
      } else {
        actions.SendChat(chat.text);
      }
    }
    auto offer = script_.offerAtDeal.find(deal);
    if (offer != script_.offerAtDeal.end() && actions.OfferAvailable(offer->second)) {
      const int slot = offer->second;
      if (!script_.repeatOffer) script_.offerAtDeal.erase(offer);
      awaitingAnswer_ = true;
      actions.MakeOffer(slot);
      return;
    }
    ComputerPlayer::PlayTurn(turn, actions);
  }

 private:
  // No trick taken yet and nothing on the table: this card leads the deal.
  bool IsFirstLead() const {
    return v_.OurTakes + v_.OpponentTakes == 0 && v_.TableCntr.Mark == kPlayed &&
           v_.TableLeft.Mark == kPlayed && v_.TableRight.Mark == kPlayed;
  }

  Script script_;
  Seen* seen_;
  Session** session_;
};

// A side of a pair played by a ScriptedPlayer.
inline void UseScript(HeadlessGame& side, Script script, Seen* seen, Session** session) {
  side.makePlayer = [script, seen, session](const Variables& v, Rng decisions, Rng chat) {
    return std::make_unique<ScriptedPlayer>(v, decisions, chat, script, seen, session);
  };
  side.onSessionReady = [session](Session& s) { *session = &s; };
}

}  // namespace tarvelin::test
