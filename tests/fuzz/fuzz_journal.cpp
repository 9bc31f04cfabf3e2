// Arbitrary bytes as a journal file (as they are, and with the checksum they
// would need), and as the payload of a continue check.
//
// Besides the sanitizers it checks what the reader promises: a journal it
// accepts has one or two states of one game, in deal order, each with a
// history as long as its deal number asks, and written out again it reads back
// as the same journal; a check it accepts encodes back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/continue_check.h"
#include "settings/journal.h"

using namespace tarvelin;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckJournal(std::string_view bytes) {
  const JournalRead read = ParseJournal(bytes);
  if (read.Status != JournalStatus::Read) {
    Require(read.Contents.Entries.empty());
    return;
  }
  const Journal& journal = read.Contents;
  Require(!journal.Entries.empty() && journal.Entries.size() <= 2);
  for (const JournalEntry& entry : journal.Entries) {
    Require(entry.DealNo >= 2);
    Require(entry.History.size() == static_cast<std::size_t>(entry.DealNo) + 2);
    Require(entry.DealerNo == 1 || entry.DealerNo == 2);
    Require(entry.Conv.Variacy >= 0 && entry.Conv.Variacy <= 2);
    Require(!entry.MyName.empty() && !entry.OpponentName.empty());
  }
  if (journal.Entries.size() == 2) {
    Require(journal.Entries[0].GameId == journal.Entries[1].GameId);
    Require(journal.Entries[0].DealNo + 1 == journal.Entries[1].DealNo);
  }
  const JournalRead again = ParseJournal(JournalToText(journal));
  Require(again.Status == JournalStatus::Read);
  Require(again.Contents.Entries.size() == journal.Entries.size());
  for (std::size_t i = 0; i < journal.Entries.size(); ++i)
    Require(again.Contents.Entries[i] == journal.Entries[i]);
  // The check made of an accepted journal is one the peer accepts.
  const std::string payload = EncodeContinueCheck(CheckOf(&journal));
  Require(DecodeContinueCheck(payload).has_value());
}

// The bytes with the checksum line they would need, so that the fields behind
// the checksum are reached too, not only the checksum's refusal.
std::string WithChecksum(std::string_view bytes) {
  std::string text(bytes);
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text + "checksum " + JournalHash(text) + "\n";
}

void CheckContinuePayload(std::string_view bytes) {
  const auto check = DecodeContinueCheck(bytes);
  if (!check) return;
  Require(EncodeContinueCheck(*check) == bytes);
  (void)CompareChecks(*check, *check);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckJournal(bytes);
  CheckJournal(WithChecksum(bytes));
  CheckContinuePayload(bytes);
  return 0;
}
