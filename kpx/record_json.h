// The record as JSON without loss, and back.  Layout:
//   {"version": 1, "fields": {NAME: VALUE, ...}, "unused": {"FIRST-LAST": HEX, ...}}
// with the fields in layout order and every unused stretch as hex; an
// export written before the version member (the same format) has none.
// Values:
//   text     a string, one character U+0001-U+00FF per byte; when bytes
//            behind its NUL are not all zero, {"text": STRING, "tail": HEX}
//            with every byte behind the NUL
//   double   its shortest text that reads back exactly ("6.25", "-0",
//            "inf"); a NaN as {"value": "nan", "bytes": HEX} in file order
//   int16, flag   a JSON integer
//   array    nested JSON arrays, outer to inner, of texts
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "kpx/field_path.h"
#include "record/result.h"

namespace kpx::tool {

using Json = nlohmann::ordered_json;

// The format's version, the one this kpx writes and reads.
inline constexpr int kExportFormatVersion = 1;

Json PlaceToJson(const ControllerRecord& record, const Place& place);
Json RecordToJson(const ControllerRecord& record);

// Fills the whole record from JSON that describes one.  A JSON that does not
// gives "NAME: what is wrong" for the first field found wrong, NAME being
// the field, element or unused stretch ("CutSeqCodes[1][0][2]", "unused
// 50-59"); the record may then be partly filled.
Result<void> RecordFromJson(const Json& json, ControllerRecord& record);

}  // namespace kpx::tool
