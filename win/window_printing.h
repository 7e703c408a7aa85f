// Printing a window as a picture: each call is one print job of one page
// holding a picture of a widget as it shows now, drawn at the top left of
// the page at its size on the screen (scaled by the printer's resolution
// over the screen's logical one).
//
// A print to a file writes one file per job: job n goes to the chosen name
// with "-n" before its extension, so the jobs of one command do not
// overwrite each other.  Copies that the printer does not make itself
// (a file never does) are printed as pages of the job, one after another.
#pragma once

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "record/result.h"

namespace kpx::desktop {

// "dir/pages.pdf" becomes "dir/pages-2.pdf" for job 2; a name without an
// extension gets "-2" at its end.
QString JobFileName(const QString& chosenFile, int job);

// The files that `jobs` jobs write on `printer`, in job order; none when it
// prints on paper.
QStringList JobFiles(const QPrinter& printer, int jobs);

// Prints `area` as job number `job` (from 1) of a command; fails, with the
// text the operator is shown, when the printer refuses the job or cannot
// finish it.
kpx::Result<void, QString> PrintPicture(QPrinter& printer, QWidget& area, int job);

}  // namespace kpx::desktop
