/*
 * Turns caption bytes into plain names: "&&" becomes "&", and closing colons and blanks are
 * dropped.
 */
#include "win/accessible_names.h"

namespace tunekpx {

QString AccessibleNameOf(std::string_view caption) {
  QString name = QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
  name.replace(QStringLiteral("&&"), QStringLiteral("&"));
  while (name.endsWith(u':') || name.endsWith(u' ')) name.chop(1);
  return name;
}

QString ProcessBoxAccessibleName(std::string_view row, int line, std::string_view kind,
                                 int process) {
  QString name = AccessibleNameOf(row);
  if (line > 0) name += QStringLiteral(" line ") + QString::number(line);
  return name + QStringLiteral(", ") + AccessibleNameOf(kind) + QStringLiteral(" process ") +
         QString::number(process);
}

}  // namespace tunekpx
