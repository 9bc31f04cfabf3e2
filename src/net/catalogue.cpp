#include "net/catalogue.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tarvelin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every payload a bid or a contract can have on the wire.
std::vector<std::string> BidPayloads() {
  std::vector<std::string> payloads{"-1", " 14.5"};
  for (int game = 0; game <= 24; ++game) {
    payloads.push_back(" " + std::to_string(game));
  }
  return payloads;
}

std::vector<std::string> PhrasePayloads() {
  std::vector<std::string> payloads;
  for (int number = 0; number <= 63; ++number) {
    payloads.push_back(std::to_string(number));
  }
  return payloads;
}

// A bid, a contract or a phrase number is a few bytes written in one send
// with the delay off, so it arrives in one piece: a valid value is whole even
// where a longer one begins with it (" 1" and " 14.5"). Waiting for more bytes
// would hold up every such message by the settle time for nothing.
bool IsOneOf(std::string_view payload, const std::vector<std::string>& valid) {
  return std::find(valid.begin(), valid.end(), payload) != valid.end();
}

// The conventions line: the pool, ";", then exactly eleven one-character values.
bool IsWholeConventionsLine(std::string_view payload) {
  const std::size_t semicolon = payload.find(';');
  return semicolon != std::string_view::npos && payload.size() - semicolon - 1 == 11;
}

struct FixedLength {
  std::string_view tag;
  std::size_t payloadLength;
};

constexpr FixedLength kFixedLengths[] = {
    {tag::kDeck, 64},          {tag::kHostHand, 20},     {tag::kJoinerHand, 20},
    {tag::kDummyHand, 20},     {tag::kTalon, 4},         {tag::kCard, 2},
    {tag::kDiscard, 4},        {tag::kDone, 0},          {tag::kQuit, 0},
    {tag::kWindowClosed, 0},   {tag::kOfferRestMine, 0}, {tag::kAcceptRestMine, 0},
    {tag::kRefuseRestMine, 0}, {tag::kOfferNoMore, 0},   {tag::kAcceptNoMore, 0},
    {tag::kRefuseNoMore, 0},   {tag::kOfferOwnGame, 0},  {tag::kAcceptOwnGame, 0},
    {tag::kRefuseOwnGame, 0},  {tag::kWithoutThree, 0},
};

}  // namespace

bool IsTagAt(std::string_view text, std::size_t pos) {
  if (pos > text.size() || text.size() - pos < kTagLength) {
    return false;
  }
  const std::string_view candidate = text.substr(pos, kTagLength);
  return candidate.starts_with("Kerbo") && IsDigit(candidate[5]) && IsDigit(candidate[6]) &&
         IsDigit(candidate[7]) && candidate[8] == ':';
}

bool IsCertainlyComplete(std::string_view message) {
  if (!IsTagAt(message, 0)) {
    return false;
  }
  const std::string_view tag = message.substr(0, kTagLength);
  const std::string_view payload = message.substr(kTagLength);

  for (const FixedLength& fixed : kFixedLengths) {
    if (fixed.tag == tag) {
      return payload.size() == fixed.payloadLength;
    }
  }
  if (tag == tag::kBid || tag == tag::kContract) {
    static const std::vector<std::string> kBids = BidPayloads();
    return IsOneOf(payload, kBids);
  }
  if (tag == tag::kWhist) {
    return payload == "True" || payload == "False";
  }
  if (tag == tag::kPhrase) {
    static const std::vector<std::string> kPhrases = PhrasePayloads();
    return IsOneOf(payload, kPhrases);
  }
  if (tag == tag::kConventions) {
    return IsWholeConventionsLine(payload);
  }
  // Names and chat texts can always go on; unknown tags have no known form.
  return false;
}

}  // namespace tarvelin
