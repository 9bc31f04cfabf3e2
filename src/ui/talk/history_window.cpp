/*
 * Builds a dialog listing the game's talk lines in a three-column table (deal, sender, text), one
 * row per line in the order of v.Talk. A label above the table, visible only when v.Talk reports
 * dropped lines, gives their count. The constructor sets the width from the font and the first two
 * columns. Showing the dialog centres it, fits the row heights to the wrapped text and scrolls to
 * the last row. Every resize fits the rows again, since a new message column width changes the
 * wrapping.
 */
#include "ui/talk/history_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/plural.h"
#include "core/variables.h"
#include "ui/common/arrow_pointer.h"
#include "ui/common/game_keys.h"
#include "ui/common/key_preview.h"
#include "ui/common/screen_centre.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"

namespace tarvelin {

namespace {

constexpr TwipsBox kWindow{0, 0, 7200, 4320};
constexpr int kLineCharacters = 60;

// What the window says above the list when older lines were dropped.
QString DroppedText(std::size_t count) {
  // The count is capped at 1,000,000,000 before the conversion, so a huge size_t cannot wrap to a
  // negative int.
  const int n = static_cast<int>(std::min<std::size_t>(count, 1'000'000'000));
  return QStringLiteral("Более ранние сообщения этой игры (%1 %2) не сохранены: история хранит "
                        "только последние.")
      .arg(n)
      .arg(QString::fromUtf8(PluralWord(n, "сообщение", "сообщения", "сообщений")));
}

}  // namespace

HistoryWindow::HistoryWindow(Variables& v, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHistory"));
  setWindowTitle(QStringLiteral("История сообщений"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(UiFont(kCaptionPoints));

  // The row count comes from v.Talk.size(), so the loop below fills each row exactly once.
  list_ = new QTableWidget(static_cast<int>(v.Talk.size()), 3, this);
  list_->setObjectName(QStringLiteral("lstHistory"));
  list_->setAccessibleName(QStringLiteral("История сообщений"));
  list_->setHorizontalHeaderLabels(
      {QStringLiteral("Сдача"), QStringLiteral("Игрок"), QStringLiteral("Сообщение")});
  list_->verticalHeader()->hide();
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setWordWrap(true);
  list_->setShowGrid(false);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  list_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  int row = 0;
  for (const TalkLine& line : v.Talk) {
    auto* deal = new QTableWidgetItem(QString::number(line.DealNo));
    deal->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
    list_->setItem(row, 0, deal);
    list_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(line.Sender)));
    list_->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(line.Text)));
    ++row;
  }
  if (v.Talk.empty()) {
    // The table was made with no rows in this case, so one is added for the note in the message
    // column.
    list_->setRowCount(1);
    list_->setItem(0, 2, new QTableWidgetItem(QStringLiteral("Сообщений пока не было.")));
  }

  // Only the newest lines are kept: the player learns that there were more.
  auto* dropped = new QLabel(DroppedText(v.Talk.Dropped()), this);
  dropped->setObjectName(QStringLiteral("labDropped"));
  dropped->setWordWrap(true);
  // The label is built in every case but shown only when lines were dropped.
  dropped->setVisible(v.Talk.Dropped() > 0);

  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dropped);
  layout->addWidget(list_);
  layout->addWidget(close, 0, Qt::AlignRight);
  // Wide enough for the deal and sender columns and a message line of about
  // sixty characters beside them, tall enough for a few such lines.
  const QFontMetrics metrics(list_->font());
  // Width = 60 'x' characters for the message column, plus the two other columns, each at the
  // larger of its content width and its header hint.
  int width = metrics.horizontalAdvance(QString(kLineCharacters, QLatin1Char('x')));
  for (int column : {0, 1}) {
    list_->resizeColumnToContents(column);
    width += std::max(list_->columnWidth(column),
                      list_->horizontalHeader()->sectionSizeHint(column));
  }
  const QMargins margins = layout->contentsMargins();
  // Adds the scrollbar, both frame edges, the layout's side margins and two average characters of
  // slack.
  width += list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth() +
           margins.left() + margins.right() + 2 * metrics.averageCharWidth();
  // The height and the least width come from kWindow; the computed width wins only if it is
  // larger.
  resize(kWindow.Rect().size().expandedTo(QSize(width, 0)));

  ArrowPointer::Install(this);
  // The lambda keeps v by reference, so the Variables must outlive the dialog.
  KeyPreview::Install(this, [this, &v](const QKeyEvent& key) {
    return HandleCommonKey(this, key, v, QStringLiteral("contacting.html#history"));
  });
}

void HistoryWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
  // Rows are fitted after showing, once the layout has given the message column its real width.
  FitRows();
  // The latest line is the one most likely looked for.
  list_->scrollToBottom();
}

void HistoryWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitRows();
}

void HistoryWindow::FitRows() {
  // A long message takes as many lines as its column needs.
  list_->resizeRowsToContents();
}

}  // namespace tarvelin
