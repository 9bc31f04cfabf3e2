#pragma once

#include <QString>

#include "ui/common/twips.h"

class QPushButton;
class QWidget;

namespace tarvelin {

// A push button of a layout table: its object name (the name tests and
// accessibility tools find it by), its place in twips and its caption.
QPushButton* MakeButton(QWidget* parent, const char* name, const TwipsBox& box,
                        const QString& caption);

}  // namespace tarvelin
