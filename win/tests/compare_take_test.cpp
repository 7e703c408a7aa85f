// Use Other Value through the real window: every kind of row taken, then
// saved, gives the other record's bytes for those fields and nothing else;
// against the saved file it reverts; the rows' order by a column head;
// Copy of texts with control characters; F6 between the pages and the
// list, and the File shortcuts while the list has the focus.
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <fstream>
#include <functional>

#include "win/compare/difference_places.h"
#include "win/compare/window_placement.h"
#include "win/tests/window_fixture.h"

namespace kpx::desktop {
namespace {

using kpx::Field;
using Change = std::function<void(kpx::ControllerRecord&)>;
using Texts = std::vector<std::string>;

// Copies at most kRecordSize bytes. From a shorter file the rest of the record stays as its
// constructor left it, and bytes beyond the record are dropped.
kpx::ControllerRecord RecordOf(const Bytes& bytes) {
  kpx::ControllerRecord r;
  std::copy_n(bytes.begin(), std::min(bytes.size(), kpx::kRecordSize), r.bytes.begin());
  return r;
}

Bytes BytesOf(const kpx::ControllerRecord& r) {
  return Bytes(r.bytes.begin(), r.bytes.end());
}

// The stream is closed on return, so the whole record is on disk before a caller opens or compares
// the file.
void WriteRecord(const QString& path, const kpx::ControllerRecord& r) {
  std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(r.bytes.data()),
            static_cast<std::streamsize>(r.bytes.size()));
}

class Take : public WindowTest {
 protected:
  // Works on a copy named THIS.KPX in the temporary folder, so the sample itself is never saved
  // over. The change is made before the window opens the file and therefore does not count as an
  // edit.
  QString OpenRecord(const char* sample, const Change& change = {}) {
    kpx::ControllerRecord r = RecordOf(ReadBytes(QStringLiteral(KPX_SAMPLES_DIR "/") + sample));
    if (change) change(r);
    const QString path = dir_.filePath("THIS.KPX");
    WriteRecord(path, r);
    Open(path);
    return path;
  }

  // The open file changed by `change`, as OTHER.KPX, compared with.
  kpx::ControllerRecord CompareWithOther(const Change& change) {
    // The other record starts from the file on disk, not from the document, so edits not yet saved
    // in the window show up as differences too.
    kpx::ControllerRecord r = RecordOf(ReadBytes(form_->FileName()));
    change(r);
    const QString path = dir_.filePath("OTHER.KPX");
    WriteRecord(path, r);
    // The answer is queued before the action is triggered, because the file dialog is asked for
    // while the action runs.
    dialogs_.fileAnswers.push_back(path);
    Find<QAction>("CompareWith")->trigger();
    return r;
  }

  // Needs an open comparison, since Comparison() is null without one. The window is looked up at
  // each call, so no reference outlives a comparison that was closed and opened again.
  DifferencesWindow& Window() { return form_->Comparison()->Window(); }
  QTreeView& List() { return Window().List(); }

  // Every row as "page | label | this | other[ | change]".
  Texts Rows() { return ListLines(List()); }

  void TakeAll() {
    List().selectAll();
    Window().findChild<QPushButton*>("UseOtherValueButton")->click();
  }

