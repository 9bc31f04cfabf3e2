#pragma once

#include <cstddef>
#include <string>

#include "core/variables.h"

namespace tarvelin {

// One handled, empty entry (index 0).
void InitInbox(Variables& v);

// A received message, waiting to be handled.
void AppendToInbox(Variables& v, std::string text);

bool HasWaitingMessage(const Variables& v);

// Index of the oldest waiting entry; Inbox.size() when none is waiting.
std::size_t FirstWaitingEntry(const Variables& v);

}  // namespace tarvelin
