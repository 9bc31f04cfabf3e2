/*
 * Classifies the bytes of one received message by how far they go towards a message of the
 * catalogue. FormOf checks the tag at the start, then picks a rule by tag: a fixed payload length,
 * a list of allowed values matched by prefix (FormAmong), the conventions line, the continue
 * check, or free text. The value lists are built on first use and kept in function-local statics.
 */
#include "net/catalogue.h"

#include <algorithm>
#include <string>
#include <vector>

#include "net/continue_check.h"

namespace tarvelin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every payload a bid or a contract can have on the wire.
std::vector<std::string> BidPayloads() {
  // 27 payloads in all: "-1", " 14.5" and " 0" to " 24", each non-negative value with its leading
  // blank.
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

// A payload that must be one of a few values: whole when it is one and no
// longer one begins with it, open-ended when a longer one does, unfinished
// while it is only the beginning of one.
MessageForm FormAmong(std::string_view payload, const std::vector<std::string>& valid) {
  // With the bid list: " 1" is valid and " 10" and " 14.5" begin with it, so OpenEnded; " 3" has
  // no longer value, so Whole; " 14." is Unfinished; " 25" is Broken; an empty payload is
  // Unfinished.
  const bool longerBegun = std::any_of(valid.begin(), valid.end(), [payload](const std::string& v) {
    return v.size() > payload.size() && v.starts_with(payload);
  });
  if (std::find(valid.begin(), valid.end(), payload) != valid.end()) {
    return longerBegun ? MessageForm::OpenEnded : MessageForm::Whole;
  }
  return longerBegun ? MessageForm::Unfinished : MessageForm::Broken;
}

// The conventions line: the pool in digits, ";", then exactly eleven
// one-digit values.
MessageForm ConventionsLineForm(std::string_view payload) {
  constexpr std::size_t kValues = 11;
  const std::size_t semicolon = payload.find(';');
  // Without a semicolon the whole payload is the pool, so "12" or an empty payload stays
  // Unfinished until ";" comes, while a non-digit is Broken at once.
  const std::string_view pool = payload.substr(0, semicolon);
  if (!std::all_of(pool.begin(), pool.end(), IsDigit)) return MessageForm::Broken;
  if (semicolon == std::string_view::npos) return MessageForm::Unfinished;
  const std::string_view values = payload.substr(semicolon + 1);
  // "15;00" is Unfinished with two of eleven values; an empty pool or a twelfth value is Broken.
  if (pool.empty() || values.size() > kValues ||
      !std::all_of(values.begin(), values.end(), IsDigit))
    return MessageForm::Broken;
  return values.size() == kValues ? MessageForm::Whole : MessageForm::Unfinished;
}

struct FixedLength {
  std::string_view tag;
  std::size_t payloadLength;
};

// A card is two characters, so the deck is 64, a hand 20, talon and discard 4; signals, quits and
// offers carry nothing.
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
  // pos > size is tested first so that size - pos cannot wrap around.
  if (pos > text.size() || text.size() - pos < kTagLength) {
    return false;
  }
  const std::string_view candidate = text.substr(pos, kTagLength);
  return candidate.starts_with("Kerbo") && IsDigit(candidate[5]) && IsDigit(candidate[6]) &&
         IsDigit(candidate[7]) && candidate[8] == ':';
}

MessageForm FormOf(std::string_view message) {
  if (!IsTagAt(message, 0)) return MessageForm::Broken;
  const std::string_view tag = message.substr(0, kTagLength);
  const std::string_view payload = message.substr(kTagLength);

  // For these tags only the length decides: shorter is Unfinished whatever its characters, longer
  // is Broken.
  for (const FixedLength& fixed : kFixedLengths) {
    if (fixed.tag != tag) continue;
    if (payload.size() == fixed.payloadLength) return MessageForm::Whole;
    return payload.size() < fixed.payloadLength ? MessageForm::Unfinished : MessageForm::Broken;
  }
  if (tag == tag::kBid || tag == tag::kContract) {
    static const std::vector<std::string> kBids = BidPayloads();
    return FormAmong(payload, kBids);
  }
  if (tag == tag::kWhist) {
    static const std::vector<std::string> kWords = {"True", "False"};
    return FormAmong(payload, kWords);
  }
  if (tag == tag::kPhrase) {
    static const std::vector<std::string> kPhrases = PhrasePayloads();
    return FormAmong(payload, kPhrases);
  }
  if (tag == tag::kConventions) return ConventionsLineForm(payload);
  if (tag == tag::kContinueCheck) {
    // A payload that breaks the pattern at any position is Broken at once; one that fits so far is
    // Whole only at full length.
    if (!BeginsContinueCheck(payload)) return MessageForm::Broken;
    return payload.size() == kContinueCheckLength ? MessageForm::Whole : MessageForm::Unfinished;
  }
  if (tag == tag::kName || tag == tag::kChat) return MessageForm::FreeText;
  // 001 and 016 to 018 are never sent; other codes do not exist.
  return MessageForm::Broken;
}

}  // namespace tarvelin
