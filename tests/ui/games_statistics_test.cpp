// "Статистика игр" over a summary file written for the test: the figures and
// filters a player reads, a damaged line told and skipped, a game that ends
// while the window is open, and the window at two zooms of the table.

#include "ui/sheet/games_statistics_window.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/variables.h"
#include "pixels.h"
#include "sample_summaries.h"
#include "settings/summary_file.h"
#include "ui/table/main_window.h"

using namespace tarvelin;

namespace {

namespace fs = std::filesystem;
using Declarer = SummaryDeal::Declarer;

constexpr std::time_t kDay = 24 * 60 * 60;

SummaryDeal Deal(int number, float contract, Declarer declarer, int declarerTricks,
                 std::optional<int> given) {
  SummaryDeal d;
  d.number = number;
  d.contract = contract;
  d.declarer = declarer;
  d.whisting = declarer != Declarer::None;
  d.declarerTricks = declarerTricks;
  d.given = given;
  return d;
}

GameSummary Game(int daysAgo, std::int16_t variant, const std::string& opponent, int points,
                 std::vector<SummaryDeal> deals) {
  GameSummary g;
  g.ended = std::time(nullptr) - daysAgo * kDay;
  g.variant = variant;
  g.pool = 10;
  g.over = true;
  g.againstComputer = opponent == "Компьютер";
  g.myName = "Анна";
  g.opponentName = opponent;
  g.finalPoints = points;
  g.deals = std::move(deals);
  return g;
}

// Won against Борис long ago (a seven made, a six down); lost to the computer
// at Ростов (its misere caught); drawn with Вера lately (an all-pass deal, a
// nine made, the opponent's eight whisted and down).
std::vector<GameSummary> Fixture() {
  return {
      Game(100, 0, "Борис", 40, {Deal(1, 5, Declarer::Me, 7, 1), Deal(2, 1, Declarer::Me, 5, 2)}),
      Game(20, 2, "Компьютер", -30, {Deal(1, kMisere, Declarer::Opponent, 1, 0)}),
      Game(3, 0, "Вера", 0,
           {Deal(1, kPass, Declarer::None, 0, std::nullopt), Deal(2, 18, Declarer::Me, 9, 0),
            Deal(3, 12, Declarer::Opponent, 7, 3)}),
  };
}

class GamesStatisticsTest : public QObject {
  Q_OBJECT

 private:
  fs::path folder_;
  fs::path file_;
  Variables v_;

  void WriteFixture() {
    for (const GameSummary& game : Fixture())
      QVERIFY(AppendSummary(file_, game));
  }

 private Q_SLOTS:
  void init() {
    std::string pattern = (fs::temp_directory_path() / "tarvelin-statistics-XXXXXX").string();
    QVERIFY(mkdtemp(pattern.data()) != nullptr);
    folder_ = pattern;
    file_ = folder_ / "games-summary";
  }
  void cleanup() { fs::remove_all(folder_); }

  void showsTheFiguresOfTheFile() {
    WriteFixture();
    GamesStatisticsWindow window(v_, file_);
    const Statistics& s = window.Figures();
    QCOMPARE(s.games, 3);
    QCOMPARE(s.won, 1);
    QCOMPARE(s.drawn, 1);
    QCOMPARE(s.lost, 1);
    QCOMPARE(s.deals, 6);
    QCOMPARE(s.declared[1].made, 1);  // the seven
    QCOMPARE(s.declared[0].made, 0);  // the six went down
    QCOMPARE(s.whistedFell, 1);
    const QString text = window.findChild<QLabel*>("labFigures")->text();
    QVERIFY2(text.contains(QStringLiteral("1 из 2")) || text.contains(QStringLiteral("1 из 1")),
             qPrintable(text));
    QVERIFY(window.findChild<QLabel*>("labProblem")->text().isEmpty());
  }

  // Each filter and what it leaves: games played and deals.
  void filters_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("opponent");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("games");
    QTest::addColumn<int>("deals");
    QTest::newRow("all") << 0 << QStringLiteral("Все") << 0 << 3 << 6;
    QTest::newRow("Сочинка") << 1 << QStringLiteral("Все") << 0 << 2 << 5;
    QTest::newRow("Ростов") << 3 << QStringLiteral("Все") << 0 << 1 << 1;
    QTest::newRow("the computer") << 0 << QStringLiteral("Компьютер") << 0 << 1 << 1;
    QTest::newRow("Вера") << 0 << QStringLiteral("Вера") << 0 << 1 << 3;
    QTest::newRow("last 30 days") << 0 << QStringLiteral("Все") << 1 << 2 << 4;
    QTest::newRow("Борис in the last 90 days") << 0 << QStringLiteral("Борис") << 2 << 0 << 0;
  }
  void filters() {
    QFETCH(int, variant);
    QFETCH(QString, opponent);
    QFETCH(int, period);
    WriteFixture();
    GamesStatisticsWindow window(v_, file_);
    auto* opponents = window.findChild<QComboBox*>("cboOpponent");
    QCOMPARE(opponents->count(), 4);  // all, the computer, Борис, Вера
    window.findChild<QComboBox*>("cboVariant")->setCurrentIndex(variant);
    opponents->setCurrentIndex(opponents->findText(opponent));
    window.findChild<QComboBox*>("cboPeriod")->setCurrentIndex(period);
    QTEST(window.Figures().games, "games");
    QTEST(window.Figures().deals, "deals");
  }

