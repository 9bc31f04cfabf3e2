#pragma once

#include <string>

#include "core/variables.h"

namespace tarvelin {

// One handled, empty entry (index 0).
void InitInbox(Variables& v);

// A received message, waiting to be handled.
void AppendToInbox(Variables& v, std::string text);

bool HasWaitingMessage(const Variables& v);

}  // namespace tarvelin
