/*
 * Builds the score window for the game for three and the two windows it opens. The constructor
 * lays out, in twips, the drawn sheet, each player's current points and five buttons. Two buttons
 * close the window and leave the choice in continues_; the other three open a window modally over
 * it: ThreeGraphWindow, a PointsGraph of every deal's points, or ThreeDealsWindow, a list of deal
 * titles beside the chosen deal's record or verdict. ThreeSheetWindow and ThreeDealsWindow hold
 * the caller's deal vector by reference, so that vector must outlive them. The caller reads the
 * window's result through Continues() once it has closed.
 */
#include "ui/sheet/three_sheet_window.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "game/three_record.h"
#include "game/three_table.h"
#include "ui/common/make_button.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"
#include "ui/sheet/three_sheet_picture.h"

namespace tarvelin {

namespace {

using three::kPlayers;

// Layout of the sheet for three, in twips.
constexpr int kWidth = 9360;
constexpr int kHeight = 8160;
constexpr TwipsBox kPicture{120, 120, 9120, 6480};
constexpr int kPointsTop = 6720;
// The three points labels stand side by side from the picture's left edge with no gap, 3040 twips
// each, so they end at 9240 inside the 9360 width. The five buttons start 1845 twips apart, so the
// last one spans 7500 to 9195.
constexpr int kPointsWidth = 3040;
constexpr int kButtonsTop = 7440;
constexpr int kButtonWidth = 1695;
constexpr int kButtonStep = 1845;

const QColor kFinalPointsColour(255, 0, 0);
// One colour per seat, used both for the player's line in the graph and for the stroke beside the
// name in its key.
const std::array<QColor, kPlayers> kLineColours = {QColor(0, 0, 160), QColor(0, 128, 0),
                                                   QColor(176, 96, 0)};

// Points are shown to one decimal, and whole values without one: 3.04 rounds to 3.0 and shows as
// "3", while -2.35 rounds away from zero to -2.4 and shows as "-2.4". A value that rounds to minus
// zero, such as -0.04, is replaced by 0.0 so that no "-0" appears.
QString PointsText(double points) {
  const double rounded = std::round(points * 10) / 10;
  return QString::number(rounded == 0 ? 0.0 : rounded, 'f', std::fmod(rounded, 1.0) == 0 ? 0 : 1);
}

// Asks before an unfinished game is left. No is the default button so that Enter keeps the game
// going, and plain text keeps the message from being read as markup.
bool ConfirmLeaving(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Выход"),
                  QStringLiteral("Вы уверены в том, что хотите закончить игру?"),
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

// The graph: the points of each player after every deal.
class PointsGraph : public QWidget {
 public:
  // Takes its own copy of each report's points, so the graph no longer reads the deal vector after
  // construction.
  PointsGraph(const std::vector<three::DealReport>& deals,
              const std::array<std::string, kPlayers>& names, QWidget* parent)
      : QWidget(parent) {
    setObjectName(QStringLiteral("picGraph"));
    for (int p = 0; p < kPlayers; ++p)
      names_[static_cast<std::size_t>(p)] = QString::fromStdString(names[static_cast<std::size_t>(p)]);
    for (const three::DealReport& report : deals)
      points_.push_back(report.points);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    // Every size is a fraction of the shorter side, so the graph scales with the window: 4 units
    // of margin on the left for the zero label, and 5 below for the key.
    const qreal unit = std::min(width(), height()) / 30.0;
    QFont font = UiFont(9);
    font.setPixelSize(std::max(6, static_cast<int>(unit)));
    painter.setFont(font);
    const QRectF area = QRectF(rect()).adjusted(4 * unit, 2 * unit, -2 * unit, -5 * unit);
    // The range starts at zero at both ends, so the zero line always lies inside the plot.
    double low = 0;
    double high = 0;
    for (const auto& row : points_) {
      for (double value : row) {
        low = std::min(low, value);
        high = std::max(high, value);
      }
    }
    // A flat range (all points zero, or a spread under one) is widened by one on each side. This
    // also keeps the division in at() from being by zero.
    if (high - low < 1) {
      high += 1;
      low -= 1;
    }
    const int count = static_cast<int>(points_.size());
    // Maps a deal index and a value onto the plot, spreading the deals evenly from the left edge
    // to the right. With 5 deals, deal 2 lands at 2/4, half the width; a single deal sits at the
    // centre.
    const auto at = [&](int deal, double value) {
      const qreal x = area.left() + area.width() * (count <= 1 ? 0.5 : deal / qreal(count - 1));
      const qreal y = area.bottom() - area.height() * (value - low) / (high - low);
      return QPointF(x, y);
    };
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawRect(area);
    // The zero line runs across the whole plot and is labelled to its left, in the margin.
    painter.drawLine(QPointF(area.left(), at(0, 0).y()), QPointF(area.right(), at(0, 0).y()));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, at(0, 0).y() - unit, 3.6 * unit, 2 * unit),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    for (int p = 0; p < kPlayers; ++p) {
      const auto s = static_cast<std::size_t>(p);
      QPen pen(kLineColours[s]);
      // The player's own seat is drawn twice as thick as the other two.
      pen.setWidthF(p == three::kPlayerSeat ? unit / 3 : unit / 6);
      painter.setPen(pen);
      QPainterPath path;
      for (int d = 0; d < count; ++d) {
        const QPointF point = at(d, points_[static_cast<std::size_t>(d)][s]);
        if (d == 0) {
          path.moveTo(point);
        } else {
          path.lineTo(point);
        }
      }
      painter.drawPath(path);
      // With one deal the path is a lone moveTo and draws nothing, so a dot marks the point.
      if (count == 1) painter.drawEllipse(at(0, points_[0][s]), unit / 3, unit / 3);
      // The key under the graph.
      const QRectF key(area.left() + area.width() * p / 3.0, area.bottom() + 2 * unit,
                       area.width() / 3.0, 2 * unit);
      // The short stroke in the player's colour is drawn before the pen turns black for the name.
      painter.drawLine(QPointF(key.left(), key.center().y()),
                       QPointF(key.left() + 2 * unit, key.center().y()));
      painter.setPen(Qt::black);
      // The key gives the points after the last deal, or 0 before any deal.
      const QString last = count > 0 ? PointsText(points_.back()[s]) : QStringLiteral("0");
      painter.drawText(key.adjusted(2.5 * unit, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       names_[s] + QStringLiteral(": ") + last);
    }
  }

 private:
  std::array<QString, kPlayers> names_;
  std::vector<std::array<double, kPlayers>> points_;
};

}  // namespace

ThreeSheetWindow::ThreeSheetWindow(Variables& v, const std::vector<three::DealReport>& deals,
                                   const std::array<std::string, kPlayers>& names,
                                   std::uint64_t /*seed*/, QWidget* parent)
    : GameDialog(v, QStringLiteral("three.html#entries"), parent), deals_(deals), names_(names) {
  setObjectName(QStringLiteral("frmResult"));
  setWindowTitle(QStringLiteral("Пулька"));
  setFixedSize(TwipsSize(kWidth, kHeight));
  // Only the last report decides whether the game is over; with no deals it is not.
  gameOver_ = !deals.empty() && deals.back().gameOver;

  auto* picture = new ThreeSheetPicture(deals, names, this);
  picture->setGeometry(kPicture.Rect());

  QFont bold = UiFont(kCaptionPoints, true);
  for (int p = 0; p < kPlayers; ++p) {
    const auto s = static_cast<std::size_t>(p);
    // Each label shows the points after the last deal, or 0 before any deal, and turns red once
    // the game is over.
    const double points = deals.empty() ? 0 : deals.back().points[s];
    auto* label = new QLabel(
        QStringLiteral("%1: %2").arg(QString::fromStdString(names[s]), PointsText(points)), this);
    label->setObjectName(QStringLiteral("labPoints(%1)").arg(p));
    label->setGeometry(TwipsRect(kPicture.left + p * (kPointsWidth + 0), kPointsTop, kPointsWidth, 375));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(bold);
    label->setAccessibleName(QStringLiteral("Очки в вистах"));
    if (gameOver_) SetTextColour(label, kFinalPointsColour);
  }

  const auto button = [this](const char* name, int index, const QString& caption) {
    return MakeButton(this, name,
                      TwipsBox{kPicture.left + index * kButtonStep, kButtonsTop, kButtonWidth, 375},
                      caption);
  };
  QPushButton* next = button("cmdContinue", 0, QStringLiteral("Продолжить"));
  next->setDefault(true);
  // Once the game is over, Продолжить is disabled and the keyboard starts on Выход instead.
  next->setEnabled(!gameOver_);
  connect(next, &QPushButton::clicked, this, [this] {
    // continues_ is set before accept(), so Continues() is already true when exec() returns.
    continues_ = true;
    accept();
  });
  QPushButton* graph = button("cmdStat", 1, QStringLiteral("Ход игры"));
  connect(graph, &QPushButton::clicked, this, [this] {
    // Each child window runs modally over the sheet and is destroyed when its handler returns. It
    // gets the stored deals_ and names_ because the handlers run after the constructor has
    // returned.
    ThreeGraphWindow window(v_, deals_, names_, this);
    window.exec();
  });
  QPushButton* verdict = button("cmdVerdict", 2, QStringLiteral("Разбор"));
  connect(verdict, &QPushButton::clicked, this, [this] {
    ThreeDealsWindow window(v_, ThreeDealsWindow::Kind::Verdict, deals_, names_, this);
    window.exec();
  });
  QPushButton* record = button("cmdRecord", 3, QStringLiteral("Записи"));
  connect(record, &QPushButton::clicked, this, [this] {
    ThreeDealsWindow window(v_, ThreeDealsWindow::Kind::Record, deals_, names_, this);
    window.exec();
  });
  QPushButton* exit = button("cmdExit", 4, QStringLiteral("Выход"));
  connect(exit, &QPushButton::clicked, this, &ThreeSheetWindow::Leave);
  (gameOver_ ? exit : next)->setFocus();
  PlaceOnScreen(0);
}

void ThreeSheetWindow::Leave() {
  // An unfinished game is left only after the player confirms, and a finished one is left at once.
  // Either way the dialog ends Rejected with continues_ false.
  if (!gameOver_ && !ConfirmLeaving(this)) return;
  continues_ = false;
  done(QDialog::Rejected);
}

ThreeGraphWindow::ThreeGraphWindow(Variables& v, const std::vector<three::DealReport>& deals,
                                   const std::array<std::string, kPlayers>& names, QWidget* parent)
    : GameDialog(v, QStringLiteral("three.html#settlement"), parent) {
  setObjectName(QStringLiteral("frmGraph"));
  setWindowTitle(QStringLiteral("Ход игры"));
  setFixedSize(TwipsSize(7200, 5400));
  LetEscClose();
  auto* graph = new PointsGraph(deals, names, this);
  graph->setGeometry(TwipsRect(120, 120, 6960, 4560));
  QPushButton* close = MakeButton(this, "cmdClose", TwipsBox{5640, 4800, 1440, 375},
                                  QStringLiteral("Закрыть"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  PlaceOnScreen(0);
}

ThreeDealsWindow::ThreeDealsWindow(Variables& v, Kind kind,
                                   const std::vector<three::DealReport>& deals,
                                   const std::array<std::string, kPlayers>& names, QWidget* parent)
    : GameDialog(v, QStringLiteral("three.html#entries"), parent) {
  const bool verdict = kind == Kind::Verdict;
  // One class serves both windows: Kind picks the object name, the title and which text the chosen
  // row shows.
  setObjectName(verdict ? QStringLiteral("frmVerdict") : QStringLiteral("frmRecord"));
  setWindowTitle(verdict ? QStringLiteral("Разбор") : QStringLiteral("Записи"));
  setFixedSize(TwipsSize(9000, 6600));
  LetEscClose();
  auto* list = new QListWidget(this);
  list->setObjectName(QStringLiteral("lstDeals"));
  // Wide enough for a deal's whole title ("Раздача 12: Правый, 10 без козыря, без 2").
  list->setGeometry(TwipsRect(120, 120, 3840, 5760));
  auto* text = new QTextEdit(this);
  text->setObjectName(QStringLiteral("txtDeal"));
  text->setReadOnly(true);
  text->setGeometry(TwipsRect(4080, 120, 4800, 5760));
  // The rows follow the deals in order, so a row index is the deal's index in deals.
  for (const three::DealReport& report : deals)
    list->addItem(QString::fromStdString(three::DealTitle(report, names)));
  // The best play of a deal takes the solver a moment: worked out once.
  auto best = std::make_shared<std::map<int, std::optional<int>>>();
  // The handler holds deals by reference to the caller's vector and copies the names. It shares
  // the cache through a shared pointer, so the cache lives as long as the connection.
  connect(list, &QListWidget::currentRowChanged, this,
          [&deals, names, verdict, text, best, this](int row) {
            // Row -1 comes when the list has no current row; it and any out-of-range row are
            // ignored.
            if (row < 0 || row >= static_cast<int>(deals.size())) return;
            const three::DealReport& report = deals[static_cast<std::size_t>(row)];
            if (!verdict) {
              text->setPlainText(QString::fromStdString(three::DealRecordText(report, names)));
              return;
            }
            // A deal is solved at most once. The result is stored even when BestPlayTricks gives
            // no number, so an empty answer is not worked out again.
            if (!best->contains(row)) {
              std::optional<int> tricks;
              // The busy cursor stays up for as long as the solver runs through ThinkAside.
              setCursor(Qt::BusyCursor);
              three::ThinkAside([&] { tricks = three::BestPlayTricks(report.deal); });
              unsetCursor();
              (*best)[row] = tricks;
            }
            text->setPlainText(
                QString::fromStdString(three::DealVerdictText(report, names, best->at(row))));
          });
  QPushButton* close = MakeButton(this, "cmdClose", TwipsBox{7440, 6060, 1440, 375},
                                  QStringLiteral("Закрыть"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // The row is chosen only after the connection is made, so the signal fills the text pane with
  // the last deal at once. With no deals the pane stays empty.
  if (!deals.empty()) list->setCurrentRow(static_cast<int>(deals.size()) - 1);
  PlaceOnScreen(0);
}

}  // namespace tarvelin
