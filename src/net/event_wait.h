#pragma once

#include <functional>

namespace tarvelin {

// Blocks until at least one event of this thread (socket, timer, window) has
// been dispatched. Never spins: a thread with nothing to do sleeps here.
void WaitForEvents();

// Dispatches whatever events are pending without waiting.
void DispatchPendingEvents();

// Dispatches events until `seconds` have passed, sleeping while idle.
void Pause(double seconds);

// The same, but ends as soon as cutShort() holds after an event.
void Pause(double seconds, const std::function<bool()>& cutShort);

}  // namespace tarvelin
