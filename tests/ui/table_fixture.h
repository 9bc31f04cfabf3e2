#pragma once

// The main window as the deal flow draws it, with the real view and a
// session whose link goes nowhere: the table tests click and read it.

#include <QTimer>
#include <QtTest>
#include <functional>
#include <optional>

#include "cards/notation.h"
#include "cards/play.h"
#include "cards/seated.h"
#include "game/session.h"
#include "net/inbox.h"
#include "net/link.h"
#include "ui/play/window_view.h"
#include "ui/table/main_window.h"

namespace tarvelin::test {

// The host's table in its first deal: the dummy at the left, the joiner at
// the right; a game of 7 пик, ordered by the host or by the joiner.
struct Table {
  Variables v;
  MainWindow window{v};
  WindowView view{v, window};
  Link link{v};
  Rng shuffle{1};
  Session session{v, link, view, Pacing::None(), shuffle};

  explicit Table(bool localDeclares = false) {
    v = Seated(true, 1);
    InitInbox(v);
    v.MyName = "Петя";
    v.OpponentName = "Вася";
    v.HandCntr = ParseHand("7S 8S 9D TD JC QC KC AC QH AH");
    v.HandLeft = ParseHand("9S TS JS QS KS AS 7H 8H 9H TH");
    v.HandRight = ParseHand("7D 8D JD QD KD AD 7C 8C 9C JH");
    v.Contract = 5;
    v.BidLeft = kPass;
    v.BidCntr = localDeclares ? 5 : kPass;
    v.BidRight = localDeclares ? kPass : 5;
    EnableAllCards(v);
    view.Connect(session);
    window.ShowHandAreas();
    window.show();
    view.ShowPlayerNames();
    view.ShowHand(Place::Cntr, false);
    view.ShowHand(Place::Left, false);
    view.ShowHand(Place::Right, !localDeclares);
  }

  // The player's clicks while the flow waits for this kind of click.
  void ClickWhileAwaited(std::optional<LocalTurn> awaited, const std::function<void()>& clicks) {
    if (!awaited) {
      clicks();
      return;
    }
    bool done = false;
    QTimer::singleShot(0, [&] {
      clicks();
      done = true;
    });
    session.WaitLocal(*awaited, [&done] { return done; });
  }

  QWidget* Find(const QString& name) const {
    auto* widget = window.findChild<QWidget*>(name);
    if (widget == nullptr) qFatal("no %s", qPrintable(name));
    return widget;
  }
};

}  // namespace tarvelin::test
