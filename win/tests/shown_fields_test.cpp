// The field table's shownBy against the real window: changing the bytes of a
// field marked for the desktop editor changes what the window shows, and
// changing a field not marked for it changes nothing.  The window is read as
// a whole (every control's text, check state, and whether it is there and can be used),
// so the check holds however the pages are built.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <fstream>
#include <string>

#include "record/kpx_dcl.h"
#include "win/tests/window_fixture.h"

namespace kpx::desktop {
namespace {

using kpx::FieldInfo;
using kpx::FieldKind;

// What every control of the window shows, in the window's own order.
QStringList WhatTheWindowShows(const QWidget& window) {
  QStringList shown;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    QString line = QString::fromLatin1(w->metaObject()->className()) + ' ' + w->objectName() +
                   (w->isEnabled() ? " enabled" : " disabled") + (w->isHidden() ? " hidden" : "");
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
      line += " text " + box->text() + (box->isReadOnly() ? " read-only" : "");
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
      line += " " + button->text() + (button->isChecked() ? " checked" : "");
    else if (const auto* label = qobject_cast<const QLabel*>(w))
      line += " label " + label->text();
    shown << line;
  }
  return shown;
}

// The record with one field's every byte changed to another value of its
// kind that the window accepts as it does the sample's own.
kpx::ControllerRecord WithFieldChanged(kpx::ControllerRecord record, const FieldInfo& field) {
  switch (field.kind) {
    case FieldKind::Text:
      kpx::SetText(record, field.id, "QZ");
      break;
    case FieldKind::TextArray:
      for (std::size_t at = field.offset; at < field.offset + field.width;
           at += kpx::kCodeTextWidth)
        kpx::SetCode(record, at, "QZ");
      break;
    case FieldKind::Int16:  // 0 and 1 are counts and shifts the window takes
      kpx::SetInt16(record, field.id, kpx::GetInt16(record, field.id) == 0 ? 1 : 0);
      break;
    case FieldKind::Flag16:
    case FieldKind::FlagByte:
      kpx::SetFlag(record, field.id, kpx::GetFlag(record, field.id) == 1 ? 0 : 1);
      break;
    case FieldKind::Double:
      kpx::SetDouble(record, field.id, kpx::GetDouble(record, field.id) == 3.5 ? 4.5 : 3.5);
      break;
  }
  return record;
}

class ShownFields : public WindowTest {
 protected:
  // Opens the record as the operator does, always under one name.
  QStringList ShownFor(const kpx::ControllerRecord& record) {
    const QString path = dir_.filePath(QStringLiteral("SHOWN.KPX"));
    {
      std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(record.bytes.data()), kpx::kRecordSize);
    }
    Open(path);
    return WhatTheWindowShows(*form_);
  }

  QTemporaryDir dir_;
};

TEST_F(ShownFields, TheWindowShowsExactlyTheFieldsMarkedForIt) {
  kpx::ControllerRecord sample;
  const Bytes bytes = ReadBytes(QStringLiteral(KPX_SAMPLES_DIR "/SHOP.KPX"));
  ASSERT_EQ(bytes.size(), kpx::kRecordSize);
  std::copy(bytes.begin(), bytes.end(), sample.bytes.begin());
  const QStringList before = ShownFor(sample);
  ASSERT_EQ(ShownFor(sample), before) << "the same record shows alike";

  for (const FieldInfo& field : kpx::kFields) {
    const bool marked = (field.shownBy & kpx::kShownByWindows) != 0;
    const bool shown = ShownFor(WithFieldChanged(sample, field)) != before;
    EXPECT_EQ(shown, marked) << field.name
                             << (marked ? " is marked for the desktop editor"
                                        : " is not marked for the desktop editor");
  }
  EXPECT_TRUE(dialogs_.messages.empty()) << "a record the window refused";
}

}  // namespace
}  // namespace kpx::desktop
