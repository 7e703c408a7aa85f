#include "win/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "common/standard_output.h"

namespace kpx::desktop {

namespace {

// The options QGuiApplication, QApplication and the X11 platform take out of
// the command line, and whether each takes a value.
struct QtOption {
  const char* name;
  bool takesValue;
};

constexpr std::array<QtOption, 21> kQtOptions{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowtitle", true},
    {"title", true},
    {"qwindowicon", true},
    {"icon", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"display", true},
    {"name", true},
    {"visual", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"testability", false},
    {"widgetcount", false},
    {"nograb", false},
}};

enum class QtOptions { LetThrough, Unknown };

[[noreturn]] void Misuse(QString text) {
  if (text.endsWith(u'.')) text.chop(1);  // Qt's texts end in one; ours go on
  std::fprintf(stderr, "%s: %s (try '%s --help')\n",
               qPrintable(QCoreApplication::applicationName()), qPrintable(text),
               qPrintable(QCoreApplication::applicationName()));
  std::exit(kMisuseStatus);
}

// Qt names an unknown option without its dashes; the operator typed them.
QString TypedOption(const QStringList& arguments, const QString& name) {
  for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
    QStringView argument = arguments[i];
    if (!argument.startsWith(u'-')) continue;
    const QStringView typed =
        argument.first(argument.indexOf(u'=') < 0 ? argument.size() : argument.indexOf(u'='));
    QStringView bare = typed;
    while (bare.startsWith(u'-')) bare = bare.sliced(1);
    if (bare == name) return typed.toString();
  }
  return QStringLiteral("--") + name;
}

bool AsksForText(const QCommandLineParser& parser) {
  return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
         parser.isSet(QStringLiteral("version"));
}

// Prints --help's or --version's text and ends the program, as Qt's own
// showHelp() would but with a failing standard output reported.
[[noreturn]] void Answer(const QString& text) {
  std::fputs(qPrintable(text), stdout);
  std::exit(kpx::StandardOutputWritten(qPrintable(QCoreApplication::applicationName()))
                ? 0
                : kpx::kOutputFailedStatus);
}

// Prints the help or version text and ends the program.
[[noreturn]] void ShowText(const QCommandLineParser& parser) {
  if (parser.isSet(QStringLiteral("version")))
    Answer(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() +
           u'\n');
  Answer(parser.helpText());
}

// FILE, once help and version are answered; misuse ends the program here.
std::optional<QString> FileOf(const QCommandLineParser& parser, bool parsed,
                              const QStringList& arguments) {
  if (!parsed) {
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty()) Misuse(parser.errorText());
    Misuse(QStringLiteral("Unknown option '%1'").arg(TypedOption(arguments, unknown.front())));
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) Misuse(QStringLiteral("more than one file given"));
  if (files.isEmpty()) return std::nullopt;
  return files.front();
}

void DescribeCommandLine(QCommandLineParser& parser, QtOptions qtOptions) {
  parser.setApplicationDescription(
      QStringLiteral("Edit a KPX controller record (a file of 3228 bytes)."));
  // "-style" is one option, as Qt reads it, not the letters s, t, y, l, e.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The KPX file to open."),
                               QStringLiteral("[FILE]"));
  if (qtOptions == QtOptions::Unknown) return;
  for (const QtOption& o : kQtOptions) {
    QCommandLineOption option(QString::fromLatin1(o.name), QString());
    if (o.takesValue) option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

}  // namespace

void AnswerBeforeWindowSystem(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
  QCommandLineParser parser;
  DescribeCommandLine(parser, QtOptions::LetThrough);
  // Help and version first, whatever else the line holds.
  const bool parsed = parser.parse(arguments);
  if (AsksForText(parser)) {
    // The help text takes the program's name from the application object.
    int count = argc;
    QCoreApplication textOnly(count, argv);
    ShowText(parser);
  }
  FileOf(parser, parsed, arguments);
}

std::optional<QString> ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  DescribeCommandLine(parser, QtOptions::Unknown);
  const bool parsed = parser.parse(arguments);
  if (AsksForText(parser)) ShowText(parser);
  return FileOf(parser, parsed, arguments);
}

}  // namespace kpx::desktop
