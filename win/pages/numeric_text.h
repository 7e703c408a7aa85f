// The record's number conversions for the Numeric Format boxes: the pure
// rules of number_text.h over QString, with the decimal separator of the
// user's locale passed in.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

#include "record/number_text.h"

namespace kpx::desktop {

using kpx::LowSixteenBits;

QString FormatRecordDouble(double value, int decimals, QStringView decimalSeparator);
std::optional<double> ParseRecordDouble(QStringView text, QStringView decimalSeparator);
std::optional<std::int32_t> ParseRecordInteger(QStringView text);

QString FloatConversionError(const QString& text);
QString IntegerConversionError(const QString& text);

}  // namespace kpx::desktop
