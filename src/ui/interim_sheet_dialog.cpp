/*
 * Builds the score sheet shown between deals as a grid: a heading row, then one row per player
 * with the name, pool, mountain and whists taken from `Variables`, and the points taken from
 * `SheetResult`, followed by a button row. Pressing Continue or Exit stores a `SheetChoice` and
 * accepts the dialog, so the caller reads `Choice()` after the dialog returns. Once the game is
 * over, the points turn red and only Exit stays enabled.
 */
#include "ui/interim_sheet_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "core/variables.h"
#include "ui/typeface.h"

namespace tarvelin {

namespace {

const QColor kGameOverRed(255, 0, 0);

QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Plain text keeps a player name that looks like markup from being rendered as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

InterimSheetDialog::InterimSheetDialog(Variables& v, const SheetResult& result, QWidget* parent)
    : GameDialog(v, QStringLiteral("index.html"), parent), gameOver_(result.GameOver) {
  setObjectName(QStringLiteral("frmResult"));
  setWindowTitle(result.GameOver ? QStringLiteral("Игра закончена") : QStringLiteral("Пулька"));

  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(16);
  const QStringList headings = {QString(), QStringLiteral("Пуля"), QStringLiteral("Гора"),
                                QStringLiteral("Висты"), QStringLiteral("Очки")};
  for (int column = 0; column < headings.size(); ++column) {
    QLabel* heading = PlainLabel(headings[column], this);
    heading->setFont(UiFont(kCaptionPoints, true));
    grid->addWidget(heading, 0, column, Qt::AlignRight);
  }
  struct Row {
    std::string name;
    int pula, gora, vist, points;
    const char* pointsName;
  };
  const Row rows[] = {
      {v.MyName, v.MyPula, v.MyGora, v.MyVist, result.MyPoints, "labMyPoints"},
      {v.OpponentName, v.OpponentPula, v.OpponentGora, v.OpponentVist, result.OpponentPoints,
       "labOpponentPoints"},
  };
  // Row 0 holds the headings, so the two players take rows 1 and 2, and afterwards `line` is 3,
  // the row for the buttons.
  int line = 1;
  for (const Row& row : rows) {
    grid->addWidget(PlainLabel(QString::fromStdString(row.name), this), line, 0);
    int column = 1;
    // These values fill columns 1 to 3, leaving `column` at 4 for the points, under the last
    // heading.
    for (int value : {row.pula, row.gora, row.vist}) {
      grid->addWidget(PlainLabel(QString::number(value), this), line, column++, Qt::AlignRight);
    }
    QLabel* points = PlainLabel(QString::number(row.points), this);
    points->setObjectName(QString::fromLatin1(row.pointsName));
    points->setFont(UiFont(kCaptionPoints, true));
    if (result.GameOver) {
      QPalette red = points->palette();
      red.setColor(QPalette::WindowText, kGameOverRed);
      points->setPalette(red);
    }
    grid->addWidget(points, line++, column, Qt::AlignRight);
  }

  auto* next = new QPushButton(QStringLiteral("Продолжить"), this);
  next->setObjectName(QStringLiteral("cmdContinue"));
  next->setDefault(true);
  // Once the game is over, Continue cannot be chosen, so the only choice that closes the dialog is
  // Leave.
  next->setEnabled(!result.GameOver);
  connect(next, &QPushButton::clicked, this, [this] {
    choice_ = SheetChoice::Continue;
    accept();
  });
  auto* exit = new QPushButton(QStringLiteral("Выход"), this);
  exit->setObjectName(QStringLiteral("cmdExit"));
  // Without this, Exit could take the default role on focus, and Enter would no longer mean
  // Continue.
  exit->setAutoDefault(false);
  connect(exit, &QPushButton::clicked, this, &InterimSheetDialog::Leave);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(next);
  buttons->addWidget(exit);
  // Spans all five heading columns, so the stretch pushes both buttons to the right edge of the
  // sheet.
  grid->addLayout(buttons, line, 0, 1, headings.size());
  // Fixes the dialog at the layout's size, so the user cannot resize it and it fits its contents.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  PlaceOnScreen(0);
}

void InterimSheetDialog::Leave() {
  // The question is asked only while a game can still go on: not after the game is over, nor once
  // the other player has left.
  if (!gameOver_ && !v_.PeerQuit) {
    const auto answer =
        QMessageBox::question(this, QStringLiteral("Выход"),
                              QStringLiteral("Вы уверены в том, что хотите закончить игру?"));
    // Any answer but Yes, including a closed question box, leaves the sheet open with `choice_`
    // unchanged.
    if (answer != QMessageBox::Yes) return;
  }
  choice_ = SheetChoice::Leave;
  accept();
}

}  // namespace tarvelin
