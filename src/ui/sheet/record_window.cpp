/*
 * Shows one game record deal by deal. The list holds each finished deal's summary; choosing one
 * judges the deal, resets the replay to no tricks and redraws. Back, Forward and the arrow keys
 * move shownTricks_ within 0 to TrickCount() through Step, and Redraw rebuilds the whole view each
 * time from shown_, shownTricks_ and verdict_. Judged losses mark the cards played, and the
 * verdict appears only once every trick is shown.
 */
#include "ui/sheet/record_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <map>

#include "game/record_text.h"
#include "game/verdict_text.h"
#include "strategy/card_set.h"
#include "ui/common/make_button.h"
#include "ui/common/twips.h"

namespace tarvelin {

namespace {

constexpr int kWindowWidth = 9600;
constexpr int kWindowHeight = 7215;
constexpr TwipsBox kDealList{120, 120, 9360, 1815};
constexpr TwipsBox kDealView{120, 2055, 9360, 4440};
constexpr TwipsBox kBackButton{120, 6660, 1215, 375};
constexpr TwipsBox kForwardButton{1440, 6660, 1215, 375};
constexpr TwipsBox kStepLabel{2760, 6720, 3600, 255};
constexpr TwipsBox kCloseButton{8265, 6660, 1215, 375};

QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// Diamonds and hearts in red, as on the cards.
QString CardHtml(const Card& card) {
  const QString name = Html(ShortCard(card));
  if (card.Suit == 3 || card.Suit == 4) return QStringLiteral("<span style=\"color:#c00000\">%1</span>").arg(name);
  return name;
}

// Escaping first leaves the suit symbols untouched, since only <, >, & and quotes change; each red
// suit symbol is then wrapped in colour.
QString HandHtml(const Hand& hand) {
  QString html = Html(HandLine(hand));
  html.replace(QStringLiteral("♦"), QStringLiteral("<span style=\"color:#c00000\">♦</span>"));
  html.replace(QStringLiteral("♥"), QStringLiteral("<span style=\"color:#c00000\">♥</span>"));
  return html;
}

// Unlike the hand text, head and body are inserted as given, so callers escape them.
QString Row(const QString& head, const QString& body) {
  return QStringLiteral("<tr><td style=\"padding-right:12px\"><b>%1</b></td><td>%2</td></tr>")
      .arg(head, body);
}

}  // namespace

RecordWindow::RecordWindow(Variables& v, GameRecord record, const QString& title, QWidget* parent)
    : GameDialog(v, QStringLiteral("records.html"), parent), record_(std::move(record)) {
  setObjectName(QStringLiteral("frmRecord"));
  setWindowTitle(title);
  setFixedSize(TwipsSize(kWindowWidth, kWindowHeight));
  LetEscClose();
  // deals_ points into record_, so it is taken only after record_ is set, and record_ must not
  // change while the window lives.
  deals_ = FinishedDeals(record_);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstDeals"));
  list_->setGeometry(kDealList.Rect());
  list_->setAccessibleName(QStringLiteral("Сдачи игры"));
  for (const DealRecord* deal : deals_)
    list_->addItem(QString::fromStdString(DealSummary(record_, *deal)));

  view_ = new QTextBrowser(this);
  view_->setObjectName(QStringLiteral("txtDeal"));
  view_->setGeometry(kDealView.Rect());
  view_->setOpenLinks(false);
  view_->setAccessibleName(QStringLiteral("Сдача"));

  back_ = MakeButton(this, "cmdBack", kBackButton, QStringLiteral("< Назад"));
  forward_ = MakeButton(this, "cmdForward", kForwardButton, QStringLiteral("Вперед >"));
  step_ = new QLabel(this);
  step_->setObjectName(QStringLiteral("labStep"));
  step_->setGeometry(kStepLabel.Rect());
  QPushButton* close = MakeButton(this, "cmdClose", kCloseButton, QStringLiteral("Закрыть"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(back_, &QPushButton::clicked, this, [this] { Step(shownTricks_ - 1); });
  connect(forward_, &QPushButton::clicked, this, [this] { Step(shownTricks_ + 1); });
  // Connected before the row is chosen below, so that choice runs ShowDeal.
  connect(list_, &QListWidget::currentRowChanged, this, &RecordWindow::ShowDeal);

  // With no deals the list stays empty and ShowDeal never runs; Redraw only settles the buttons
  // and the step label.
  if (deals_.empty()) {
    view_->setPlainText(QStringLiteral("В этой игре еще нет законченных сдач."));
    Redraw();
  } else {
    // Choosing the last row emits currentRowChanged, so the window opens on the newest deal.
    list_->setCurrentRow(static_cast<int>(deals_.size()) - 1);
  }
  PlaceOnScreen(0);
}

void RecordWindow::ShowDeal(int index) {
  // The list reports −1 when it has no current row.
  if (index < 0 || index >= static_cast<int>(deals_.size())) return;
  shown_ = index;
  // The deal is judged once when shown, not on every step.
  verdict_ = strategy::JudgeDeal(*deals_[static_cast<std::size_t>(index)]);
  shownTricks_ = 0;
  // Checked so that a call coming from the list's own signal does not set the row again.
  if (list_->currentRow() != index) list_->setCurrentRow(index);
  Redraw();
}

int RecordWindow::TrickCount() const {
  if (shown_ < 0) return 0;
  return static_cast<int>(TricksOf(*deals_[static_cast<std::size_t>(shown_)]).size());
}

void RecordWindow::Step(int tricks) {
  // Out-of-range steps stop at the ends: with 10 tricks, Step(11) gives 10 and Step(−1) gives 0.
  shownTricks_ = std::clamp(tricks, 0, TrickCount());
  Redraw();
}

void RecordWindow::Redraw() {
  const int count = TrickCount();
  back_->setEnabled(shownTricks_ > 0);
  forward_->setEnabled(shownTricks_ < count);
  step_->setText(count == 0 ? QStringLiteral("Карты не разыгрывались")
                            : QStringLiteral("Взятка %1 из %2").arg(shownTricks_).arg(count));
  if (shown_ < 0) return;
  const DealRecord& deal = *deals_[static_cast<std::size_t>(shown_)];

  // Losses are keyed by play index for lookup as cards are listed; a later loss for the same play
  // replaces an earlier one.
  std::map<int, strategy::CardLoss> losses;
  if (verdict_) {
    for (const strategy::CardLoss& loss : verdict_->losses)
      losses[loss.play] = loss;
  }

  QString html = QStringLiteral("<p><b>Сдача %1.</b> Сдает %2.<br>Торговля: %3.<br>Игра: %4.</p>")
                     .arg(deal.Number)
                     .arg(Html(PlayerName(record_, deal.DealerNo)),
                          Html(BiddingText(record_, deal)), Html(ContractText(record_, deal)));
  html += QStringLiteral("<table>");
  // Hands are listed for player 1, then 2, then 0, each taken from Dealt by player number.
  for (std::int16_t player : {std::int16_t{1}, std::int16_t{2}, std::int16_t{0}})
    html += Row(Html(PlayerName(record_, player)), HandHtml(deal.Dealt[static_cast<std::size_t>(player)]));
  html += Row(QStringLiteral("Прикуп"), CardHtml(deal.Talon[0]) + QStringLiteral(" ") + CardHtml(deal.Talon[1]));
  // The discard is shown only when DeclarerNo is above 0.
  if (deal.DeclarerNo > 0)
    html += Row(QStringLiteral("Снос"), CardHtml(deal.Discard[0]) + QStringLiteral(" ") + CardHtml(deal.Discard[1]));
  html += QStringLiteral("</table>");

  const std::vector<RecordedTrick> tricks = TricksOf(deal);
  if (!tricks.empty()) html += QStringLiteral("<p><b>Розыгрыш</b></p><p>");
  // Only the first shownTricks_ tricks are listed, which is how stepping replays the deal.
  for (int t = 0; t < shownTricks_ && t < static_cast<int>(tricks.size()); ++t) {
    const RecordedTrick& trick = tricks[static_cast<std::size_t>(t)];
    QString line = QStringLiteral("%1. ").arg(t + 1);
    for (std::size_t k = 0; k < trick.cards.size(); ++k) {
      if (k > 0) line += QStringLiteral(", ");
      line += Html(PlayerName(record_, trick.cards[k].PlayerNo)) + QStringLiteral(" ") +
              CardHtml(trick.cards[k].Played);
      // plays[k] is the play index of the k-th card, matching loss.play.
      const auto lost = losses.find(trick.plays[k]);
      if (lost == losses.end()) continue;
      // The mark uses the minus sign U+2212, so a cost of 2 reads " −2", with the better card
      // added when one is named.
      QString mark = QStringLiteral(" \u2212%1").arg(lost->second.cost);
      if (lost->second.better != strategy::kNoCard)
        mark += QStringLiteral(", лучше ") + CardHtml(strategy::CardAt(lost->second.better));
      line += QStringLiteral(" <span style=\"background:#ffe0a0\">[%1]</span>").arg(mark);
    }
    // A negative winner means no taker is named.
    if (trick.winner >= 0) line += QStringLiteral(" — берет ") + Html(PlayerName(record_, trick.winner));
    html += line + QStringLiteral("<br>");
  }
  if (!tricks.empty()) html += QStringLiteral("</p>");
  // A deal with no tricks has count 0, so its verdict is always shown.
  if (shownTricks_ == count) {
    QString verdict = Html(VerdictText(record_, deal, verdict_));
    // The text is escaped first, then its line breaks become <br>.
    verdict.replace(QStringLiteral("\n"), QStringLiteral("<br>"));
    html += QStringLiteral("<p><b>Разбор</b><br>%1</p>").arg(verdict);
  }
  view_->setHtml(html);
}

void RecordWindow::keyPressEvent(QKeyEvent* event) {
  // Left and Right step through tricks; every other key goes to GameDialog.
  switch (event->key()) {
    case Qt::Key_Left:
      Step(shownTricks_ - 1);
      return;
    case Qt::Key_Right:
      Step(shownTricks_ + 1);
      return;
    default:
      GameDialog::keyPressEvent(event);
  }
}

}  // namespace tarvelin
