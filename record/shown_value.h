// How a stored value is shown, the same in kpx and the desktop editor: the
// choice a two-choice field shows, a double at its field's places (with the
// stored value beside where that display is not it), bytes in hex, and
// values that show alike told apart by their bytes.  A text
// shows the bytes before its first NUL (common/fixed_text.h).  Hex is lower
// case everywhere, as kpx has always printed it: scripts read kpx's output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "record/kpx_dcl.h"

namespace kpx {

// A field of two choices (a flag, or a number shown as two options) shows
// its second choice for exactly 1 and its first for every other value, so a
// stored 256 shows, and is saved back, as the first.
int ShownChoice(const ControllerRecord& record, Field field);
void StoreChoice(ControllerRecord& record, Field field, int choice);

// A double field's value at `offset` as its box shows it, at the field's
// places (ShownDecimals), with `decimalSeparator`.
std::string ShownDouble(const ControllerRecord& record, Field field, std::size_t offset,
                        std::string_view decimalSeparator);
// The same followed by the stored value, " (stored 6.25)", where that display
// does not read back to the stored bytes, as lists of values show a double.
std::string ShownDoubleAndStored(const ControllerRecord& record, Field field, std::size_t offset,
                                 std::string_view decimalSeparator);
// A double as its shortest text that reads back to the same value ("6.25",
// "-0", "1e+300", "nan", "inf").
std::string ShortestText(double value);

// One byte as two hex digits ("4d").
std::string HexPair(std::uint8_t byte);
// Bytes as hex pairs separated by blanks ("4d 33 30 00"); the second form
// appends them to `text`.
std::string HexBytes(const ControllerRecord& record, std::size_t offset, std::size_t count);
void AppendHexBytes(std::string& text, const ControllerRecord& record, std::size_t offset,
                    std::size_t count);
// Bytes as hex pairs with nothing between them, as JSON carries them.
std::string PackedHex(const std::uint8_t* bytes, std::size_t count);

// One place's values in several records, shown side by side (a comparison's
// two, a merge's three).  When two whose bytes differ show alike, the display
// does not reach what differs (behind a NUL, below the places shown, a flag's
// other values), so every value is followed by its bytes: "\"M30\" [4d 33 30
// 00 ...]".  Otherwise the values stay as they are.
void TellApart(std::span<std::string> shown, std::span<const ControllerRecord* const> records,
               std::size_t offset, std::size_t width);

// The same for two records, as a comparison shows them.
struct ShownPair {
  std::string a, b;
};
ShownPair TellApart(ShownPair shown, const ControllerRecord& a, const ControllerRecord& b,
                    std::size_t offset, std::size_t width);

}  // namespace kpx
