// The one-line edit box of every page.  Its maximum length limits typing
// only: a longer text set from code (a field that holds all its bytes with
// no NUL, a long number display) is shown and kept whole, while the
// operator cannot make a text longer than the limit.  A byte box also
// refuses typed or pasted characters that have no byte in the record's
// mapping, so nothing is ever stored as something else.  A paste (or a
// drop) goes in as typing would put it: its characters without a byte are
// left out and the first of the others that fit are inserted, as a Windows
// edit box does; one that brings nothing in leaves the box as it was.
#pragma once

#include <QLineEdit>
#include <QString>

namespace kpx::desktop {

enum class Characters { Any, Bytes };

class LimitedEdit : public QLineEdit {
  Q_OBJECT
 public:
  LimitedEdit(int typingLimit, Characters characters, QWidget* parent = nullptr);

  int typingLimit() const { return typingLimit_; }

  // True while SetTextFromStart sets its text: the validator then puts the
  // caret at the start.
  bool settingFromStart() const { return settingFromStart_; }

  // Sets a text from code, shown from its first character: a box puts its
  // caret after a text it is given, and one longer than the box would show
  // only its end, on the screen and in print.
  void SetTextFromStart(const QString& text);

  // Whether the text changed after SetTextFromStart last set it, by anyone
  // but the program: typing (even back to the same text), pasting, or a
  // screen reader's or automation tool's "set text" through the
  // accessibility interface, which sets the text as code does and so leaves
  // isModified() false.
  bool ChangedSinceSet() const { return isModified() || changedSinceSet_; }

 private:
  int typingLimit_;
  bool settingFromStart_ = false;
  bool changedSinceSet_ = false;
};

}  // namespace kpx::desktop
