/*
 * Builds the offers panel: a caption, six numbered clickable slots and a history line below them.
 * Each slot's meaning is a code kept in codes_ at the same index as its link in slots_. SetupSlot
 * stores a code and either hides the link (empty-slot code) or captions it from kSlotCaptions. A
 * click only emits slotClicked with the slot index; the receiver then reads Code(slot) to learn
 * what the click means. The history line has no code and emits historyClicked.
 */
#include "ui/table/offer_panel.h"

#include <QLabel>
#include <array>

#include "net/catalogue.h"
#include "ui/common/link_label.h"
#include "ui/common/text_picture.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"

namespace tarvelin {

namespace {

// Layout of the offers panel, in twips.
constexpr TwipsBox kPanel{5880, 4680, 2055, 2055};
constexpr TwipsBox kCaption{120, 120, 1815, 255};
constexpr TwipsBox kFirstSlot{120, 360, 1815, 255};
// Slot n has its top at 360 + 240 * n, so slot 5 sits at 1560.
constexpr int kSlotStep = 240;

struct SlotCaption {
  std::string_view code;
  const char* text;
};
constexpr std::array<SlotCaption, 5> kSlotCaptions = {{
    {tag::kOfferRestMine, "Остальные мои"},
    {tag::kOfferNoMore, "Моих больше нет"},
    {tag::kOfferOwnGame, "Своя игра"},
    {tag::kPhrase, "Фраза"},
    {tag::kChat, "Сообщение"},
}};

// Looks the code up in kSlotCaptions; a code not in the table yields an empty caption, leaving
// just the number, e.g. "3. ".
QString CaptionOf(const QString& code) {
  const std::string wanted = code.toStdString();
  for (const SlotCaption& caption : kSlotCaptions) {
    if (caption.code == wanted) return QString::fromUtf8(caption.text);
  }
  return {};
}

}  // namespace

OfferPanel::OfferPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pctOfferArea"));
  setGeometry(kPanel.Rect());

  auto* caption = new PictureLabel(QStringLiteral("Предложить"), this);
  caption->setObjectName(QStringLiteral("labOffers"));
  caption->setGeometry(kCaption.Rect());
  caption->setFont(UiFont(kCaptionPoints, true));
  caption->setAlignment(Qt::AlignCenter);

  for (int slot = 0; slot < kSlots; ++slot) {
    auto* link = new LinkLabel(QStringLiteral("%1.").arg(slot + 1), Qt::AlignLeft, this);
    link->setObjectName(QStringLiteral("labOffer(%1)").arg(slot));
    TwipsBox box = kFirstSlot;
    box.top += kSlotStep * slot;
    link->setGeometry(box.Rect());
    // The slot is captured by value, so each link reports its own index.
    connect(link, &LinkLabel::clicked, this, [this, slot] { Q_EMIT slotClicked(slot); });
    slots_.append(link);
    // Built from data and size because a string_view need not end in a null.
    codes_.append(QString::fromLatin1(tag::kEmptySlot.data(),
                                      static_cast<qsizetype>(tag::kEmptySlot.size())));
  }

  auto* history =
      new LinkLabel(QStringLiteral("%1. История").arg(kSlots + 1), Qt::AlignLeft, this);
  history->setObjectName(QStringLiteral("labHistory"));
  TwipsBox box = kFirstSlot;
  // One step below the last slot: 360 + 240 * 6 = 1800 twips.
  box.top += kSlotStep * kSlots;
  history->setGeometry(box.Rect());
  connect(history, &LinkLabel::clicked, this, &OfferPanel::historyClicked);
}

void OfferPanel::SetupSlot(int slot, const QString& code) {
  // An out-of-range slot is ignored, and no code is stored for it.
  if (slot < 0 || slot >= kSlots) return;
  codes_[slot] = code;
  LinkLabel* link = slots_[slot];
  if (code.toStdString() == tag::kEmptySlot) {
    link->hide();
    return;
  }
  link->setText(QStringLiteral("%1. %2").arg(slot + 1).arg(CaptionOf(code)));
  link->show();
}

// Only hides the link; the stored code stays, so Code still returns it.
void OfferPanel::HideSlot(int slot) {
  if (slot >= 0 && slot < kSlots) slots_[slot]->hide();
}

// An out-of-range slot gives an empty string.
QString OfferPanel::Code(int slot) const {
  return slot >= 0 && slot < kSlots ? codes_[slot] : QString();
}

}  // namespace tarvelin
