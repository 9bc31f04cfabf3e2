#include "net/splitter.h"

#include <algorithm>

#include "net/catalogue.h"

namespace tarvelin {

namespace {

// Position of the first whole tag at or after `from`; npos when there is none.
std::size_t FindTag(std::string_view text, std::size_t from) {
  for (std::size_t pos = text.find('K', from); pos != std::string_view::npos;
       pos = text.find('K', pos + 1)) {
    if (IsTagAt(text, pos)) return pos;
  }
  return std::string_view::npos;
}

// Whether `text` could be the first bytes of a tag ("K", "Kerb", "Kerbo01").
bool CouldBeginTag(std::string_view text) {
  constexpr std::string_view kPrefix = "Kerbo";
  if (text.size() >= kTagLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool fits = i < kPrefix.size()   ? c == kPrefix[i]
                      : i < kTagLength - 1 ? c >= '0' && c <= '9'
                                           : c == ':';
    if (!fits) return false;
  }
  return true;
}

// Start of the earliest cut-off tag at the very end of `text` (fewer than
// kTagLength bytes); npos when the end cannot be the beginning of a tag.
std::size_t CutTagAtEnd(std::string_view text) {
  const std::size_t from = text.size() >= kTagLength ? text.size() - (kTagLength - 1) : 0;
  for (std::size_t pos = from; pos < text.size(); ++pos) {
    if (CouldBeginTag(text.substr(pos))) return pos;
  }
  return std::string_view::npos;
}

std::string Capped(std::string_view message) {
  return std::string(message.substr(0, StreamSplitter::kMaxMessageBytes));
}

}  // namespace

std::vector<std::string> StreamSplitter::Feed(std::string_view bytes) {
  buffer_.append(bytes);
  std::vector<std::string> messages;
  Cut(messages);
  return messages;
}

bool StreamSplitter::SkipToTag() {
  const std::size_t next = FindTag(buffer_, 0);
  const std::size_t cut = next != std::string::npos ? next : CutTagAtEnd(buffer_);
  const std::size_t skipped = cut != std::string::npos ? cut : buffer_.size();
  lateBytes_ += skipped;
  if (lateLimit_ > 0 && lateBytes_ > lateLimit_) {
    // No text goes on that long: these bytes are no late rest of one.
    skipping_ = false;
    return true;
  }
  buffer_.erase(0, skipped);
  if (next == std::string::npos) return false;
  skipping_ = false;
  return true;
}

void StreamSplitter::Cut(std::vector<std::string>& messages) {
  if (skipping_ && !SkipToTag()) return;
  // Consumed bytes are counted and erased once at the end: a flood of small
  // messages in one arrival costs one pass over it.
  const std::string_view all = buffer_;
  std::size_t start = 0;
  // Where the search for the next tag may begin: bytes of a held message
  // searched on an earlier arrival hold no tag (bar a cut one at their end).
  std::size_t searchFrom = scanned_ > kTagLength ? scanned_ - kTagLength : 1;
  scanned_ = 0;
  for (;;) {
    const std::string_view rest = all.substr(start);
    if (rest.empty()) break;
    if (!IsTagAt(rest, 0)) {
      if (CouldBeginTag(rest)) break;  // the rest of the tag is on its way
      // Bytes that cannot begin a tag: a message of their own, up to the
      // next tag or to a tag that may be beginning at the end.
      std::size_t end = FindTag(rest, 1);
      if (end == std::string_view::npos) end = CutTagAtEnd(rest);
      if (end == std::string_view::npos) end = rest.size();
      messages.push_back(Capped(rest.substr(0, end)));
      start += end;
      searchFrom = 1;
      continue;
    }
    const std::size_t next = FindTag(rest, searchFrom);
    searchFrom = 1;
    if (next != std::string_view::npos) {
      messages.push_back(Capped(rest.substr(0, next)));
      start += next;
      continue;
    }
    // Nothing follows yet: the message's own form decides.
    const MessageForm form = FormOf(rest);
    if (form == MessageForm::Whole) {
      messages.push_back(std::string(rest));
      start = all.size();
      break;
    }
    const std::size_t cut = CutTagAtEnd(rest);
    if (cut != std::string_view::npos && cut >= kTagLength) {
      const MessageForm head = FormOf(rest.substr(0, cut));
      if (head == MessageForm::Whole || head == MessageForm::OpenEnded ||
          head == MessageForm::Broken) {
        // A message that cannot go on, then the first bytes of a tag.
        messages.push_back(Capped(rest.substr(0, cut)));
        start += cut;
        continue;
      }
    }
    if (form == MessageForm::Broken) {
      messages.push_back(Capped(rest));
      start = all.size();
      break;
    }
    if (rest.size() >= kMaxMessageBytes + kTagLength - 1) {
      // Any tag would have been found by now, bar one cut at the very end:
      // the first kMaxMessageBytes bytes are this message's for sure.
      messages.push_back(Capped(rest));
      buffer_.erase(0, start + kMaxMessageBytes);
      skipping_ = true;
      lateBytes_ = 0;
      lateLimit_ = 0;
      Cut(messages);  // the rest of the arrival, from the next tag
      return;
    }
    scanned_ = rest.size();  // a name, a chat text or a cut payload: wait
    break;
  }
  buffer_.erase(0, start);
}

MessageForm StreamSplitter::HeldForm() const {
  if (skipping_ || !IsTagAt(buffer_, 0)) return MessageForm::Broken;
  return FormOf(buffer_);
}

bool StreamSplitter::AwaitsQuietLine() const {
  const MessageForm form = HeldForm();
  return form == MessageForm::FreeText || form == MessageForm::OpenEnded;
}

std::optional<std::string> StreamSplitter::Flush() {
  const MessageForm form = HeldForm();
  if (form == MessageForm::OpenEnded) {
    // A value is never dropped in part: should more of it come after all,
    // those bytes are a broken message of their own.
    std::string value = std::move(buffer_);
    buffer_.clear();
    scanned_ = 0;
    return value;
  }
  if (form != MessageForm::FreeText) return std::nullopt;
  std::string message = Capped(buffer_);
  // The text is taken as it stands. Should its last bytes have been the
  // first bytes of a tag after all, they are kept to be told by what comes.
  const std::size_t cut = CutTagAtEnd(buffer_);
  buffer_.erase(0, cut != std::string::npos && cut >= kTagLength ? cut : buffer_.size());
  scanned_ = 0;
  skipping_ = true;
  lateBytes_ = message.size();
  lateLimit_ = kMaxMessageBytes;
  return message;
}

}  // namespace tarvelin
