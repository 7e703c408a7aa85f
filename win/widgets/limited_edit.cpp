#include "win/widgets/limited_edit.h"

#include <QValidator>
#include <algorithm>

#include "win/widgets/byte_text.h"

namespace kpx::desktop {
namespace {

// QLineEdit asks the validator about every text, but undoes only operator
// edits that it calls Invalid, and takes a text the validator changed in
// place of the edit's.  A text set from code leaves the box unmodified, so
// it is always accepted here.  An operator edit that leaves the text within
// the limit and all of it with bytes is accepted as it is; one that does
// not is taken as what it is, an insertion at the caret, and cut to the
// characters of it that would have gone in when typed.
class TypingValidator : public QValidator {
 public:
  TypingValidator(LimitedEdit* box, Characters characters)
      : QValidator(box), box_(box), characters_(characters) {
    connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
      before_ = text;
      // Qt sets a changed text as if from code, which clears the modified
      // state and the undo history; the edit was the operator's all the same.
      if (cut_) box->setModified(true);
      cut_ = false;
    });
  }

  State validate(QString& text, int& caret) const override {
    // A caret placed here is where the change leaves it, with no move to
    // the end first: each move is a notice to assistive tools, and the
    // first one makes Qt build the box's accessibility interface.
    if (box_->settingFromStart()) caret = 0;
    if (!box_->isModified() || Fits(text)) return Acceptable;
    cut_ = CutInsertion(text, caret);
    return cut_ ? Acceptable : Invalid;
  }

 private:
  bool Takes(QChar c) const { return characters_ == Characters::Any || HasByte(c); }

  bool Fits(const QString& text) const {
    return text.size() <= box_->typingLimit() &&
           std::all_of(text.begin(), text.end(), [this](QChar c) { return Takes(c); });
  }

  // `text` is the text before the edit with its stretch [start, end)
  // replaced by what came in, which ends at the caret; everything after the
  // caret was there before.  Rewrites it with what of the insertion fits,
  // or returns false when nothing of it does.
  bool CutInsertion(QString& text, int& caret) const {
    const qsizetype kept = text.size() - caret;
    if (kept > before_.size()) return false;
    // (A null text ends with nothing, not even the empty text.)
    if (kept > 0 && !before_.endsWith(QStringView(text).sliced(caret))) return false;
    const qsizetype end = before_.size() - kept;
    qsizetype start = 0;
    while (start < caret && start < end && text.at(start) == before_.at(start)) ++start;

    QString inserted;
    for (QChar c : QStringView(text).sliced(start, caret - start))
      if (Takes(c)) inserted += c;
    const qsizetype room = box_->typingLimit() - (start + kept);
    inserted.truncate(std::max<qsizetype>(room, 0));
    if (inserted.isEmpty()) return false;

    text = before_.first(start) + inserted + before_.sliced(end);
    caret = static_cast<int>(start + inserted.size());
    return true;
  }

  const LimitedEdit* box_;
  Characters characters_;
  // The text before each change, which the insertion is found against.
  QString before_;
  mutable bool cut_ = false;
};

}  // namespace

LimitedEdit::LimitedEdit(int typingLimit, Characters characters, QWidget* parent)
    : QLineEdit(parent), typingLimit_(typingLimit) {
  setValidator(new TypingValidator(this, characters));
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!settingFromStart_) changedSinceSet_ = true;
  });
}

void LimitedEdit::SetTextFromStart(const QString& text) {
  // A box that already shows this text from its start, with nothing to undo,
  // select or call modified, would only move its caret to the end and back,
  // and be repainted for each: an Open of the file shown, or of one much
  // like it, would repaint every box of the page.
  changedSinceSet_ = false;
  if (text == this->text() && cursorPosition() == 0 && !isModified() && !hasSelectedText() &&
      !isUndoAvailable() && !isRedoAvailable())
    return;
  // The validator sees only a changed text; the same one still leaves the
  // caret at the end.
  settingFromStart_ = true;
  setText(text);
  settingFromStart_ = false;
  setCursorPosition(0);
}

}  // namespace kpx::desktop
