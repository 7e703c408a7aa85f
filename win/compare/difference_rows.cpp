/*
 * Keeps the rows of a table sorted and changes them one at a time, so that attached views hear of
 * just the rows concerned. Update drops rows no longer wanted and passes the rest to Put, which
 * compares signatures and rebuilds only what changed. Before is the one ordering behind the sort,
 * the search for a place and the test whether a row may stay; rows_ has to be sorted by it at all
 * times. rowOfKey_ mirrors the row numbers and is rebuilt whenever they shift.
 */
#include "win/compare/difference_rows.h"

#include <QStringList>
#include <algorithm>

namespace kpx::desktop {

DifferenceRows::DifferenceRows(QObject* parent) : QAbstractTableModel(parent) {}

void DifferenceRows::SetHeads(const std::array<QString, kDifferenceColumns>& heads) {
  if (heads == heads_) return;
  heads_ = heads;
  emit headerDataChanged(Qt::Horizontal, 0, kDifferenceColumns - 1);
}

int DifferenceRows::RowOfKey(std::size_t key) const {
  const auto it = rowOfKey_.find(key);
  return it == rowOfKey_.end() ? -1 : it->second;
}

void DifferenceRows::IndexKeys() {
  rowOfKey_.clear();
  for (std::size_t i = 0; i < rows_.size(); ++i) rowOfKey_[rows_[i].key] = static_cast<int>(i);
}

// Page order is reading order; every other column sorts by its text, rows
// of equal texts in reading order.
bool DifferenceRows::Before(const DifferenceRow& a, const DifferenceRow& b) const {
  // Descending order also reverses rows of equal texts. A row never comes before itself, as the
  // standard sort and search require.
  const bool ascending = sortOrder_ == Qt::AscendingOrder;
  if (sortColumn_ != kPageColumn) {
    const int c = QString::localeAwareCompare(a.texts[sortColumn_], b.texts[sortColumn_]);
    if (c != 0) return ascending ? c < 0 : c > 0;
  }
  return ascending ? a.readingOrder < b.readingOrder : a.readingOrder > b.readingOrder;
}

// A binary search, valid only while rows_ is sorted by Before; a row that sorts last gets the
// place after the end.
int DifferenceRows::SortedPlace(const DifferenceRow& row) const {
  const auto at = std::lower_bound(rows_.begin(), rows_.end(), row,
                                   [this](const auto& a, const auto& b) { return Before(a, b); });
  return static_cast<int>(at - rows_.begin());
}

// The wanted rows have to ascend by key, as isWanted searches them by halves; their order says
// nothing about the order shown. `make` receives the index into `wanted`, not the key, and only
// for rows that are new or changed. Those rows are what is returned.
std::vector<MadeRow> DifferenceRows::Update(std::span<const WantedRow> wanted,
                                            const std::function<DifferenceRow(std::size_t)>& make) {
  const auto isWanted = [&](std::size_t key) {
    const auto at = std::lower_bound(wanted.begin(), wanted.end(), key,
                                     [](const WantedRow& w, std::size_t k) { return w.key < k; });
    return at != wanted.end() && at->key == key;
  };
  // Gone rows, from the end, so the rows before keep their places.
  bool moved = false;
  for (int i = Count() - 1; i >= 0; --i) {
    if (isWanted(rows_[static_cast<std::size_t>(i)].key)) continue;
    beginRemoveRows({}, i, i);
    rows_.erase(rows_.begin() + i);
    endRemoveRows();
    moved = true;
  }
  // Put looks rows up by key, so the numbers have to be right again before the loop below.
  if (moved) IndexKeys();

  std::vector<MadeRow> made;
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (const auto m = Put(wanted[i], [&] { return make(i); })) made.push_back(*m);
  return made;
}

void DifferenceRows::Remove(std::size_t key) {
  const int row = RowOfKey(key);
  if (row < 0) return;
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
  IndexKeys();
}

std::optional<MadeRow> DifferenceRows::Put(const WantedRow& wanted,
                                           const std::function<DifferenceRow()>& make) {
  const int existing = RowOfKey(wanted.key);
  // An equal signature stands for an unchanged row: nothing is made and no signal goes out.
  if (existing >= 0 && rows_[static_cast<std::size_t>(existing)].signature == wanted.signature)
    return std::nullopt;
  DifferenceRow row = make();
  // Key and signature come from the request, whatever `make` put there; the stored signature is
  // what the next call compares.
  row.key = wanted.key;
  row.signature = wanted.signature;
  // One bit for each column, all set for a new row; with five columns that is 31.
  MadeRow made{row.key, (1u << kDifferenceColumns) - 1};
  if (existing >= 0) {
    const auto at = rows_.begin() + existing;
    // An existing row reports only the columns whose text changed: columns 2 and 4 give 4 + 16 =
    // 20.
    made.columns = 0;
    for (int c = 0; c < kDifferenceColumns; ++c)
      if (at->texts[static_cast<std::size_t>(c)] != row.texts[static_cast<std::size_t>(c)])
        made.columns |= 1u << c;
    // A changed row stays where it is unless its new texts sort it elsewhere.
    const bool inPlace = (existing == 0 || !Before(row, *(at - 1))) &&
                         (existing + 1 == Count() || !Before(*(at + 1), row));
    // Key and row number both stay the same here, so the index needs no rebuilding.
    if (inPlace) {
      *at = std::move(row);
      emit dataChanged(index(existing, 0), index(existing, kDifferenceColumns - 1));
      return made;
    }
    // The old row has to go before the new place is sought: its outdated texts could break the
    // order the binary search relies on, and the place found would count it.
    beginRemoveRows({}, existing, existing);
    rows_.erase(at);
    endRemoveRows();
    IndexKeys();
  }
  const int place = SortedPlace(row);
  beginInsertRows({}, place, place);
  rows_.insert(rows_.begin() + place, std::move(row));
  endInsertRows();
  IndexKeys();
  return made;
}

int DifferenceRows::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so any valid parent has no rows.
  return parent.isValid() ? 0 : Count();
}

