#include "kpx/json_document.h"

#include <set>
#include <vector>

namespace kpx::tool {
namespace {

// Thrown from the parser's callback to stop at the first thing refused.
struct Refused {
  std::string message;
};

// The keys met so far in each object being read, innermost last.
class KeyCheck {
 public:
  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        if (depth >= kMaxJsonDepth)
          throw Refused{"arrays and objects nest more than " + std::to_string(kMaxJsonDepth) +
                        " deep"};
        if (event == Json::parse_event_t::object_start) keys_.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        keys_.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!keys_.back().insert(parsed.get<std::string>()).second)
          throw Refused{"the key " + parsed.dump() + " appears twice in one object"};
        break;
      case Json::parse_event_t::array_end:
      case Json::parse_event_t::value:
        break;
    }
    return true;
  }

 private:
  std::vector<std::set<std::string>> keys_;
};

// Bytes that are no printable ASCII as \xHH (nlohmann quotes the input as
// it read it, ill-formed UTF-8 included).
std::string Escaped(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F)
      text += c;
    else
      text += std::string("\\x") + kHex[b >> 4] + kHex[b & 15];
  }
  return text;
}

// nlohmann's message without its "[json.exception.parse_error.101] " tag,
// and with the input it quotes ("last read: '...'") escaped, so no byte of
// it reaches the terminal as a control, and cut short: a 5000-digit number
// is named by its first digits.
std::string Untagged(const std::string& what) {
  constexpr std::size_t kQuoted = 40;
  const std::size_t tag = what.find("] ");
  std::string message = tag == std::string::npos ? what : what.substr(tag + 2);
  std::string shown;
  for (std::size_t at = 0; at < message.size();) {
    const std::size_t open = message.find('\'', at);
    const std::size_t close = open == std::string::npos ? open : message.find('\'', open + 1);
    if (close == std::string::npos) {
      shown += message.substr(at);
      break;
    }
    std::string quoted = message.substr(open + 1, close - open - 1);
    if (quoted.size() > kQuoted) quoted = quoted.substr(0, kQuoted) + "...";
    shown += message.substr(at, open + 1 - at) + Escaped(quoted) + "'";
    at = close + 1;
  }
  return shown;
}

}  // namespace

Result<Json> ParseJsonDocument(std::string_view text) {
  // The parser takes a NUL for the end of the text and would leave out what
  // follows; JSON holds none outside a string, nor inside one unescaped.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    return Failure("a NUL byte at byte " + std::to_string(nul) +
                   ": the whole input must be one JSON document, and JSON holds no NUL");
  try {
    return Json::parse(text, KeyCheck());
  } catch (const Refused& refused) {
    return Failure(refused.message);
  } catch (const Json::exception& e) {
    // parse_error for malformed or truncated text and bad UTF-8,
    // out_of_range for a number too large for a double.
    return Failure(Untagged(e.what()));
  }
}

}  // namespace kpx::tool
