#include "net/event_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace tarvelin {

void WaitForEvents() {
  // Sleeps in the thread's event dispatcher until something arrives.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void DispatchPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Pause(double seconds) {
  Pause(seconds, [] { return false; });
}

void Pause(double seconds, const std::function<bool()>& cutShort) {
  using std::chrono::milliseconds;
  constexpr milliseconds kLongestTimer{24 * 60 * 60 * 1000};  // within a timer's int range
  // Anything beyond a few years is as good as for ever and keeps the sums small.
  constexpr double kLongestSeconds = 1e8;
  const double wanted = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kLongestSeconds) : 0.0;
  const auto total = milliseconds(static_cast<long long>(std::ceil(wanted * 1000.0)));
  QElapsedTimer clock;
  clock.start();
  DispatchPendingEvents();
  // The timer only wakes the event loop; it is restarted every pass, so a
  // timer that fires a little early cannot leave the loop asleep for good.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  for (auto passed = milliseconds(clock.elapsed()); passed < total && !cutShort();
       passed = milliseconds(clock.elapsed())) {
    wake.start(std::min(total - passed, kLongestTimer));
    WaitForEvents();
  }
}

}  // namespace tarvelin
