/*
 * Shows figures and three plots over game summaries read from a summary file, narrowed by three
 * combo-box filters. The constructor builds the widgets, reads the file once through ReadNewGames,
 * then ties filter changes to Recount and the file watcher's signals to ReadNewGames. ReadNewGames
 * reads only what lies past readUpTo_ and appends it to games_, starting over when the file is
 * missing or has shrunk; it then refreshes the opponent list and recounts. Recount rebuilds
 * figures_ and every plot from games_ under Filter(), and ExportCsv writes the same filtered
 * games.
 */
#include "ui/sheet/games_statistics_window.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "settings/journal.h"
#include "settings/summary_file.h"
#include "ui/common/make_button.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"
#include "ui/sheet/statistics_plot.h"

namespace tarvelin {

namespace {

// --- Layout, in twips ---------------------------------------------------------

// At the zoom of a table that fills a 1920 × 1200 screen it still fits that
// screen.
constexpr int kWindowWidth = 10200;
constexpr int kWindowHeight = 6780;
constexpr TwipsBox kVariantCaption{120, 165, 840, 255};
constexpr TwipsBox kVariant{960, 120, 1800, 330};
constexpr TwipsBox kOpponentCaption{2940, 165, 1020, 255};
constexpr TwipsBox kOpponent{3960, 120, 2280, 330};
constexpr TwipsBox kPeriodCaption{6420, 165, 840, 255};
constexpr TwipsBox kPeriod{7260, 120, 2820, 330};
constexpr TwipsBox kFigures{120, 570, 4200, 5715};
// The three plots are stacked on the right, each 1795 twips high with a 105-twip gap: 570 + 1795 +
// 105 = 2470, and 2470 + 1900 = 4370, ending at 6165, above the problem line at 6345.
constexpr TwipsBox kResultsPlot{4440, 570, 5640, 1795};
constexpr TwipsBox kGivenPlot{4440, 2470, 5640, 1795};
constexpr TwipsBox kLevelsPlot{4440, 4370, 5640, 1795};
constexpr TwipsBox kProblem{120, 6345, 6480, 255};
constexpr TwipsBox kExportButton{6720, 6285, 2040, 375};
constexpr TwipsBox kCloseButton{8865, 6285, 1215, 375};

const QColor kProblemColour(160, 0, 0);

// The periods of the filter, in days back from now; 0: all the time.
struct Period {
  const char* caption;
  // Stored as the period combo item's data; Filter reads it back, and 0 or less sets no start
  // time.
  int days;
};
// The order here is the order of the period combo's items, so the first, all the time, is the one
// chosen at start.
constexpr Period kPeriods[] = {
    {"За все время", 0},
    {"За последние 30 дней", 30},
    {"За последние 90 дней", 90},
    {"За последний год", 365},
};

// Names and contract texts go into rich text, so <, > and & must show as characters rather than
// markup.
QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

QString Fixed(const std::optional<double>& value) {
  // Two decimals, so 3.456 shows as "3.46"; a figure with no value shows as a dash.
  return value ? QString::number(*value, 'f', 2) : QStringLiteral("—");
}

// The two-argument arg fills %1 and %2 in one pass, so a "%2" inside head is not replaced again;
// neither part is escaped here, so callers escape any text that comes from the file.
QString Row(const QString& head, const QString& value) {
  return QStringLiteral("<tr><td>%1</td><td align=\"right\" style=\"padding-left:8px\">%2</td></tr>")
      .arg(head, value);
}

// A bold heading across both columns, padded above to part it from the rows before.
QString Section(const QString& head) {
  return QStringLiteral("<tr><td colspan=\"2\" style=\"padding-top:4px\"><b>%1</b></td></tr>").arg(head);
}

// What the figures say, as the table at the left of the window.
QString FiguresHtml(const Statistics& s) {
  QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
  html += Section(QStringLiteral("Игры"));
  html += Row(QStringLiteral("Сыграно до конца"), QString::number(s.games));
  // Won, drawn and lost share one row spanning both columns, filled in order %1, %2, %3.
  html += QStringLiteral("<tr><td colspan=\"2\">Выиграно %1, вничью %2, проиграно %3</td></tr>")
              .arg(s.won)
              .arg(s.drawn)
              .arg(s.lost);
  // Interrupted games get a row only when there are some, as does «Без трех» below.
  if (s.unfinished > 0) html += Row(QStringLiteral("Прервано"), QString::number(s.unfinished));
  html += Row(QStringLiteral("Средний итог, вистов"), Fixed(s.AveragePoints()));
  html += Section(QStringLiteral("Сдачи"));
  html += Row(QStringLiteral("Всего сдач"), QString::number(s.deals));
  html += Row(QStringLiteral("Своих игр"), QString::number(s.DeclaredDeals()));
  // Entry i of declared is the level i + 6, so i = 0 prints "на 6" and i = 4 prints "на 10".
  for (std::size_t i = 0; i < s.declared.size(); ++i) {
    // Levels never played are left out rather than shown as "0 из 0".
    if (s.declared[i].played == 0) continue;
    html += Row(QStringLiteral("&nbsp;&nbsp;на %1: выполнено").arg(i + 6),
                QStringLiteral("%1 из %2").arg(s.declared[i].made).arg(s.declared[i].played));
  }
  html += Row(QStringLiteral("Мизеров: сыграно"),
              QStringLiteral("%1 из %2").arg(s.misere.made).arg(s.misere.played));
  html += Row(QStringLiteral("Распасовок / взято взяток"),
              QStringLiteral("%1 / %2").arg(s.allPassDeals).arg(s.allPassTricks));
  if (s.withoutThree > 0) html += Row(QStringLiteral("«Без трех»"), QString::number(s.withoutThree));
  html += Section(QStringLiteral("Висты"));
  html += Row(QStringLiteral("Игр соперника"), QString::number(s.opponentGames));
  html += Row(QStringLiteral("Вистовали / пасовали"),
              QStringLiteral("%1 / %2").arg(s.whisted).arg(s.passed));
  html += Row(QStringLiteral("Подсадили соперника"), QString::number(s.whistedFell));
  html += Row(QStringLiteral("Вистовали против Вас"), QString::number(s.whistedAgainstMe));
  html += Section(QStringLiteral("Отдано взяток за сдачу"));
  html += Row(QStringLiteral("Играющим"), Fixed(s.AverageGivenAsDeclarer()));
  html += Row(QStringLiteral("Вистующим"), Fixed(s.AverageGivenAsDefender()));
  // The costliest deal is optional and gets its line only when present.
  if (s.costliest) {
    const CostliestDeal& c = *s.costliest;
    // ended is taken as seconds since the epoch and shown as day.month.year in local time.
    const QString when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(c.ended))
                             .toString(QStringLiteral("dd.MM.yyyy"));
    // Each single arg fills the lowest placeholder still open: when goes to %1, the deal number to
    // %2, the pair to %3 and %4, given tricks to %5. The opponent name is escaped because it comes
    // from the file.
    html += QStringLiteral("<tr><td colspan=\"2\">Дороже всего: %1, сдача %2, %3 (%4), "
                           "отдано взяток: %5</td></tr>")
                .arg(when)
                .arg(c.number)
                .arg(Html(ContractName(c.contract)),
                     c.declarerIsMe ? QStringLiteral("играли Вы")
                                    : QStringLiteral("вистовали Вы, соперник ") + Html(c.opponentName))
                .arg(c.given);
  }
  return html + QStringLiteral("</table>");
}

// The caption is built before the combo, as an argument; its text becomes the combo's accessible
// name, and as buddy it passes focus to the combo through its shortcut.
QComboBox* MakeCombo(QWidget* parent, const char* name, const TwipsBox& box, QLabel* caption) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromUtf8(name));
  combo->setGeometry(box.Rect());
  combo->setAccessibleName(caption->text());
  caption->setBuddy(combo);
  return combo;
}

