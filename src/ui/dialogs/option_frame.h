#pragma once

#include <QWidget>

namespace tarvelin {

// A frame around a group of options with its caption set into the top border
// line, as the layouts expect: the first option lies 240 twips below the
// frame's top, just under the caption.
class OptionFrame : public QWidget {
  Q_OBJECT

 public:
  OptionFrame(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace tarvelin
