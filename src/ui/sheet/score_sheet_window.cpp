#include "ui/sheet/score_sheet_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <array>

#include "ui/sheet/games_statistics_window.h"
#include "ui/sheet/graph_window.h"
#include "ui/sheet/record_window.h"
#include "ui/sheet/verdict_window.h"
#include "ui/common/make_button.h"
#include "ui/talk/plain_text.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"
#include "ui/common/zoom.h"

namespace tarvelin {

namespace {

// --- Layout, in twips ---------------------------------------------------------

struct Segment {
  int x1, y1, x2, y2;
};

constexpr int kWindowWidth = 4575;
constexpr int kWindowHeight = 4455;

constexpr TwipsBox kPaper{120, 240, 4335, 3135};
// Two pixels wide: the frame, the line between the halves and the slanting
// lines under the names.
constexpr std::array<Segment, 7> kThickLines{{
    {120, 240, 4440, 240},    // top edge
    {120, 3360, 4440, 3360},  // bottom edge
    {120, 240, 120, 3360},    // left edge
    {4440, 3360, 4440, 240},  // right edge
    {2280, 240, 2280, 3360},  // middle
    {120, 480, 2280, 840},    // under the local name
    {2280, 840, 4440, 480},   // under the opponent's name
}};
// One pixel wide: the line above the points and the lines between columns.
constexpr std::array<Segment, 5> kThinLines{{
    {120, 3000, 4440, 3000},
    {840, 3000, 840, 600},
    {1560, 3000, 1560, 720},
    {3000, 3000, 3000, 720},
    {3720, 3000, 3720, 600},
}};
constexpr TwipsBox kMyName{120, 240, 2175, 255};
constexpr TwipsBox kOpponentName{2280, 240, 2175, 255};
constexpr TwipsBox kPoolCircle{1920, 480, 735, 495};
constexpr TwipsBox kPoolLength{1920, 600, 735, 375};
constexpr TwipsBox kMyPoints{120, 3120, 2175, 255};
constexpr TwipsBox kOpponentPoints{2280, 3120, 2175, 255};
constexpr TwipsBox kContinueButton{120, 3480, 1215, 375};
constexpr TwipsBox kStatisticsButton{1680, 3480, 1215, 375};
constexpr TwipsBox kExitButton{3240, 3480, 1215, 375};
// A second row for looking back at the deals.
constexpr TwipsBox kVerdictButton{120, 3960, 1215, 375};
constexpr TwipsBox kRecordButton{1680, 3960, 1215, 375};
constexpr TwipsBox kAllGamesButton{3240, 3960, 1215, 375};

// Every column: its history label, the green current value below the history
// and the caption at the foot share the column's left and width.
constexpr int kColumnWidth = 495;
constexpr int kCurrentHeight = 255;
constexpr int kCaptionTop = 2760;
constexpr int kCaptionHeight = 255;

struct ColumnPlace {
  const char* name;       // the history label; +"H" current value, +"X" caption
  int left, top, height;  // the history label
  const char* caption;
  const char* accessible;  // what the column is, for screen readers
};

// Left to right, in the order of SheetColumnIndex: the local player's whists,
// pool and mountain from the outside in, then the opponent's mirrored, so the
// two mountains stand side by side under the pool circle.
constexpr std::array<ColumnPlace, kSheetColumnCount> kColumns{{
    {"labMyVist", 240, 720, 1935, "Висты", "Ваши висты"},
    {"labMyPula", 960, 840, 1815, "Пуля", "Ваша пуля"},
    {"labMyGora", 1680, 960, 1695, "Гора", "Ваша гора"},
    {"labOpponentGora", 2400, 960, 1695, "Гора", "Гора соперника"},
    {"labOpponentPula", 3120, 840, 1815, "Пуля", "Пуля соперника"},
    {"labOpponentVist", 3840, 720, 1935, "Висты", "Висты соперника"},
}};

// --- Colours ------------------------------------------------------------------

const QColor kPaperColour(255, 255, 192);
const QColor kCurrentColour(0, 128, 0);
const QColor kFinalPointsColour(255, 0, 0);

// The height a history takes in its column, in pixels; nothing for no history.
int HistoryHeight(const QFontMetrics& metrics, const QString& text) {
  if (text.isEmpty()) return 0;
  constexpr int kUnbounded = 1 << 20;
  const QRect column(0, 0, Px(kColumnWidth), kUnbounded);
  return metrics.boundingRect(column, Qt::AlignHCenter | Qt::TextWordWrap, text).height();
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, const QString& text,
                  Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  label->setText(text);
  return label;
}

QLineF LineOf(const Segment& s, qreal offset) {
  return {Px(s.x1) + offset, Px(s.y1) + offset, Px(s.x2) + offset, Px(s.y2) + offset};
}

bool ConfirmLeaving(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Выход"),
                  QStringLiteral("Вы уверены в том, что хотите закончить игру?"),
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  // Leaving early is never a slip of the Enter key.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

ScoreSheetWindow::ScoreSheetWindow(Variables& v, const SheetResult& sheet, QWidget* parent)
    : GameDialog(v, QStringLiteral("index.html#sheet"), parent) {
  setObjectName(QStringLiteral("frmResult"));
  setFixedSize(TwipsSize(kWindowWidth, kWindowHeight));
  gameOver_ = sheet.GameOver;
  setWindowTitle(gameOver_ ? QStringLiteral("Игра закончена") : QStringLiteral("Пулька"));
  setAccessibleName(windowTitle());
  BuildColumns(sheet);
  BuildHeaderAndPoints(sheet);
  BuildButtons(gameOver_);
  PlaceOnScreen(0);
}

void ScoreSheetWindow::BuildColumns(const SheetResult& sheet) {
  const QFontMetrics metrics(font());
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    const ColumnPlace& column = kColumns[c];
    const QString accessible = QString::fromUtf8(column.accessible);

    const QString history = QString::fromStdString(sheet.History[c]);
    QLabel* historyLabel = MakeLabel(
        this, column.name, TwipsRect(column.left, column.top, kColumnWidth, column.height), history,
        Qt::AlignHCenter | Qt::AlignTop);
    historyLabel->setWordWrap(true);
    historyLabel->setAccessibleName(accessible + QStringLiteral(": прежние записи"));

    // The value this deal wrote stands right under the history, in green.
    const QRect historyPlace = historyLabel->geometry();
    const QRect currentPlace(historyPlace.left(),
                             historyPlace.top() + HistoryHeight(metrics, history),
                             historyPlace.width(), Px(kCurrentHeight));
    QLabel* current =
        MakeLabel(this, (column.name + std::string("H")).c_str(), currentPlace,
                  QString::fromStdString(sheet.Current[c]), Qt::AlignHCenter | Qt::AlignTop);
    SetTextColour(current, kCurrentColour);
    current->setAccessibleName(accessible + QStringLiteral(": новая запись"));

    QLabel* caption = MakeLabel(this, (column.name + std::string("X")).c_str(),
                                TwipsRect(column.left, kCaptionTop, kColumnWidth, kCaptionHeight),
                                QString::fromUtf8(column.caption), Qt::AlignHCenter | Qt::AlignTop);
    caption->setAccessibleName(accessible);
  }
}

void ScoreSheetWindow::BuildHeaderAndPoints(const SheetResult& sheet) {
  const QFont bold = UiFont(kCaptionPoints, true);
  const auto nameLabel = [&](const char* object, const TwipsBox& box, const std::string& name,
                             const QString& accessible) {
    QLabel* label = MakeLabel(this, object, box.Rect(), {}, Qt::AlignCenter);
    label->setFont(bold);
    const QString shown = PeerText(name);
    label->setText(ElidedToWidth(shown, label->fontMetrics(), label->width()));
    label->setToolTip(shown);
    label->setAccessibleName(accessible + shown);
  };
  nameLabel("labMyName", kMyName, v_.MyName, QStringLiteral("Вы: "));
  nameLabel("labOpponentName", kOpponentName, v_.OpponentName, QStringLiteral("Соперник: "));

  QLabel* poolLength = MakeLabel(this, "labTotalPula", kPoolLength.Rect(),
                                 QString::number(sheet.TotalPula), Qt::AlignCenter);
  poolLength->setFont(UiFont(12, true));
  poolLength->setAccessibleName(QStringLiteral("Длина пули"));

  const auto pointsLabel = [&](const char* object, const TwipsBox& box, int points,
                               const QString& accessible) {
    QLabel* label = MakeLabel(this, object, box.Rect(), QString::number(points), Qt::AlignCenter);
    label->setFont(bold);
    label->setAccessibleName(accessible);
    if (sheet.GameOver) SetTextColour(label, kFinalPointsColour);
  };
  pointsLabel("labMyPoints", kMyPoints, sheet.MyPoints, QStringLiteral("Ваши очки в вистах"));
  pointsLabel("labOpponentPoints", kOpponentPoints, sheet.OpponentPoints,
              QStringLiteral("Очки соперника в вистах"));
}

void ScoreSheetWindow::BuildButtons(bool gameOver) {
  QPushButton* next =
      MakeButton(this, "cmdContinue", kContinueButton, QStringLiteral("Продолжить"));
  next->setDefault(true);
  next->setEnabled(!gameOver);
  connect(next, &QPushButton::clicked, this, &ScoreSheetWindow::ContinueGame);

  QPushButton* statistics =
      MakeButton(this, "cmdStat", kStatisticsButton, QStringLiteral("Ход игры"));
  connect(statistics, &QPushButton::clicked, this, &ScoreSheetWindow::ShowStatistics);

  QPushButton* exit = MakeButton(this, "cmdExit", kExitButton, QStringLiteral("Выход"));
  connect(exit, &QPushButton::clicked, this, &ScoreSheetWindow::LeaveGame);

  QPushButton* verdict = MakeButton(this, "cmdVerdict", kVerdictButton, QStringLiteral("Разбор"));
  connect(verdict, &QPushButton::clicked, this, &ScoreSheetWindow::ShowVerdict);
  QPushButton* record = MakeButton(this, "cmdRecord", kRecordButton, QStringLiteral("Записи"));
  connect(record, &QPushButton::clicked, this, &ScoreSheetWindow::ShowRecord);

  (gameOver ? exit : next)->setFocus();
}

SheetChoice ScoreSheetWindow::Choose() {
  choice_.reset();
  exec();
  return choice_.value_or(SheetChoice::Leave);
}

TextHeight ScoreSheetWindow::TextMeasure() {
  const QFontMetrics metrics(UiFont(kCaptionPoints));
  return [metrics](std::string_view text) {
    const QString history = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return HistoryHeight(metrics, history) * kTwipsPerPixel;
  };
}

void ScoreSheetWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The paper is drawn at the table's zoom, like the labels on it.
  const qreal zoom = ZoomOf(this);
  painter.scale(zoom, zoom);
  painter.fillRect(kPaper.Rect(), kPaperColour);

