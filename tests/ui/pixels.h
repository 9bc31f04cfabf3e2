#pragma once

// Reading a rendered window the way a player looks at it: which rows and
// columns carry ink of a colour.

#include <QColor>
#include <QImage>
#include <QRect>
#include <optional>
#include <vector>

namespace tarvelin::test {

// Anti-aliased edges blend into the background; these take the pixels that
// are clearly of the colour.
inline bool IsDark(QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }
inline bool IsGreen(QColor c) { return c.green() > 90 && c.red() < 70 && c.blue() < 70; }
inline bool IsRed(QColor c) { return c.red() > 190 && c.green() < 70 && c.blue() < 70; }

template <typename Colour>
int CountPixels(const QImage& image, const QRect& area, Colour colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (colour(image.pixelColor(x, y))) ++count;
    }
  }
  return count;
}

// The rows of `area` holding at least one pixel of the colour, top to bottom.
template <typename Colour>
std::vector<int> RowsWith(const QImage& image, const QRect& area, Colour colour) {
  std::vector<int> rows;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (colour(image.pixelColor(x, y))) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

// The middle of the band of rows of the colour in one column.
template <typename Colour>
std::optional<double> BandMiddle(const QImage& image, int x, int top, int bottom, Colour colour) {
  int first = -1;
  int last = -1;
  for (int y = top; y <= bottom; ++y) {
    if (!colour(image.pixelColor(x, y))) continue;
    if (first < 0) first = y;
    last = y;
  }
  if (first < 0) return std::nullopt;
  return (first + last) / 2.0 + 0.5;
}

// Runs of columns with ink of the colour in a strip, as [first, last] pairs:
// the separate words or numbers printed on one line.
template <typename Colour>
std::vector<std::pair<int, int>> InkRuns(const QImage& image, const QRect& strip, Colour colour,
                                         int gap = 3) {
  std::vector<std::pair<int, int>> runs;
  int blank = gap;
  for (int x = strip.left(); x <= strip.right(); ++x) {
    bool ink = false;
    for (int y = strip.top(); y <= strip.bottom() && !ink; ++y)
      ink = colour(image.pixelColor(x, y));
    if (ink) {
      if (blank >= gap || runs.empty()) {
        runs.emplace_back(x, x);
      } else {
        runs.back().second = x;
      }
      blank = 0;
    } else {
      ++blank;
    }
  }
  return runs;
}

}  // namespace tarvelin::test
