#include "kpx/value_text.h"

#include "record/number_text.h"

namespace kpx::tool {
namespace {

constexpr std::string_view kDecimalPoint = ".";

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

Result<void> StoreText(ControllerRecord& record, const Place& place, std::string_view text) {
  const std::optional<std::string> bytes = UnescapeBytes(text);
  if (!bytes)
    return Failure(Quoted(text) + " has a malformed escape (use \\\\ \\\" \\n \\r \\t \\xHH)");
  if (bytes->find('\0') != std::string::npos) return Failure(Quoted(text) + " holds a NUL byte");
  // The width includes the NUL, so a 10-byte field takes 9 bytes, counted after unescaping: \xe9
  // counts as one.
  if (bytes->size() >= place.width)
    return Failure(Quoted(text) + " is longer than the " + std::to_string(place.width - 1) +
                   " bytes the field holds");
  WriteFixedText(TextBytes(record, place.offset, place.width), *bytes);
  return Success();
}

Result<void> StoreFlag(ControllerRecord& record, const Place& place, std::string_view text) {
  const std::optional<std::int32_t> value = ParseRecordInteger(text);
  // An empty optional differs from both 0 and 1, so a text that is no integer is refused here too
  // and *value below is always set.
  if (value != 0 && value != 1)
    return Failure(Quoted(text) + " is not a valid flag value (0 or 1)");
  SetFlag(record, place.field->id, *value);
  return Success();
}

}  // namespace

std::string EscapeBytes(std::string_view bytes) {
  std::string text;
  AppendEscaped(text, bytes);
  return text;
}

void AppendEscaped(std::string& text, std::string_view bytes) {
  for (char c : bytes) {
    switch (c) {
      case '\\':
        text += "\\\\";
        break;
      case '"':
        text += "\\\"";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\t':
        text += "\\t";
        break;
      default:
        if (c >= 0x20 && c < 0x7F) {
          text += c;
        } else {
          text += "\\x";
          text += HexPair(static_cast<std::uint8_t>(c));
        }
    }
  }
}

std::optional<std::string> UnescapeBytes(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        bytes += '\\';
        break;
      case '"':
        bytes += '"';
        break;
      case 'n':
        bytes += '\n';
        break;
      case 'r':
        bytes += '\r';
        break;
      case 't':
        bytes += '\t';
        break;
      case 'x': {
        // Exactly two digits are taken, so \x41B is the byte 0x41 followed by B, and \x4 at the
        // end of the text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const std::optional<int> high = HexDigitValue(text[i + 1]);
        const std::optional<int> low = HexDigitValue(text[i + 2]);
        if (!high || !low) return std::nullopt;
        bytes += static_cast<char>(*high * 16 + *low);
        // This stops on the second digit; the loop's ++i moves past it.
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return bytes;
}

std::string HexBytes(const ControllerRecord& record, const Place& place) {
  return HexBytes(record, place.offset, place.width);
}

std::string ShownValue(const ControllerRecord& record, const Place& place) {
  std::string text;
  AppendShownValue(text, record, place);
  return text;
}

void AppendShownValue(std::string& text, const ControllerRecord& record, const Place& place) {
  if (place.IsText()) {
    text += '"';
    AppendEscaped(text, FixedTextView(TextBytes(record, place.offset, place.width)));
    text += '"';
    return;
  }
  if (place.field->kind != FieldKind::Double) {
    text += ExactValue(record, place);
    return;
  }
  text += ShownDoubleAndStored(record, place.field->id, place.offset, kDecimalPoint);
}

std::string ExactValue(const ControllerRecord& record, const Place& place) {
  // There is no default: Int16 leaves the switch for the return below it, as would a kind added
  // later without its own case.
  switch (place.field->kind) {
    case FieldKind::Text:
    case FieldKind::TextArray:
      return EscapeBytes(ReadFixedText(TextBytes(record, place.offset, place.width)));
    case FieldKind::Double:
      return ShortestText(GetDouble(record, place.offset));
    case FieldKind::Flag16:
    case FieldKind::FlagByte:
      return std::to_string(GetFlag(record, place.field->id));
    case FieldKind::Int16:
      break;
  }
  return std::to_string(GetInt16(record, place.offset));
}

Result<void> StoreValue(ControllerRecord& record, const Place& place, std::string_view text) {
  switch (place.field->kind) {
    case FieldKind::Text:
    case FieldKind::TextArray:
      return StoreText(record, place, text);
    case FieldKind::Flag16:
    case FieldKind::FlagByte:
      return StoreFlag(record, place, text);
    case FieldKind::Double: {
      const std::optional<double> value = ParseRecordDouble(text, kDecimalPoint);
      if (!value) return Failure(FloatConversionError(text));
      SetDouble(record, place.offset, *value);
      return Success();
    }
    case FieldKind::Int16:
      break;
  }
  const std::optional<std::int32_t> value = ParseRecordInteger(text);
  if (!value) return Failure(IntegerConversionError(text));
  // A value past 16 bits is cut, not refused: 40000 becomes 40000 - 65536 = -25536.
  SetInt16(record, place.offset, LowSixteenBits(*value));
  return Success();
}

}  // namespace kpx::tool
