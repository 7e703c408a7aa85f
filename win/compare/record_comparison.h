// A comparison of the open document with another record, shown while its
// "Differences" window is open: the window's list and a mark on every box
// and option group whose field differs, with the other value as its tool
// tip.  The window asks Update after every change of the document, so the
// marks and the list follow the operator's typing.  The comparison only
// reads: it is handed the document as it stands and never touches the
// window's record, its modified state or its caption.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <span>
#include <vector>

#include "record/kpx_dcl.h"
#include "record/result.h"
#include "win/compare/difference_mark.h"
#include "win/compare/difference_places.h"
#include "win/compare/differences_window.h"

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

class RecordComparison : public QObject {
  Q_OBJECT
 public:
  // What the document is compared with: another file, or its own saved copy.
  enum class Against { OtherFile, SavedFile };

  // Opens the Differences window over `window`, whose pages are `pages`.
  RecordComparison(QWidget& window, QTabWidget& pages, ComparedRecord other, Against against);
  // Removes every mark and closes the window.
  ~RecordComparison() override;

  // Compares `document` (the record as a save would write it) with the
  // other record.  The boxes of `unconverted` hold texts that do not convert
  // to their fields' numbers: they differ, and show their texts.
  void Update(const kpx::ControllerRecord& document, std::span<const kpx::Field> unconverted);

  // After a save of the document to `path`: compared with its saved file,
  // the document is now compared with what was written.
  void DocumentSaved(const kpx::ControllerRecord& saved, const QString& path);

  DifferencesWindow& Window() { return *window_; }

 signals:
  // The operator closed the Differences window.
  void closed();

 private:
  // A line of the list and the control it leads to.
  struct Line {
    DifferenceLine text;
    std::optional<PagePlace> place;
  };
  std::vector<Line> Lines(const kpx::ControllerRecord& document,
                          std::span<const kpx::Field> unconverted) const;
  QWidget* ControlAt(const PagePlace& place) const;
  void Mark(const std::vector<Line>& lines);
  void RemoveMarks();
  void GoTo(int line);

  QWidget& mainWindow_;
  QTabWidget& pages_;
  ComparedRecord other_;
  Against against_;
  QPointer<DifferencesWindow> window_;
  std::vector<Line> lines_;
  std::map<QWidget*, QPointer<DifferenceMark>> marks_;
};

}  // namespace kpx::desktop
