#include "win/limited_edit.h"

#include <QValidator>
#include <algorithm>

#include "win/byte_text.h"

namespace tunekpx {
namespace {

// QLineEdit asks the validator about every text, but undoes only operator
// edits that it calls Invalid.  A text set from code leaves the box
// unmodified, so it is always accepted here; an operator edit is refused
// when it leaves the text longer than the limit or brings in a character
// without a byte.
class TypingValidator : public QValidator {
 public:
  TypingValidator(LimitedEdit* box, Characters characters)
      : QValidator(box), box_(box), characters_(characters) {}

  State validate(QString& text, int&) const override {
    if (!box_->isModified()) return Acceptable;
    if (characters_ == Characters::Bytes && !std::all_of(text.begin(), text.end(), HasByte))
      return Invalid;
    return text.size() <= box_->typingLimit() ? Acceptable : Invalid;
  }

 private:
  const LimitedEdit* box_;
  Characters characters_;
};

}  // namespace

LimitedEdit::LimitedEdit(int typingLimit, Characters characters, QWidget* parent)
    : QLineEdit(parent), typingLimit_(typingLimit) {
  setValidator(new TypingValidator(this, characters));
}

}  // namespace tunekpx
