/*
 * Builds the requests for the main window's message boxes and words the failures of record files.
 * The box functions only fill in icon, title, text and buttons; showing the box and acting on the
 * answer is left to whoever receives the request. RecordFileErrorText returns its sentence without
 * adding a full stop, and DefaultErrorBox supplies one where it is lacking, so the two can be
 * chained.
 */
#include "win/messages.h"

#include <system_error>

namespace kpx::desktop {

MessageRequest UnsavedChangesPrompt(const QString& fileName) {
  return {MessageIcon::Warning, QStringLiteral("Warning"),
          QStringLiteral("Do you want to save the changes you\rmade to ") + fileName + u'?',
          MessageButtons::YesNoCancel};
}

MessageRequest ChangedOnDiskQuestion(const QString& fileName, bool sinceSaved) {
  const QString since = sinceSaved ? QStringLiteral("since it was last saved")
                                   : QStringLiteral("since it was opened");
  return {MessageIcon::Warning, QStringLiteral("Warning"),
          fileName + QStringLiteral(" has changed on disk ") + since +
              QStringLiteral(".\rDo you want to save it anyway?"),
          MessageButtons::SaveAnywayCancelShowChanges};
}

MessageRequest SavedByAnotherProgramBox(const QString& fileName) {
  return {MessageIcon::Warning, QStringLiteral("Warning"),
          QStringLiteral("Another program is saving a record in the folder of ") + fileName +
              QStringLiteral(".\r") + fileName + QStringLiteral(" was not saved; try again."),
          MessageButtons::Ok};
}

MessageRequest CannotOpenBox(const QString& path) {
  return {MessageIcon::Error, QStringLiteral("Error"),
          path + QStringLiteral(" could not be opened"), MessageButtons::Ok};
}

MessageRequest ReplacePrintFilesPrompt(const QStringList& files) {
  return {MessageIcon::Warning, QStringLiteral("Warning"),
          QStringLiteral("These files already exist:\r") + files.join(u'\r') +
              QStringLiteral("\rDo you want to replace them?"),
          MessageButtons::YesNo};
}

MessageRequest PrintedToFilesBox(const QStringList& files) {
  return {MessageIcon::Information, kApplicationTitle,
          QStringLiteral("The pages were printed to these files:\r") + files.join(u'\r'),
          MessageButtons::Ok};
}

MessageRequest DefaultErrorBox(const QString& text) {
  // A text that already ends in a full stop is kept as it is; an empty text becomes a lone ".".
  return {MessageIcon::Stop, kApplicationTitle, text.endsWith(u'.') ? text : text + u'.',
          MessageButtons::Ok};
}

QString RecordFileErrorText(const kpx::RecordFileResult& result) {
  using kpx::RecordFileStatus;
  // Tested before the error number, so a short file is reported as such even if a number came with
  // it.
  if (result.status == RecordFileStatus::ShortFile)
    return QStringLiteral("Read beyond end of file");
  if (result.status == RecordFileStatus::Damaged) {
    // The same error is worded again as a plain write failure, which skips this branch, so the
    // call recurses just once. With error 0 the result is "Disk write error. The file may be
    // damaged".
    const kpx::RecordFileResult failure{RecordFileStatus::WriteError, result.error, 0};
    return RecordFileErrorText(failure) + QStringLiteral(". The file may be damaged");
  }
  if (result.error != 0)
    return QString::fromStdString(std::generic_category().message(result.error));
  // Reached only with error 0, so the status is all there is to go by.
  switch (result.status) {
    case RecordFileStatus::ReadError:
      return QStringLiteral("Disk read error");
    case RecordFileStatus::WriteError:
      return QStringLiteral("Disk write error");
    default:
      return QStringLiteral("File access error");
  }
}

}  // namespace kpx::desktop
