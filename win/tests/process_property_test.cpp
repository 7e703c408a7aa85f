// Seeded random sessions on the two process pages: Open (random counts, some
// below or above their kind's limits), Add and Delete through the menu
// actions, typing into shown boxes, Save and Save As.  After every step the
// boxes hold what a small model of the pages says, the menu rule and the
// column invariants hold while the counts are in range, and every saved file
// equals the model's own record.  The model follows the commands' rules as
// written (which column each command acts on, by the number of processes)
// and never calls the page code.
#include <QLabel>
#include <array>
#include <map>
#include <random>
#include <string>

#include "win/tests/process_fixture.h"

namespace kpx::desktop {
namespace {

using kpx::Field;

enum Kind { Cut, Scribe, Point };
constexpr int kMinimum[] = {0, -1, -1};
constexpr int kMaximum[] = {2, 1, 4};  // the counter with the most processes
constexpr int kColumnsOf[] = {3, 2, 5};
constexpr kpx::ProcessSlot kFirstSlotOf[] = {0, 3, 5};
constexpr Field kCountField[] = {Field::LastCutProcess, Field::LastScribeProcess,
                                 Field::LastPointProcess};

// The pages as the operator sees them, the counters, and the record in memory.
struct Model {
  kpx::ControllerRecord record;
  std::map<std::size_t, std::string> texts;  // every process element's box
  std::array<int, 3> last{};
  std::array<std::int16_t, 3> read{};
  std::array<bool, 3> stepped{};
  std::array<std::array<bool, 5>, 3> shown{};  // columns of each kind, 0-based
  std::array<bool, 3> addEnabled{}, deleteEnabled{};
  bool modified = false;

  kpx::ProcessSlot Slot(Kind kind, int column) const { return kFirstSlotOf[kind] + column; }

  void EmptyColumn(Kind kind, int column) {
    for (const GridElement& e : ElementsOfSlot(Slot(kind, column))) {
      if (!texts[e.offset].empty()) modified = true;
      texts[e.offset].clear();
    }
  }

  void Open(const kpx::ControllerRecord& file) {
    record = file;
    modified = false;
    for (kpx::ProcessSlot slot = 0; slot < kpx::kProcessSlots; ++slot)
      for (const GridElement& e : ElementsOfSlot(slot)) texts[e.offset].clear();
    // Reset: every optional column hidden and empty, point column 1 inactive.
    for (Kind kind : {Cut, Scribe, Point})
      for (int column = 0; column < kColumnsOf[kind]; ++column) shown[kind][column] = false;
    for (Kind kind : {Cut, Scribe, Point}) {
      read[kind] = kpx::GetInt16(file, kCountField[kind]);
      last[kind] = std::clamp<int>(read[kind], kMinimum[kind], kMaximum[kind]);
      stepped[kind] = false;
      const int processes = last[kind] + 1;
      for (int column = 0; column < processes; ++column) {
        shown[kind][column] = true;
        for (const GridElement& e : ElementsOfSlot(Slot(kind, column)))
          texts[e.offset] = kpx::GetCode(file, e.offset);
      }
      addEnabled[kind] = processes < kColumnsOf[kind];
      deleteEnabled[kind] = processes > kMinimum[kind] + 1;
    }
  }

  // Add: the counter steps first; the column is the new process's.
  void Add(Kind kind) {
    if (!addEnabled[kind]) return;
    ++last[kind];
    stepped[kind] = true;
    const int processes = last[kind] + 1;
    shown[kind][processes - 1] = true;
    if (processes >= kColumnsOf[kind]) addEnabled[kind] = false;
    deleteEnabled[kind] = true;
  }

  // Delete: the column of the last process, hidden and emptied, or for
  // point column 1 emptied and inactive.
  void Delete(Kind kind) {
    if (!deleteEnabled[kind]) return;
    const int processes = last[kind] + 1;
    const int column = processes - 1;
    if (!(kind == Point && column == 0)) shown[kind][column] = false;
    EmptyColumn(kind, column);
    if (processes == kMinimum[kind] + 2) deleteEnabled[kind] = false;
    if (processes == kColumnsOf[kind]) addEnabled[kind] = true;
    --last[kind];
    stepped[kind] = true;
  }

  bool Active(Kind kind, int column) const {
    return kind == Point && column == 0 ? last[Point] >= 0 : shown[kind][column];
  }

  // What a save writes: every text over the bytes the record held, and each
  // count as read until Add or Delete stepped it.
  kpx::ControllerRecord Saved() {
    for (const auto& [offset, text] : texts) kpx::SetCode(record, offset, text);
    for (Kind kind : {Cut, Scribe, Point})
      kpx::SetInt16(record, kCountField[kind],
                    stepped[kind] ? static_cast<std::int16_t>(last[kind]) : read[kind]);
    modified = false;
    return record;
  }
};

class Session {
 public:
  explicit Session(unsigned seed) : random_(seed) {}

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string Letters(int most) {
    static const char kChars[] = "ABGMXYZ0123456789 %-";
    std::string s;
    for (int n = Below(most + 1); n > 0; --n) s += kChars[Below(sizeof kChars - 1)];
    return s;
  }

  std::int16_t Count(Kind kind) {
    switch (Below(8)) {
      case 0:
        return static_cast<std::int16_t>(kMinimum[kind] - 1 - Below(5));
      case 1:
        return Below(2) ? -32768 : 32767;
      case 2:
        return static_cast<std::int16_t>(kMaximum[kind] + 1 + Below(4));
      default:
        return static_cast<std::int16_t>(kMinimum[kind] +
                                         Below(kMaximum[kind] - kMinimum[kind] + 1));
    }
  }

