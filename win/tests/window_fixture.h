// A shown main window with scripted dialogs, and helpers to reach its
// controls by name, to drive it with real key and mouse events and to read
// the files it writes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "win/mainForm.h"
#include "win/tests/scripted_dialogs.h"

namespace kpx::desktop {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Every row of a list as the texts of its shown columns, joined by " | "
// (plain strings, which a failure prints readably).
inline std::vector<std::string> ListLines(const QTreeView& list) {
  std::vector<std::string> lines;
  const QAbstractItemModel* rows = list.model();
  for (int i = 0; i < rows->rowCount(); ++i) {
    QStringList cells;
    for (int c = 0; c < rows->columnCount(); ++c)
      if (!list.isColumnHidden(c)) cells << rows->index(i, c).data().toString();
    lines.push_back(cells.join(" | ").toStdString());
  }
  return lines;
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TTuneKpxForm>(dialogs_);
    Show();
  }

  void Show() {
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  template <class T = QWidget>
  T* Find(const char* name) {
    T* widget = form_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }

  // Replaces a box's text the way the operator does: select all, type.
  void Retype(const char* name, const QString& text) {
    QLineEdit* box = Box(name);
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
      QTest::keyClick(box, Qt::Key_Delete);
    else
      QTest::keyClicks(box, text);
  }

  // Clicks the item of a radio group near its indicator.
  void ClickItem(const char* group, int item) {
    auto buttons = Find(group)->findChildren<QRadioButton*>();
    ASSERT_GT(buttons.size(), item);
    QRadioButton* button = buttons[item];
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }

  // File > Open through its standard shortcut, with the path chosen.
  void Open(const QString& path) {
    dialogs_.fileAnswers.push_back(path);
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(dialogs_.fileAnswers.empty()) << "the open dialog was not shown";
  }
  void Save() { QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier); }
  void SaveAs(const QString& path) {
    dialogs_.fileAnswers.push_back(path);
    QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  }

  ScriptedDialogs dialogs_;
  std::unique_ptr<TTuneKpxForm> form_;
};

}  // namespace kpx::desktop
