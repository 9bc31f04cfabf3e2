/*
 * Turns each kind of socket failure into a message for the player in Russian. The named cases
 * return their own text. Other, and any value no case names, ends at the general message after the
 * switch.
 */
#include "ui/dialogs/socket_error_text.h"

namespace tarvelin {

QString SocketErrorText(SocketFailure failure) {
  switch (failure) {
    case SocketFailure::Refused:
      return QStringLiteral(
          "Соединение отклонено: на этом компьютере никто не начал игру в качестве сдающего.");
    case SocketFailure::HostNotFound:
      return QStringLiteral("Компьютер с таким именем не найден в сети.");
    case SocketFailure::Reset:
      return QStringLiteral("Соединение разорвано другим компьютером.");
    case SocketFailure::PortTaken:
      return QStringLiteral(
          "Порт игры на этом компьютере уже занят: возможно, здесь уже начата игра в качестве "
          "сдающего.");
    case SocketFailure::TurnedAway:
      return QStringLiteral("Сдающий занят или отказал в подключении.");
    // Breaks out to share the general message below.
    case SocketFailure::Other:
      break;
  }
  return QStringLiteral("Не удалось установить сетевое соединение с другим игроком.");
}

}  // namespace tarvelin
