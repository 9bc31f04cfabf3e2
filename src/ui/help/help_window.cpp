#include "ui/help/help_window.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ui/common/typeface.h"
#include "ui/common/zoom.h"

namespace tarvelin {

namespace {

constexpr double kTextPoints = 10.5;
constexpr QSize kSize(760, 640);

QString WindowName() { return QStringLiteral("frmHelp"); }

// The pages' own style sheet, for every page (the browser does not follow
// their link to it), with the table's typeface instead of a browser's.
QString PageStyle(const QString& folder, const QFont& font) {
  QFile file(folder + QStringLiteral("/style.css"));
  QString sheet;
  if (file.open(QIODevice::ReadOnly)) sheet = QString::fromUtf8(file.readAll());
  return sheet + QStringLiteral("\nbody { font-family: \"%1\"; }\n").arg(font.family());
}

// The window of `widget` that has no parent: the main window, as a rule.
QWidget* Root(QWidget* widget) {
  while (widget != nullptr && widget->parentWidget() != nullptr)
    widget = widget->parentWidget();
  return widget;
}

HelpWindow* Existing() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == WindowName()) return static_cast<HelpWindow*>(window);
  }
  return nullptr;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

}  // namespace

HelpWindow::HelpWindow(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(folder) {
  setObjectName(WindowName());
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(UiFont(kCaptionPoints));

  back_ = Button(this, "cmdBack", QStringLiteral("← Назад"));
  forward_ = Button(this, "cmdForward", QStringLiteral("Вперед →"));
  auto* contents = Button(this, "cmdContents", QStringLiteral("Содержание"));
  auto* close = Button(this, "cmdClose", QStringLiteral("Закрыть"));

  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("txtHelp"));
  browser_->setFont(UiFont(kTextPoints));
  browser_->document()->setDefaultStyleSheet(PageStyle(folder_, browser_->font()));
  browser_->setSearchPaths({folder_});
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);

  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(contents, &QPushButton::clicked, this, [this] { Show(QStringLiteral("index.html")); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(QStringLiteral("Справка — ") + browser_->documentTitle()); });
  back_->setEnabled(false);
  forward_->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addWidget(contents);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(kSize);
}

HelpWindow* HelpWindow::Open(QWidget* from, const QString& folder, const QString& page) {
  HelpWindow* help = Existing();
  if (help == nullptr) {
    help = new HelpWindow(folder, Root(from));
    // Beside the table when the screen has room, else where it fits.
    if (QWidget* root = Root(from); root != nullptr && root != help) {
      const QRect room = root->screen()->availableGeometry();
      const QSize size = ReadableSize(room.size(), ZoomOf(root));
      // Given at zoom 1: the zoom follower scales it when it is shown.
      help->resize(size);
      const QSize shown = size * ZoomOf(root);
      const QRect table = root->frameGeometry();
      help->move(WithinRoom(QPoint(table.right() + 8, table.top()), shown, room));
      // Placed there on purpose: opening it over the table would cover the play.
      MarkPlacedBeside(help);
    }
  }
  const bool made = !help->isVisible();
  help->Follow(from);
  help->Show(page);
  help->show();
  if (QWidget* root = Root(from); made && root != nullptr && root != help) {
    // Shown at the zoom, the window is given its readable size itself, so
    // that no layout's wish makes it larger.
    const QRect room = root->screen()->availableGeometry();
    const QSize size = ReadableSize(room.size(), 1).expandedTo(help->minimumSizeHint());
    help->resize(size.boundedTo(room.size()));
  }
  help->raise();
  help->activateWindow();
  // Laid out again at the window's size and zoom, the page has moved under
  // its section: the section's heading goes back to the top once settled.
  QTimer::singleShot(0, help, [help] { help->ScrollToSection(); });
  return help;
}

QSize HelpWindow::ReadableSize(const QSize& screen, qreal zoom) {
  // About half the screen's height, as the window stands at the zoom, and
  // never less than the page's own size where the screen has room for it.
  const int height = std::min(std::max(screen.height() / 2, kSize.height()), screen.height());
  const int width = std::min(height * kSize.width() / kSize.height(), screen.width());
  return {qRound(width / zoom), qRound(height / zoom)};
}

void HelpWindow::ScrollToSection() {
  const QString anchor = browser_->source().fragment();
  if (!anchor.isEmpty()) browser_->scrollToAnchor(anchor);
}

void HelpWindow::Show(const QString& page) {
  const QString file = page.section(QLatin1Char('#'), 0, 0);
  QUrl url = QUrl::fromLocalFile(folder_ + QLatin1Char('/') + file);
  const QString anchor = page.section(QLatin1Char('#'), 1);
  if (!anchor.isEmpty()) url.setFragment(anchor);
  browser_->setSource(url);
}

QString HelpWindow::CurrentPage() const {
  const QUrl source = browser_->source();
  QString page = QFileInfo(source.path()).fileName();
  if (source.hasFragment()) page += QLatin1Char('#') + source.fragment();
  return page;
}

void HelpWindow::Follow(QWidget* from) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == this) {
    if (modalHost_ != nullptr) return;  // it still lives under the modal window
    MoveUnder(Root(from));
    return;
  }
  if (modal == modalHost_) return;
  if (modalHost_ != nullptr) modalHost_->removeEventFilter(this);
  modalHost_ = modal;
  modal->installEventFilter(this);
  MoveUnder(modal);
}

void HelpWindow::MoveUnder(QWidget* parent) {
  if (parent == parentWidget() || parent == this) return;
  const QPoint at = pos();
  const bool shown = isVisible();
  setParent(parent, Qt::Window);
  move(at);
  if (shown) show();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  // The modal window is going: back under the window below it, before the
  // modal window takes its children with it.
  if (watched == modalHost_ && event->type() == QEvent::Hide) {
    modalHost_->removeEventFilter(this);
    QWidget* host = modalHost_;
    modalHost_ = nullptr;
    QWidget* next = QApplication::activeModalWidget();
    MoveUnder(next != nullptr && next != host ? next : Root(host->parentWidget()));
    if (next != nullptr && next != host) {
      modalHost_ = next;
      next->installEventFilter(this);
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tarvelin
