#include "net/inbox.h"

#include <algorithm>
#include <utility>

namespace tarvelin {

void InitInbox(Variables& v) { v.Inbox.assign(1, InboxEntry{{}, -1}); }

void AppendToInbox(Variables& v, std::string text) {
  v.Inbox.push_back(InboxEntry{std::move(text), 0});
}

std::size_t FirstWaitingEntry(const Variables& v) {
  // Entries are handled strictly oldest first and only ever appended, so the
  // handled ones always form the front of the array: a binary search finds
  // the first waiting one however long the game has run.
  const auto waiting = std::partition_point(v.Inbox.begin(), v.Inbox.end(),
                                            [](const InboxEntry& e) { return e.State == -1; });
  return static_cast<std::size_t>(waiting - v.Inbox.begin());
}

bool HasWaitingMessage(const Variables& v) { return FirstWaitingEntry(v) < v.Inbox.size(); }

}  // namespace tarvelin
