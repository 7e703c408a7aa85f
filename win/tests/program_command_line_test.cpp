// The built TuneKPX's command line, with and without a display: what needs
// no window (help, version, misuse) is answered without one, and misuse is
// one line naming the option as it was typed, with status 2.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "kpx_version.h"

namespace {

enum class Display { None, Offscreen };

struct Invocation {
  const char* what;
  QStringList arguments;
  Display display;
  int status;
  QString standardError;  // the whole of it
  QString outputStart;    // what standard output starts with
};

const QString kTry = QStringLiteral(" (try 'TuneKPX --help')\n");

TEST(ProgramCommandLine, AnswersWhatNeedsNoWindowWithoutOne) {
  const QString version = "TuneKPX " + QString::fromLatin1(kpx::kVersionText) + u'\n';
  // clang-format off
  const Invocation runs[] = {
    {"unknown long option", {"--bogus"}, Display::None, 2, "TuneKPX: Unknown option '--bogus'" + kTry, ""},
    {"unknown long option", {"--bogus"}, Display::Offscreen, 2, "TuneKPX: Unknown option '--bogus'" + kTry, ""},
    {"one dash", {"-bogus"}, Display::None, 2, "TuneKPX: Unknown option '-bogus'" + kTry, ""},
    {"with a value", {"--bogus=1", "A.KPX"}, Display::None, 2, "TuneKPX: Unknown option '--bogus'" + kTry, ""},
    {"after a Qt option", {"-platform", "offscreen", "--bogus"}, Display::None, 2, "TuneKPX: Unknown option '--bogus'" + kTry, ""},
    // Qt takes -platform out; -display is an option of the X11 platform only.
    {"a Qt option this platform does not take", {"-platform", "offscreen", "-display", ":9"}, Display::None, 2, "TuneKPX: Unknown option '-display'" + kTry, ""},
    {"two files", {"A.KPX", "B.KPX"}, Display::None, 2, "TuneKPX: more than one file given" + kTry, ""},
    {"a Qt option without its value", {"-style"}, Display::None, 2, "TuneKPX: Missing value after '-style'" + kTry, ""},
    {"help", {"--help"}, Display::None, 0, "", "Usage: "},
    {"help despite misuse", {"--bogus", "-h"}, Display::None, 0, "", "Usage: "},
    {"version", {"--version"}, Display::None, 0, "", version},
  };
  // clang-format on
  QTemporaryDir home;
  for (const Invocation& run : runs) {
    SCOPED_TRACE(std::string(run.what) + ", " +
                 (run.display == Display::None ? "no display" : "offscreen"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (run.display == Display::None)
      environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    else
      environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TUNEKPX_PROGRAM), run.arguments);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), run.status);
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()), run.standardError);
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    if (run.outputStart.isEmpty()) {
      EXPECT_EQ(output, "");
    } else {
      EXPECT_TRUE(output.startsWith(run.outputStart)) << output.toStdString();
    }
  }
}

}  // namespace
