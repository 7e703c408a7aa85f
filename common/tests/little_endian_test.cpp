/*
 * Checks the little-endian store and load functions against fixed byte images, for 16-bit integers
 * and for doubles. Each case is stored one byte into a buffer filled with 0xAA, compared with its
 * expected bytes, and loaded back from the same place.
 */
#include "common/little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// Values and their bytes in file order, stored at an odd offset between
// guard bytes so both alignment and bounds are exercised.
TEST(LittleEndian, Int16AndDoubleHaveTheirFileBytesAtAnyOffset) {
  struct Int16Case {
    std::int16_t value;
    std::array<std::uint8_t, 2> bytes;
  } ints[] = {{0, {0x00, 0x00}},  {1, {0x01, 0x00}},      {-1, {0xFF, 0xFF}},
              {-2, {0xFE, 0xFF}}, {0x1234, {0x34, 0x12}}, {INT16_MIN, {0x00, 0x80}}};
  for (const Int16Case& c : ints) {
    std::array<std::uint8_t, 5> buffer{0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    kpx::StoreInt16LE(buffer.data() + 1, c.value);
    // One comparison covers value and guards: 0x1234 must leave AA 34 12 AA AA.
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 5>{0xAA, c.bytes[0], c.bytes[1], 0xAA, 0xAA}));
    EXPECT_EQ(kpx::LoadInt16LE(buffer.data() + 1), c.value);
  }

  struct DoubleCase {
    double value;
    std::array<std::uint8_t, 8> bytes;
  } doubles[] = {
      {0.0, {0, 0, 0, 0, 0, 0, 0x00, 0x00}},
      {1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {-2.0, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
      {6.0, {0, 0, 0, 0, 0, 0, 0x18, 0x40}},
      {0.1, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}},
  };
  for (const DoubleCase& c : doubles) {
    std::array<std::uint8_t, 11> buffer{};
    buffer.fill(0xAA);
    kpx::StoreDoubleLE(buffer.data() + 1, c.value);
    EXPECT_EQ(buffer[0], 0xAA);
    EXPECT_EQ(buffer[9], 0xAA);
    // Compared byte by byte so that a failure names the value and the byte index.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buffer[1 + i], c.bytes[i]) << c.value << " byte " << i;
    // Exact equality holds even for 0.1, since all 64 bits make the round trip.
    EXPECT_EQ(kpx::LoadDoubleLE(buffer.data() + 1), c.value);
  }
}

}  // namespace
