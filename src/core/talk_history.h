#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>

namespace tarvelin {

// One message or phrase of the game, as the message history shows it.
struct TalkLine {
  std::int16_t DealNo = 1;
  std::string Sender;  // the name of the player who sent it
  std::string Text;    // the message, or the phrase's words
};

// The messages and phrases of one game, both ways, in the order they went.
// Only the newest are kept, at most kMaxLines lines and kMaxBytes bytes of
// names and texts: a peer that chats for hours (or floods within what the
// link lets through) must not grow the program without end. The lines
// dropped at the old end are counted, so the history can say so.
class TalkHistory {
 public:
  static constexpr std::size_t kMaxLines = 3000;
  static constexpr std::size_t kMaxBytes = 512 * 1024;

  TalkHistory() = default;
  TalkHistory(std::initializer_list<TalkLine> lines);

  void Add(TalkLine line);

  const std::deque<TalkLine>& Lines() const { return lines_; }
  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }
  // Lines of this game no longer kept.
  std::size_t Dropped() const { return dropped_; }

 private:
  static std::size_t BytesOf(const TalkLine& line) { return line.Sender.size() + line.Text.size(); }

  std::deque<TalkLine> lines_;
  std::size_t bytes_ = 0;
  std::size_t dropped_ = 0;
};

}  // namespace tarvelin
