/*
 * Each override appends a short label to calls in call order, and the overrides that take data
 * also copy their arguments into public fields. Tests can therefore compare both the order and the
 * content. AskOffer and ShowMessage return whatever offerAnswer and messageResult hold at the
 * moment of the call, so tests set these before handling a message. RecordingSender only collects
 * strings.
 */
#pragma once

// Test doubles for the dispatcher: a view that records what it was asked to
// show and answers with prepared values, and a sender that keeps what it sent.

#include <optional>
#include <string>
#include <vector>

#include "net/dispatcher.h"

namespace tarvelin::test {

// Arguments of one ShowMessage call, including whether a reply box was offered and the show-all
// value passed in.
struct ShownMessage {
  std::string caption;
  std::string text;
  bool canReply = false;
  std::int16_t showAllMessages = 0;
};

class FakePeerView : public PeerView {
 public:
  // Every call in order, e.g. "ShowHand Left up", "AskOffer", "ShowTakes".
  std::vector<std::string> calls;
  std::vector<ShownMessage> messages;
  std::string offerCaption;
  std::string offerText;
  std::string answerTitle;
  std::string answerText;
  std::vector<Card> struckCards;
  std::vector<std::int16_t> struckSuits;
  // Beeps are counted here as well as logged in calls.
  int beeps = 0;

  // Prepared answers.
  OfferAnswer offerAnswer = OfferAnswer::Refuse;
  // offerAnswer starts as Refuse, so a test that leaves it unset sees every offer declined;
  // messageResult stays value-initialised until a test sets it.
  MessageWindowResult messageResult{};

  void ShowHand(Place place, bool faceDown) override {
    calls.push_back("ShowHand " + PlaceName(place) + (faceDown ? " down" : " up"));
  }
  void ShowTable(Place top) override { calls.push_back("ShowTable " + PlaceName(top)); }
  void MisereStrikeCard(const Card& card) override {
    calls.push_back("MisereStrikeCard");
    struckCards.push_back(card);
  }
  void MisereStrikeSuit(std::int16_t suit) override {
    calls.push_back("MisereStrikeSuit");
    struckSuits.push_back(suit);
  }
  void ShowTakes() override { calls.push_back("ShowTakes"); }
  OfferAnswer AskOffer(const std::string& caption, const std::string& text) override {
    calls.push_back("AskOffer");
    offerCaption = caption;
    offerText = text;
    return offerAnswer;
  }
  void SetHandEnabled(bool enabled) override {
    calls.push_back(enabled ? "SetHandEnabled true" : "SetHandEnabled false");
  }
  void ShowOfferAnswer(const std::string& title, const std::string& text) override {
    calls.push_back("ShowOfferAnswer");
    answerTitle = title;
    answerText = text;
  }
  void RestoreStatus() override { calls.push_back("RestoreStatus"); }
  MessageWindowResult ShowMessage(const std::string& caption, const std::string& text,
                                  bool canReply, std::int16_t showAllMessages) override {
    calls.push_back("ShowMessage");
    messages.push_back({caption, text, canReply, showAllMessages});
    return messageResult;
  }
  void Beep() override {
    calls.push_back("Beep");
    ++beeps;
  }

 private:
  // A value outside the three places gives "?" instead of an empty label.
  static std::string PlaceName(Place place) {
    switch (place) {
      case Place::Cntr:
        return "Cntr";
      case Place::Left:
        return "Left";
      case Place::Right:
        return "Right";
    }
    return "?";
  }
};

// Keeps every outgoing message in order; tests clear sent between rows.
class RecordingSender : public MessageSender {
 public:
  std::vector<std::string> sent;
  void SendMessage(const std::string& message) override { sent.push_back(message); }
};

}  // namespace tarvelin::test
