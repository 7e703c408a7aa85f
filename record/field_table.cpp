#include "record/field_table.h"

namespace kpx {

std::vector<UnusedStretch> UnusedStretches() {
  return {kUnusedStretches.begin(), kUnusedStretches.end()};
}

}  // namespace kpx
