// The main window's message boxes and the texts of its failures.
#pragma once

#include <QString>
#include <QStringList>

#include "record/kpx_dcl.h"
#include "win/operator_dialogs.h"

namespace kpx::desktop {

inline const QString kApplicationTitle = QStringLiteral("TuneKPX");

// Warning, Yes/No/Cancel: the document holds changes not yet written.
MessageRequest UnsavedChangesPrompt(const QString& fileName);

// Warning, Save Anyway / Cancel / Show Changes: the file a Save would write
// over holds other bytes than those the document was opened from (or last
// saved).
MessageRequest ChangedOnDiskQuestion(const QString& fileName, bool sinceSaved);

// Warning: another program holds the save lock; nothing was written.
MessageRequest SavedByAnotherProgramBox(const QString& fileName);

// Error box: the path followed by " could not be opened".
MessageRequest CannotOpenBox(const QString& path);

// Warning, Yes/No: a print to files is about to replace these files.
MessageRequest ReplacePrintFilesPrompt(const QStringList& files);

// Where a print to files put the pages.
MessageRequest PrintedToFilesBox(const QStringList& files);

// The application's default error box: title "TuneKPX", stop icon, the text
// followed by a full stop when it does not end in one.
MessageRequest DefaultErrorBox(const QString& text);

// What a failed read, write or close of a record file reports: "Read beyond
// end of file" for a short file, otherwise the system's text for the error
// number (or a plain disk error text when there is none); a file a failed
// write may have damaged adds ". The file may be damaged".
QString RecordFileErrorText(const kpx::RecordFileResult& result);

}  // namespace kpx::desktop
