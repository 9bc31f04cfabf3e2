// The offer and message window as the player meets it: the peer's offer with
// its two answers, a message or a phrase with "Показывать все сообщения.",
// the peer's text shown as it stands, and the key C.

#include "ui/talk/offer_window.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include "core/variables.h"
#include "modal_box.h"
#include "widgets.h"

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

QTextEdit* TextOf(OfferWindow& window) { return Child<QTextEdit>(&window, "labOffer"); }
QPushButton* Accept(OfferWindow& window) { return Child<QPushButton>(&window, "cmdAccept"); }
QPushButton* Discard(OfferWindow& window) { return Child<QPushButton>(&window, "cmdDiscard"); }
QCheckBox* ShowAll(OfferWindow& window) { return Child<QCheckBox>(&window, "chkChat"); }

// How the player closes the window.
enum class Answer { ClickAccept, ClickDiscard, Enter, Escape };

// Runs the window modally and answers it as the player would.
int RunAndAnswer(OfferWindow& window, Answer answer) {
  ModalWatch watch([answer](QWidget* modal) {
    auto* shown = static_cast<OfferWindow*>(modal);
    switch (answer) {
      case Answer::ClickAccept:
        ClickButton(Accept(*shown));
        break;
      case Answer::ClickDiscard:
        ClickButton(Discard(*shown));
        break;
      case Answer::Enter:
        QTest::keyClick(modal, Qt::Key_Return);
        break;
      case Answer::Escape:
        QTest::keyClick(modal, Qt::Key_Escape);
        break;
    }
  });
  return window.exec();
}

}  // namespace

Q_DECLARE_METATYPE(Answer)

class OfferWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void anOfferIsAcceptedOrRefused_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("Принять") << Answer::ClickAccept << int(QDialog::Accepted);
    QTest::newRow("Enter accepts") << Answer::Enter << int(QDialog::Accepted);
    QTest::newRow("Отклонить") << Answer::ClickDiscard << int(QDialog::Rejected);
    QTest::newRow("Esc refuses") << Answer::Escape << int(QDialog::Rejected);
  }
  void anOfferIsAcceptedOrRefused() {
    QFETCH(Answer, answer);
    QFETCH(int, result);
    Variables v;
    OfferWindow window(v);
    window.SetOffer(QStringLiteral("Гость предлагает:"), QStringLiteral("Остальные взятки — мои."));
    QCOMPARE(window.windowTitle(), QStringLiteral("Гость предлагает:"));
    QCOMPARE(TextOf(window)->toPlainText(), QStringLiteral("Остальные взятки — мои."));
    QCOMPARE(Accept(window)->text(), QStringLiteral("Принять"));
    QCOMPARE(Discard(window)->text(), QStringLiteral("Отклонить"));
    QCOMPARE(RunAndAnswer(window, answer), result);
    QVERIFY(ShowAll(window)->isHidden());
  }

  // A message can be answered, a phrase only closed; both carry the box that
  // stops the peer's messages, as the player last left it.
  void aMessageOrAPhrase_data() {
    QTest::addColumn<bool>("canReply");
    QTest::addColumn<bool>("showAll");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("message answered")
        << true << true << Answer::ClickAccept << int(QDialog::Accepted);
    QTest::newRow("message closed with OK")
        << true << true << Answer::ClickDiscard << int(QDialog::Rejected);
    QTest::newRow("phrase, Enter is OK")
        << false << true << Answer::Enter << int(QDialog::Rejected);
    QTest::newRow("phrase while messages were stopped")
        << false << false << Answer::ClickDiscard << int(QDialog::Rejected);
  }
  void aMessageOrAPhrase() {
    QFETCH(bool, canReply);
    QFETCH(bool, showAll);
    QFETCH(Answer, answer);
    QFETCH(int, result);
    Variables v;
    OfferWindow window(v);
    window.SetMessage(QStringLiteral("Сообщение"), QStringLiteral("Привет!"), canReply, showAll);
    QCOMPARE(Discard(window)->text(), QStringLiteral("OK"));
    QCOMPARE(ShowAll(window)->text(), QStringLiteral("Показывать все сообщения."));
    QCOMPARE(RunAndAnswer(window, answer), result);
    QCOMPARE(Accept(window)->isHidden(), !canReply);
    if (canReply) QCOMPARE(Accept(window)->text(), QStringLiteral("Ответить"));
    QVERIFY(!ShowAll(window)->isHidden());
    QCOMPARE(window.ShowAllMessages(), showAll);
  }

  void clearingTheBoxStopsTheMessages() {
    Variables v;
    OfferWindow window(v);
    window.SetMessage(QStringLiteral("Фраза"), QStringLiteral("Ой-ой!"), false, true);
    ModalWatch watch([](QWidget* modal) {
      auto* shown = static_cast<OfferWindow*>(modal);
      ClickButton(ShowAll(*shown));
      ClickButton(Discard(*shown));
    });
    window.exec();
    QVERIFY(!window.ShowAllMessages());
  }

  // Whatever the peer writes is shown character for character: markup is
  // not interpreted and entities are not decoded.
  void thePeersTextIsShownAsItStands_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("bold") << "<b>жирный</b>";
    QTest::newRow("image and link") << "<img src=\"x.png\"><a href=\"http://x\">ссылка</a>";
    QTest::newRow("entities") << "&lt;3 &amp; &nbsp;";
    QTest::newRow("a whole page") << "<html><body><h1>Заголовок</h1></body></html>";
  }
  void thePeersTextIsShownAsItStands() {
    QFETCH(QString, text);
    Variables v;
    OfferWindow window(v);
    window.SetMessage(QStringLiteral("Сообщение"), text, true, true);
    QCOMPARE(TextOf(window)->toPlainText(), text);
    QCOMPARE(TextOf(window)->document()->toPlainText(), text);
    QVERIFY(!TextOf(window)->document()->toHtml().contains(QStringLiteral("<img")));
  }

  // A long text never widens the window: it wraps, inside words too, and
  // the window grows downwards so that the text can be read whole.
  void aLongTextWrapsWithinTheWindowsWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << QStringLiteral("Пуля - дура, вист - молодец. ").repeated(12);
    QTest::newRow("one long word") << QStringLiteral("Ы").repeated(200);
  }
  void aLongTextWrapsWithinTheWindowsWidth() {
    QFETCH(QString, text);
    Variables v;
    OfferWindow shortText(v);
    shortText.SetMessage(QStringLiteral("Сообщение"), QStringLiteral("Привет!"), true, true);
    OfferWindow window(v);
    window.SetMessage(QStringLiteral("Сообщение"), text, true, true);
    window.show();
    QCOMPARE(window.width(), shortText.width());
    QVERIFY(window.height() > shortText.height());
    QTextEdit* label = TextOf(window);
    QVERIFY(label->document()->size().width() <= label->viewport()->width());
    QCOMPARE(label->verticalScrollBar()->maximum(), 0);
    // The buttons stay below the text.
    QVERIFY(Accept(window)->y() >= label->geometry().bottom());
    QVERIFY(ShowAll(window)->y() >= label->geometry().bottom());
  }

  void theKeyCShowsTheConventionsOnceConnected_data() {
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("not yet connected") << false;
  }
  void theKeyCShowsTheConventionsOnceConnected() {
    QFETCH(bool, connected);
    Variables v;
    v.Connected = connected;
    OfferWindow window(v);
    window.SetOffer(QStringLiteral("Гость предлагает:"), QStringLiteral("Своя игра."));
    window.show();
    BoxWatch box(&window);
    // The key reaches the window through whichever control has the focus.
    QTest::keyClick(Accept(window), Qt::Key_C);
    QCOMPARE(box.Seen().opened, connected);
    if (connected) QCOMPARE(box.Seen().title, QStringLiteral("Договоренности"));
    QVERIFY(window.isVisible());
  }
};

QTEST_MAIN(OfferWindowTest)
#include "offer_window_test.moc"