  // A record on the shop sample with random process texts: some empty, some
  // with bytes left behind their NUL.
  kpx::ControllerRecord RandomRecord() {
    kpx::ControllerRecord r = ReadRecord(QStringLiteral(KPX_SAMPLES_DIR "/SHOP.KPX"));
    for (kpx::ProcessSlot slot = 0; slot < kpx::kProcessSlots; ++slot)
      for (const GridElement& e : ElementsOfSlot(slot)) {
        for (int i = 0; i < 10; ++i)
          *r.at(e.offset + i) = static_cast<std::uint8_t>('a' + Below(26));
        kpx::SetCode(r, e.offset, Letters(9));
      }
    for (Kind kind : {Cut, Scribe, Point}) kpx::SetInt16(r, kCountField[kind], Count(kind));
    return r;
  }

 private:
  std::mt19937 random_;
};

class ProcessProperty : public ProcessPagesTest {
 protected:
  Page PageOf(Kind kind) { return kind == Point ? Page::Point : Page::CutScribe; }
  int PageColumn(Kind kind, int column) { return (kind == Scribe ? 4 : 1) + column; }

  void ExpectPagesAsModelled(const Model& m) {
    for (Kind kind : {Cut, Scribe, Point}) {
      EXPECT_EQ(AddItems()[kind]->isEnabled(), m.addEnabled[kind]) << "Add, kind " << kind;
      EXPECT_EQ(DeleteItems()[kind]->isEnabled(), m.deleteEnabled[kind]) << "Delete, kind " << kind;
      for (int column = 0; column < kColumnsOf[kind]; ++column) {
        const Page page = PageOf(kind);
        const int j = PageColumn(kind, column);
        EXPECT_EQ(ColumnShown(page, j), m.shown[kind][column] || (kind == Point && column == 0))
            << "kind " << kind << " column " << j;
        if (kind == Point && column == 0) {
          EXPECT_EQ(ColumnEnabled(page, j), m.Active(kind, 0));
        }
        for (const ProcessBox& b : Column(page, j))
          ASSERT_EQ(b.box->text().toStdString(), m.texts.at(b.offset))
              << b.box->objectName().toStdString();
      }
    }
    EXPECT_EQ(form_->Modified(), m.modified);
  }

  // The rules that hold whatever the model says, for any count in a file
  // (one outside its kind's limits counts as the nearer limit): the menu
  // rule, columns 1 .. n shown, hidden ones empty.
  void ExpectInvariants() {
    const int lasts[] = {form_->LastCut(), form_->LastScribe(), form_->LastPoint()};
    for (Kind kind : {Cut, Scribe, Point}) {
      const int processes = lasts[kind] + 1;
      EXPECT_EQ(AddItems()[kind]->isEnabled(), processes < kColumnsOf[kind]) << "kind " << kind;
      EXPECT_EQ(DeleteItems()[kind]->isEnabled(), processes > kMinimum[kind] + 1)
          << "kind " << kind;
      for (int column = 0; column < kColumnsOf[kind]; ++column) {
        const int j = PageColumn(kind, column);
        const bool shown = ColumnShown(PageOf(kind), j);
        if (kind == Point && column == 0) {
          EXPECT_TRUE(shown);
          EXPECT_EQ(ColumnEnabled(Page::Point, 1), processes > 0);
          if (processes == 0) {
            EXPECT_TRUE(ColumnEmpty(Page::Point, 1));
          }
          continue;
        }
        EXPECT_EQ(shown, column < processes) << "kind " << kind << " column " << j;
        if (!shown) {
          EXPECT_TRUE(ColumnEmpty(PageOf(kind), j)) << "kind " << kind << " column " << j;
        }
      }
    }
  }
};

TEST_F(ProcessProperty, RandomSessionsSaveWhatTheModelSays) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Session session(seed);
    Model model;
    bool open = false;
    int files = 0;
    for (int step = 0; step < 40; ++step) {
      SCOPED_TRACE(testing::Message() << "step " << step);
      const int action = open ? session.Below(10) : 0;
      if (action == 0) {
        const kpx::ControllerRecord file = session.RandomRecord();
        Open(Place(qPrintable(QString("S%1.KPX").arg(files++)), file));
        model.Open(file);
        open = true;
      } else if (action <= 2) {
        const Kind kind = static_cast<Kind>(session.Below(3));
        AddItems()[kind]->trigger();
        model.Add(kind);
      } else if (action <= 4) {
        const Kind kind = static_cast<Kind>(session.Below(3));
        DeleteItems()[kind]->trigger();
        model.Delete(kind);
      } else if (action <= 7) {
        const Kind kind = static_cast<Kind>(session.Below(3));
        const int column = session.Below(kColumnsOf[kind]);
        if (!model.Active(kind, column)) continue;
        const auto boxes = Column(PageOf(kind), PageColumn(kind, column));
        const ProcessBox& b = boxes[session.Below(static_cast<int>(boxes.size()))];
        const std::string typed = session.Letters(3);
        Find<QTabWidget>("PageControl")->setCurrentWidget(PageWidget(PageOf(kind)));
        b.box->setFocus();
        b.box->end(false);
        QTest::keyClicks(b.box, QString::fromStdString(typed));
        std::string& text = model.texts[b.offset];
        for (char c : typed) {
          if (text.size() == 9) break;
          text += c;
          model.modified = true;
        }
      } else if (action == 8) {
        const bool wasModified = model.modified;
        Save();
        if (wasModified) {
          EXPECT_EQ(ReadRecord(form_->FileName()), model.Saved());
        }
      } else {
        const QString path = dir_.filePath(QString("AS%1.KPX").arg(files++));
        SaveAs(path);
        EXPECT_EQ(ReadRecord(path), model.Saved());
      }
      ExpectPagesAsModelled(model);
      ExpectInvariants();
      if (HasFatalFailure() || HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace kpx::desktop
