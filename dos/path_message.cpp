/*
 * Fits a path message on one row by trying the whole text, then a plain cut, then a shortened
 * path.
 */
#include "dos/path_message.h"

namespace kpx::terminal {
namespace {

constexpr std::string_view kCut = "...";

std::string Joined(std::string_view before, std::string_view middle, std::string_view tail,
                   std::string_view after) {
  std::string text;
  text.reserve(before.size() + middle.size() + tail.size() + after.size());
  return text.append(before).append(middle).append(tail).append(after);
}

}  // namespace

std::string MessageWithPath(std::string_view before, std::string_view path, std::string_view after,
                            std::size_t columns) {
  const std::size_t fixed = before.size() + after.size();
  if (fixed + path.size() <= columns) return Joined(before, path, {}, after);
  if (fixed + kCut.size() >= columns) return Joined(before, path, {}, after).substr(0, columns);
  // Neither subtraction can wrap: the tests above leave at least one column for the tail and a
  // path longer than it. With 80 columns and 30 fixed characters, 47 are kept.
  std::string_view tail = path.substr(path.size() - (columns - fixed - kCut.size()));
  // Start at a directory boundary where one is left with a name behind it.
  const std::size_t slash = tail.find('/');
  // A tail of "cords/SHOP.KPX" becomes "/SHOP.KPX".
  if (slash != std::string_view::npos && slash + 1 < tail.size()) tail.remove_prefix(slash);
  return Joined(before, kCut, tail, after);
}

}  // namespace kpx::terminal
