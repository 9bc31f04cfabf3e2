#include "ui/talk/history_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/variables.h"
#include "ui/common/arrow_pointer.h"
#include "ui/common/game_keys.h"
#include "ui/common/key_preview.h"
#include "ui/common/screen_centre.h"
#include "ui/common/twips.h"
#include "ui/common/typeface.h"

namespace tarvelin {

namespace {

constexpr TwipsBox kWindow{0, 0, 7200, 4320};

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

HistoryWindow::HistoryWindow(Variables& v, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHistory"));
  setWindowTitle(QStringLiteral("История сообщений"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(UiFont(kCaptionPoints));
  resize(kWindow.Rect().size());

  auto* list = new QTreeWidget(this);
  list->setObjectName(QStringLiteral("lstHistory"));
  list->setAccessibleName(QStringLiteral("История сообщений"));
  list->setHeaderLabels(
      {QStringLiteral("Сдача"), QStringLiteral("Игрок"), QStringLiteral("Сообщение")});
  list->setRootIsDecorated(false);
  list->setWordWrap(true);
  list->setUniformRowHeights(false);
  list->setTextElideMode(Qt::ElideNone);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->header()->setStretchLastSection(true);
  for (const TalkLine& line : v.Talk) {
    auto* item = new QTreeWidgetItem(
        list, {QString::number(line.DealNo), FromUtf8(line.Sender), FromUtf8(line.Text)});
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignTop);
    item->setTextAlignment(1, Qt::AlignLeft | Qt::AlignTop);
  }
  if (v.Talk.empty()) {
    auto* none = new QTreeWidgetItem(list, {QString(), QString(), QStringLiteral("Сообщений пока не было.")});
    none->setDisabled(true);
  }
  list->resizeColumnToContents(0);
  list->resizeColumnToContents(1);
  // The latest line is the one most likely looked for.
  if (list->topLevelItemCount() > 0) list->scrollToItem(list->topLevelItem(list->topLevelItemCount() - 1));

  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list);
  layout->addWidget(close, 0, Qt::AlignRight);

  ArrowPointer::Install(this);
  KeyPreview::Install(this, [this, &v](const QKeyEvent& key) {
    return HandleCommonKey(this, key, v, QStringLiteral("contacting.html#history"));
  });
}

void HistoryWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

}  // namespace tarvelin
