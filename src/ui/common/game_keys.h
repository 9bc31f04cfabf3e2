#pragma once

#include <QString>

class QKeyEvent;
class QWidget;

namespace tarvelin {

struct Variables;

// The letter keys the windows answer to. They are found by the key that
// carries the Latin letter, whatever the keyboard layout: with the Russian
// layout the same keys give С, П, Р, Д, Ь and Е.
enum class GameKey { None, C, G, H, L, M, T, F1 };
GameKey GameKeyOf(const QKeyEvent& event);

// The keys every window of the game shares: C shows the conventions box once
// connected, F1 opens `helpPage`. Call it from the window's keyPressEvent;
// returns whether the key was one of the two.
bool HandleCommonKey(QWidget* window, const QKeyEvent& event, Variables& v,
                     const QString& helpPage);

}  // namespace tarvelin
