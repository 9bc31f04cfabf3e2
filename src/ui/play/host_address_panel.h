#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

#include "net/router_door.h"

class QGridLayout;

namespace tarvelin {

// While the host waits: where the friend should connect, in the order most
// likely to work (the name and address on the home network first), each with
// "Копировать", and why any way to the Internet gave no address. Rebuilt
// whenever the door learns more.
class HostAddressPanel : public QFrame {
 public:
  explicit HostAddressPanel(QWidget* parent = nullptr);

  void Show(const std::vector<OfferedAddress>& offered, const std::vector<QString>& missing,
            bool settled);
  // Calls `place` whenever `widget` is resized.
  void FollowResizeOf(QWidget* widget, std::function<void()> place);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> place_;
  QGridLayout* grid_;
};

// The status bar's short form of the panel while the host waits: the address
// a friend elsewhere should type (the first that reaches the host from the
// Internet), or why there is none, or that the router is still asked.
QString FriendAddressNote(const std::vector<OfferedAddress>& offered,
                          const std::vector<QString>& missing, bool settled);

}  // namespace tarvelin
