#pragma once

class QPainter;

namespace tarvelin {

// The framed, double-ended figure of a Валет (11), Дама (12) or Король (13)
// in the middle of a 71 x 96 card, in the colours of its suit (1..4). The
// painter draws in the card's logical pixels.
void DrawCourtFigure(QPainter& painter, int rank, int suit);

}  // namespace tarvelin