  // A one-pixel line is centred on the middle of a pixel, so it stays sharp.
  painter.setPen(QPen(Qt::black, 1));
  for (const Segment& line : kThinLines)
    painter.drawLine(LineOf(line, 0.5));
  painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap));
  for (const Segment& line : kThickLines)
    painter.drawLine(LineOf(line, 0));

  // The pool circle lies over the lines where they meet.
  const QRectF circleBox = kPoolCircle.Rect();
  const qreal radius = std::min(circleBox.width(), circleBox.height()) / 2 - 0.5;
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawEllipse(circleBox.center(), radius, radius);
}

void ScoreSheetWindow::ContinueGame() { Finish(SheetChoice::Continue); }

void ScoreSheetWindow::ShowStatistics() {
  GraphWindow graph(v_, this);
  graph.exec();
}

void ScoreSheetWindow::ShowVerdict() {
  VerdictWindow window(v_, LastDealVerdictText(v_), this);
  window.exec();
}

void ScoreSheetWindow::ShowRecord() {
  RecordWindow window(v_, v_.Record, QStringLiteral("Записи"), this);
  window.exec();
}

void ScoreSheetWindow::OfferGamesStatistics(std::filesystem::path summaryFile) {
  QPushButton* allGames =
      MakeButton(this, "cmdAllGames", kAllGamesButton, QStringLiteral("Все игры"));
  allGames->setToolTip(QStringLiteral("Статистика игр"));
  connect(allGames, &QPushButton::clicked, this, [this, file = std::move(summaryFile)] {
    GamesStatisticsWindow window(v_, file, this);
    window.exec();
  });
}

void ScoreSheetWindow::LeaveGame() {
  // At the end of the game, or once the peer has gone, there is nothing left
  // to lose by leaving.
  const bool gameCanGoOn = !gameOver_ && !v_.PeerQuit;
  if (gameCanGoOn && !ConfirmLeaving(this)) return;
  Finish(SheetChoice::Leave);
}

void ScoreSheetWindow::Finish(SheetChoice choice) {
  choice_ = choice;
  done(choice == SheetChoice::Continue ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace tarvelin