QLabel* MakeCaption(QWidget* parent, const TwipsBox& box, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(box.Rect());
  return label;
}

}  // namespace

GamesStatisticsWindow::GamesStatisticsWindow(Variables& v, std::filesystem::path summaryFile,
                                             QWidget* parent)
    : GameDialog(v, QStringLiteral("records.html#statistics"), parent), file_(std::move(summaryFile)) {
  setObjectName(QStringLiteral("frmGamesStatistics"));
  setWindowTitle(QStringLiteral("Статистика игр"));
  setAccessibleName(windowTitle());
  setFixedSize(TwipsSize(kWindowWidth, kWindowHeight));
  LetEscClose();

  variant_ = MakeCombo(this, "cboVariant", kVariant,
                       MakeCaption(this, kVariantCaption, QStringLiteral("Вариант:")));
  // Index 0 means every variant; index k above 0 is variant k − 1 in Filter, so "Ленинградка" at
  // index 2 filters variant 1.
  variant_->addItems({QStringLiteral("Все"), QStringLiteral("Сочинка"), QStringLiteral("Ленинградка"),
                      QStringLiteral("Ростов")});
  opponent_ = MakeCombo(this, "cboOpponent", kOpponent,
                        MakeCaption(this, kOpponentCaption, QStringLiteral("Соперник:")));
  period_ = MakeCombo(this, "cboPeriod", kPeriod,
                      MakeCaption(this, kPeriodCaption, QStringLiteral("Период:")));
  for (const Period& period : kPeriods)
    period_->addItem(QString::fromUtf8(period.caption), period.days);

  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("labFigures"));
  text_->setGeometry(kFigures.Rect());
  // Rich text, because FiguresHtml builds an HTML table.
  text_->setTextFormat(Qt::RichText);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text_->setWordWrap(true);
  text_->setAccessibleName(QStringLiteral("Итоги"));

  results_ = new StatisticsPlot("pctResults", QStringLiteral("Итог каждой игры, вистов"), this);
  results_->setGeometry(kResultsPlot.Rect());
  // The running-average length is put into the caption, so the title always matches the plot.
  given_ = new StatisticsPlot(
      "pctGiven",
      QStringLiteral("Отдано взяток за сдачу, среднее по %1").arg(StatisticsPlot::kRunningDeals), this);
  given_->setGeometry(kGivenPlot.Rect());
  levels_ = new StatisticsPlot("pctLevels", QStringLiteral("Свои игры по уровням"), this);
  levels_->setGeometry(kLevelsPlot.Rect());

  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("labProblem"));
  problem_->setGeometry(kProblem.Rect());
  // Plain text, so whatever SummaryProblemText says about the file is shown literally.
  problem_->setTextFormat(Qt::PlainText);
  SetTextColour(problem_, kProblemColour);

  QPushButton* exportButton =
      MakeButton(this, "cmdExport", kExportButton, QStringLiteral("Сохранить в CSV..."));
  connect(exportButton, &QPushButton::clicked, this, &GamesStatisticsWindow::AskAndExport);
  QPushButton* close = MakeButton(this, "cmdClose", kCloseButton, QStringLiteral("Закрыть"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  // The combos were filled before their signals are connected, so setup triggers no extra
  // recounts; ReadNewGames ends in Recount, which gives the first display.
  ReadNewGames();
  for (QComboBox* filter : {variant_, opponent_, period_})
    connect(filter, &QComboBox::currentIndexChanged, this, &GamesStatisticsWindow::Recount);
  // The file grows when a game ends; a new file (the first game, or one
  // set in place of the old) shows in its folder.
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &GamesStatisticsWindow::ReadNewGames);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &GamesStatisticsWindow::ReadNewGames);
  // With no summary path nothing is watched, and ReadNewGames only recounts an empty list.
  if (!file_.empty()) {
    std::error_code error;
    // The folder is made first so it can be watched before the first game writes the file; a
    // failure is held in error, not thrown.
    std::filesystem::create_directories(file_.parent_path(), error);
    // Only the folder is watched here; ReadNewGames adds the file itself once it exists.
    watcher_.addPath(QString::fromStdString(file_.parent_path().string()));
  }
  close->setFocus();
  PlaceOnScreen(0);
}

