#include "ui/talk/phrases_window.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "net/phrases.h"
#include "ui/common/arrow_pointer.h"
#include "ui/common/game_keys.h"
#include "ui/common/key_preview.h"
#include "ui/common/make_button.h"
#include "ui/common/screen_centre.h"
#include "ui/common/zoom.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"

namespace tarvelin {

namespace {

// ---- Layout, in twips, at the window's first size ---------------------------

constexpr TwipsBox kWindow{0, 0, 6255, 3135};
constexpr TwipsBox kList{240, 120, 5775, 2205};
constexpr TwipsBox kSend{240, 2520, 1215, 375};
constexpr TwipsBox kCancel{4800, 2520, 1215, 375};

}  // namespace

PhrasesWindow::PhrasesWindow(Variables& v, SendPhrase send, QWidget* parent)
    : QDialog(parent), send_(std::move(send)) {
  setObjectName(QStringLiteral("frmStdChat"));
  setWindowTitle(QStringLiteral("Фразы"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(UiFont(kCaptionPoints));
  // The window may be made larger; the list grows with it.
  resize(kWindow.Rect().size());
  setMinimumSize(kWindow.Rect().size());

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstMessages"));
  list_->setAccessibleName(QStringLiteral("Фразы"));
  list_->setGeometry(kList.Rect());
  // A long phrase takes two lines rather than a sideways scroll.
  list_->setWordWrap(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The row of a phrase is its number, so the list keeps the phrases' own
  // order instead of sorting them again.
  for (const std::string_view phrase : PhraseList()) {
    list_->addItem(QString::fromUtf8(phrase.data(), static_cast<qsizetype>(phrase.size())));
  }
  connect(list_, &QListWidget::itemDoubleClicked, this, &PhrasesWindow::Send);

  sendButton_ = MakeButton(this, "cmdSend", kSend, QStringLiteral("Отправить"));
  sendButton_->setDefault(true);
  connect(sendButton_, &QPushButton::clicked, this, &PhrasesWindow::Send);

  // Esc reaches QDialog::reject as well.
  cancel_ = MakeButton(this, "cmdCancel", kCancel, QStringLiteral("Отмена"));
  cancel_->setAutoDefault(false);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  ArrowPointer::Install(this);
  KeyPreview::Install(this, [this, &v](const QKeyEvent& key) {
    return HandleCommonKey(this, key, v, QStringLiteral("phrases.html"));
  });
}

void PhrasesWindow::Send() {
  const int number = list_->currentRow();
  if (number < 0 || list_->selectedItems().isEmpty()) return;
  send_(number);
  accept();
}

void PhrasesWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The layout at the table's zoom, the list taking what the window grows.
  const qreal zoom = ZoomOf(this);
  const QSize grow = size() - Zoomed(kWindow.Rect(), zoom).size();
  list_->setGeometry(QRect(Zoomed(kList.Rect(), zoom).topLeft(),
                           Zoomed(kList.Rect(), zoom).size() + grow));
  sendButton_->setGeometry(Zoomed(kSend.Rect(), zoom).translated(0, grow.height()));
  cancel_->setGeometry(Zoomed(kCancel.Rect(), zoom).translated(grow.width(), grow.height()));
}

void PhrasesWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window placed beside the table keeps its place.
  if (!testAttribute(Qt::WA_Moved)) CentreOnScreen(this);
  list_->setFocus();
}

}  // namespace tarvelin
