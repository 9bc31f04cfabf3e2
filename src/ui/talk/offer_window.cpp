/*
 * Builds a fixed-size dialog that shows one offer or message with Принять and Отклонить buttons.
 * Callers set it up with SetOffer or SetMessage, and both go through SetText and FitText. FitText
 * grows the text area up to a cap and shifts the checkbox, both buttons and the window down by the
 * same amount. SetMessage relabels or hides the buttons and shows the show-all checkbox, whose
 * state is read back with ShowAllMessages. On show the dialog centres itself unless it was moved,
 * then focuses the visible primary button.
 */
#include "ui/talk/offer_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "ui/common/arrow_pointer.h"
#include "ui/common/game_keys.h"
#include "ui/common/key_preview.h"
#include "ui/common/make_button.h"
#include "ui/common/screen_centre.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"

namespace tarvelin {

namespace {

// ---- Layout, in twips ------------------------------------------------------

constexpr TwipsBox kWindow{0, 0, 4695, 1695};
// The text area's design size; FitText only ever makes it taller.
constexpr TwipsBox kText{120, 120, 4455, 675};
constexpr TwipsBox kShowAll{120, 840, 4455, 255};
constexpr TwipsBox kAccept{120, 1200, 1215, 375};
constexpr TwipsBox kDiscard{3360, 1200, 1215, 375};
// A long message makes the text this tall at most, then it scrolls.
constexpr int kLongestTextHeight = 2700;

const QString kDesignCaption = QStringLiteral("Предложение");

}  // namespace

OfferWindow::OfferWindow(Variables& v, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmOffer"));
  setWindowTitle(kDesignCaption);
  // No close-button hint is given, so the title bar has no close button; the answer comes through
  // the buttons or Esc.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(UiFont(kCaptionPoints));
  setFixedSize(kWindow.Rect().size());

  // A frameless read-only text that reads like a label but takes no markup
  // and can break a word longer than the line.
  text_ = new QTextEdit(this);
  text_->setObjectName(QStringLiteral("labOffer"));
  text_->setGeometry(kText.Rect());
  text_->setReadOnly(true);
  text_->setAcceptRichText(false);
  // The text never takes focus, so Enter reaches the default button.
  text_->setFocusPolicy(Qt::NoFocus);
  text_->setFrameShape(QFrame::NoFrame);
  text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With no viewport fill, the dialog's own background shows through, so the text reads like a
  // label.
  text_->viewport()->setAutoFillBackground(false);
  text_->document()->setDocumentMargin(0);

  showAll_ = new QCheckBox(QStringLiteral("Показывать все сообщения."), this);
  showAll_->setObjectName(QStringLiteral("chkChat"));
  showAll_->setGeometry(kShowAll.Rect());
  showAll_->hide();

  accept_ = MakeButton(this, "cmdAccept", kAccept, QStringLiteral("Принять"));
  accept_->setDefault(true);
  connect(accept_, &QPushButton::clicked, this, &QDialog::accept);

  // Esc reaches QDialog::reject as well.
  discard_ = MakeButton(this, "cmdDiscard", kDiscard, QStringLiteral("Отклонить"));
  // Focusing this button does not take the default role away from Принять.
  discard_->setAutoDefault(false);
  connect(discard_, &QPushButton::clicked, this, &QDialog::reject);

  ArrowPointer::Install(this);
  KeyPreview::Install(this, [this, &v](const QKeyEvent& key) {
    return HandleCommonKey(this, key, v, QStringLiteral("contacting.html"));
  });
}

void OfferWindow::SetOffer(const QString& caption, const QString& text) {
  setWindowTitle(caption);
  SetText(text);
}

void OfferWindow::SetMessage(const QString& caption, const QString& text, bool canReply,
                             bool showAllMessages) {
  setWindowTitle(caption);
  SetText(text);
  // Every message case renames the reject button "OK"; closing with it still rejects.
  discard_->setText(QStringLiteral("OK"));
  if (canReply) {
    accept_->setText(QStringLiteral("Ответить"));
  } else {
    accept_->hide();
    // With Принять hidden, Отклонить becomes the default, so Enter still closes the dialog.
    accept_->setDefault(false);
    discard_->setDefault(true);
  }
  // The checkbox is shown only here, so offers set by SetOffer never show it.
  showAll_->setChecked(showAllMessages);
  showAll_->show();
}

bool OfferWindow::ShowAllMessages() const { return showAll_->isChecked(); }

void OfferWindow::SetText(const QString& text) {
  text_->setPlainText(text);
  text_->setAccessibleName(text);
  FitText();
}

void OfferWindow::FitText() {
  const QRect design = kText.Rect();
  // The document is measured at the design width, the width the text will wrap to.
  text_->document()->setTextWidth(design.width());
  const int needed = static_cast<int>(std::ceil(text_->document()->size().height()));
  // The height stays between the design height and Px(kLongestTextHeight); beyond the cap the text
  // scrolls. E.g. a 45-pixel design height and 80 pixels needed give grow = 35.
  const int height = std::clamp(needed, design.height(), Px(kLongestTextHeight));
  const int grow = height - design.height();
  text_->setFixedHeight(height);
  // Whatever lies below the text moves down with it.
  const QPoint down(0, grow);
  showAll_->move(kShowAll.Rect().topLeft() + down);
  accept_->move(kAccept.Rect().topLeft() + down);
  discard_->move(kDiscard.Rect().topLeft() + down);
  // The window grows by the same amount, so the bottom margin under the buttons is kept.
  setFixedSize(kWindow.Rect().size() + QSize(0, grow));
}

void OfferWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window placed beside the table keeps its place.
  if (!testAttribute(Qt::WA_Moved)) CentreOnScreen(this);
  (accept_->isVisible() ? accept_ : discard_)->setFocus();
}

}  // namespace tarvelin
