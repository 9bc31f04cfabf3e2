#pragma once

#include <QTcpSocket>

namespace tarvelin {

// A link that dies without a word (a cable pulled, a laptop closed, Wi-Fi
// gone) sends neither FIN nor RST, and a side that only waits would wait for
// ever. The system is asked to probe an idle connection and to give up on
// one whose sent bytes stay unacknowledged; either way the socket then
// reports an error and the game ends with the connection-lost report. A slow
// player is never cut off: his computer answers the probes.
inline constexpr int kKeepAliveIdleSeconds = 10;      // quiet this long, then probe
inline constexpr int kKeepAliveIntervalSeconds = 5;   // between unanswered probes
inline constexpr int kKeepAliveProbes = 3;            // unanswered, and the link is dead
inline constexpr int kUnacknowledgedMilliseconds = 30000;  // sent bytes may wait this long

// Sets the above on a connected socket (where the system offers them).
void WatchForSilentLink(QTcpSocket& socket);

}  // namespace tarvelin
