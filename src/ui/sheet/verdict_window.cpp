/*
 * Turns the record's last deal into verdict text and shows a given text in a fixed-size dialog.
 * The dialog has a single Закрыть button, which holds the focus and is the default. The text is
 * built by LastDealVerdictText and passed in by the caller, so the window itself only displays it.
 */
#include "ui/sheet/verdict_window.h"

#include <QLabel>
#include <QPushButton>

#include "core/variables.h"
#include "game/game_record.h"
#include "game/verdict_text.h"
#include "strategy/verdict.h"
#include "ui/common/make_button.h"
#include "ui/common/twips.h"

namespace tarvelin {

namespace {

constexpr int kWindowWidth = 6375;
constexpr int kWindowHeight = 2895;
constexpr TwipsBox kText{240, 240, 5895, 1935};
constexpr TwipsBox kCloseButton{5040, 2400, 1215, 375};

}  // namespace

QString LastDealVerdictText(const Variables& v) {
  const DealRecord* deal = LastDeal(v);
  // A record with no deal, or whose last deal had no bid, has nothing to judge and gets the fixed
  // message instead.
  if (deal == nullptr || deal->Contract == kNoBid) return QStringLiteral("Сдач еще не было.");
  return QString::fromStdString(VerdictText(v.Record, *deal, strategy::JudgeDeal(*deal)));
}

VerdictWindow::VerdictWindow(Variables& v, const QString& text, QWidget* parent)
    : GameDialog(v, QStringLiteral("records.html"), parent) {
  setObjectName(QStringLiteral("frmVerdict"));
  setWindowTitle(QStringLiteral("Разбор"));
  setFixedSize(TwipsSize(kWindowWidth, kWindowHeight));
  LetEscClose();

  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("labVerdict"));
  label->setGeometry(kText.Rect());
  label->setTextFormat(Qt::PlainText);  // players' names are in it
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The text can be selected with the mouse but not edited.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setText(text);
  label->setAccessibleName(QStringLiteral("Разбор сдачи"));

  QPushButton* close = MakeButton(this, "cmdClose", kCloseButton, QStringLiteral("Закрыть"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  close->setFocus();
  PlaceOnScreen(0);
}

}  // namespace tarvelin
