/*
 * Creates a push button on a twips box's rectangle, with an object name and its caption as
 * accessible name.
 */
#include "ui/common/make_button.h"

#include <QPushButton>

namespace tarvelin {

QPushButton* MakeButton(QWidget* parent, const char* name, const TwipsBox& box,
                        const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(box.Rect());
  button->setAccessibleName(caption);
  return button;
}

}  // namespace tarvelin