// Opponent index 0 is everyone, 1 the computer (no name), 2 and above a person named by the item
// text. A period of 30 days gives from = now − 30 × 86400 = now − 2,592,000 seconds, counted in
// time_t.
GameFilter GamesStatisticsWindow::Filter() const {
  GameFilter filter;
  if (variant_->currentIndex() > 0)
    filter.variant = static_cast<std::int16_t>(variant_->currentIndex() - 1);
  if (opponent_->currentIndex() == 1) filter.opponent = GameFilter::Opponent{true, {}};
  if (opponent_->currentIndex() > 1)
    filter.opponent = GameFilter::Opponent{false, opponent_->currentText().toStdString()};
  if (const int days = period_->currentData().toInt(); days > 0)
    filter.from = std::time(nullptr) - static_cast<std::time_t>(days) * 24 * 60 * 60;
  return filter;
}

void GamesStatisticsWindow::ReadNewGames() {
  // No file to follow: the figures are shown over whatever games_ holds.
  if (file_.empty()) return Recount();
  std::error_code error;
  // A missing file sets error instead of throwing, and then everything read so far is dropped.
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  // A file that shrank was put in the old one's place: read it all.
  if (error || size < readUpTo_) {
    games_.clear();
    readUpTo_ = 0;
    damagedLines_ = 0;
  }
  // Reading continues from readUpTo_, and read.end becomes the next starting point, so each line
  // is read once.
  SummaryRead read = ReadSummaries(file_, readUpTo_);
  games_.insert(games_.end(), std::make_move_iterator(read.games.begin()),
                std::make_move_iterator(read.games.end()));
  readUpTo_ = read.end;
  // Damaged lines add up across partial reads, while unreadable_ reflects only the latest read.
  damagedLines_ += read.damagedLines;
  unreadable_ = read.unreadable;
  const QString path = QString::fromStdString(file_.string());
  // The path is added whenever it exists but is absent from the watcher's list, such as when the
  // file first appears, and never twice.
  if (!error && !watcher_.files().contains(path)) watcher_.addPath(path);
  // The running total replaces this read's count, so the message covers every damaged line since
  // the last full read.
  read.damagedLines = damagedLines_;
  problem_->setText(QString::fromStdString(SummaryProblemText(read)));
  // The opponent list is settled before Recount so Filter reads the kept choice.
  FillOpponents();
  Recount();
}

