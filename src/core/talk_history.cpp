#include "core/talk_history.h"

namespace tarvelin {

TalkHistory::TalkHistory(std::initializer_list<TalkLine> lines) {
  for (const TalkLine& line : lines)
    Add(line);
}

void TalkHistory::Add(TalkLine line) {
  bytes_ += BytesOf(line);
  lines_.push_back(std::move(line));
  // The newest line always stays, whatever its size.
  while (lines_.size() > 1 && (lines_.size() > kMaxLines || bytes_ > kMaxBytes)) {
    bytes_ -= BytesOf(lines_.front());
    lines_.pop_front();
    ++dropped_;
  }
}

}  // namespace tarvelin
