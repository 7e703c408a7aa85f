// The rows of the Differences list as an item model, kept up to date row by
// row: Update is handed every difference of the new comparison by key, each
// with a signature of what its texts are made from, and builds texts only
// for the rows that are new or whose signature changed.  Rows that stay are
// left alone (no text is made, no view is told), so a keystroke costs the
// same with 3 rows listed as with 300.  The rows are kept in the order the
// list shows them: the pages' reading order, or the column last sorted by.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace kpx::desktop {

enum DifferenceColumn { kPageColumn, kFieldColumn, kThisColumn, kOtherColumn, kChangeColumn };
inline constexpr int kDifferenceColumns = 5;

struct DifferenceRow {
  std::size_t key = 0;          // where the difference starts in the record; one row per key
  long long readingOrder;       // page, then top to bottom and left to right on it
  std::uint64_t signature = 0;  // a hash of what the texts below were made from
  std::array<QString, kDifferenceColumns> texts;
};

// A difference of the new comparison, before its texts are made.
struct WantedRow {
  std::size_t key;
  std::uint64_t signature;
};

// A row Update or Put made, and the columns whose texts are new.
struct MadeRow {
  std::size_t key;
  unsigned columns;  // bit c for column c
};

class DifferenceRows : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DifferenceRows(QObject* parent = nullptr);

  // The column heads; the Change column is shown only when it has a head.
  void SetHeads(const std::array<QString, kDifferenceColumns>& heads);
  bool HasChangeColumn() const { return !heads_[kChangeColumn].isEmpty(); }

  // Brings the rows to `wanted` (in key order): rows of keys no longer wanted go, a wanted
  // key without a row, or whose signature differs from its row's, gets the
  // row `make(i)` builds for wanted[i].  Returns the rows made.
  std::vector<MadeRow> Update(std::span<const WantedRow> wanted,
                              const std::function<DifferenceRow(std::size_t)>& make);
  // The same for one key, the others left as they are: Put brings the
  // row of `wanted.key` to `wanted`, Remove takes it away.
  std::optional<MadeRow> Put(const WantedRow& wanted, const std::function<DifferenceRow()>& make);
  void Remove(std::size_t key);

  const DifferenceRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  int RowOfKey(std::size_t key) const;
  int Count() const { return static_cast<int>(rows_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  bool Before(const DifferenceRow& a, const DifferenceRow& b) const;
  int SortedPlace(const DifferenceRow& row) const;
  void IndexKeys();

  std::array<QString, kDifferenceColumns> heads_;
  std::vector<DifferenceRow> rows_;
  std::unordered_map<std::size_t, int> rowOfKey_;
  int sortColumn_ = kPageColumn;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace kpx::desktop
