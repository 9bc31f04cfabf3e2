/*
 * Keeps the inbox as an array whose front holds handled entries (State -1) and whose tail holds
 * waiting ones (State 0), starting with one empty handled entry at index 0. Messages are appended
 * as waiting, handled entries other than index 0 may be erased, and the room and waiting checks
 * count only the tail that FirstWaitingEntry locates.
 */
#include "net/inbox.h"

#include <algorithm>
#include <utility>

namespace tarvelin {

void InitInbox(Variables& v) { v.Inbox.assign(1, InboxEntry{{}, -1}); }

void AppendToInbox(Variables& v, std::string text) {
  v.Inbox.push_back(InboxEntry{std::move(text), 0});
}

bool InboxHasRoom(const Variables& v, std::size_t bytes) {
  std::size_t messages = 0;
  std::size_t waitingBytes = 0;
  for (std::size_t i = FirstWaitingEntry(v); i < v.Inbox.size(); ++i) {
    ++messages;
    waitingBytes += v.Inbox[i].Text.size();
  }
  // With 1000 messages already waiting, the next one is refused whatever its size; the byte bound
  // lets the waiting total reach exactly 1 MiB.
  return messages < kMaxWaitingMessages && waitingBytes + bytes <= kMaxWaitingBytes;
}

void RemoveHandledEntry(Variables& v, std::size_t index) {
  if (index == 0 || index >= v.Inbox.size() || v.Inbox[index].State != -1) return;
  v.Inbox.erase(v.Inbox.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t FirstWaitingEntry(const Variables& v) {
  // Entries are handled strictly oldest first and only ever appended, so the
  // handled ones always form the front of the array.
  const auto waiting = std::partition_point(v.Inbox.begin(), v.Inbox.end(),
                                            [](const InboxEntry& e) { return e.State == -1; });
  return static_cast<std::size_t>(waiting - v.Inbox.begin());
}

bool HasWaitingMessage(const Variables& v) { return FirstWaitingEntry(v) < v.Inbox.size(); }

}  // namespace tarvelin
