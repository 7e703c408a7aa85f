// The main window with record files in a scratch folder, for the tests of
// the two process pages: records whose every process text names its own
// element, files opened and saved through the File shortcuts, and the
// columns and menu items as the operator sees them.
#pragma once

#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "record/kpx_dcl.h"
#include "record/process_grid.h"
#include "win/tests/process_boxes.h"
#include "win/tests/window_fixture.h"

namespace kpx::desktop {

inline kpx::ControllerRecord ReadRecord(const QString& path) {
  const Bytes bytes = ReadBytes(path);
  kpx::ControllerRecord r;
  EXPECT_EQ(bytes.size(), kpx::kRecordSize) << path.toStdString();
  std::copy_n(bytes.begin(), std::min(bytes.size(), kpx::kRecordSize), r.bytes.begin());
  return r;
}

// Every element of a process grid, for each process slot: (row, box, offset).
struct GridElement {
  kpx::GridRow row;
  int box;
  std::size_t offset;
};
inline std::vector<GridElement> ElementsOfSlot(kpx::ProcessSlot slot) {
  std::vector<GridElement> elements;
  const auto& rows =
      slot < kpx::kFirstPointSlot
          ? std::vector<kpx::GridRow>(kpx::kCutScribeGridRows.begin(),
                                      kpx::kCutScribeGridRows.end())
          : std::vector<kpx::GridRow>(kpx::kPointGridRows.begin(), kpx::kPointGridRows.end());
  for (kpx::GridRow row : rows)
    for (int box = 0; box < kpx::BoxesIn(row); ++box)
      if (const auto offset = kpx::GridBoxOffset(row, box, slot))
        elements.push_back({row, box, *offset});
  return elements;
}

// A text that names its element and the file it came from ("A1394").
inline std::string Tag(char file, std::size_t offset) {
  return file + std::to_string(offset);
}

// A record with the given counts whose every process text is its tag.
inline kpx::ControllerRecord TaggedRecord(char file, int lastCut, int lastScribe, int lastPoint) {
  kpx::ControllerRecord r;
  kpx::SetText(r, kpx::Field::ControllerName, "Tagged");
  for (kpx::ProcessSlot slot = 0; slot < kpx::kProcessSlots; ++slot)
    for (const GridElement& e : ElementsOfSlot(slot))
      kpx::SetCode(r, e.offset, Tag(file, e.offset));
  kpx::SetInt16(r, kpx::Field::LastCutProcess, static_cast<std::int16_t>(lastCut));
  kpx::SetInt16(r, kpx::Field::LastScribeProcess, static_cast<std::int16_t>(lastScribe));
  kpx::SetInt16(r, kpx::Field::LastPointProcess, static_cast<std::int16_t>(lastPoint));
  return r;
}

class ProcessPagesTest : public WindowTest {
 protected:
  QString Place(const char* name, const kpx::ControllerRecord& r) {
    const QString path = dir_.filePath(name);
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(r.bytes.data()), kpx::kRecordSize);
    return path;
  }

  // File > Open; an unsaved-changes prompt is answered No.
  void Open(const QString& path) {
    if (form_->Modified()) dialogs_.messageAnswers.push_back(MessageAnswer::No);
    WindowTest::Open(path);
  }

  std::vector<ProcessBox> Column(Page page, int column) {
    return ProcessColumnBoxes(*PageWidget(page), page, column);
  }
  QWidget* PageWidget(Page page) {
    return page == Page::CutScribe ? Find("CutMarkTab") : Find("CodesTab");
  }
  // Shown on its page (whichever page is current), judged box by box.
  bool ColumnShown(Page page, int column) {
    bool shown = true, hidden = true;
    for (const ProcessBox& b : Column(page, column)) {
      const bool visible = b.box->isVisibleTo(PageWidget(page));
      shown &= visible;
      hidden &= !visible;
    }
    EXPECT_TRUE(shown || hidden) << "column " << column << " is partly shown";
    return shown;
  }
  bool ColumnEmpty(Page page, int column) {
    for (const ProcessBox& b : Column(page, column))
      if (!b.box->text().isEmpty()) return false;
    return true;
  }
  bool ColumnEnabled(Page page, int column) {
    bool enabled = true;
    for (const ProcessBox& b : Column(page, column)) enabled &= b.box->isEnabled();
    return enabled;
  }
  QColor ColumnBackground(Page page, int column) {
    const QColor first = Column(page, column)[0].box->palette().color(QPalette::Base);
    for (const ProcessBox& b : Column(page, column))
      EXPECT_EQ(b.box->palette().color(QPalette::Base), first) << "column " << column;
    return first;
  }

  // Add/Delete items in the order cut, scribe, point.
  std::array<QAction*, 3> AddItems() {
    return {Find<QAction>("AddCut"), Find<QAction>("AddMark"), Find<QAction>("AddPointProcess")};
  }
  std::array<QAction*, 3> DeleteItems() {
    return {Find<QAction>("DelCutProcess"), Find<QAction>("DelMarkProcess"),
            Find<QAction>("DelPointProcess")};
  }

  QTemporaryDir dir_;
};

}  // namespace kpx::desktop
