// What assistive tools read in the window, through QAccessible as a screen
// reader's bridge asks it: every box, option group, option button and
// tool-bar button has a name, the one a sighted operator reads beside it,
// that tells it from every other control; option buttons and tabs are named
// without the padding of their captions, which still show as they are.
#include <QAccessible>
#include <QGroupBox>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QToolButton>

#include "win/tests/window_fixture.h"

namespace kpx::desktop {
namespace {

QString AccessibleName(QObject* control) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
  return face ? face->text(QAccessible::Name) : QString();
}

// The window is built before a tool listens, as on a desktop where the
// screen reader starts later; the names come when it starts.
class AccessibleNames : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QAccessible::setActive(true);
  }
};

TEST_F(AccessibleNames, EveryBoxGroupAndButtonHasANameOfItsOwn) {
  QSet<QString> names;
  int boxes = 0;
  for (QLineEdit* box : form_->findChildren<QLineEdit*>()) {
    const QString name = AccessibleName(box);
    EXPECT_FALSE(name.isEmpty()) << box->objectName().toStdString();
    EXPECT_FALSE(names.contains(name)) << name.toStdString();
    names.insert(name);
    ++boxes;
  }
  EXPECT_EQ(boxes, 183);

  int groups = 0;
  for (QGroupBox* group : form_->findChildren<QGroupBox*>()) {
    const QString name = AccessibleName(group);
    EXPECT_FALSE(name.isEmpty()) << group->objectName().toStdString();
    EXPECT_FALSE(names.contains(name)) << name.toStdString();
    names.insert(name);
    ++groups;
    for (QRadioButton* button : group->findChildren<QRadioButton*>()) {
      EXPECT_EQ(AccessibleName(button), button->text().trimmed());
      EXPECT_TRUE(QStringList({"No", "Yes", "ABS", "INC"}).contains(AccessibleName(button)))
          << AccessibleName(button).toStdString();
    }
  }
  EXPECT_EQ(groups, 16);

  QStringList toolBar;
  for (QToolButton* button : Find("ToolBar")->findChildren<QToolButton*>())
    if (!button->objectName().startsWith(QStringLiteral("qt_")))  // Qt's own overflow button
      toolBar.push_back(AccessibleName(button));
  EXPECT_EQ(toolBar, QStringList({"Open", "Save", "Print"}));
}

TEST_F(AccessibleNames, NamesComeFromTheTextsBesideTheControls) {
  struct Named {
    const char* control;
    const char* name;
  };
  // clang-format off
  constexpr Named kNames[]{
    // Numeric Format: the label, and the heading that tells formats from shifts.
    {"ControllerEdit",        "Controller"},
    {"RTDEdit",               "Rapid Threshold Distance (in.)"},
    {"MADEdit",               "Minimum Arc Distance (in.)"},
    {"RadGroupImpDec",        "Use Implied Decimals"},
    {"RadGroupFRImpDec",      "Feedrate Implied Decimals"},
    {"NormPrecEdit",          "Normal Precision / Inch, Decimal Formats"},
    {"NormPreEdit",           "Normal Precision / Inch, Decimal Shifts Values"},
    {"XPrecFeedMetShiftEdit", "Extra Prec. Feedrate / Metric, Decimal Shifts Values"},
    // The process pages: the row, its line, the process.
    {"Process1",              "Name, cut process 1"},
    {"EditR1C1B2",            "On Seq. line 2, cut process 1"},
    {"EditR3C3B3",            "Off/Up Seq. line 3, cut process 3"},
    {"EditR5C4B1",            "Offset Off line 1, scribe process 1"},
    {"APCol5",                "After Process, scribe process 2"},
    {"PCProcess1",            "Name, point process 1"},
    {"PCEditR1C5B4",          "Activate Seq. line 4, point process 5"},
    {"BPCol2Edit",            "Before Process, point process 2"},
    // Misc. Settings: "&&" shows one "&"; the colons go, however many.
    {"SFEdit",                "Start of File"},
    {"AZIFEdit",              "Abs. Zero Init"},
    {"KValSetting",           "Kerf Value"},
    {"AHCOnSetting",          "AHC On"},
    {"RadGroupXY",            "X & Y Values Always Reqd. on Arcs."},
    {"RadGroupArcIncr",       "Arc Mode For Incremental Pgms."},
    {"NonModalRadGroup",      "Non-Modal Motion Codes"},
    // The tool bar's pictures.
    {"OpenButton",            "Open"},
    {"FileSaveBtn",           "Save"},
    {"PrintBtn",              "Print"},
  };
  // clang-format on
  for (const Named& n : kNames) EXPECT_EQ(AccessibleName(Find(n.control)), n.name) << n.control;
}

TEST_F(AccessibleNames, TabsAreNamedWithoutTheCaptionsPadding) {
  QTabBar* tabs = Find<QTabWidget>("PageControl")->tabBar();
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs);
  ASSERT_NE(bar, nullptr);
  QStringList names;
  for (int i = 0; i < tabs->count(); ++i) names.push_back(bar->child(i)->text(QAccessible::Name));
  EXPECT_EQ(names, QStringList({"Numeric Format", "Cutting/Scribing", "Point Process Codes",
                                "Misc. Settings"}));
  EXPECT_EQ(tabs->tabText(2), " Point Process Codes");  // as it shows
  EXPECT_EQ(AccessibleName(Find("CodesTab")), "Point Process Codes");
}

}  // namespace
}  // namespace kpx::desktop

namespace kpx::desktop {
namespace {

// The hint beside a box is read after its name.
TEST_F(AccessibleNames, TheHintBesideABoxIsItsDescription) {
  const std::pair<const char*, const char*> hints[]{
      {"RTDEdit", "(0.0 defaults to 6.00)"},
      {"MAREdit", "(0.0 defaults to 0.01)"},
      {"MADEdit", "(0.0 defaults to 0.01)"},
      {"NormPrecEdit", ""},
  };
  for (const auto& [name, hint] : hints) {
    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(form_->findChild<QWidget*>(name));
    ASSERT_NE(face, nullptr) << name;
    EXPECT_EQ(face->text(QAccessible::Description), hint) << name;
  }
}

}  // namespace
}  // namespace kpx::desktop
