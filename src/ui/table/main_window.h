#pragma once

#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <optional>

#include "core/seats.h"

class QLabel;

namespace tarvelin {

class LiveResize;
class ZoomFollower;
struct Variables;
class HandPanel;
class LinkLabel;
class MisereGrid;
class OfferPanel;
class TakesPanel;
class TalonPanel;
class TrickPanel;

// frmMain: the green card table seen from the local player's seat. It draws
// what it is told and reports the player's clicks as signals; it knows
// nothing of the deal flow or the wire. Only the keys C and F1 read the game
// state.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Variables& v, QWidget* parent = nullptr);

  // The three hand panels, shown once the other player has come.
  void ShowHandAreas();
  // Back to the empty table of the program's start, for another game.
  void StartOver();
  void HideHandAreas();
  // A screen 480 pixels high has no room for the status bar.
  void FitScreenHeight(int screenHeight);

  // The table is drawn at a zoom factor: the window's inside over the twips
  // layout, the smaller of width and height, so the whole table shows with
  // green margins where the window's shape differs.
  qreal Zoom() const { return zoom_; }
  // Puts a control of another part of the program on the table, at its
  // zoom-1 place, so that it scales with the rest of the picture.
  void PlaceOnTable(QWidget* control, const QRect& design);
  // The window's inside for a zoom (the status bar included when shown).
  QSize SizeAt(qreal zoom) const;
  // Ctrl+Plus, Ctrl+Minus: the window one zoom step larger or smaller, kept
  // on the screen; Ctrl+0: the table's own size.
  void ZoomIn();
  void ZoomOut();
  void ZoomReset();
  // A twips box of the table where it is now on the screen.
  QRect GlobalRect(int left, int top, int width, int height) const;
  // The trick and the three hands, on the screen: what a window opened
  // during the play should leave in sight.
  QRect PlayArea() const;


  // Names, and the white highlight of the one to act (none: no highlight).
  void SetName(Place place, const QString& text);
  void Highlight(std::optional<Place> place);

  // A hand: one key per place ("" an empty place, "Рубашка" a back).
  void ShowHand(Place place, const QStringList& keys);
  // Raises the card drawn at `shown` in the hand at `place` above the others.
  void RaiseCard(Place place, int shown);
  // The twelve cards of the discard, the chosen ones raised.
  void ShowDiscardHand(const QStringList& keys, const QList<bool>& raised);
  void ShowDiscardNext(bool visible);
  // On the player's turn, which cards of a place are dimmed and which the
  // keyboard reaches; the focus goes to the first of those when the
  // keyboard is on no other control.
  void SetTurnMarks(Place place, const QList<bool>& dimmed, const QList<bool>& keyboard);
  // The hands take no clicks while an offer waits for its answer.
  void SetHandEnabled(bool enabled);

  // The trick: the card at each place ("" none); `top` lies over the others.
  void ShowTrick(const QString& left, const QString& right, const QString& cntr,
                 std::optional<Place> top);

  void ShowStockMessage(const QString& text);
  void HideStockMessage();
  // The talon face up until its "Далее" puts it away and brings the status
  // text back.
  void ShowTalon(const QString& first, const QString& second);
  bool TalonShown() const;

  MisereGrid& Misere() const;
  TakesPanel& Takes() const { return *takes_; }
  OfferPanel& Offers() const { return *offers_; }
  void ShowMisereGrid();
  void ShowTakesArea();
  void ShowOfferPanel(bool visible);
  // The end of a deal: trick, misere grid, counters and offers go.
  void HideDealAreas();

  void SetStatus(const QString& text);
  QString StatusText() const;
  // A lasting warning at the right of the status bar, whatever the status
  // text says meanwhile; empty: none.
  void SetWarning(const QString& text);
  // Beside the status text while the host waits: where a friend elsewhere
  // connects. Empty hides it.
  void SetDoorNote(const QString& text);
  void SaveStatus();
  void RestoreStatus();

 Q_SIGNALS:
  void cntrCardClicked(int place);
  void sideCardClicked(tarvelin::Place place, int index);
  void discardNextClicked();
  void offerSlotClicked(int slot);
  // The player closes the window; the game decides how it ends.
  void closeRequested();
  // A click on the trick counters or the key G (П on the Russian layout).
  void lastTrickRequested();
  // A click anywhere on the table, cards included: it ends a pause.
  void tableClicked();
  // The message history: "7. История" of the offers panel, or the key L.
  void historyRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  HandPanel* Panel(Place place) const;
  int DesignHeight() const;
  void FitZoom();
  void CentreTable();
  void ResizeForZoom(qreal zoom);
  bool ZoomKey(const QKeyEvent& event);
  bool ConfirmClose();

  Variables& v_;
  QWidget* board_;
  QWidget* table_;
  qreal zoom_ = 1;
  ZoomFollower* follower_;
  LiveResize* liveResize_;
  HandPanel* left_;
  HandPanel* right_;
  HandPanel* cntr_;
  TalonPanel* talon_;
  TrickPanel* trick_;
  // Made when a misere is first shown: a table that never shows one is
  // spared its forty labels at start-up.
  mutable MisereGrid* misere_ = nullptr;
  TakesPanel* takes_;
  OfferPanel* offers_;
  QLabel* stockMessage_;
  LinkLabel* next_;
  QLabel* status_;
  QLabel* warning_;  // at the right of the status bar
  QLabel* doorNote_;  // left of the warning
  QString savedStatus_;
};

}  // namespace tarvelin
