#include "ui/talk/talk_windows.h"

#include <QBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "ui/common/arrow_pointer.h"
#include "ui/common/beside.h"
#include "ui/common/zoom.h"
#include "ui/table/main_window.h"
#include "ui/talk/offer_window.h"
#include "ui/talk/phrases_window.h"
#include "ui/common/typeface.h"

namespace tarvelin {

namespace {


// A talk window opens beside the trick and the hands, not over them.
void PlaceBesidePlay(QWidget& window, QWidget* parent) {
  if (auto* table = qobject_cast<MainWindow*>(parent))
    PlaceBeside(window, table->PlayArea(), ZoomOf(table));
}

QString LeftText(int left) { return QStringLiteral("Осталось знаков: %1").arg(left); }

// Below the line, how much more it takes: the other side shows no more than
// kLongestMessage characters, and a text cut off there would arrive cut.
void AddCounter(QInputDialog& box, QLineEdit& line) {
  // The box lays itself out only when first measured.
  box.sizeHint();
  auto* layout = qobject_cast<QBoxLayout*>(box.layout());
  if (layout == nullptr) return;
  auto* counter = new QLabel(LeftText(kLongestMessage - static_cast<int>(line.text().size())), &box);
  counter->setObjectName(QStringLiteral("labLeft"));
  counter->setAlignment(Qt::AlignRight);
  // Before the buttons, under the line.
  layout->insertWidget(layout->count() - 1, counter);
  QObject::connect(&line, &QLineEdit::textChanged, counter, [counter](const QString& text) {
    counter->setText(LeftText(kLongestMessage - static_cast<int>(text.size())));
  });
}

// An input box with a bounded line; empty when cancelled.
std::optional<std::string> AskText(QWidget* parent, const QString& title, const QString& prompt) {
  QInputDialog box(parent);
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setInputMode(QInputDialog::TextInput);
  box.setFont(UiFont(kCaptionPoints));
  ArrowPointer::Install(&box);
  if (auto* line = box.findChild<QLineEdit*>()) {
    line->setMaxLength(kLongestMessage);
    // Wide enough to read back a good part of a long message while typing it.
    line->setMinimumWidth(line->fontMetrics().averageCharWidth() * 60);
    line->setAccessibleName(prompt);
    AddCounter(box, *line);
  }
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue().toStdString();
}

}  // namespace

OfferAnswer AskPeerOffer(QWidget* parent, Variables& v, const std::string& caption,
                         const std::string& text, const RunWindow& run) {
  OfferWindow window(v, parent);
  window.SetOffer(QString::fromStdString(caption), QString::fromStdString(text));
  PlaceBesidePlay(window, parent);
  const int result = run ? run(window) : window.exec();
  return result == QDialog::Accepted ? OfferAnswer::Accept : OfferAnswer::Refuse;
}

MessageWindowResult ShowPeerMessage(QWidget* parent, Variables& v, const std::string& caption,
                                    const std::string& text, bool canReply,
                                    std::int16_t showAllMessages) {
  MessageWindowResult result;
  bool answer = false;
  {
    OfferWindow window(v, parent);
    window.SetMessage(QString::fromStdString(caption), QString::fromStdString(text), canReply,
                      showAllMessages != 0);
    PlaceBesidePlay(window, parent);
    answer = window.exec() == QDialog::Accepted && canReply;
    result.ShowAllMessages = window.ShowAllMessages() ? 1 : 0;
  }
  if (answer) {
    result.Reply = AskText(parent, QStringLiteral("Ответ"), QStringLiteral("Введите ответ:"));
  }
  return result;
}

void ComposeMessage(QWidget* parent, const std::function<void(const std::string&)>& send) {
  const std::optional<std::string> text =
      AskText(parent, QStringLiteral("Сообщение"), QStringLiteral("Введите сообщение:"));
  if (text) send(*text);
}

void ChoosePhrase(QWidget* parent, Variables& v, const std::function<void(int)>& send) {
  PhrasesWindow window(v, send, parent);
  PlaceBesidePlay(window, parent);
  window.exec();
}

}  // namespace tarvelin
