// The table's size and place between runs: the normal place is kept however
// the window was left, and whatever lies in the place of ".window" the
// program starts, with a word when the file was not one of its own.

#include <sys/stat.h>

#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "core/variables.h"
#include "settings/deep_folder.h"
#include "ui/table/main_window.h"
#include "settings/settings_files.h"
#include "ui/table/window_place.h"

namespace tarvelin {

using MakeFile = void (*)(const std::filesystem::path&);

class WindowPlaceTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Quitting while maximised keeps the normal size and place: un-maximising
  // on the next start gives the window the player had, not a screen-sized one.
  void keepsTheNormalPlaceWhenMaximised() {
    QTemporaryDir folder;
    const std::filesystem::path settings = folder.path().toStdString();
    Variables v;
    const QRect normal(30, 40, 700, 600);
    {
      MainWindow window(v);
      window.setGeometry(normal);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      window.showMaximized();
      QTRY_VERIFY(window.isMaximized());
      QTRY_VERIFY(window.geometry() != normal);
      QVERIFY(SaveWindowPlace(window, settings));
    }
    MainWindow window(v);
    QVERIFY(RestoreWindowPlace(window, settings).isEmpty());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.isMaximized());
    window.showNormal();
    QTRY_VERIFY(!window.isMaximized());
    QTRY_COMPARE(window.geometry(), normal);
  }

  void notAPlaceFile_data() {
    QTest::addColumn<MakeFile>("make");
    QTest::newRow("a FIFO") << MakeFile([](const std::filesystem::path& p) {
      QCOMPARE(::mkfifo(p.c_str(), 0600), 0);
    });
    QTest::newRow("a link to an endless device") << MakeFile(
        [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); });
    QTest::newRow("a valid line, then a megabyte") << MakeFile([](const std::filesystem::path& p) {
      std::ofstream(p, std::ios::binary) << "30 40 700 600 0\r\n" << std::string(1 << 20, '7');
    });
  }

  // None of these may hang the start, grow the memory without end or be
  // taken as a place: the window opens at its first-start size, and the
  // file is set aside with a word.
  void notAPlaceFile() {
    QFETCH(MakeFile, make);
    QTemporaryDir folder;
    const std::filesystem::path settings = folder.path().toStdString();
    const std::filesystem::path path = settings / kWindowPlaceFileName;
    make(path);
    Variables v;
    MainWindow damaged(v);
    const QString report = RestoreWindowPlace(damaged, settings);
    QVERIFY2(report.contains(QStringLiteral("поврежден")), qPrintable(report));
    QVERIFY(!std::filesystem::exists(std::filesystem::symlink_status(path)));
    QVERIFY(std::filesystem::exists(std::filesystem::symlink_status(path.string() + ".damaged")));
    MainWindow fresh(v);
    QVERIFY(RestoreWindowPlace(fresh, settings).isEmpty());  // the first start's place
    QCOMPARE(damaged.geometry(), fresh.geometry());
  }

  // Where the damaged file cannot be set aside, the message says so and
  // names no file that does not exist.
  void aPlaceFileThatCannotBeSetAside() {
    QTemporaryDir folder;
    const std::filesystem::path settings =
        FolderTooDeepToSetAside(folder.path().toStdString(), kWindowPlaceFileName);
    std::ofstream(settings / kWindowPlaceFileName) << "30 forty 700 600 0\r\n";
    Variables v;
    MainWindow window(v);
    const QString report = RestoreWindowPlace(window, settings);
    QVERIFY2(report.contains(QStringLiteral("поврежден")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("не удалось")), qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral(".damaged")), qPrintable(report));
    QVERIFY(std::filesystem::exists(settings / kWindowPlaceFileName));
  }
};

}  // namespace tarvelin

QTEST_MAIN(tarvelin::WindowPlaceTest)
#include "window_place_test.moc"
