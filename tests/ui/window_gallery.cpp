// Shows one window of the game with sample contents and saves a picture of
// it, to look at the windows as a player sees them (run it under a display):
//
//   ui_window_gallery <window> <picture.png>
//
// windows: preferences-variacy, preferences-pool, preferences-game,
// preferences-pass, conventions, offer, message, phrase, long-message,
// phrases.

#include <QApplication>
#include <QPixmap>
#include <QTabBar>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "core/variables.h"
#include "settings/conventions.h"
#include "ui/dialogs/conventions_box.h"
#include "ui/talk/offer_window.h"
#include "ui/talk/phrases_window.h"
#include "ui/dialogs/preferences_dialog.h"

using namespace tarvelin;

namespace {

// Saves the topmost modal window, or `window`, once everything is drawn.
void SaveLater(QWidget* window, const QString& file) {
  QTimer::singleShot(700, [window, file] {
    QWidget* shown = QApplication::activeModalWidget();
    if (shown == nullptr) shown = window;
    const bool saved = shown->grab().save(file);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
    QApplication::exit(saved ? 0 : 1);
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: ui_window_gallery <window> <picture.png>\n");
    return 2;
  }
  const QString what = QString::fromLocal8Bit(argv[1]);
  const QString file = QString::fromLocal8Bit(argv[2]);
  Variables v;
  v.Connected = true;
  v.OpponentName = "Гость";
  StandardConventions(v.Conv, kRostov);

  if (what.startsWith(QStringLiteral("preferences-"))) {
    const QStringList tabs = {"variacy", "pool", "game", "pass"};
    PreferencesDialog dialog(v.Conv, std::filesystem::temp_directory_path() / "tarvelin-gallery");
    dialog.findChild<QTabBar*>(QStringLiteral("tabPref"))
        ->setCurrentIndex(static_cast<int>(tabs.indexOf(what.mid(12))));
    dialog.show();
    SaveLater(&dialog, file);
    return app.exec();
  }
  if (what == QStringLiteral("conventions")) {
    SaveLater(nullptr, file);
    ShowConventions(nullptr, v);
    return 0;
  }
  if (what == QStringLiteral("phrases")) {
    PhrasesWindow window(v, [](int) {});
    window.show();
    SaveLater(&window, file);
    return app.exec();
  }
  OfferWindow window(v);
  if (what == QStringLiteral("offer")) {
    window.SetOffer(QStringLiteral("Гость предлагает:"), QStringLiteral("Остальные взятки - мои."));
  } else if (what == QStringLiteral("message")) {
    window.SetMessage(QStringLiteral("Сообщение"),
                      QStringLiteral("<b>Привет!</b> Сыграем ещё одну пульку?"), true, true);
  } else if (what == QStringLiteral("phrase")) {
    window.SetMessage(QStringLiteral("Фраза"), QStringLiteral("Знал бы прикуп - жил бы в Сочи."),
                      false, true);
  } else if (what == QStringLiteral("long-message")) {
    window.SetMessage(QStringLiteral("Сообщение"),
                      QStringLiteral("Длинное сообщение переносится по словам, а окно растёт "
                                     "вниз, не вширь. ")
                              .repeated(4) +
                          QStringLiteral("Ы").repeated(90),
                      true, false);
  } else {
    std::fprintf(stderr, "unknown window %s\n", argv[1]);
    return 2;
  }
  window.show();
  SaveLater(&window, file);
  return app.exec();
}
