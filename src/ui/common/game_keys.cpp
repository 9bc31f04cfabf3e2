/*
 * Maps a key press to a game key by its Latin letter or by the Cyrillic letter on the same
 * physical key, and handles the two keys that all windows share.
 */
#include "ui/common/game_keys.h"

#include <QKeyEvent>

#include "core/variables.h"
#include "ui/dialogs/conventions_box.h"
#include "ui/help/help.h"

namespace tarvelin {

// Every other key, including function keys other than F1, gives None.
GameKey GameKeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_C:
    case 0x0421:  // С, on the C key of the Russian layout
      return GameKey::C;
    case Qt::Key_G:
    case 0x041f:  // П
      return GameKey::G;
    case Qt::Key_H:
    case 0x0420:  // Р
      return GameKey::H;
    case Qt::Key_M:
    case 0x042c:  // Ь
      return GameKey::M;
    case Qt::Key_T:
    case 0x0415:  // Е
      return GameKey::T;
    case Qt::Key_L:
    case 0x0414:  // Д
      return GameKey::L;
    case Qt::Key_F1:
      return GameKey::F1;
    default:
      return GameKey::None;
  }
}

bool HandleCommonKey(QWidget* window, const QKeyEvent& event, Variables& v,
                     const QString& helpPage) {
  switch (GameKeyOf(event)) {
    case GameKey::C:
      // C returns true even when not connected, so the caller treats it as taken and the key then
      // does nothing.
      if (v.Connected) ShowConventions(window, v);
      return true;
    case GameKey::F1:
      OpenHelp(window, helpPage);
      return true;
    default:
      return false;
  }
}

}  // namespace tarvelin
