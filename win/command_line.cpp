#include "win/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/standard_output.h"

namespace tunekpx {

namespace {

[[noreturn]] void Misuse(QString text) {
  if (text.endsWith(u'.')) text.chop(1);  // Qt's texts end in one; ours go on
  std::fprintf(stderr, "%s: %s (try '%s --help')\n",
               qPrintable(QCoreApplication::applicationName()), qPrintable(text),
               qPrintable(QCoreApplication::applicationName()));
  std::exit(kMisuseStatus);
}

// Prints --help's or --version's text and ends the program, as Qt's own
// showHelp() would but with a failing standard output reported.
[[noreturn]] void Answer(const QString& text) {
  std::fputs(qPrintable(text), stdout);
  std::exit(kpx::StandardOutputWritten(qPrintable(QCoreApplication::applicationName()))
                ? 0
                : kpx::kOutputFailedStatus);
}

}  // namespace

bool AsksOnlyForText(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") return false;
    if (argument == "-h" || argument == "--help" || argument == "-?" || argument == "--help-all" ||
        argument == "-v" || argument == "--version")
      return true;
  }
  return false;
}

std::optional<QString> ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Edit a KPX controller record (a file of 3228 bytes)."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The KPX file to open."),
                               QStringLiteral("[FILE]"));
  // Help and version first: on a QCoreApplication the window system's own
  // options (-platform and the like) are not taken out and look unknown.
  const bool parsed = parser.parse(arguments);
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
    Answer(parser.helpText());
  if (parser.isSet(QStringLiteral("version")))
    Answer(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() +
           u'\n');
  if (!parsed) Misuse(parser.errorText());
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) Misuse(QStringLiteral("more than one file given"));
  if (files.isEmpty()) return std::nullopt;
  return files.front();
}

}  // namespace tunekpx
