#pragma once

#include <string>

namespace tarvelin {

// Thrown by the deal flow's waits to end one instance's game; caught at the
// top of the instance (the program's main loop or a test's thread). Only the
// flow itself throws it, never a window or socket event handler, so it never
// passes through the toolkit's event dispatch.
struct GameEnded {
  enum class Reason {
    GameOver,       // both pools full, the player left with "Выход"
    LocalLeave,     // the local player left early (sheet "Выход" or closed window)
    PeerLeft,       // 014: the peer left from the score sheet
    LinkLost,       // 015, a failed send, or the connection closed or broke
    SocketError,    // no connection could be made
    BadVariant,     // the conventions name no known scoring variant
    ProtocolError,  // the peer sent what cannot belong to the game, or flooded
    // Host: the joiner left or misbehaved before the first deal was sent; the
    // host waits for another (never the end of the program).
    JoinerLeftEarly,
    // Joiner: the host dropped the connection before the first deal (busy
    // with another caller, or it refused this one).
    TurnedAway,
    NotContinued,   // an interrupted game could not be continued (no or another journal)
  };

  Reason reason;
  std::string report;  // the text shown to the player, if any

  // The headless program's exit code for this ending.
  int ExitCode() const {
    switch (reason) {
      case Reason::GameOver:
      case Reason::LocalLeave:
        return 0;
      case Reason::BadVariant:
      case Reason::NotContinued:
        return 1;
      case Reason::PeerLeft:
      case Reason::LinkLost:
      case Reason::SocketError:
      case Reason::ProtocolError:
      case Reason::JoinerLeftEarly:
      case Reason::TurnedAway:
        return 2;
    }
    return 2;
  }
};

}  // namespace tarvelin
