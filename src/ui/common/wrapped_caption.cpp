#include "ui/common/wrapped_caption.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace tarvelin {

namespace {

// Below this a caption is no longer worth reading; it is clipped instead.
constexpr int kSmallestPixelSize = 8;
constexpr int kButtonPadding = 2;

// The width left for the caption beside the indicator or inside the margins.
int CaptionRoom(const QAbstractButton* button) {
  const QStyle* style = button->style();
  if (qobject_cast<const QCheckBox*>(button) != nullptr) {
    return button->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) -
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
  }
  if (qobject_cast<const QRadioButton*>(button) != nullptr) {
    return button->width() -
           style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) -
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
  }
  // A push button draws its caption inside its frame, a little in from it.
  return button->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) -
         2 * kButtonPadding;
}

// A push button's caption stays on one line; options and check boxes wrap.
bool Wraps(const QAbstractButton* button) {
  return qobject_cast<const QPushButton*>(button) == nullptr;
}

QString WrapAtBlanks(const QString& text, const QFontMetrics& metrics, int room, bool wraps) {
  if (!wraps || metrics.horizontalAdvance(text) <= room) return text;
  QString wrapped;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
      wrapped += line + QLatin1Char('\n');
      line = word;
    } else {
      line = longer;
    }
  }
  return wrapped + line;
}

bool Fits(const QString& wrapped, const QFontMetrics& metrics, int room, int height) {
  const QStringList lines = wrapped.split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    if (metrics.horizontalAdvance(line) > room) return false;
  }
  return metrics.lineSpacing() * lines.size() <= height + metrics.descent();
}

QFont AtPixelSize(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

void SetWrappedCaptions(const QList<QAbstractButton*>& buttons, const QStringList& captions) {
  if (buttons.isEmpty()) return;
  // Start from the font the controls inherit, so that a caption set again
  // (the all-pass trick prices) may grow back.
  const QWidget* parent = buttons.front()->parentWidget();
  const QFont font = parent != nullptr ? parent->font() : buttons.front()->font();
  int pixels = QFontInfo(font).pixelSize();
  for (; pixels > kSmallestPixelSize; --pixels) {
    const QFontMetrics metrics(AtPixelSize(font, pixels));
    bool all = true;
    for (qsizetype k = 0; k < buttons.size() && all; ++k) {
      const int room = CaptionRoom(buttons[k]);
      const QString wrapped = WrapAtBlanks(captions[k], metrics, room, Wraps(buttons[k]));
      all = Fits(wrapped, metrics, room, buttons[k]->height());
    }
    if (all) break;
  }
  for (qsizetype k = 0; k < buttons.size(); ++k) {
    QAbstractButton* button = buttons[k];
    button->setFont(pixels != QFontInfo(font).pixelSize() ? AtPixelSize(font, pixels) : QFont());
    button->setAccessibleName(captions[k]);
    button->setText(WrapAtBlanks(captions[k], QFontMetrics(button->font()), CaptionRoom(button),
                                 Wraps(button)));
  }
}

}  // namespace tarvelin
