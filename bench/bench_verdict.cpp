#include "bench/bench_verdict.h"

#include <algorithm>
#include <cstdio>

namespace kpx::bench {
namespace {

// The value at fraction `at` (0..1) of sorted `values`, by the nearest rank.
double Quantile(const std::vector<double>& sorted, double at) {
  const auto index = static_cast<std::size_t>(at * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[index];
}

}  // namespace

PairedRatio PairRatios(const std::vector<double>& ours, const std::vector<double>& theirs) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size() && i < theirs.size(); ++i)
    ratios.push_back(ours[i] / theirs[i]);
  std::sort(ratios.begin(), ratios.end());
  return {Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75)};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Verdict Judge(double ratio, double target) {
  return ratio <= target ? Verdict::Met : Verdict::Missed;
}

Verdict Judge(const PairedRatio& ratio, double target) {
  if (ratio.high <= target) return Verdict::Met;
  if (ratio.low > target) return Verdict::Missed;
  return Verdict::WithinNoise;
}

const char* VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Met:
      return "met";
    case Verdict::Missed:
      return "MISSED";
    case Verdict::WithinNoise:
      break;
  }
  return "within the noise";
}

std::string RatioText(const PairedRatio& ratio) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2fx (%.2f-%.2f)", ratio.median, ratio.low, ratio.high);
  return text;
}

}  // namespace kpx::bench