void GamesStatisticsWindow::FillOpponents() {
  // The names met so far, the choice kept when a new game brings a new name.
  const QString chosen = opponent_->currentText();
  QStringList items = {QStringLiteral("Все"), QStringLiteral("Компьютер")};
  for (const std::string& name : OpponentNames(games_))
    items << QString::fromStdString(name);
  QStringList shown;
  for (int i = 0; i < opponent_->count(); ++i)
    shown << opponent_->itemText(i);
  // An unchanged list is left alone, so the current choice stays as it is.
  if (shown == items) return;
  // Blocking signals keeps clear and addItems from calling Recount on a half-built list;
  // ReadNewGames recounts right after.
  const QSignalBlocker quiet(opponent_);
  opponent_->clear();
  opponent_->addItems(items);
  // A person may be called "Компьютер" too: the first match is the computer.
  opponent_->setCurrentIndex(std::max(0, static_cast<int>(items.indexOf(chosen))));
}

// figures_ feeds both the table and the levels plot; the results and given plots are worked out
// from games_ under the same filter.
void GamesStatisticsWindow::Recount() {
  const GameFilter filter = Filter();
  figures_ = ComputeStatistics(games_, filter);
  text_->setText(FiguresHtml(figures_));
  results_->ShowResults(GameResults(games_, filter));
  given_->ShowGiven(GivenPerDeal(games_, filter));
  levels_->ShowLevels(figures_);
}

bool GamesStatisticsWindow::ExportCsv(const std::filesystem::path& file) const {
  // Filter is worked out anew, so a period counts back from the moment of export.
  return WriteFileAtomically(file, GamesCsv(games_, Filter()));
}

void GamesStatisticsWindow::AskAndExport() {
  // The dialog opens in the documents folder with a suggested file name.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString file = QFileDialog::getSaveFileName(
      this, QStringLiteral("Сохранить статистику"), folder + QStringLiteral("/тарвелин-игры.csv"),
      QStringLiteral("Таблица CSV (*.csv)"));
  // An empty name means the dialog was cancelled.
  if (file.isEmpty()) return;
  // Success is silent; only a failed write brings up the warning.
  if (ExportCsv(file.toStdString())) return;
  QMessageBox box(QMessageBox::Warning, windowTitle(),
                  QStringLiteral("Не удалось сохранить файл ") + file, QMessageBox::Ok, this);
  // Plain text, so the file name is shown literally.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace tarvelin
