/*
 * Converts a whole record to JSON and back, keeping bytes that plain values cannot carry. Writing
 * goes from RecordToJson through PlaceToJson to a function for the kind of value. Reading goes
 * from RecordFromJson through ElementFromJson, which follows the array indexes, and PlaceFromJson
 * to the matching counterpart. The readers write into the caller's record as they go and hand back
 * the first failure, to which the outer levels add the name of the element.
 */
#include "kpx/record_json.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "kpx/layout_listing.h"
#include "kpx/value_text.h"

namespace kpx::tool {
namespace {

// Hex of exactly `count` bytes into `bytes`; false when it is anything else.
bool ReadHex(const Json& json, std::uint8_t* bytes, std::size_t count) {
  if (!json.is_string()) return false;
  const std::string& hex = json.get_ref<const std::string&>();
  // With the length settled, every pair of digits read below lies inside the string.
  if (hex.size() != 2 * count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, value, 16);
    // Both digits must be used up: "4G" stops after one and is refused. Signs and an 0x prefix
    // fail too. Bytes converted before a bad pair are already stored.
    if (error != std::errc() || end != hex.data() + 2 * i + 2) return false;
    bytes[i] = static_cast<std::uint8_t>(value);
  }
  return true;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string utf8;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      utf8 += c;
    } else {
      // Two bytes are enough for U+0080 to U+00FF: 0xE9 becomes 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | (b >> 6));
      utf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return utf8;
}

// The bytes a string of U+0001-U+00FF stands for; none for any other character.
std::optional<std::string> Utf8ToLatin1(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // U+0000 is refused because a NUL inside the text would end it early when the field is read
    // back.
    if (b >= 0x01 && b < 0x80) {
      bytes += utf8[i];
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      // The lead bytes 0xC2 and 0xC3 carry the top two bits, so 0xC3 0xA9 gives 0xC0 | 0x29 =
      // 0xE9. The increment steps over the second byte.
      bytes += static_cast<char>(((b & 0x03) << 6) | (utf8[++i] & 0x3F));
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

Json TextToJson(const ControllerRecord& record, const Place& place) {
  const std::span<const std::uint8_t> field = TextBytes(record, place.offset, place.width);
  const std::string text = ReadFixedText(field);
  const Json string = Latin1ToUtf8(text);
  // The first test must come first: a text that fills the field, or leaves room for its NUL alone,
  // has no bytes behind the NUL, and the iterator in the second test could then lie past the end.
  if (text.size() + 1 >= field.size() ||
      std::all_of(field.begin() + text.size() + 1, field.end(), [](auto b) { return b == 0; }))
    return string;
  // For "AB" in a 10-byte field the tail starts at byte 3 and covers 7 bytes.
  const std::size_t tail = text.size() + 1;
  return Json{{"text", string}, {"tail", PackedHex(field.data() + tail, field.size() - tail)}};
}

Result<void> TextFromJson(const Json& json, ControllerRecord& record, const Place& place) {
  const bool withTail = json.is_object();
  // On a const Json, operator[] needs the key to exist. An object without "text" stands for itself
  // here and fails the string test that follows.
  const Json& string = withTail && json.contains("text") ? json["text"] : json;
  if (!string.is_string() || (withTail && (json.size() != 2 || !json.contains("tail"))))
    return Failure(std::string("expected a string, or {\"text\": STRING, \"tail\": HEX}"));
  const std::optional<std::string> text = Utf8ToLatin1(string.get_ref<const std::string&>());
  if (!text)
    return Failure(std::string("a text holds characters U+0001 to U+00FF only, one per byte"));
  const std::span<std::uint8_t> field = TextBytes(record, place.offset, place.width);
  // A text as long as the field is accepted: it is how a field without a NUL is written out.
  if (text->size() > field.size())
    return Failure("a text of " + std::to_string(text->size()) + " bytes does not fit in " +
                   std::to_string(field.size()));
  // Zeroing the whole field first supplies the NUL and clears what an earlier, longer text left
  // behind it.
  std::fill(field.begin(), field.end(), std::uint8_t{0});
  std::copy(text->begin(), text->end(), field.begin());
  if (!withTail) return Success();
  // A 10-byte text in a 10-byte field has no NUL, so min keeps the start at 10 rather than 11 and
  // the tail must then hold zero bytes.
  const std::size_t tail = std::min(text->size() + 1, field.size());
  if (!ReadHex(json["tail"], field.data() + tail, field.size() - tail))
    return Failure("the tail is the hex of the " + std::to_string(field.size() - tail) +
                   " bytes behind the NUL");
  return Success();
}

Json DoubleToJson(const ControllerRecord& record, const Place& place) {
  const double value = GetDouble(record, place.offset);
  // The text "nan" would lose a NaN's sign and payload, so its bytes go along as they lie in the
  // record.
  if (!std::isnan(value)) return ShortestText(value);
  return Json{{"value", "nan"}, {"bytes", PackedHex(record.at(place.offset), place.width)}};
}

std::optional<double> ReadDouble(const Json& json) {
  if (!json.is_string()) return std::nullopt;
  const std::string& text = json.get_ref<const std::string&>();
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole string must be a number: "6.25 " and "+6.25" are refused, and so is a value out of
  // range such as "1e999". from_chars ignores the locale, so the point is always ".".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Result<void> DoubleFromJson(const Json& json, ControllerRecord& record, const Place& place) {
  if (!json.is_object()) {
    const std::optional<double> value = ReadDouble(json);
    if (!value) return Failure(std::string("expected a number as a string (\"6.25\")"));
    if (std::isnan(*value))
      return Failure(std::string("a NaN needs its bytes: {\"value\": \"nan\", \"bytes\": HEX}"));
    SetDouble(record, place.offset, *value);
    return Success();
  }
  const std::optional<double> value =
      json.size() == 2 && json.contains("value") ? ReadDouble(json["value"]) : std::nullopt;
  // ReadHex puts the bytes straight into the record, so they are already stored when the
  // comparison below refuses them.
  if (!value || !json.contains("bytes") || !ReadHex(json["bytes"], record.at(place.offset), 8))
    return Failure(std::string("expected {\"value\": NUMBER, \"bytes\": HEX of 8 bytes}"));
  const double stored = GetDouble(record, place.offset);
  // A NaN never equals itself, so any NaN pattern will do for "nan". Other values are compared by
  // their bits, which tells "0" from the bytes of -0, where == would not.
  if (std::isnan(*value)
          ? !std::isnan(stored)
          : std::bit_cast<std::uint64_t>(*value) != std::bit_cast<std::uint64_t>(stored))
    return Failure("the bytes are not the value " + json["value"].get<std::string>());
  return Success();
}

Result<void> IntegerFromJson(const Json& json, ControllerRecord& record, const Place& place) {
  // Whatever the field's bytes hold: a one-byte flag is unsigned, the rest
  // are signed 16-bit fields.
  const bool byte = place.width == 1;
  const std::int64_t lowest = byte ? 0 : INT16_MIN, highest = byte ? UINT8_MAX : INT16_MAX;
  std::optional<std::int64_t> value;
  // This test comes first because is_number_integer is true for unsigned numbers as well. The
  // limit is checked before the conversion: 18446744073709551615 would turn into -1 and pass as a
  // 16-bit value. A number such as 1.0 matches neither branch and is refused.
  if (json.is_number_unsigned()) {
    if (json.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest))
      value = json.get<std::int64_t>();
  } else if (json.is_number_integer()) {
    value = json.get<std::int64_t>();
  }
  if (!value || *value < lowest || *value > highest)
    return Failure("expected an integer from " + std::to_string(lowest) + " to " +
                   std::to_string(highest));
  // SetFlag takes the field's id and no offset, so this path cannot address the elements of an
  // array of flags.
  if (place.field->kind == FieldKind::Int16)
    SetInt16(record, place.offset, static_cast<std::int16_t>(*value));
  else
    SetFlag(record, place.field->id, static_cast<int>(*value));
  return Success();
}

Result<void> PlaceFromJson(const Json& json, ControllerRecord& record, const Place& place) {
  switch (place.field->kind) {
    case FieldKind::Text:
    case FieldKind::TextArray:
      return TextFromJson(json, record, place);
    case FieldKind::Double:
      return DoubleFromJson(json, record, place);
    case FieldKind::Int16:
    case FieldKind::Flag16:
    case FieldKind::FlagByte:
      break;
  }
  return IntegerFromJson(json, record, place);
}

// The JSON value of one place inside its field's nested arrays, or the
// message for the first array level that is not of the field's shape.
Result<void> ElementFromJson(const Json& fieldJson, ControllerRecord& record, const Place& place) {
  // Goes one array level deeper per axis; a field of rank 0 skips the loop and uses the value as
  // it is.
  const Json* json = &fieldJson;
  std::string name(place.field->name);
  for (int axis = 0; axis < RankOf(*place.field); ++axis) {
    const auto size = static_cast<std::size_t>(place.field->dims[axis]);
    // The size is checked before the index below, as operator[] on a const Json does not check
    // bounds. The name holds only the levels passed so far: a wrong second level of
    // CutSeqCodes[1][0][2] is reported as "CutSeqCodes[1]".
    if (!json->is_array() || json->size() != size)
      return Failure(name + ": expected an array of " + std::to_string(size));
    json = &(*json)[static_cast<std::size_t>(place.index[axis])];
    name += "[" + std::to_string(place.index[axis]) + "]";
  }
  if (Result<void> stored = PlaceFromJson(*json, record, place); !stored)
    return Failure(name + ": " + stored.error());
  return Success();
}

}  // namespace

Json PlaceToJson(const ControllerRecord& record, const Place& place) {
  if (place.IsText()) return TextToJson(record, place);
  if (place.field->kind == FieldKind::Double) return DoubleToJson(record, place);
  if (place.field->kind == FieldKind::Int16) return GetInt16(record, place.offset);
  return GetFlag(record, place.field->id);
}

Json RecordToJson(const ControllerRecord& record) {
  Json fields = Json::object();
  for (const FieldInfo& field : kFields) {
    // ordered_json keeps its members in a vector, so adding one can invalidate references to the
    // others. This reference is used only until the next field is added.
    Json& value = fields[std::string(field.name)];
    for (const Place& place : PlacesOf(field)) {
      // Indexing a null value turns it into an array and grows it as needed, so the nested arrays
      // take shape from the indexes alone.
      Json* slot = &value;
      for (int axis = 0; axis < RankOf(field); ++axis)
        slot = &(*slot)[static_cast<std::size_t>(place.index[axis])];
      *slot = PlaceToJson(record, place);
    }
  }
  Json unused = Json::object();
  // RecordFromJson looks these keys up through RangeText too, so a change to that text changes the
  // format.
  for (const UnusedStretch& s : UnusedStretches())
    unused[RangeText(s)] = PackedHex(record.at(s.first), s.size());
  return Json{{"version", kExportFormatVersion}, {"fields", fields}, {"unused", unused}};
}

Result<void> RecordFromJson(const Json& json, ControllerRecord& record) {
  const bool versioned = json.is_object() && json.contains("version");
  // The member count rules out extra members: once the names are known to be present, a size of 2
  // or 3 leaves no room for another.
  if (!json.is_object() || json.size() != (versioned ? 3u : 2u) || !json.contains("fields") ||
      !json.contains("unused") || !json["fields"].is_object() || !json["unused"].is_object())
    return Failure("record: expected {\"version\": " + std::to_string(kExportFormatVersion) +
                   ", \"fields\": {...}, \"unused\": {...}}");
  // The integer test is needed because 1.0 compares equal to 1. The message dumps the value with
  // replacement, as the default handler throws on invalid UTF-8.
  if (versioned &&
      !(json["version"].is_number_integer() && json["version"] == kExportFormatVersion))
    return Failure(
        "version: " + json["version"].dump(-1, ' ', true, Json::error_handler_t::replace) +
        " is not a version of the format this kpx reads (" + std::to_string(kExportFormatVersion) +
        ")");
  const Json& fields = json["fields"];
  // Unknown names are refused before any field is stored; the loop after this one finds the
  // missing ones.
  for (const auto& item : fields.items()) {
    const std::string& name = item.key();
    if (std::none_of(kFields.begin(), kFields.end(),
                     [&](const FieldInfo& f) { return f.name == name; }))
      return Failure(name + ": no such field");
  }
  for (const FieldInfo& field : kFields) {
    const std::string name(field.name);
    if (!fields.contains(name)) return Failure(name + ": missing");
    // Each place starts again from the field's own value, so every array on the way to it has its
    // size checked.
    for (const Place& place : PlacesOf(field))
      if (Result<void> stored = ElementFromJson(fields[name], record, place); !stored)
        return stored;
  }

  const Json& unused = json["unused"];
  const std::vector<UnusedStretch> stretches = UnusedStretches();
  for (const auto& item : unused.items()) {
    const std::string& name = item.key();
    if (std::none_of(stretches.begin(), stretches.end(),
                     [&](const UnusedStretch& s) { return RangeText(s) == name; }))
      return Failure("unused " + name + ": no such unused stretch");
  }
  // Both directions are checked here as for the fields, and ReadHex holds each stretch to its
  // exact length.
  for (const UnusedStretch& s : stretches) {
    const std::string name = RangeText(s);
    if (!unused.contains(name)) return Failure("unused " + name + ": missing");
    if (!ReadHex(unused[name], record.at(s.first), s.size()))
      return Failure("unused " + name + ": expected the hex of " + std::to_string(s.size()) +
                     " bytes");
  }
  return Success();
}

}  // namespace kpx::tool
