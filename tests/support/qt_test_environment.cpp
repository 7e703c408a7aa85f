// One QApplication for every test of a program that drives the desktop
// editor's windows: offscreen unless a platform is set, no platform theme
// (whose file dialogs could hang), named and versioned as the program is,
// numbers in the C locale for Qt and for the C library alike.  Linked as an
// object library: nothing calls it, it registers itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <clocale>
#include <cstdlib>
#include <memory>

#include "kpx_version.h"

namespace {

class QtApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QPA_PLATFORMTHEME", "", 1);
    application_ = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setApplicationName(QStringLiteral("TuneKPX"));
    QApplication::setApplicationVersion(QString::fromLatin1(kpx::kVersionText));
    QLocale::setDefault(QLocale::c());
    // QApplication takes the whole C locale from the environment; tune-kpx
    // takes only the character type.
    std::setlocale(LC_NUMERIC, "C");
  }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "tunekpx-tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
