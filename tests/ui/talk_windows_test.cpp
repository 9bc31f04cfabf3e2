// The talk between the players as the table opens it: the peer's message
// answered through the input box, and the local player's own message.

#include "ui/talk/talk_windows.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>
#include <optional>
#include <string>
#include <vector>

#include "core/variables.h"
#include "modal_box.h"
#include "ui/table/main_window.h"
#include "ui/talk/history_window.h"
#include "ui/talk/offer_window.h"
#include "widgets.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// What an input box asked, as the player saw it.
struct SeenInput {
  QString title;
  QString prompt;
  // Starts true, and AnswerInput sets it false before scanning the windows. A test that checks for
  // false therefore also fails if the input box never appeared.
  bool offerWindowStillShown = true;
};

// Fills the input box with `text` and confirms it, or cancels it when
// `text` is empty.
ModalWatch::Act AnswerInput(SeenInput* seen, std::optional<QString> text) {
  // The act keeps the raw `seen` pointer, so the test's SeenInput must outlive the watch. Here
  // both live on the same test function's stack.
  return [seen, text](QWidget* modal) {
    auto* box = qobject_cast<QInputDialog*>(modal);
    // Inside this void lambda, a failed QVERIFY only returns from the act. QtTest still records
    // the failure against the running test.
    QVERIFY(box != nullptr);
    seen->title = box->windowTitle();
    seen->prompt = box->labelText();
    seen->offerWindowStillShown = false;
    // Any visible OfferWindow among the top-level widgets marks it as still shown.
    // `answeringAMessage` needs none, so the message window must be closed before the input box
    // opens.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<OfferWindow*>(window) && window->isVisible()) {
        seen->offerWindowStillShown = true;
      }
    }
    // A missing optional cancels the box. A present but empty string would instead be typed as
    // nothing and confirmed.
    if (!text) {
      box->reject();
      return;
    }
    // Types key by key into the dialog's line edit and confirms with Return, as a player would,
    // rather than setting the dialog's value directly.
    TypeText(box->findChild<QLineEdit*>(), *text);
    QTest::keyClick(box, Qt::Key_Return);
  };
}

// The button name is a `const char*` copied into the act, so it must point to storage that lasts
// until the modal shows. String literals do.
ModalWatch::Act Click(const char* button) {
  return [button](QWidget* modal) { ClickButton(Child<QPushButton>(modal, button)); };
}

}  // namespace

class TalkWindowsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // "История сообщений": the message column takes the window's width, its
  // heading whole, room for a line of sixty characters, and a longer message
  // wraps onto more lines; over a zoomed table too.
  void theHistoryShowsTheMessagesReadably_data() {
    QTest::addColumn<qreal>("zoom");
    QTest::newRow("the table's own size") << 1.0;
    QTest::newRow("the table twice as large") << 2.0;
  }
  void theHistoryShowsTheMessagesReadably() {
    QFETCH(qreal, zoom);
    Variables v;
    v.Talk.Add({1, "Петя", "Привет!"});
    std::string longLine;
    for (int word = 0; word < 30; ++word) longLine += "слово ";
    v.Talk.Add({2, "Компьютер", longLine});
    MainWindow table(v);
    // The history is opened as the table's child, after the table is sized for the zoom. So the
    // same checks run at 1.0 and 2.0.
    table.resize(table.SizeAt(zoom));
    table.show();
    HistoryWindow history(v, &table);
    history.show();
    QVERIFY(QTest::qWaitForWindowExposed(&history));
    auto* list = Child<QTableWidget>(&history, "lstHistory");
    const QFontMetrics metrics(list->font());
    // Column 2 is the message column; columns 0 and 1 are the other two.
    const int message = list->columnWidth(2);
    // Sixty characters, or as wide as the screen allows.
    const bool screenWide = history.width() >= history.screen()->availableGeometry().width() - 1;
    QVERIFY2(message >= metrics.horizontalAdvance(QString(60, 'x')) || screenWide,
             qPrintable(QString::number(message)));
    QVERIFY(message >= metrics.horizontalAdvance(QStringLiteral("Сообщение")));
    // The message column takes what the other two leave.
    QVERIFY(list->columnWidth(0) + list->columnWidth(1) + message >=
            list->viewport()->width() - 2);
    // Row 1 holds thirty times "слово ", 180 characters, far past sixty, so it must wrap to at
    // least two lines. The short "Привет!" in row 0 must stay on one line.
    QVERIFY(list->rowHeight(1) >= 2 * metrics.height());
    QVERIFY(list->rowHeight(0) < 2 * metrics.height());
  }

  // "Ответить" closes the message window, then the input box asks for the
  // answer; a cancelled box gives no reply.
  void answeringAMessage_data() {
    QTest::addColumn<std::optional<QString>>("typed");
    QTest::newRow("an answer") << std::optional<QString>(QStringLiteral("Сдавай!"));
    QTest::newRow("cancelled") << std::optional<QString>();
  }
  void answeringAMessage() {
    QFETCH(std::optional<QString>, typed);
    Variables v;
    SeenInput input;
    // The acts answer the modals in order. The message window gets "Ответить" (`cmdAccept`), then
    // the input box gets the answer, and `Handled()` == 2 proves both appeared.
    ModalWatch watch({Click("cmdAccept"), AnswerInput(&input, typed)});
    const MessageWindowResult result =
        ShowPeerMessage(nullptr, v, "Сообщение", "Ещё пульку?", true, 1);
    QCOMPARE(watch.Handled(), std::size_t(2));
    QCOMPARE(input.title, QStringLiteral("Ответ"));
    QCOMPARE(input.prompt, QStringLiteral("Введите ответ:"));
    QVERIFY(!input.offerWindowStillShown);
    QCOMPARE(result.Reply.has_value(), typed.has_value());
    if (typed) QCOMPARE(QString::fromStdString(*result.Reply), *typed);
    // The last argument, 1, comes back as ShowAllMessages when nobody touches the chkChat box.
    QCOMPARE(result.ShowAllMessages, std::int16_t(1));
  }

  void closingAMessageWithOkAsksNothing_data() {
    QTest::addColumn<bool>("clearShowAll");
    QTest::newRow("messages still shown") << false;
    QTest::newRow("messages stopped") << true;
  }
  void closingAMessageWithOkAsksNothing() {
    QFETCH(bool, clearShowAll);
    Variables v;
    ModalWatch watch([clearShowAll](QWidget* modal) {
      // Ticking chkChat before closing turns ShowAllMessages from 1 to 0.
      if (clearShowAll) ClickButton(Child<QCheckBox>(modal, "chkChat"));
      ClickButton(Child<QPushButton>(modal, "cmdDiscard"));
    });
    const MessageWindowResult result = ShowPeerMessage(nullptr, v, "Фраза", "Ой-ой!", false, 1);
    // OK (`cmdDiscard`) ends the talk at one modal: no input box follows.
    QCOMPARE(watch.Handled(), std::size_t(1));
    QVERIFY(!result.Reply);
    QCOMPARE(result.ShowAllMessages, std::int16_t(clearShowAll ? 0 : 1));
  }

  void theLocalPlayersMessage_data() {
    QTest::addColumn<std::optional<QString>>("typed");
    // Two spaces at each end. The expected message equals the typed text unchanged, so the spaces
    // are sent as typed.
    QTest::newRow("typed") << std::optional<QString>(QStringLiteral("  Хожу с бубей  "));
    QTest::newRow("cancelled") << std::optional<QString>();
  }
  void theLocalPlayersMessage() {
    QFETCH(std::optional<QString>, typed);
    SeenInput input;
    ModalWatch watch(AnswerInput(&input, typed));
    std::vector<std::string> sent;
    // ComposeMessage hands the text to the callback. A cancelled box must make no call, so `sent`
    // stays empty.
    ComposeMessage(nullptr, [&sent](const std::string& text) { sent.push_back(text); });
    QCOMPARE(input.title, QStringLiteral("Сообщение"));
    QCOMPARE(input.prompt, QStringLiteral("Введите сообщение:"));
    if (typed) {
      QCOMPARE(sent, std::vector<std::string>{typed->toStdString()});
    } else {
      QVERIFY(sent.empty());
    }
  }

  void aMessageIsBoundedInLength() {
    SeenInput input;
    // Twenty characters past the limit are typed. Since 'a' is one byte in UTF-8, the single
    // message sent must be exactly kLongestMessage bytes.
    ModalWatch watch(AnswerInput(&input, QString(kLongestMessage + 20, QLatin1Char('a'))));
    std::vector<std::string> sent;
    ComposeMessage(nullptr, [&sent](const std::string& text) { sent.push_back(text); });
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].size(), std::size_t(kLongestMessage));
  }

  // The box tells how many of the characters are left as the player types,
  // and takes no more once none are.
  void theCounterOfCharactersLeft_data() {
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("left");
    QTest::newRow("nothing yet") << 0 << kLongestMessage;
    QTest::newRow("a few") << 7 << kLongestMessage - 7;
    QTest::newRow("all but one") << kLongestMessage - 1 << 1;
    QTest::newRow("full") << kLongestMessage << 0;
    // Typing past the limit leaves the counter at 0, never negative.
    QTest::newRow("more than fits") << kLongestMessage + 5 << 0;
  }
  void theCounterOfCharactersLeft() {
    QFETCH(int, typed);
    QFETCH(int, left);
    QString counter;
    ModalWatch watch([typed, &counter](QWidget* modal) {
      auto* line = modal->findChild<QLineEdit*>();
      // ж is two bytes in UTF-8. The expected count still drops by one per letter, so the counter
      // counts characters, not bytes.
      TypeText(line, QString(typed, QChar(0x0436)));  // ж
      counter = Child<QLabel>(modal, "labLeft")->text();
      // Rejecting the box after reading the label sends nothing; the callback below ignores any
      // text.
      qobject_cast<QDialog*>(modal)->reject();
    });
    ComposeMessage(nullptr, [](const std::string&) {});
    QCOMPARE(counter, QStringLiteral("Осталось знаков: %1").arg(left));
  }

  void theAnswerToAnOffer_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Принять") << "cmdAccept" << true;
    QTest::newRow("Отклонить") << "cmdDiscard" << false;
  }
  void theAnswerToAnOffer() {
    QFETCH(QString, button);
    QFETCH(bool, accepted);
    Variables v;
    QString caption;
    ModalWatch watch([&caption, button](QWidget* modal) {
      caption = modal->windowTitle();
      ClickButton(Child<QPushButton>(modal, button));
    });
    // The caption passed in becomes the window title that the act reads back.
    const OfferAnswer answer = AskPeerOffer(nullptr, v, "Гость предлагает:", "Своя игра.");
    QCOMPARE(caption, QStringLiteral("Гость предлагает:"));
    QCOMPARE(answer == OfferAnswer::Accept, accepted);
  }

  // The history shows the lines kept, the newest last; when older ones
  // were dropped it says how many, above the list.
  void theHistoryTellsOfDroppedLines_data() {
    QTest::addColumn<int>("sent");
    QTest::addColumn<QString>("note");  // empty: no note shown
    QTest::newRow("all kept") << 3 << QString();
    // Exactly kMaxLines lines fill the history without dropping any, so no note is shown.
    QTest::newRow("all a history keeps") << int(TalkHistory::kMaxLines) << QString();
    QTest::newRow("one more") << int(TalkHistory::kMaxLines) + 1 << "(1 сообщение)";
    QTest::newRow("twelve more") << int(TalkHistory::kMaxLines) + 12 << "(12 сообщений)";
  }

  void theHistoryTellsOfDroppedLines() {
    QFETCH(int, sent);
    QFETCH(QString, note);
    Variables v;
    for (int i = 0; i < sent; ++i)
      v.Talk.Add({1, "Вася", "строка " + std::to_string(i)});
    HistoryWindow window(v);
    window.show();
    auto* list = Child<QTableWidget>(&window, "lstHistory");
    const int kept = std::min(sent, int(TalkHistory::kMaxLines));
    QCOMPARE(list->rowCount(), kept);
    // The oldest row kept is line `sent - kept`. For example, with kMaxLines + 12 lines sent, the
    // first row reads "строка 12" and the last "строка kMaxLines + 11".
    QCOMPARE(list->item(0, 2)->text(), QString("строка %1").arg(sent - kept));
    QCOMPARE(list->item(kept - 1, 2)->text(), QString("строка %1").arg(sent - 1));
    auto* dropped = Child<QLabel>(&window, "labDropped");
    // The label for dropped lines is visible only when lines were dropped; its text then starts
    // with the count note.
    QCOMPARE(dropped->isVisible(), !note.isEmpty());
    if (!note.isEmpty()) {
      QVERIFY2(dropped->text().startsWith("Более ранние сообщения этой игры " + note),
               qPrintable(dropped->text()));
    }
  }
};

// QTEST_MAIN creates the application and runs every private slot in turn. The `.moc` include is
// needed because the Q_OBJECT class lives in this `.cpp`.
QTEST_MAIN(TalkWindowsTest)
#include "talk_windows_test.moc"
