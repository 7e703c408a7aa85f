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

// nlohmann's message without its "[json.exception.parse_error.101] " tag.
std::string Untagged(const std::string& what) {
  const std::size_t tag = what.find("] ");
  return tag == std::string::npos ? what : what.substr(tag + 2);
}

}  // namespace

Result<Json> ParseJsonDocument(std::string_view text) {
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
