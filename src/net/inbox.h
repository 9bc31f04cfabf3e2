#pragma once

#include <cstddef>
#include <string>

#include "core/variables.h"

namespace tarvelin {

// What may wait unhandled at once. A correct peer waits for every step of
// this side, so only its chat can pile up, and never near this; a peer that
// sends past it is flooding.
inline constexpr std::size_t kMaxWaitingMessages = 1000;
inline constexpr std::size_t kMaxWaitingBytes = std::size_t{1} << 20;

// One handled, empty entry (index 0).
void InitInbox(Variables& v);

// A received message, waiting to be handled.
void AppendToInbox(Variables& v, std::string text);

// Whether one more message of that many bytes stays within the bounds above.
bool InboxHasRoom(const Variables& v, std::size_t bytes);

// A handled entry goes: the inbox holds only what still waits (after the
// first, empty entry).
void RemoveHandledEntry(Variables& v, std::size_t index);

bool HasWaitingMessage(const Variables& v);

// Index of the oldest waiting entry; Inbox.size() when none is waiting.
std::size_t FirstWaitingEntry(const Variables& v);

}  // namespace tarvelin
