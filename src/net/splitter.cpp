#include "net/splitter.h"

#include <algorithm>

#include "net/catalogue.h"

namespace tarvelin {

namespace {

// Position of the first whole tag at or after `from`; npos when there is none.
std::size_t FindTag(std::string_view text, std::size_t from) {
  for (std::size_t pos = text.find('K', from); pos != std::string_view::npos;
       pos = text.find('K', pos + 1)) {
    if (IsTagAt(text, pos)) {
      return pos;
    }
  }
  return std::string_view::npos;
}

// Whether `text` could be the first bytes of a tag ("K", "Kerb", "Kerbo01").
bool CouldBeginTag(std::string_view text) {
  constexpr std::string_view kPrefix = "Kerbo";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool fits = i < kPrefix.size()   ? c == kPrefix[i]
                      : i < kTagLength - 1 ? c >= '0' && c <= '9'
                                           : c == ':';
    if (!fits) {
      return false;
    }
  }
  return true;
}

// Start of the earliest cut-off tag at the very end of `text` (fewer than
// kTagLength bytes); npos when the end cannot be the beginning of a tag.
std::size_t CutTagAtEnd(std::string_view text) {
  const std::size_t from = text.size() >= kTagLength ? text.size() - (kTagLength - 1) : 0;
  for (std::size_t pos = from; pos < text.size(); ++pos) {
    if (CouldBeginTag(text.substr(pos))) {
      return pos;
    }
  }
  return std::string_view::npos;
}

std::string Capped(std::string_view message) {
  return std::string(message.substr(0, StreamSplitter::kMaxMessageBytes));
}

}  // namespace

std::vector<std::string> StreamSplitter::Feed(std::string_view bytes) {
  std::vector<std::string> messages;
  std::string text;
  // Bytes already held were searched before: no whole tag lies in them after
  // their first byte, so only their last few bytes can begin a new tag.
  std::size_t searchFrom = 1;
  if (dropping_) {
    // Skipping the overlong message: only a tag can end that.
    text = std::move(carry_);
    carry_.clear();
    text.append(bytes);
    const std::size_t next = FindTag(text, 0);
    if (next == std::string::npos) {
      const std::size_t cut = CutTagAtEnd(text);
      if (cut != std::string::npos) {
        carry_ = text.substr(cut);
      }
      return messages;
    }
    messages.push_back(std::move(buffer_));
    buffer_.clear();
    dropping_ = false;
    text.erase(0, next);
  } else {
    text = std::move(buffer_);
    buffer_.clear();
    searchFrom = std::max<std::size_t>(1, text.size() >= kTagLength ? text.size() - 8 : 0);
    text.append(bytes);
  }

  // Every message followed by a tag is whole.
  std::size_t start = 0;
  for (std::size_t next = FindTag(text, searchFrom); next != std::string::npos;
       next = FindTag(text, start + 1)) {
    messages.push_back(Capped(std::string_view(text).substr(start, next - start)));
    start = next;
  }
  text.erase(0, start);
  const std::string_view last = text;

  if (IsCertainlyComplete(last)) {
    messages.push_back(std::move(text));
    return messages;
  }
  const std::size_t cut = CutTagAtEnd(last);
  if (cut != std::string::npos && cut > 0 && IsCertainlyComplete(last.substr(0, cut))) {
    // A whole message followed by the first bytes of the next tag.
    messages.push_back(std::string(last.substr(0, cut)));
    buffer_ = last.substr(cut);
    return messages;
  }
  if (last.size() > kMaxMessageBytes + kTagLength) {
    // Any tag starting inside the kept part would have been found by now, so
    // the first kMaxMessageBytes bytes are this message's for sure.
    if (cut != std::string::npos) {
      carry_ = last.substr(cut);
    }
    text.resize(kMaxMessageBytes);
    buffer_ = std::move(text);
    dropping_ = true;
    return messages;
  }
  buffer_ = std::move(text);
  return messages;
}

std::optional<std::string> StreamSplitter::Flush() {
  if (buffer_.empty()) {
    return std::nullopt;
  }
  std::string message = Capped(buffer_);
  buffer_.clear();
  carry_.clear();
  dropping_ = false;
  return message;
}

}  // namespace tarvelin
