// The text-to-number rules of the numeric field editors.  Both read only the
// leading number of the text and ignore whatever follows it.
#pragma once

#include <cstdint>
#include <string_view>

namespace kpx::textui {

// Leading spaces and tabs, an optional sign and the digits after it.  The
// number is accumulated in 32 bits and its low 16 bits are the result, read
// as a signed value; a text without digits gives 0.
std::int16_t IntegerFromText(std::string_view text);

// Leading white space, then the longest leading decimal number (optional
// sign, digits, at most one point).  A text without such a number gives 0.
// Independent of the C locale: the point is always ".".
double DecimalFromText(std::string_view text);

}  // namespace kpx::textui
