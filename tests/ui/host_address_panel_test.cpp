#include "ui/play/host_address_panel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace tarvelin {
namespace {

std::vector<OfferedAddress> Offered() {
  return {{OfferedAddress::Kind::LanName, "vasya-pc:21111", "имя компьютера в локальной сети"},
          {OfferedAddress::Kind::Lan, "192.168.1.2:21111", "в локальной сети"},
          {OfferedAddress::Kind::Router, "203.0.114.1:21111", "через роутер, UPnP"}};
}

// The texts of the labels that show addresses, top to bottom.
QStringList ShownAddresses(const HostAddressPanel& panel) {
  QStringList shown;
  for (const QPushButton* copy : panel.findChildren<QPushButton*>("copyAddress"))
    shown << copy->accessibleDescription();
  return shown;
}

class HostAddressPanelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Every address in the order given, each with a button that puts it on
  // the clipboard as the friend types it.
  void everyAddressCanBeCopied() {
    // Filled while on the screen, as the table's panel is when the router
    // answers.
    QWidget table;
    table.resize(600, 480);
    auto* panel = new HostAddressPanel(&table);
    table.show();
    panel->show();
    panel->Show(Offered(), {}, true);
    const HostAddressPanel& shownPanel = *panel;
    QCOMPARE(ShownAddresses(shownPanel),
             (QStringList{"vasya-pc:21111", "192.168.1.2:21111", "203.0.114.1:21111"}));
    const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>("copyAddress");
    for (QPushButton* copy : buttons) {
      QCOMPARE(copy->text(), QStringLiteral("Копировать"));
      QTest::mouseClick(copy, Qt::LeftButton);
      QCOMPARE(QGuiApplication::clipboard()->text(), copy->accessibleDescription());
    }
    // The panel is as large as its lines: every address is readable.
    for (const QString& address : ShownAddresses(shownPanel)) {
      bool found = false;
      for (const QLabel* label : panel->findChildren<QLabel*>())
        if (label->text() == address) {
          found = true;
          QVERIFY(label->isVisible());
          QVERIFY(label->sizeHint().width() <= panel->sizeHint().width());
        }
      QVERIFY2(found, qPrintable(address));
    }
    QVERIFY(panel->sizeHint().height() > 3 * buttons.first()->sizeHint().height());
  }

  // The reasons stand below the addresses; shown again, the panel holds the
  // new state only.
  void reasonsAndUpdates() {
    HostAddressPanel panel;
    panel.Show(Offered(), {}, false);
    QCOMPARE(panel.findChildren<QLabel*>("missingAddress").size(), 0);
    const QString reason = QStringLiteral("Роутер не разрешил открыть порт.");
    panel.Show({Offered().front()}, {reason}, true);
    QCOMPARE(ShownAddresses(panel), QStringList{"vasya-pc:21111"});
    const QList<QLabel*> reasons = panel.findChildren<QLabel*>("missingAddress");
    QCOMPARE(reasons.size(), 1);
    QCOMPARE(reasons.first()->text(), reason);
  }

  // The status bar names the first address that reaches the host from the
  // Internet, never the home network's, or says why there is none.
  void theStatusNamesTheFriendsAddress() {
    using Kind = OfferedAddress::Kind;
    const OfferedAddress name{Kind::LanName, "vasya-pc:21111", ""};
    const OfferedAddress lan{Kind::Lan, "192.168.1.2:21111", ""};
    const OfferedAddress ipv6{Kind::Ipv6, "[2001:db8::2]:21111", ""};
    const OfferedAddress relay{Kind::Relay, "198.51.101.7:50000", ""};
    const QString noRouter = QStringLiteral("Роутер не разрешил открыть порт.");
    struct Row {
      std::vector<OfferedAddress> offered;
      std::vector<QString> missing;
      bool settled;
      QString note;
    };
    const std::vector<Row> rows = {
        {{name, lan}, {}, false, QStringLiteral("Ждем ответа роутера...")},
        {{name, lan, ipv6, relay}, {noRouter}, true,
         QStringLiteral("Адрес для друга: [2001:db8::2]:21111")},
        {{name, lan, relay}, {noRouter}, false, QStringLiteral("Адрес для друга: 198.51.101.7:50000")},
        {{name, lan}, {noRouter}, true, noRouter},
        {{name, lan}, {}, true, QString()},
    };
    for (const Row& row : rows)
      QCOMPARE(FriendAddressNote(row.offered, row.missing, row.settled), row.note);
  }
};

}  // namespace
}  // namespace tarvelin

QTEST_MAIN(tarvelin::HostAddressPanelTest)
#include "host_address_panel_test.moc"
