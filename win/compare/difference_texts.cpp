/*
 * Turns the bytes of a record into the texts and labels that the rows of the Differences list are
 * made of. RecordComparison calls these functions with one record at a time, so a row's two value
 * texts come from two calls with the same difference. They read the record and change nothing;
 * what they give depends on their arguments and, for doubles, on the default locale's decimal
 * point. BoxText gives the bare text for a page's box instead of a list cell.
 */
#include "win/compare/difference_texts.h"

#include <QLocale>
#include <algorithm>

#include "record/shown_value.h"
#include "win/widgets/byte_text.h"

namespace kpx::desktop {
namespace {

// Enough bytes of an unused stretch to see what differs.
constexpr std::size_t kShownUnusedBytes = 16;

// The limits are stored values, and a stored value is the index of the last process, so one more
// than it is the count. A lowest of -1 allows no process at all, a lowest of 0 means at least one.
struct CountRange {
  kpx::Field field;
  int lowest;  // the count field of the fewest processes
  int highest;
};
constexpr CountRange kCountRanges[]{
    {kpx::Field::LastCutProcess, 0, kpx::kMaxCuts - 1},
    {kpx::Field::LastScribeProcess, -1, kpx::kMaxScribes - 1},
    {kpx::Field::LastPointProcess, -1, kpx::kMaxPoints - 1},
};

// `count` must be one of the fields in the table: the search result is dereferenced without a
// check for the end.
const CountRange& RangeOf(kpx::Field count) {
  return *std::find_if(std::begin(kCountRanges), std::end(kCountRanges),
                       [&](const CountRange& r) { return r.field == count; });
}

}  // namespace

QString QuotedText(const QString& text) {
  QString quoted(u'"');
  for (QChar c : text) {
    switch (c.unicode()) {
      case u'\\':
        quoted += QStringLiteral("\\\\");
        break;
      case u'"':
        quoted += QStringLiteral("\\\"");
        break;
      case u'\n':
        quoted += QStringLiteral("\\n");
        break;
      case u'\r':
        quoted += QStringLiteral("\\r");
        break;
      case u'\t':
        quoted += QStringLiteral("\\t");
        break;
      default:
        // The remaining control codes, 0x00 to 0x1F and 0x7F to 0x9F, fit one byte, so the cast
        // for the hex pair loses nothing.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F ||
            (c.unicode() >= 0x80 && c.unicode() <= 0x9F))
          quoted += QStringLiteral("\\x") +
                    QString::fromStdString(kpx::HexPair(static_cast<std::uint8_t>(c.unicode())));
        else
          quoted += c;
    }
  }
  return quoted + u'"';
}

QString ValueText(const kpx::ControllerRecord& record, const kpx::FieldDifference& d,
                  const QStringList& choices) {
  switch (d.field->kind) {
    case kpx::FieldKind::Text:
    case kpx::FieldKind::TextArray:
      return QuotedText(BytesToText(kpx::ReadFixedText(kpx::TextBytes(record, d.offset, d.width))));
    case kpx::FieldKind::Double:
      return QString::fromStdString(kpx::ShownDoubleAndStored(
          record, d.field->id, d.offset, QString(QLocale().decimalPoint()).toStdString()));
    case kpx::FieldKind::Int16:
      return QString::number(kpx::GetInt16(record, d.offset));
    case kpx::FieldKind::Flag16:
    case kpx::FieldKind::FlagByte: {
      const int stored = kpx::GetFlag(record, d.field->id);
      const int item = kpx::ShownChoice(record, d.field->id);
      // With no choices given, item 0 is already past the end and the bare stored number is shown.
      if (item >= choices.size()) return QString::number(stored);
      QString text = choices[item];
      if (stored != 0 && stored != 1)
        text += QStringLiteral(" (stored ") + QString::number(stored) + u')';
      return text;
    }
  }
  return QString();
}

// Clamps before adding one: a stored -1 gives 0 for scribe processes but 1 for cut processes,
// whose lowest is 0.
int ShownProcesses(kpx::Field count, std::int16_t stored) {
  const CountRange& range = RangeOf(count);
  return std::clamp<int>(stored, range.lowest, range.highest) + 1;
}

