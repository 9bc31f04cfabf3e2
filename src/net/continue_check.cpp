/*
 * Builds, writes, reads and compares the continue check: a game id and the two newest journal
 * states, each a deal number and a digest. CheckOf fills it from the local journal,
 * EncodeContinueCheck writes the payload, BeginsContinueCheck and DecodeContinueCheck test and
 * read the peer's, and CompareChecks finds whether both sides hold the same game and the deal it
 * can go on from.
 */
#include "net/continue_check.h"

#include <charconv>

namespace tarvelin {

namespace {

constexpr std::string_view kNoDigest = "0000000000000000";
constexpr std::size_t kIdLength = 16;
constexpr std::size_t kDealDigits = 5;
// Each state is ";", five deal digits, ":" and a 16-digit digest, 23 characters; the id and two
// states make 16 + 2 × 23 = 62.
constexpr std::size_t kStateLength = 1 + kDealDigits + 1 + kIdLength;  // ";ddddd:digest"

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Lower-case hex only, so an upper-case digest does not fit.
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

// What may stand at each position of the payload.
bool FitsAt(std::size_t pos, char c) {
  if (pos < kIdLength) return IsHexDigit(c);
  // Position 16 is ";", 17 to 21 deal digits, 22 ":", 23 to 38 the digest, and 39 starts the
  // second state.
  const std::size_t inState = (pos - kIdLength) % kStateLength;
  if (inState == 0) return c == ';';
  if (inState <= kDealDigits) return IsDigit(c);
  if (inState == kDealDigits + 1) return c == ':';
  return IsHexDigit(c);
}

std::string DealDigits(std::int16_t dealNo) {
  std::string digits = std::to_string(dealNo);
  // Zero-padded: deal 42 becomes "00042".
  return std::string(kDealDigits - digits.size(), '0') + digits;
}

}  // namespace

bool ContinueCheck::HasGame() const { return gameId.size() == kIdLength && gameId != kNoDigest; }

ContinueCheck CheckOf(const Journal* journal) {
  ContinueCheck check;
  check.gameId = std::string(kNoDigest);
  for (auto& state : check.states)
    state.digest = std::string(kNoDigest);
  // Without entries the id keeps the no-game marker, so HasGame is false for this check.
  if (journal == nullptr || journal->Entries.empty()) return check;
  check.gameId = journal->Latest().GameId;
  // The older state first, the newer last, as the journal keeps them.
  const std::size_t offset = 2 - journal->Entries.size();
  for (std::size_t i = 0; i < journal->Entries.size(); ++i) {
    const JournalEntry& entry = journal->Entries[i];
    check.states[offset + i] = {entry.DealNo, JournalDigest(entry)};
  }
  return check;
}

std::string EncodeContinueCheck(const ContinueCheck& check) {
  std::string payload = check.gameId;
  for (const ContinueCheck::State& state : check.states) {
    payload += ";" + DealDigits(state.dealNo) + ":" + state.digest;
  }
  return payload;
}

bool BeginsContinueCheck(std::string_view payload) {
  if (payload.size() > kContinueCheckLength) return false;
  for (std::size_t i = 0; i < payload.size(); ++i) {
    if (!FitsAt(i, payload[i])) return false;
  }
  return true;
}

std::optional<ContinueCheck> DecodeContinueCheck(std::string_view payload) {
  if (payload.size() != kContinueCheckLength || !BeginsContinueCheck(payload)) return std::nullopt;
  ContinueCheck check;
  check.gameId = std::string(payload.substr(0, kIdLength));
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string_view state = payload.substr(kIdLength + i * kStateLength, kStateLength);
    int dealNo = 0;
    std::from_chars(state.data() + 1, state.data() + 1 + kDealDigits, dealNo);
    // Five digits reach 99999, more than int16_t holds.
    if (dealNo > 32767) return std::nullopt;
    check.states[i] = {static_cast<std::int16_t>(dealNo),
                       std::string(state.substr(2 + kDealDigits))};
  }
  return check;
}

CheckOutcome CompareChecks(const ContinueCheck& mine, const ContinueCheck& theirs) {
  using Kind = CheckOutcome::Kind;
  // A missing local game is reported before the peer's, and both before a different id.
  if (!mine.HasGame()) return {Kind::NoGameHere, 0};
  if (!theirs.HasGame()) return {Kind::NoGameThere, 0};
  if (mine.gameId != theirs.gameId) return {Kind::OtherGame, 0};
  CheckOutcome best{Kind::Apart, 0};
  for (const auto& a : mine.states) {
    for (const auto& b : theirs.states) {
      // Mine holds deals 4 and 5, theirs 5 and 4; deal 5's digests differ and deal 4's match, so
      // Agreed at 4. Deal 0 never agrees; no match leaves Apart.
      if (a.dealNo > 0 && a.dealNo == b.dealNo && a.digest == b.digest && a.dealNo > best.dealNo)
        best = {Kind::Agreed, a.dealNo};
    }
  }
  return best;
}

std::string CheckRefusalText(CheckOutcome::Kind kind, const std::string& opponentName) {
  switch (kind) {
    case CheckOutcome::Kind::Agreed:
      return {};
    case CheckOutcome::Kind::NoGameHere:
      return "Прерванной игры для продолжения нет.";
    case CheckOutcome::Kind::NoGameThere:
      return "У игрока " + opponentName +
             " нет прерванной игры: он начинает новую. Игру можно продолжить, только если оба "
             "игрока выбрали продолжение. Можно начать новую игру.";
    case CheckOutcome::Kind::OtherGame:
      return "Игрок " + opponentName +
             " продолжает другую игру. Прерванную игру можно продолжить только с тем же "
             "соперником. Можно начать новую игру.";
    case CheckOutcome::Kind::Apart:
      return "Записи прерванной игры у Вас и у игрока " + opponentName +
             " расходятся, продолжить ее нельзя. Записи сохранены. Можно начать новую игру.";
  }
  return {};
}

}  // namespace tarvelin