  QTemporaryDir dir_;
};

struct TakeCase {
  const char* what;
  Change before;  // this record, before it is opened
  Change other;   // the other record, from this one
  // A count taken down hides and empties columns whose boxes then differ
  // in turn, as after Delete; they are taken the second time.
  int takes = 1;
};

// The count is stored as the index of the last process, so -1 means none. The codes of every point
// slot are emptied as well; GridBoxOffset gives no offset for a box that a slot does not have, and
// those are skipped.
void NoPointProcess(kpx::ControllerRecord& r) {
  kpx::SetInt16(r, Field::LastPointProcess, -1);
  for (kpx::ProcessSlot slot = kpx::kFirstPointSlot; slot < kpx::kProcessSlots; ++slot)
    for (kpx::GridRow row : kpx::kPointGridRows)
      for (int box = 0; box < kpx::BoxesIn(row); ++box)
        if (const auto offset = kpx::GridBoxOffset(row, box, slot)) kpx::SetCode(r, *offset, "");
}

const TakeCase kTakeCases[] = {
    {"doubles the boxes show rounded",
     {},
     [](auto& r) {
       // The boxes show 6.25 as 6.30 and 0.015 as 0.02. Taking the shown text would save 6.3, so
       // the byte comparison passes only if the stored double itself is taken.
       kpx::SetDouble(r, Field::RapidThreshold, 6.25);
       kpx::SetDouble(r, Field::MinArcRadius, 0.015);
       kpx::SetDouble(r, Field::NormalPrecisionMetric, 123.456);
     }},
    {"integers",
     {},
     [](auto& r) {
       kpx::SetInt16(r, Field::ExtraShiftMetric, 9);
       kpx::SetInt16(r, Field::ExtraFeedShiftMetric, -32768);
     }},
    {"options of both widths",
     {},
     [](auto& r) {
       kpx::SetInt16(r, Field::QuadrantArcsOnly, 1);
       kpx::SetInt16(r, Field::ImpliedDecimals, 1);
       *r.at(kpx::Offset(Field::KerfCompIncludesValue)) = 0;
     }},
    {"texts: shorter, with bytes behind the NUL, with no NUL, with a line feed",
     {},
     [](auto& r) {
       kpx::SetText(r, Field::EndOfFile, "M02");
       *r.at(kpx::Offset(Field::EndOfProgram) + 8) = 'x';
       // The text is exactly 20 characters and copy_n leaves out the literal's NUL, so the field
       // is filled with no terminator.
       std::copy_n("20-byte name, no NUL", 20,
                   r.bytes.begin() + kpx::Offset(Field::ControllerName));
       kpx::SetText(r, Field::StartOfFile, "A\nB");
     }},
    {"process boxes: a shown column, a hidden one, a disabled one", NoPointProcess,
     [](auto& r) {
       kpx::SetCode(r, kpx::CutSeqCodeOffset(1, 1, 1), "M99");
       kpx::SetCode(r, kpx::ProcessNameOffset(0), "Laser");
       kpx::SetCode(r, kpx::BeforeProcessCodeOffset(2), "M3");
       kpx::SetCode(r, kpx::OffsetOffCodeOffset(0, 5), "G40");
     }},
    {"counts up and down, with the new column's name",
     {},
     [](auto& r) {
       // The sample has two cut processes, so a last index of 2 adds a third, whose name lies in
       // slot 2. A last point index of 0 leaves one point process.
       kpx::SetInt16(r, Field::LastCutProcess, 2);
       kpx::SetCode(r, kpx::ProcessNameOffset(2), "Laser");
       kpx::SetInt16(r, Field::LastPointProcess, 0);
     },
     2},
    {"a count outside its range",
     {},
     [](auto& r) { kpx::SetInt16(r, Field::LastScribeProcess, 7); }},
    {"unused bytes and an element no page shows",
     {},
     [](auto& r) {
       // These bytes are set directly because no field names them. Taking their row has to carry
       // them into the saved file like a field's value.
       r.bytes[170] = 0xAB;
       r.bytes[3220] = 0x01;
       kpx::SetCode(r, kpx::ElementOffset(Field::ScribeSeqCodes, {0, 2, 1}), "Q1");
     }},
};

TEST_F(Take, EveryKindOfRowTakenAndSavedIsTheOtherRecordsBytes) {
  // Each round ends with a save, so the document is unmodified when the next round opens THIS.KPX
  // again and no question about unsaved changes comes up.
  for (const TakeCase& c : kTakeCases) {
    SCOPED_TRACE(c.what);
    const QString path = OpenRecord("SHOP.KPX", c.before);
    const kpx::ControllerRecord other = CompareWithOther(c.other);
    ASSERT_NE(form_->Comparison(), nullptr);
    // With no rows to begin with, the empty list after the take would prove nothing.
    ASSERT_FALSE(Rows().empty());
    for (int take = 0; take < c.takes; ++take) TakeAll();
    EXPECT_EQ(Rows(), Texts{});
    EXPECT_TRUE(form_->Modified());
    EXPECT_TRUE(Find<QAction>("FileSave")->isEnabled());
    Save();
    // Whole files are compared, so a byte changed outside the taken fields fails as surely as a
    // field that was not taken.
    EXPECT_EQ(ReadBytes(path), BytesOf(other));
    EXPECT_EQ(Window().findChild<QLabel*>("DifferenceCount")->text(), "The records are the same.");
  }
}

// A page cannot hold an option of 256: the group takes its choice, Save
// writes 0, and the row stays, saying so.
TEST_F(Take, AnOptionNeitherZeroNorOneIsTakenAsItsChoice) {
  const QString path = OpenRecord("SHOP.KPX");
  kpx::ControllerRecord other = CompareWithOther([](auto& r) {
    kpx::SetInt16(r, Field::PlusOnXY, 256);
    kpx::SetText(r, Field::EndOfFile, "M02");
  });
  TakeAll();
  EXPECT_EQ(Rows(), Texts{"Misc. Settings | Use Plus (+) on X & Y Values | No | No (stored 256)"});
  Save();
  // The end-of-file text was taken and its row is gone, so the expected file is the other record
  // with this one option as Save writes it.
  kpx::SetInt16(other, Field::PlusOnXY, 0);
  EXPECT_EQ(ReadBytes(path), BytesOf(other));
}

TEST_F(Take, AgainstTheSavedFileEditsAreToldFromWhatSaveWouldChangeAndRevert) {
  const QString path = OpenRecord("SHOP.KPX", [](auto& r) {
    kpx::SetInt16(r, Field::PlusOnXY, 256);  // Save writes 0, untouched
  });
  const Bytes saved = ReadBytes(path);
  Retype("RTDEdit", "7.25");
  Find<QAction>("AddCut")->trigger();
  Find<QAction>("CompareWithSaved")->trigger();
  // The last row was never edited, yet it is listed because saving would turn its 256 into 0. The
  // change column tells it from the two edits, which gives the count of 2 + 1 = 3 below.
  EXPECT_EQ(Rows(), Texts({"Numeric Format | Rapid Threshold Distance (in.) | 7.25 | 6.00 | Edited",
                           "Cutting/Scribing | Cut processes | 3 | 2 | Edited",
                           "Misc. Settings | Use Plus (+) on X & Y Values | No | No (stored 256) | "
                           "Save"}));
  EXPECT_EQ(Window().findChild<QLabel*>("DifferenceCount")->text(),
            "3 differences: 2 edited, 1 by Save.");
  EXPECT_EQ(Window().findChild<QPushButton*>("UseOtherValueButton")->text(), "&Use Saved Value");
  // ClearAndSelect replaces the current selection and the plain Select after it adds to it, so the
  // two edited rows are selected and the row caused by Save is not.
  List().selectionModel()->select(List().model()->index(0, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  List().selectionModel()->select(List().model()->index(1, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  Window().findChild<QPushButton*>("UseOtherValueButton")->click();
  EXPECT_EQ(Box("RTDEdit")->text(), "6.00");
  // With the count back at 2, the third process's column is hidden. isVisibleTo asks about the box
  // relative to its tab; isVisible would also be false merely because another page is in front.
  EXPECT_FALSE(Find("EditR1C3B1")->isVisibleTo(Find("CutMarkTab")));
  EXPECT_EQ(Rows().size(), 1u);
  Save();
  Bytes expected = saved;
  // An int16 of 256 is stored low byte first as 00 01, so clearing the second byte gives the 0
  // that Save writes. Everything else must equal the file as it was before the edits.
  expected[kpx::Offset(Field::PlusOnXY) + 1] = 0;
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(Take, AHeadSortsByItsColumnAndPageByReadingOrder) {
  OpenRecord("SHOP.KPX");
  CompareWithOther([](auto& r) {
    kpx::SetText(r, Field::EndOfFile, "M02");
    kpx::SetDouble(r, Field::RapidThreshold, 7.5);
    kpx::SetInt16(r, Field::ExtraShiftMetric, 9);
  });
  const auto labels = [this] {
    Texts l;
    for (int i = 0; i < List().model()->rowCount(); ++i)
      l.push_back(List().model()->index(i, kFieldColumn).data().toString().toStdString());
    return l;
  };
  const Texts reading{"Rapid Threshold Distance (in.)",
                      "Decimal Shifts Values, Extra Precision / Metric", "End of File"};
  EXPECT_EQ(labels(), reading);
  QHeaderView* head = List().header();
  const auto click = [&](int column) {
    // The click goes to the viewport, which receives the header's mouse events, and lands 5 pixels
    // inside the section because the border between sections is grabbed for resizing.
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                      QPoint(head->sectionViewportPosition(column) + 5, head->height() / 2));
  };
  click(kFieldColumn);
  // Ascending by label: Decimal, End, Rapid. The second click turns it round to Rapid, End,
  // Decimal.
  EXPECT_EQ(labels(), Texts({reading[1], reading[2], reading[0]}));
  click(kFieldColumn);
  EXPECT_EQ(labels(), Texts({reading[0], reading[2], reading[1]}));
  // A new row goes where the order puts it.
  Retype("MAREdit", "0.5");
  // The edit adds a row while the list is sorted downwards, and Minimum belongs between Rapid and
  // End.
  EXPECT_EQ(labels(), Texts({reading[0], "Minimum Arc Radius (in.)", reading[2], reading[1]}));
  click(kPageColumn);
  // By name, Misc. Settings would come before Numeric Format. The expected order has the three
  // Numeric Format rows first, in the order of the page, which shows that pages are not sorted
  // alphabetically.
  EXPECT_EQ(labels(), Texts({reading[0], "Minimum Arc Radius (in.)", reading[1], reading[2]}));
}

TEST_F(Take, CopyGivesOneLinePerRowWithControlCharactersEscaped) {
  OpenRecord("SHOP.KPX");
  CompareWithOther([](auto& r) {
    kpx::SetText(r, Field::StartOfFile, "A\nB\t\"\\");
    kpx::SetCode(r, kpx::CutSeqCodeOffset(0, 0, 0), "M07\rM\x01");
  });
  const QStringList lines = Window().ReportText().split(u'\n', Qt::SkipEmptyParts);
  // Empty lines are skipped in the split, so the five are three lines of introduction followed by
  // the two rows at indexes 3 and 4.
  ASSERT_EQ(lines.size(), 5);
  // A tab separates columns, so one inside a value must be escaped or it would add a column, and a
  // raw line break would add a row. Carriage return becomes \r and byte 1, which has no short
  // form, becomes \x01.
  EXPECT_EQ(lines[3], "Cutting/Scribing\tOn Seq. line 1, Plasma\t\"M07\"\t\"M07\\rM\\x01\"");
  EXPECT_EQ(lines[4], "Misc. Settings\tStart of File\t\"%\"\t\"A\\nB\\t\\\"\\\\\"");
}

TEST_F(Take, F6GoesFromThePagesToTheListAndBackAndFileShortcutsWorkInIt) {
  const QString path = OpenRecord("SHOP.KPX");
  Retype("RTDEdit", "7.25");
  CompareWithOther([](auto& r) { kpx::SetText(r, Field::EndOfFile, "M02"); });
  QWidget* box = Find("RTDEdit");
  // Makes the list's window active directly, so the first F6 starts from a known focus.
  QApplication::setActiveWindow(&Window());
  ASSERT_TRUE(List().hasFocus());

  // Activation is the window system's answer, which comes later.
  QTest::keyClick(&List(), Qt::Key_F6);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }));
  QTest::keyClick(box, Qt::Key_F6);
  EXPECT_TRUE(QTest::qWaitFor([&] { return List().hasFocus(); }));

  // The key is sent to the list, yet the main window's document is what gets saved: the 7.25 typed
  // before the comparison must be in the file.
  QTest::keyClick(&List(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(form_->Modified());
  EXPECT_EQ(kpx::GetDouble(RecordOf(ReadBytes(path)), Field::RapidThreshold), 7.25);
  QTest::keyClick(&List(), Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(Find<QMenu>("FileMenuItem")->isVisible());
  // An open menu grabs keyboard and mouse, so it is closed before the test ends.
  Find<QMenu>("FileMenuItem")->close();
}

TEST_F(Take, TheWindowIsItsOwnAndComesBackWhereItWas) {
  OpenRecord("SHOP.KPX");
  CompareWithOther([](auto& r) { kpx::SetText(r, Field::EndOfFile, "M02"); });
  EXPECT_EQ(Window().parentWidget(), nullptr);  // not kept above the main window
  // An overlap counts as a failure only if the screen is wide enough for both windows side by
  // side; on a narrower one they may have to overlap.
  EXPECT_FALSE(Window().frameGeometry().intersects(form_->frameGeometry()) &&
               form_->screen()->availableGeometry().width() >=
                   form_->frameGeometry().width() + Window().frameGeometry().width());
  Window().setGeometry(QRect(QPoint(10, 20), QSize(400, 300)));
  // The geometry is read back rather than assumed, because the window may not accept exactly the
  // size it was asked for.
  const QRect moved = Window().geometry();
  Window().close();
  QApplication::processEvents();
  // A different command opens the second comparison, so the place has to be remembered beyond the
  // life of the first one.
  Find<QAction>("CompareWithSaved")->trigger();
  EXPECT_EQ(Window().geometry(), moved);
}

// Too narrow for its columns (beside the main window on a small screen),
// the window shows the current row whole under the list; wide, it does not.
TEST_F(Take, ANarrowWindowShowsTheCurrentRowWholeUnderTheList) {
  OpenRecord("SHOP.KPX");
  CompareWithOther([](auto& r) {
    // Taken as rich text, the angle brackets and the ampersand would be read as markup and part of
    // the value would vanish from the line.
    kpx::SetText(r, Field::EndOfFile, "M<02>&");
    kpx::SetDouble(r, Field::RapidThreshold, 7.5);
  });
  auto* line = Window().findChild<QLabel*>("CurrentRow");
  ASSERT_NE(line, nullptr);
  // Waits up to two seconds for the wanted state, since the line may appear or disappear some
  // events after the resize.
  const auto shown = [&](bool wanted) {
    return QTest::qWaitFor([&] { return line->isVisible() == wanted; }, 2000);
  };
  Window().resize(1200, Window().height());
  EXPECT_TRUE(shown(false));

  Window().resize(340, Window().height());
  ASSERT_TRUE(shown(true));
  Window().SetCurrentRow(0);
  EXPECT_EQ(line->text().toStdString(),
            "Numeric Format, Rapid Threshold Distance (in.)\n"
            "This record: 6.00\n"
            "OTHER.KPX: 7.50");
  Window().SetCurrentRow(1);
  EXPECT_EQ(line->text().toStdString(),
            "Misc. Settings, End of File\nThis record: \"M30\"\nOTHER.KPX: \"M<02>&\"");
  // text() returns the string as it was set, whatever the format, so the format needs a check of
  // its own.
  EXPECT_EQ(line->textFormat(), Qt::PlainText);

  Window().resize(1200, Window().height());
  EXPECT_TRUE(shown(false));
}

// The differences as text: offsets, widths, grid boxes and runs.
std::string Described(const std::vector<kpx::RecordDifference>& found) {
  // A field F at offset 40, 8 bytes wide, in grid box 2 reads "F@40+8b2 ". An unused stretch reads
  // "unused" with its first byte, then each differing run as ":first-last". Comparing these
  // strings compares the order of the differences as well.
  std::string text;
  for (const kpx::RecordDifference& d : found) {
    if (const auto* f = std::get_if<kpx::FieldDifference>(&d)) {
      text += std::string(f->field->name) + "@" + std::to_string(f->offset) + "+" +
              std::to_string(f->width) + (f->box ? "b" + std::to_string(f->box->box) : "") + " ";
      continue;
    }
    const auto& u = std::get<kpx::UnusedDifference>(d);
    text += "unused" + std::to_string(u.stretch.first);
    for (const kpx::UnusedStretch& r : u.runs)
      text += ":" + std::to_string(r.first) + "-" + std::to_string(r.last);
    text += " ";
  }
  return text;
}

TEST(DifferencesByPlace, FindsWhatCompareRecordsFinds) {
  const kpx::ControllerRecord shop =
      RecordOf(ReadBytes(QStringLiteral(KPX_SAMPLES_DIR "/SHOP.KPX")));
  const kpx::ControllerRecord odd = RecordOf(ReadBytes(QStringLiteral(KPX_SAMPLES_DIR "/ODD.KPX")));
  std::vector<std::pair<kpx::ControllerRecord, kpx::ControllerRecord>> pairs{
      {shop, odd}, {shop, shop}, {kpx::ControllerRecord{}, shop}};
  // A fixed seed gives the same records in every run, so a failure can be repeated. The arithmetic
  // is unsigned and wraps without undefined behaviour.
  unsigned seed = 20270103;
  for (int i = 0; i < 20; ++i) {
    kpx::ControllerRecord changed = shop;
    // The records go from 1 changed position in the first round to 1 + 19 * 7 = 134 in the last,
    // from lone differences to crowded ones.
    for (int j = 0; j < 1 + i * 7; ++j) {
      seed = seed * 1103515245 + 12345;
      // The position uses the seed without its lowest 8 bits, which vary least in such a
      // generator. The mask is 1 to 255 and never 0, so each step really changes its byte, though
      // a later step may hit the same one again.
      changed.bytes[(seed >> 8) % kpx::kRecordSize] ^=
          static_cast<std::uint8_t>(1 + (seed >> 24) % 255);
    }
    pairs.emplace_back(shop, changed);
  }
  for (const auto& [a, b] : pairs)
    EXPECT_EQ(Described(DifferencesByPlace(a, b)), Described(kpx::CompareRecords(a, b)));
}

// The rule against a few screens, the main window centred as it starts.
TEST(DifferencesPlacement, BesideOrBelowWhereThereIsRoomElseCoveringLeast) {
  struct Screen {
    QSize size;
    bool room;
  };
  const QSize main(660, 560);
  const QSize wanted(1000, 420);
  const QSize smallest(320, 200);
  // At 1366 wide, (1366 - 660) / 2 = 353 is left beside the main window, enough for 320. At 1280 x
  // 1024 the sides have 310, too little, but below there is (1024 - 560) / 2 = 232, enough for
  // 200. At 1024 x 768 both fail, with 182 and 104.
  for (const Screen s :
       {Screen{{1920, 1080}, true}, Screen{{1366, 768}, true}, Screen{{1280, 1024}, true},
        Screen{{1024, 768}, false}, Screen{{800, 600}, false}}) {
    SCOPED_TRACE(s.size.width());
    const QRect screen(QPoint(0, 0), s.size);
    QRect frame(QPoint(), main);
    frame.moveCenter(screen.center());
    const QRect pages = frame.adjusted(0, 60, 0, 0);
    const QRect at = PlaceDifferencesWindow({screen, frame, pages, wanted, smallest});
    EXPECT_TRUE(screen.contains(at));
    EXPECT_GE(at.width(), std::min(smallest.width(), s.size.width()));
    EXPECT_GE(at.height(), smallest.height());
    EXPECT_EQ(!at.intersects(frame), s.room);
    if (!s.room) {
      // No place of the smallest window inside the screen covers less.
      const QRect overlap = at & pages;
      const long long covered = static_cast<long long>(overlap.width()) * overlap.height();
      for (int x = 0; x + at.width() <= s.size.width(); x += 16)
        for (int y = 0; y + at.height() <= s.size.height(); y += 16) {
          const QRect other = QRect(QPoint(x, y), at.size()) & pages;
          // The allowance is one search step of 16 times the main window's height of 560, so the
          // chosen place may cover up to 8960 square pixels more than a place found on the grid.
          EXPECT_LE(covered, static_cast<long long>(other.width()) * other.height() + 16 * 560)
              << x << "," << y;
        }
    }
  }
  // Covering none of the pages above them, it covers the end of the menu bar
  // rather than the menus.
  {
    const QRect small(0, 0, 1024, 768);
    QRect main1024(QPoint(), QSize(654, 517));
    main1024.moveCenter(small.center());
    const QRect pages1024 = main1024.adjusted(0, 50, 0, 0);
    // About 125 pixels are free above and below the main window and 185 beside it, too few for 320
    // x 165. With the 50 above the pages there are 175, so the window fits if it covers the bar.
    const QRect at = PlaceDifferencesWindow({small, main1024, pages1024, wanted, QSize(320, 165)});
    EXPECT_FALSE(at.intersects(pages1024));
    EXPECT_GT(at.left(), main1024.center().x());
  }
  // Narrower than wanted beside the main window, it is given the height of
  // the line that shows the current row whole; as wide as wanted, not.
  {
    const QRect laptop(0, 0, 1366, 768);
    QRect main768(QPoint(), QSize(654, 517));
    main768.moveCenter(laptop.center());
    const QSize few(1095, 230);
    // Beside the main window there are (1366 - 654) / 2 = 356 pixels, less than the 1095 wanted,
    // so the last value, 70, is added to the height: 230 + 70 = 300.
    const QRect narrow =
        PlaceDifferencesWindow({laptop, main768, main768, few, QSize(320, 165), 70});
    EXPECT_FALSE(narrow.intersects(main768));
    EXPECT_LT(narrow.width(), few.width());
    EXPECT_EQ(narrow.height(), few.height() + 70);
    // Moved down, the main window ends near 802 of 1080, leaving about 278 below. The full 1095 x
    // 230 fits there, and no height is added.
    const QRect wide = PlaceDifferencesWindow(
        {QRect(0, 0, 1920, 1080), main768.translated(280, 160), main768, few, QSize(320, 165), 70});
    EXPECT_EQ(wide.size(), few);
  }
  // Where the whole wanted width fits below but not beside, below wins.
  const QRect screen(0, 0, 1280, 1024);
  QRect frame(QPoint(), main);
  frame.moveCenter(screen.center());
  // The sides offer 310 pixels and the space below 232, so a height of 200 fits there at the full
  // width of 1000.
  const QRect below = PlaceDifferencesWindow({screen, frame, frame, QSize(1000, 200), smallest});
  EXPECT_GT(below.top(), frame.bottom());
  EXPECT_EQ(below.width(), 1000);
}

}  // namespace
}  // namespace kpx::desktop
