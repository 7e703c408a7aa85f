// export then import gives back every byte: the samples and a record made of
// the values JSON holds worst (NaNs with payloads, -0, infinities, bytes
// behind every NUL, texts without a NUL, bytes above 127).
#include <cmath>
#include <limits>

#include "kpx/tests/kpx_test_support.h"

namespace kpx::tool {
namespace {

ControllerRecord Awkward() {
  ControllerRecord r;
  for (std::size_t i = 0; i < kRecordSize; ++i) r.bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
  const double doubles[] = {-0.0,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            0.1,
                            std::bit_cast<double>(std::uint64_t{0xFFF0'0000'0000'0001}),  // -sNaN
                            std::bit_cast<double>(std::uint64_t{0x7FF8'0000'0000'BEEF})};
  int next = 0;
  for (const FieldInfo& f : kFields)
    if (f.kind == FieldKind::Double) SetDouble(r, f.id, doubles[next++ % std::size(doubles)]);
  SetText(r, Field::StartOfFile, "");  // every byte behind the NUL kept
  return r;
}

TEST_F(KpxTest, ExportThenImportGivesBackEveryByte) {
  const std::pair<const char*, ControllerRecord> records[] = {
      {"SHOP", Sample("SHOP.KPX")}, {"ODD", Sample("ODD.KPX")}, {"awkward", Awkward()}};
  for (const auto& [name, record] : records) {
    Write("A.KPX", record);
    const Outcome exported = Kpx({"export", Path("A.KPX")});
    ASSERT_EQ(exported.status, 0) << name << exported.err;
    const Outcome imported = Kpx({"import", "-", Path("B.KPX")}, exported.out);
    ASSERT_EQ(imported.status, 0) << name << imported.err;
    EXPECT_EQ(Read("B.KPX"), BytesOf(record)) << name;
  }
}

}  // namespace
}  // namespace kpx::tool
