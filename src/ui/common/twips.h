#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarvelin {

// Every window's layout is written in twips: 1440 to the inch, 15 to a pixel
// at 96 dots per inch. Qt's device-independent pixels are those 96-dpi pixels,
// so on a high-DPI screen the toolkit scales the whole window, and pictures
// drawn at the screen's device pixel ratio stay sharp.
constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

inline QPoint TwipsPoint(int left, int top) { return {Px(left), Px(top)}; }
inline QSize TwipsSize(int width, int height) { return {Px(width), Px(height)}; }
inline QRect TwipsRect(int left, int top, int width, int height) {
  return {TwipsPoint(left, top), TwipsSize(width, height)};
}

}  // namespace tarvelin

namespace tarvelin {

// One control's place in a layout table: left, top, width and height in
// twips, relative to its panel or window.
struct TwipsBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  QRect Rect() const { return TwipsRect(left, top, width, height); }
};

}  // namespace tarvelin