QString ProcessCountText(const kpx::ControllerRecord& record, kpx::Field count) {
  const std::int16_t stored = kpx::GetInt16(record, count);
  const CountRange& range = RangeOf(count);
  QString text = QString::number(ShownProcesses(count, stored));
  // A cut count stored as -1 reads "1 (stored -1)".
  if (stored < range.lowest || stored > range.highest)
    text += QStringLiteral(" (stored ") + QString::number(stored) + u')';
  return text;
}

QString UnusedBytesText(const kpx::ControllerRecord& record, const kpx::UnusedDifference& d) {
  QStringList runs;
  std::size_t shown = 0;
  for (const kpx::UnusedStretch& run : d.runs) {
    if (shown == kShownUnusedBytes) {
      runs.push_back(QStringLiteral("..."));
      break;
    }
    // The limit of 16 bytes is shared by the runs together. With runs of 10, 12 and 5 bytes the
    // first is written whole, the second shows 6 bytes and " ...", and the third becomes a lone
    // "...". The offsets before the colon still name the whole run.
    const std::size_t count = std::min(run.size(), kShownUnusedBytes - shown);
    QString text = QString::number(run.first);
    if (run.size() > 1) text += u'-' + QString::number(run.last);
    text += QStringLiteral(": ") + QString::fromStdString(kpx::HexBytes(record, run.first, count));
    if (count < run.size()) text += QStringLiteral(" ...");
    runs.push_back(text);
    shown += count;
  }
  return runs.join(QStringLiteral("; "));
}

QString StretchLabel(const kpx::UnusedStretch& s) {
  return QStringLiteral("Unused bytes ") + QString::number(s.first) + u'-' +
         QString::number(s.last);
}

QString PlainLabel(const kpx::FieldDifference& d) {
  const std::string_view name = d.field->name;
  QString words;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // A capital starts a word after a small letter, or after a capital when a small letter follows
    // it, so a run of capitals stays together: "ABCode" becomes "AB Code".
    const bool startsWord = i > 0 && c >= 'A' && c <= 'Z' &&
                            ((name[i - 1] >= 'a' && name[i - 1] <= 'z') ||
                             (i + 1 < name.size() && name[i + 1] >= 'a' && name[i + 1] <= 'z' &&
                              name[i - 1] >= 'A' && name[i - 1] <= 'Z'));
    if (startsWord) words += u' ';
    words += QChar::fromLatin1(c);
  }
  if (d.field->kind != kpx::FieldKind::TextArray) return words;
  // The element's indices, outer to inner, from its place in the array.
  std::size_t flat = (d.offset - kpx::Offset(d.field->id)) / kpx::kCodeTextWidth;
  QString indices;
  // The innermost index varies fastest, so it is the first remainder, and each further one is put
  // in front. With dimensions 4, 3, 2 and flat place 5: 5 % 2 is 1, then 2 % 3 is 2, then 0 % 4 is
  // 0, giving [0][2][1]. A dimension of 0 is skipped.
  for (int i = static_cast<int>(d.field->dims.size()) - 1; i >= 0; --i) {
    const int dim = d.field->dims[static_cast<std::size_t>(i)];
    if (dim == 0) continue;
    const auto size = static_cast<std::size_t>(dim);
    indices.prepend(u'[' + QString::number(flat % size) + u']');
    flat /= size;
  }
  return words + u' ' + indices;
}

}  // namespace kpx::desktop

namespace kpx::desktop {

// Unlike ValueText, adds no quotes, escapes or "(stored ...)" part, because the result is put into
// an edit box and not into a list cell.
QString BoxText(const kpx::ControllerRecord& record, const kpx::FieldDifference& d) {
  switch (d.field->kind) {
    case kpx::FieldKind::Double:
      return QString::fromStdString(kpx::ShownDouble(
          record, d.field->id, d.offset, QString(QLocale().decimalPoint()).toStdString()));
    case kpx::FieldKind::Int16:
    case kpx::FieldKind::Flag16:
    case kpx::FieldKind::FlagByte:
      return QString::number(kpx::GetInt16(record, d.offset));
    case kpx::FieldKind::Text:
    case kpx::FieldKind::TextArray:
      break;
  }
  return BytesToText(kpx::ReadFixedText(kpx::TextBytes(record, d.offset, d.width)));
}

}  // namespace kpx::desktop
