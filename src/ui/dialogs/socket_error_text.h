#pragma once

#include <QString>

#include "net/socket_failure.h"

namespace tarvelin {

// What the socket error box tells the player, in Russian.
QString SocketErrorText(SocketFailure failure);

}  // namespace tarvelin
