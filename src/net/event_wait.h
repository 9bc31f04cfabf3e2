#pragma once

namespace tarvelin {

// Blocks until at least one event of this thread (socket, timer, window) has
// been dispatched. Never spins: a thread with nothing to do sleeps here.
void WaitForEvents();

// Dispatches whatever events are pending without waiting.
void DispatchPendingEvents();

// Dispatches events until `seconds` have passed, sleeping while idle.
void Pause(double seconds);

}  // namespace tarvelin