int DifferenceRows::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kDifferenceColumns;
}

QVariant DifferenceRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  const DifferenceRow& row = Row(index.row());
  if (role == Qt::DisplayRole) return row.texts[static_cast<std::size_t>(index.column())];
  // A screen reader on a row hears all of it, each value after its head.
  if (role == Qt::AccessibleTextRole && index.column() == kPageColumn) {
    QStringList said{row.texts[kPageColumn], row.texts[kFieldColumn]};
    // A column without a head is left out of the spoken text.
    for (int c : {kThisColumn, kOtherColumn, kChangeColumn})
      if (!heads_[c].isEmpty()) said << heads_[c] + u' ' + row.texts[c];
    return said.join(QStringLiteral(", "));
  }
  if (role == Qt::AccessibleTextRole) return row.texts[static_cast<std::size_t>(index.column())];
  return {};
}

QVariant DifferenceRows::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kDifferenceColumns) return {};
  if (role == Qt::DisplayRole) return heads_[static_cast<std::size_t>(section)];
  return {};
}

void DifferenceRows::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= kDifferenceColumns) return;
  // Views have to hear of the sort before any row moves, so that they can save what they hold by
  // index.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<std::size_t> keysBefore;
  // Row numbers change in the sort but keys do not, so each persistent index is remembered by its
  // row's key.
  for (const QModelIndex& i : before) keysBefore.push_back(Row(i.row()).key);
  // Kept for later calls of Put, which place new rows by the same column and order.
  sortColumn_ = column;
  sortOrder_ = order;
  std::stable_sort(rows_.begin(), rows_.end(),
                   [this](const auto& a, const auto& b) { return Before(a, b); });
  IndexKeys();
  QModelIndexList after;
  // Built in the same order as `before`, since the two lists are matched entry by entry; a
  // selected cell keeps its column and follows its row.
  for (std::size_t i = 0; i < keysBefore.size(); ++i)
    after.push_back(index(RowOfKey(keysBefore[i]), before[static_cast<int>(i)].column()));
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace kpx::desktop
