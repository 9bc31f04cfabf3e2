// Saves what a host sees of the relay as pictures: the table while it waits,
// its address panel offering the relayed address last, at the zoom of a
// table window of the given size, and the settings page "Интернет":
// relay_screenshot PREFIX [WIDTHxHEIGHT] gives PREFIX-table.png and
// PREFIX-settings.png (the table's own size when none is given). On a display
// it also saves the whole screen as PREFIX-screen.png.

#include <QApplication>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <cstdio>

#include "core/variables.h"
#include "net/router_door.h"
#include "ui/common/zoom.h"
#include "ui/dialogs/preferences_dialog.h"
#include "ui/play/host_address_panel.h"
#include "ui/table/main_window.h"

using namespace tarvelin;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(new ZoomedStyle);
  if (argc < 2) {
    std::fprintf(stderr, "relay_screenshot PREFIX [WIDTHxHEIGHT]\n");
    return 1;
  }
  const QString prefix = QString::fromLocal8Bit(argv[1]);
  Variables v;
  MainWindow window(v);
  if (argc > 2) {
    const QStringList size = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
    if (size.size() == 2) window.resize(size[0].toInt(), size[1].toInt());
  }
  window.show();
  QWidget* board = window.centralWidget();
  auto* panel = new HostAddressPanel(board);
  const std::vector<OfferedAddress> offered{
      {OfferedAddress::Kind::LanName, QStringLiteral("vasya-pc:21111"),
       QStringLiteral("имя компьютера в локальной сети")},
      {OfferedAddress::Kind::Lan, QStringLiteral("192.168.1.2:21111"), QStringLiteral("в локальной сети")},
      {OfferedAddress::Kind::Ipv6, QStringLiteral("[2001:db8:a::2]:21111"), QStringLiteral("IPv6, из Интернета")},
      {OfferedAddress::Kind::Relay, QStringLiteral("198.51.103.10:52114"),
       QStringLiteral("через сервер-посредник")},
  };
  const std::vector<QString> missing{QStringLiteral(
      "Роутер не разрешил открыть порт: он не отвечает на запросы UPnP и NAT-PMP (они могут быть "
      "выключены в его настройках).")};
  panel->Show(offered, missing, true);
  // The status bar as the waiting host's window has it.
  window.SetStatus(QStringLiteral("Ожидание подключения второго игрока..."));
  window.SetDoorNote(FriendAddressNote(offered, missing, true));
  // As the table places it: the upper middle, at the size its lines need.
  const QSize size = panel->sizeHint().boundedTo(board->size());
  panel->setGeometry((board->width() - size.width()) / 2, board->height() / 5, size.width(),
                     size.height());
  panel->show();

  Conventions conventions;
  PreferencesDialog preferences(conventions, "/nonexistent", &window);
  RelaySettings relay{"turn.example.org", 3478, "vasya", "PridumaiteParol"};
  preferences.OfferRelay(&relay);
  auto* tabs = preferences.findChild<QTabBar*>(QStringLiteral("tabPref"));
  tabs->setCurrentIndex(tabs->count() - 1);
  QTimer::singleShot(1500, [&] {
    QApplication::sync();
    window.grab().save(prefix + QStringLiteral("-table.png"));
    preferences.grab().save(prefix + QStringLiteral("-settings.png"));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
      window.screen()->grabWindow(0).save(prefix + QStringLiteral("-screen.png"));
    preferences.reject();
  });
  preferences.exec();
  return 0;
}
