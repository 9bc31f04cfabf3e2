#pragma once

#include <QLabel>
#include <QWidget>

namespace tarvelin {

// pctTakesArea: the trick counts of both sides on white circles and the name
// of the game between them.
class TakesPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TakesPanel(QWidget* parent);

  // The game's name ("6 пик", "распасовка"); which counter belongs to the
  // declarer's side and is drawn red (none in an all-pass deal).
  enum class Declarer { None, Ours, Opponents };
  void ShowGame(const QString& name, Declarer declarer);
  void ShowTakes(int ours, int opponents);

 Q_SIGNALS:
  // A click on the counters: the player asks to see the last trick again.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* game_;
  QLabel* ours_;
  QLabel* opponents_;
};

}  // namespace tarvelin
