#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace tarvelin {

// The program's own help window: the pages of the help folder in a text
// browser with back, forward and the contents, in the table's typeface. It
// stays open beside the game; F1 in any window brings the one help window
// up at the page of that window.
//
// A modal window blocks every other window but its own children, so while
// one is up the help window lives under it, and moves back under the main
// window when it closes.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows `page` ("index.html", "index.html#bidding", ...) of `folder` in the
  // help window of the program whose window is `from`, making one if there is
  // none yet. Returns that window.
  static HelpWindow* Open(QWidget* from, const QString& folder, const QString& page);

  // The page shown, as a file name with its anchor ("index.html#start").
  QString CurrentPage() const;
  // The window's first size at zoom 1 for a screen of `screen` whose table
  // is at `zoom`: about half the screen's height once zoomed.
  static QSize ReadableSize(const QSize& screen, qreal zoom);
  // Puts the shown section's heading at the top of the page.
  void ScrollToSection();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HelpWindow(const QString& folder, QWidget* parent);
  void Show(const QString& page);
  // Under the modal window that is up, else under the program's main window.
  void Follow(QWidget* from);
  void MoveUnder(QWidget* parent);

  QString folder_;
  QTextBrowser* browser_;
  QPushButton* back_;
  QPushButton* forward_;
  QPointer<QWidget> modalHost_;  // the modal window it lives under, if any
};

}  // namespace tarvelin
