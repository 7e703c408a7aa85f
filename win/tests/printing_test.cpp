// Printing the four pages to PDF files through the real window: one job of
// one page per tab page in tab order, each holding exactly the picture of
// the client area with that page in front at its screen size; cancel and
// failure paths; the active page and the cursor afterwards.  The PDFs are
// read back with poppler's tools.
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>

#include "win/tests/window_fixture.h"
#include "win/window_printing.h"

namespace kpx::desktop {
namespace {

// Runs one of poppler's tools and returns what it printed.
QString Poppler(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString() << " did not finish";
  EXPECT_EQ(process.exitCode(), 0)
      << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Poppler("pdfinfo", {pdf}));
  return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

struct EmbeddedImage {
  QImage pixels;
  double ppiX = 0, ppiY = 0;
};

// The one picture a page holds, with its resolution on paper.
EmbeddedImage TheOnlyImage(const QString& pdf, const QString& scratch) {
  EmbeddedImage image;
  const QStringList lines = Poppler("pdfimages", {"-list", pdf}).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), 3) << "expected one image: " << lines.join(u'\n').toStdString();
  if (lines.size() < 3) return image;
  const QStringList columns = lines[2].split(u' ', Qt::SkipEmptyParts);
  image.ppiX = columns.value(12).toDouble();
  image.ppiY = columns.value(13).toDouble();
  Poppler("pdfimages", {"-png", pdf, scratch + "/image"});
  image.pixels = QImage(scratch + "/image-000.png").convertToFormat(QImage::Format_RGB32);
  return image;
}

class Printing : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    const QString record = dir_.filePath("SHOP.KPX");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KPX_SAMPLES_DIR "/SHOP.KPX"), record));
    dialogs_.fileAnswers.push_back(record);
    Find<QAction>("Open")->trigger();
    ASSERT_TRUE(Find<QAction>("FilePrint")->isEnabled());
    form_->installEventFilter(&cursors_);
  }

  QString Pdf(int job) const { return JobFileName(dir_.filePath("pages.pdf"), job); }

  // The client area's picture with each page in front, as the screen shows it.
  std::vector<QImage> ScreenPictures() {
    const int active = Find<QTabWidget>("PageControl")->currentIndex();
    std::vector<QImage> pictures;
    for (int page = 0; page < Find<QTabWidget>("PageControl")->count(); ++page) {
      Find<QTabWidget>("PageControl")->setCurrentIndex(page);
      pictures.push_back(
          form_->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    Find<QTabWidget>("PageControl")->setCurrentIndex(active);
    return pictures;
  }

  // Every cursor the window was given, in order (Qt tells of a change more
  // than once).
  class CursorLog : public QObject {
   public:
    std::vector<Qt::CursorShape> shapes;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::CursorChange) {
        const Qt::CursorShape shape = static_cast<QWidget*>(watched)->cursor().shape();
        if (shapes.empty() || shapes.back() != shape) shapes.push_back(shape);
      }
      return false;
    }
  };

  QTemporaryDir dir_;
  CursorLog cursors_;
};

