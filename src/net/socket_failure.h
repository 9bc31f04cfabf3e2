#pragma once

namespace tarvelin {

// Why a connection could not be made or went wrong before the game began,
// so that the windows can tell the player in his own words; the toolkit's
// own description comes with it for the log.
enum class SocketFailure {
  Refused,       // nobody listens at that computer's game port
  HostNotFound,  // no computer of that name
  Reset,         // the other side broke the connection off
  PortTaken,     // the host's game port is in use (another host on this computer)
  TurnedAway,    // the host dropped the connection before the game began (busy, or refused)
  Other,         // anything else (network down, ...)
};

}  // namespace tarvelin
