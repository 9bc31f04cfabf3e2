/*
 * Parses what a player typed as the host to join into a host and a port, giving a reason in
 * Russian on refusal, and writes an address back in a form a player can type. ParseHostAddress
 * trims blanks and picks one reading from the shape of the text: a leading bracket, two or more
 * colons (a bare IPv6 address), one colon (a name or IPv4 address with a port), or none. Each
 * reading leaves port 0 when no port was typed, and only then is the default port filled in.
 */
#include "net/host_address.h"

#include <algorithm>
#include <charconv>

namespace tarvelin {

namespace {

HostAddressParse Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// A port as typed: decimal digits only, 1..65535.
std::optional<std::uint16_t> PortFrom(std::string_view text) {
  // Five digits at most keep from_chars within an unsigned value. Because every character is
  // checked as a digit first, its result needs no error check. The range refuses "0" and "65536".
  if (text.empty() || text.size() > 5) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  unsigned value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Hex groups, colons and a dotted IPv4 tail, and at most one "%zone" at the
// end (a link-local address names its interface). Whether the groups add up
// is left to the resolver, which refuses a wrong one as an unknown computer.
bool LooksLikeIpv6(std::string_view text) {
  // Without a "%" the zone is npos and the address is the whole text. A trailing "%" with no zone
  // name is refused; the zone itself is not checked.
  const auto zone = text.find('%');
  const std::string_view address = text.substr(0, zone);
  if (address.find(':') == std::string_view::npos) return false;
  if (zone != std::string_view::npos && zone + 1 == text.size()) return false;
  return std::all_of(address.begin(), address.end(),
                     [](char c) { return IsHexDigit(c) || c == ':' || c == '.'; });
}

// A computer name or an IPv4 address: no blanks, no control characters and
// nothing that belongs to a web address or to the brackets.
bool IsNameOrIpv4(std::string_view text) {
  if (text.empty()) return false;
  return std::none_of(text.begin(), text.end(), [](char c) {
    // Bytes up to 0x20 cover the space and control characters. The colon is refused because it
    // belongs to ports and IPv6.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F || c == '/' || c == '[' || c == ']' || c == '@' ||
           c == ':' || c == '\\';
  });
}

const char kPortError[] = "Порт — число от 1 до 65535 после двоеточия.";

HostAddressParse Bracketed(std::string_view text) {
  const auto close = text.find(']');
  if (close == std::string_view::npos)
    return Refuse("Адрес IPv6 в квадратных скобках: не хватает закрывающей скобки «]».");
  // The text starts with "[", so the inside runs from after it up to "]": "[::1]" gives "::1".
  const std::string_view inside = text.substr(1, close - 1);
  if (!LooksLikeIpv6(inside)) return Refuse("В квадратных скобках пишется адрес IPv6.");
  const std::string_view rest = text.substr(close + 1);
  // Nothing after "]" leaves port 0 for the default.
  if (rest.empty()) return {HostAddress{std::string(inside), 0}, {}};
  if (rest.front() != ':') return Refuse(kPortError);
  const auto port = PortFrom(rest.substr(1));
  if (!port) return Refuse(kPortError);
  return {HostAddress{std::string(inside), *port}, {}};
}

}  // namespace

HostAddressParse ParseHostAddress(std::string_view typed, std::uint16_t defaultPort) {
  const std::string_view text = Trimmed(typed);
  if (text.empty()) return Refuse("Адрес сдающего не указан.");
  HostAddressParse parse;
  const auto colons = std::count(text.begin(), text.end(), ':');
  if (text.front() == '[') {
    parse = Bracketed(text);
  } else if (colons >= 2) {
    if (!LooksLikeIpv6(text)) return Refuse("Это не похоже ни на имя компьютера, ни на адрес.");
    parse = {HostAddress{std::string(text), 0}, {}};
  } else if (colons == 1) {
    const auto colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    if (!IsNameOrIpv4(name)) return Refuse("Перед двоеточием нужно имя компьютера или адрес.");
    const auto port = PortFrom(text.substr(colon + 1));
    if (!port) return Refuse(kPortError);
    parse = {HostAddress{std::string(name), *port}, {}};
  } else {
    if (!IsNameOrIpv4(text)) return Refuse("Это не похоже ни на имя компьютера, ни на адрес.");
    parse = {HostAddress{std::string(text), 0}, {}};
  }
  if (parse.address && parse.address->port == 0) parse.address->port = defaultPort;
  return parse;
}

// Any colon in the host marks it as IPv6 and gets brackets, so the last group is not read back as
// the port.
std::string HostAddressText(const HostAddress& address) {
  const bool ipv6 = address.host.find(':') != std::string::npos;
  const std::string host = ipv6 ? "[" + address.host + "]" : address.host;
  return host + ":" + std::to_string(address.port);
}

}  // namespace tarvelin
