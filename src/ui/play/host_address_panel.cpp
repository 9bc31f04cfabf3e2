/*
 * Builds the host's waiting panel as a grid of labels and copy buttons from the offered addresses,
 * the reasons others are missing, and whether the router search has settled. Show clears the grid
 * and rebuilds it from scratch on every call, so nothing from an earlier call survives.
 * FriendAddressNote condenses the same three inputs into one status-bar line. FollowResizeOf
 * installs the panel as an event filter on another widget, so a stored callback can place the
 * panel again after that widget is resized. Only one callback is kept, and a later call replaces
 * it.
 */
#include "ui/play/host_address_panel.h"

#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace tarvelin {

namespace {

// Takes items from the front until takeAt returns null, deleting each item's widget as well as the
// item; an item with no widget gives null, which delete ignores.
void ClearGrid(QGridLayout* grid) {
  while (QLayoutItem* item = grid->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

}  // namespace

// grid_ is created with this frame as its parent, so it becomes the frame's layout and lives as
// long as the panel.
HostAddressPanel::HostAddressPanel(QWidget* parent) : QFrame(parent), grid_(new QGridLayout(this)) {
  setObjectName(QStringLiteral("hostAddresses"));
  setAccessibleName(QStringLiteral("Адреса для второго игрока"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  // A light card over the green cloth, whatever the table's colours.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0xF4, 0xF1, 0xE4));
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
  grid_->setContentsMargins(10, 8, 10, 8);
  grid_->setHorizontalSpacing(12);
  grid_->setVerticalSpacing(3);
}

// Rows are stacked in a fixed order: the bold title across three columns, then one row per offered
// address (selectable text, note, copy button), then a waiting line while not settled, then each
// missing reason across the full width.
void HostAddressPanel::Show(const std::vector<OfferedAddress>& offered,
                            const std::vector<QString>& missing, bool settled) {
  ClearGrid(grid_);
  int row = 0;
  auto* title = new QLabel(QStringLiteral("Второй игрок подключается по одному из адресов:"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  grid_->addWidget(title, row++, 0, 1, 3);
  for (const OfferedAddress& address : offered) {
    auto* text = new QLabel(address.address, this);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAccessibleName(address.note);
    auto* note = new QLabel(address.note, this);
    auto* copy = new QPushButton(QStringLiteral("Копировать"), this);
    copy->setObjectName(QStringLiteral("copyAddress"));
    copy->setAccessibleDescription(address.address);
    copy->setFocusPolicy(Qt::TabFocus);
    // The address is captured by value, so the button copies its own text after `offered` is gone;
    // the connection ends when the button is deleted by the next rebuild.
    const QString copied = address.address;
    connect(copy, &QPushButton::clicked, this,
            [copied] { QGuiApplication::clipboard()->setText(copied); });
    grid_->addWidget(text, row, 0);
    grid_->addWidget(note, row, 1);
    grid_->addWidget(copy, row++, 2);
  }
  if (!settled) {
    grid_->addWidget(new QLabel(QStringLiteral("Ждем ответа роутера..."), this), row++, 0,
                     1, 3);
  }
  for (const QString& reason : missing) {
    auto* why = new QLabel(reason, this);
    why->setWordWrap(true);
    why->setObjectName(QStringLiteral("missingAddress"));
    QPalette palette = why->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x20, 0x20));
    why->setPalette(palette);
    grid_->addWidget(why, row++, 0, 1, 3);
  }
  // Made while the panel may already be on the screen: such children start
  // hidden, and the layout would leave them out of its size.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->show();
  // Resizes the frame to the size hint of the rows just built, so a shorter list does not keep the
  // room of a longer one.
  adjustSize();
}

void HostAddressPanel::FollowResizeOf(QWidget* widget, std::function<void()> place) {
  place_ = std::move(place);
  widget->installEventFilter(this);
}

// Any resize of any watched widget runs the callback; the event is then handed on to QFrame's
// filter rather than consumed here.
bool HostAddressPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && place_) place_();
  return QFrame::eventFilter(watched, event);
}

// Returns the first offered address whose kind is neither LanName nor Lan, so with the panel's
// order it is the earliest one outside the home network. If there is none, it says it is waiting
// while unsettled, else gives the first missing reason, else an empty string.
QString FriendAddressNote(const std::vector<OfferedAddress>& offered,
                          const std::vector<QString>& missing, bool settled) {
  for (const OfferedAddress& address : offered)
    if (address.kind != OfferedAddress::Kind::LanName && address.kind != OfferedAddress::Kind::Lan)
      return QStringLiteral("Адрес для друга: ") + address.address;
  if (!settled) return QStringLiteral("Ждем ответа роутера...");
  if (!missing.empty()) return missing.front();
  return {};
}

}  // namespace tarvelin
