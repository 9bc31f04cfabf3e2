#pragma once

class QWidget;

namespace tarvelin {

struct Variables;

// The box "Договоренности" with the conventions in force. Conventions holding
// a value the dialog has no option for are first replaced by the standard
// Сочинка ones, in memory, as opening the dialog would.
void ShowConventions(QWidget* parent, Variables& v);

}  // namespace tarvelin
