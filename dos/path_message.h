// Messages that name a file.  The message line is one screen row, and the
// part of a path that tells files apart is its end, so a long path gives up
// its start instead of its file name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kpx::terminal {

// before + path + after, at most `columns` characters long.  A path too
// long for that loses its start to "...", keeping as many whole directories
// before the file name as fit (".../records/SHOP.KPX"); when not even the
// file name fits whole, its last characters.  When before and after leave
// no room at all, the whole text is cut at `columns`.
std::string MessageWithPath(std::string_view before, std::string_view path, std::string_view after,
                            std::size_t columns);

}  // namespace kpx::terminal
