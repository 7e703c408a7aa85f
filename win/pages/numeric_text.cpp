#include "win/pages/numeric_text.h"

namespace kpx::desktop {

// A box's text as UTF-8 reaches the rules unchanged: they look only at
// ASCII bytes and at the separator's own bytes.
QString FormatRecordDouble(double value, int decimals, QStringView decimalSeparator) {
  return QString::fromStdString(
      kpx::FormatRecordDouble(value, decimals, decimalSeparator.toUtf8().toStdString()));
}

std::optional<double> ParseRecordDouble(QStringView text, QStringView decimalSeparator) {
  return kpx::ParseRecordDouble(text.toUtf8().toStdString(),
                                decimalSeparator.toUtf8().toStdString());
}

std::optional<std::int32_t> ParseRecordInteger(QStringView text) {
  return kpx::ParseRecordInteger(text.toUtf8().toStdString());
}

QString FloatConversionError(const QString& text) {
  return QString::fromStdString(kpx::FloatConversionError(text.toStdString()));
}

QString IntegerConversionError(const QString& text) {
  return QString::fromStdString(kpx::IntegerConversionError(text.toStdString()));
}

}  // namespace kpx::desktop
