// A comparison of the open document with another record, shown while its
// "Differences" window is open: the window's list and a mark on every box
// and option group whose field differs, with the other value as its tool
// tip.  The window asks Update after every change of the document, and the
// list and marks follow row by row (see DifferenceRows): only the rows
// whose values changed are made again.  The comparison reads the document;
// it changes it only when the operator takes the other record's values,
// and then as typing would: through the controls, with the document's own
// window doing the rest.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "record/kpx_dcl.h"
#include "record/record_diff.h"
#include "record/result.h"
#include "win/compare/difference_mark.h"
#include "win/compare/difference_places.h"
#include "win/compare/differences_window.h"

class QLineEdit;
class QMenu;
class QShortcut;
class QTabWidget;

namespace kpx::desktop {

// The record compared with, as read from its file.
struct ComparedRecord {
  kpx::ControllerRecord record;
  QString path;
  QString name;  // the file's name, as tool tips and the list's head give it
  QString note;  // says how a file of another size than a record was read; else empty
};

// Reads `path` as Open reads a record file, but for reading only: a file
// with fewer bytes than a record is compared as the bytes it has, the rest
// zero, and a longer one by its first 3228 bytes, each with a note that
// says so.  A file that cannot be read gives the read's result.
kpx::Result<ComparedRecord, kpx::RecordFileResult> ReadComparedRecord(const QString& path);

// What a comparison needs of the window whose document it compares.
class ComparedDocument {
 public:
  // Bytes into the document's record, where no control shows them (the
  // comparison sets the control that does next).
  virtual void TakeBytes(std::size_t offset, std::span<const std::uint8_t> bytes) = 0;
  // The kind's processes brought to what `stored` (a count field's value)
  // shows, as Add and Delete would, and `stored` written back as a loaded
  // count is.
  virtual void TakeProcessCount(kpx::Field count, std::int16_t stored) = 0;
  // After a take: the document is modified, as after typing.
  virtual void Taken() = 0;
  // Whether the operator changed the control, or the processes of a
  // count's kind, since the file was loaded or saved.
  virtual bool Edited(const QWidget& control) const = 0;
  virtual bool ProcessesEdited(kpx::Field count) const = 0;

 protected:
  ~ComparedDocument() = default;
};

// What the comparison is shown in and keeps across comparisons.
struct ComparisonHost {
  QWidget& window;
  QTabWidget& pages;
  ComparedDocument& document;
  QMenu* fileMenu;  // lent to the Differences window; none in some tests
  // The Differences window's place and size, frame included, for the
  // session: the last window's, or none yet.
  std::optional<QRect>& windowPlace;
};

class RecordComparison : public QObject {
  Q_OBJECT
 public:
  // What the document is compared with: another file, or its own saved copy.
  enum class Against { OtherFile, SavedFile };

  RecordComparison(ComparisonHost host, ComparedRecord other, Against against);
  // Removes every mark and closes the window.
  ~RecordComparison() override;

  // Compares `document` (the record as a save would write it) with the
  // other record.  The boxes of `unconverted` hold texts that do not convert
  // to their fields' numbers: they differ, and show their texts.  The
  // first Update opens the window.
  void Update(const kpx::ControllerRecord& document, std::span<const kpx::Field> unconverted);

  // After a save of the document to `path`: compared with its saved file,
  // the document is now compared with what was written.
  void DocumentSaved(const kpx::ControllerRecord& saved, const QString& path);

  // Takes the other record's values of the rows of the list (see
  // ComparedDocument): process counts first, so a column shown or hidden
  // for them keeps the values taken into it.
  void TakeOther(const std::vector<int>& rows);

  DifferencesWindow& Window() { return *window_; }

 signals:
  // The operator closed the Differences window.
  void closed();

 private:
  // What a row leads to, found once for each place of the record.
  struct Place {
    std::optional<PagePlace> page;
    QWidget* control = nullptr;
    QLineEdit* nameBox = nullptr;
    std::optional<kpx::Field> count;
    long long readingOrder = 0;
  };
  // A difference of the latest Update.
  struct Listed {
    kpx::RecordDifference difference;
    const Place* place;
    bool typed;  // a box whose text does not convert
  };
  const Place& PlaceOf(const kpx::RecordDifference& difference);
  std::uint64_t Signature(const kpx::ControllerRecord& document, const Listed& listed) const;
  // The difference of the latest Update at `key`; none when there is none.
  const Listed* ListedAt(std::size_t key) const;
  DifferenceRow MakeRow(const kpx::ControllerRecord& document, const Listed& listed) const;
  QString ChangeText(const Listed& listed) const;
  bool ShowsTyped(const Listed& listed) const;
  Listed ListedFor(kpx::RecordDifference difference, std::span<const kpx::Field> unconverted);
  std::vector<MadeRow> UpdateEveryPlace(const kpx::ControllerRecord& document,
                                        std::span<const kpx::Field> unconverted);
  bool UpdateOnePlace(const kpx::ControllerRecord& document,
                      std::span<const kpx::Field> unconverted, std::vector<MadeRow>& made);
  void ShowHeading();
  // Marks for the rows made; marks of rows gone away removed.
  void Mark(const std::vector<MadeRow>& made);
  void RemoveMarksOfGoneRows();
  void Open();
  void RememberPlace();
  void RemoveMarks();
  void GoTo(int row);
  void BackToPages();
  void TakeOne(const Listed& listed);

  ComparisonHost host_;
  ComparedRecord other_;
  Against against_;
  QPointer<DifferencesWindow> window_;
  QShortcut* toList_;
  std::unordered_map<std::size_t, Place> places_;
  std::vector<Listed> listed_;  // in key order
  std::unordered_map<std::size_t, QPointer<DifferenceMark>> marks_;
  bool opened_ = false;
  // The document and its unconverted boxes at the last Update, and whether
  // the next must look at every place (the first, and after a new file).
  bool everyPlace_ = true;
  kpx::ControllerRecord lastDocument_;
  std::vector<kpx::Field> lastUnconverted_;
};

}  // namespace kpx::desktop