TEST_F(Printing, FourOnePageJobsInTabOrderShowThePagesAtTheirScreenSize) {
  // An unsaved edit is printed as the box shows it.
  Retype("RTDEdit", "7.25");
  form_->setFocus();  // no blinking caret in the pictures
  Find<QTabWidget>("PageControl")->setCurrentIndex(2);
  const std::vector<QImage> expected = ScreenPictures();

  dialogs_.printAnswers.push_back(dir_.filePath("pages.pdf"));
  Find<QToolButton>("PrintBtn")->click();

  EXPECT_EQ(dialogs_.printDialogs, 1);
  EXPECT_FALSE(QFile::exists(dir_.filePath("pages.pdf")));
  EXPECT_FALSE(QFile::exists(Pdf(5)));
  const double screenDpiX = form_->logicalDpiX(), screenDpiY = form_->logicalDpiY();
  for (int job = 1; job <= 4; ++job) {
    SCOPED_TRACE(job);
    ASSERT_TRUE(QFile::exists(Pdf(job)));
    EXPECT_EQ(PageCount(Pdf(job)), 1);
    QTemporaryDir scratch;
    const EmbeddedImage image = TheOnlyImage(Pdf(job), scratch.path());
    EXPECT_EQ(image.pixels.size(), QSize(654, 499));
    EXPECT_TRUE(image.pixels == expected[job - 1]) << "job " << job << " is not its page";
    // Pixels over pixels per inch: the picture is as many inches wide on
    // paper as the client area on the screen.
    EXPECT_NEAR(image.ppiX, screenDpiX, 1);
    EXPECT_NEAR(image.ppiY, screenDpiY, 1);
  }
  EXPECT_FALSE(expected[0] == expected[1]);

  EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), 2);
  EXPECT_EQ(cursors_.shapes, (std::vector{Qt::WaitCursor, Qt::ArrowCursor}));
  EXPECT_EQ(form_->cursor().shape(), Qt::ArrowCursor);

  // Nothing was replaced, so nothing was asked; the end says where the pages went.
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].title, "TuneKPX");
  EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(dialogs_.messages[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(dialogs_.messages[0].text, "The pages were printed to these files:\r" + Pdf(1) + "\r" +
                                           Pdf(2) + "\r" + Pdf(3) + "\r" + Pdf(4));
}

// The files a print would replace are named in one question before any job;
// the chosen name itself, which no job writes, is not among them.
TEST_F(Printing, FilesItWouldReplaceAreAskedAboutOnceBeforeAnyJob) {
  for (const QString& path : {dir_.filePath("pages.pdf"), Pdf(2), Pdf(4)}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
  }
  const QString question =
      "These files already exist:\r" + Pdf(2) + "\r" + Pdf(4) + "\rDo you want to replace them?";

  dialogs_.printAnswers.push_back(dir_.filePath("pages.pdf"));
  dialogs_.messageAnswers.push_back(MessageAnswer::No);
  Find<QAction>("FilePrint")->trigger();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].title, "Warning");
  EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(dialogs_.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(dialogs_.messages[0].text, question);
  // No prints nothing at all.
  EXPECT_FALSE(QFile::exists(Pdf(1)));
  EXPECT_EQ(ReadBytes(Pdf(2)), Bytes({'k', 'e', 'p', 't'}));
  EXPECT_TRUE(cursors_.shapes.empty());

  dialogs_.printAnswers.push_back(dir_.filePath("pages.pdf"));
  dialogs_.messageAnswers.push_back(MessageAnswer::Yes);
  Find<QAction>("FilePrint")->trigger();
  ASSERT_EQ(dialogs_.messages.size(), 3u);
  EXPECT_EQ(dialogs_.messages[1].text, question);
  EXPECT_EQ(dialogs_.messages[2].icon, MessageIcon::Information);
  for (int job = 1; job <= 4; ++job) EXPECT_EQ(PageCount(Pdf(job)), 1) << job;
  EXPECT_EQ(ReadBytes(dir_.filePath("pages.pdf")), Bytes({'k', 'e', 'p', 't'}));
}

// The copies chosen in the dialog, which a file does not make itself, are
// pages of each job.
TEST_F(Printing, EachJobHoldsTheCopiesChosen) {
  dialogs_.printAnswers.push_back(dir_.filePath("pages.pdf"));
  dialogs_.printCopies = 3;
  Find<QAction>("FilePrint")->trigger();
  for (int job = 1; job <= 4; ++job) EXPECT_EQ(PageCount(Pdf(job)), 3) << job;
}

TEST_F(Printing, CancellingTheDialogPrintsNothing) {
  Find<QTabWidget>("PageControl")->setCurrentIndex(3);
  dialogs_.printAnswers.push_back(QString());
  Find<QAction>("FilePrint")->trigger();
  EXPECT_EQ(dialogs_.printDialogs, 1);
  EXPECT_TRUE(QDir(dir_.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
  EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), 3);
  EXPECT_TRUE(cursors_.shapes.empty());
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(Printing, AFailedJobEndsTheLoopInTheDefaultErrorBox) {
  // The third job's file cannot be made: a folder holds its name.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QFileInfo(Pdf(3)).fileName()));
  dialogs_.printAnswers.push_back(dir_.filePath("pages.pdf"));
  Find<QAction>("FilePrint")->trigger();

  EXPECT_EQ(PageCount(Pdf(1)), 1);
  EXPECT_EQ(PageCount(Pdf(2)), 1);
  EXPECT_FALSE(QFile::exists(Pdf(4)));
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].title, "TuneKPX");
  EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Stop);
  EXPECT_EQ(dialogs_.messages[0].text, Pdf(3) + " could not be written.");
  // The page where it failed stays in front; the hourglass does not stay.
  EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), 2);
  EXPECT_EQ(cursors_.shapes, (std::vector{Qt::WaitCursor, Qt::ArrowCursor}));
}

TEST(JobFileName, NumbersEachJobBeforeTheExtension) {
  EXPECT_EQ(JobFileName("/tmp/pages.pdf", 1), "/tmp/pages-1.pdf");
  EXPECT_EQ(JobFileName("/tmp/my.pages.pdf", 4), "/tmp/my.pages-4.pdf");
  EXPECT_EQ(JobFileName("/tmp/pages", 2), "/tmp/pages-2");
  EXPECT_EQ(JobFileName("/tmp/v1.0/pages", 3), "/tmp/v1.0/pages-3");
}

}  // namespace
}  // namespace kpx::desktop