  void toldOfADamagedLineAndCountsTheRest() {
    WriteFixture();
    std::string bytes;
    {
      std::ifstream in(file_, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A byte of the second line changed.
    const std::size_t second = bytes.find('\n') + 1;
    bytes[second + 20] = bytes[second + 20] == '1' ? '2' : '1';
    std::ofstream(file_, std::ios::binary) << bytes;
    GamesStatisticsWindow window(v_, file_);
    QCOMPARE(window.Figures().games, 2);
    QCOMPARE(window.Figures().lost, 0);
    const QString problem = window.findChild<QLabel*>("labProblem")->text();
    QVERIFY2(problem.contains(QStringLiteral("повреждено строк: 1")), qPrintable(problem));
  }

  // A game that ends while the window is open is counted, whether the file
  // was there before or the game is the first ever kept.
  void countsAGameEndedWhileOpen_data() {
    QTest::addColumn<bool>("fileBefore");
    QTest::newRow("file kept before") << true;
    QTest::newRow("first game ever") << false;
  }
  void countsAGameEndedWhileOpen() {
    QFETCH(bool, fileBefore);
    if (fileBefore) WriteFixture();
    const int before = fileBefore ? 3 : 0;
    GamesStatisticsWindow window(v_, file_);
    window.show();
    QCOMPARE(window.Figures().games, before);
    QVERIFY(AppendSummary(file_, Game(0, 1, "Глеб", 12, {Deal(1, 24, Declarer::Me, 10, 0)})));
    QTRY_COMPARE(window.Figures().games, before + 1);
    QCOMPARE(window.Figures().declared[4].made, 1);
    // The new opponent can be chosen at once.
    QVERIFY(window.findChild<QComboBox*>("cboOpponent")->findText(QStringLiteral("Глеб")) >= 0);
    QVERIFY(AppendSummary(file_, Game(0, 1, "Глеб", -5, {})));
    QTRY_COMPARE(window.Figures().games, before + 2);
    QCOMPARE(window.Figures().lost, fileBefore ? 2 : 1);
  }

  void exportsTheFilteredGames() {
    WriteFixture();
    GamesStatisticsWindow window(v_, file_);
    window.findChild<QComboBox*>("cboVariant")->setCurrentIndex(1);
    const fs::path csv = folder_ / "games.csv";
    QVERIFY(window.ExportCsv(csv));
    std::ifstream in(csv, std::ios::binary);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
      lines.push_back(line);
    QCOMPARE(lines.size(), std::size_t{3});  // the header and the two Сочинка games
    QVERIFY(lines[1].find(",Борис,") != std::string::npos);
    QVERIFY(lines[2].find(",Вера,") != std::string::npos);
  }

  // Opened over the table, the window has the table's zoom: its size, its
  // plots and their lettering, and the figures still fit their place.
  void followsTheTablesZoom_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("the table's own size") << 1.0;
    QTest::newRow("twice as large") << 2.0;
  }
  void followsTheTablesZoom() {
    QFETCH(double, zoom);
    WriteFixture();
    MainWindow table(v_);
    table.resize(table.SizeAt(zoom));
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(qAbs(table.Zoom() - zoom) < 0.01);
    GamesStatisticsWindow window(v_, file_, &table);
    const QSize design = window.size();
    auto* plot = window.findChild<QWidget*>("pctResults");
    const QSize plotDesign = plot->size();
    const int fontDesign = plot->font().pixelSize();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(qAbs(window.width() - design.width() * zoom) <= 1);
    QVERIFY(qAbs(plot->width() - plotDesign.width() * zoom) <= 1);
    QVERIFY(qAbs(plot->height() - plotDesign.height() * zoom) <= 1);
    QVERIFY(qAbs(plot->font().pixelSize() - fontDesign * zoom) <= 1);

    auto* figures = window.findChild<QLabel*>("labFigures");
    QVERIFY2(figures->heightForWidth(figures->width()) <= figures->height(),
             qPrintable(QString::number(figures->heightForWidth(figures->width()))));

    // The won game's bar in green, the lost one's in red, both as tall
    // against the plot at either zoom.
    const QImage image = plot->grab().toImage();
    const QRect all(QPoint(0, 0), image.size() - QSize(1, 1));
    const std::vector<int> green = test::RowsWith(image, all, test::IsGreen);
    const std::vector<int> red = test::RowsWith(image, all, test::IsRed);
    QVERIFY(!green.empty());
    QVERIFY(!red.empty());
    const double ratio = static_cast<double>(red.size()) / static_cast<double>(image.height());
    QVERIFY2(ratio > 0.2 && ratio < 0.6, qPrintable(QString::number(ratio)));
    QVERIFY(!test::RowsWith(image, all, test::IsDark).empty());  // the lettering
  }

  // Months of games fill every line of the figures; they still fit their
  // place at every zoom, and the plots keep their lettering inside.
  void everyFigureFits_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
  }
  void everyFigureFits() {
    QFETCH(double, zoom);
    for (const GameSummary& game : test::SampleSummaries(120, std::time(nullptr) - 200 * kDay))
      QVERIFY(AppendSummary(file_, game));
    MainWindow table(v_);
    table.resize(table.SizeAt(zoom));
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    GamesStatisticsWindow window(v_, file_, &table);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* figures = window.findChild<QLabel*>("labFigures");
    QVERIFY(figures->text().contains(QStringLiteral("Дороже всего")));
    QVERIFY2(figures->heightForWidth(figures->width()) <= figures->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(figures->heightForWidth(figures->width()))
                            .arg(figures->height())));
  }
};

}  // namespace

QTEST_MAIN(GamesStatisticsTest)
#include "games_statistics_test.moc"
