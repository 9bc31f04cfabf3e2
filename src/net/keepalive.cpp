#include "net/keepalive.h"

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace tarvelin {

void WatchForSilentLink(QTcpSocket& socket) {
  socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
#ifdef Q_OS_LINUX
  const auto descriptor = static_cast<int>(socket.socketDescriptor());
  if (descriptor < 0) return;
  const auto set = [descriptor](int option, int value) {
    // A refusal leaves the system's own times, which still end a dead link.
    setsockopt(descriptor, IPPROTO_TCP, option, &value, sizeof value);
  };
  set(TCP_KEEPIDLE, kKeepAliveIdleSeconds);
  set(TCP_KEEPINTVL, kKeepAliveIntervalSeconds);
  set(TCP_KEEPCNT, kKeepAliveProbes);
  set(TCP_USER_TIMEOUT, kUnacknowledgedMilliseconds);
#endif
}

}  // namespace tarvelin
