#pragma once

#include <QWidget>
#include <QtGlobal>

namespace tarvelin::test {

// A control of a window by its name; a missing control ends the test run at
// once, naming it, instead of failing later on a null pointer.
template <typename T>
T* Child(QWidget* window, const QString& name) {
  T* control = window->findChild<T*>(name);
  if (control == nullptr)
    qFatal("%s has no control \"%s\"", qPrintable(window->objectName()), qPrintable(name));
  return control;
}

template <typename T>
T* Child(QWidget* window, const char* name) {
  return Child<T>(window, QString::fromLatin1(name));
}

}  // namespace tarvelin::test

#include <QtTest>

namespace tarvelin::test {

// Types a text key by key, Cyrillic letters included (QTest::keyClicks takes
// only Latin-1). A letter's key code is its capital, as a keyboard reports it;
// "\b" is Backspace.
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    const auto key =
        c == QLatin1Char('\b') ? Qt::Key_Backspace : static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
  }
}

}  // namespace tarvelin::test

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

namespace tarvelin::test {

// Clicks a button where a player would: a push button anywhere, an option or
// check box on its indicator (the rest of its width does not react).
inline void ClickButton(QAbstractButton* button) {
  const bool indicator = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
  const QPoint where = indicator ? QPoint(6, button->height() / 2) : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, where);
}

}  // namespace tarvelin::test
