/*
 * Reduces paired measurements to one sorted list of ratios, reads the median, quartiles and
 * confidence bounds from it by rank, and compares the bounds with a target. Nothing is
 * interpolated, so each figure is a ratio that was measured.
 */
#include "bench/bench_verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kpx::bench {
namespace {

// The value at fraction `at` (0..1) of sorted `values`, by the nearest rank.
double Quantile(const std::vector<double>& sorted, double at) {
  // Adding 0.5 rounds to the nearest index: for 10 values, 0.25 gives 2.75, so index 2. An empty
  // list would wrap size() - 1.
  const auto index = static_cast<std::size_t>(at * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[index];
}

}  // namespace

PairedRatio PairRatios(const std::vector<double>& ours, const std::vector<double>& theirs) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size() && i < theirs.size(); ++i)
    ratios.push_back(ours[i] / theirs[i]);
  std::sort(ratios.begin(), ratios.end());
  // The ranks n/2 -+ 0.98 sqrt(n) bound the median with 95% confidence.
  const double n = static_cast<double>(ratios.size());
  const double reach = 0.98 * std::sqrt(n);
  // For 21 rounds the reach is 4.49, giving indexes 5 and 15. With few rounds the clamps keep both
  // inside the list, at its ends.
  const auto lowRank = static_cast<std::size_t>(std::max(0.0, std::floor(n / 2 - reach) - 1));
  const auto highRank = static_cast<std::size_t>(std::min(n - 1, std::ceil(n / 2 + reach)));
  return {Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75), ratios[lowRank],
          ratios[highRank]};
}

// Sorts its own copy, so the caller's values stay in round order for pairing.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Verdict Judge(double ratio, double target) {
  return ratio <= target ? Verdict::Met : Verdict::Missed;
}

// With bounds 1.03-1.05, a target of 1.10 is met, 1.02 missed and 1.04 within the noise.
Verdict Judge(const PairedRatio& ratio, double target) {
  if (ratio.medianHigh <= target) return Verdict::Met;
  if (ratio.medianLow > target) return Verdict::Missed;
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
  char text[96];
  std::snprintf(text, sizeof text, "%.2fx (%.2f-%.2f, median %.2f-%.2f)", ratio.median, ratio.low,
                ratio.high, ratio.medianLow, ratio.medianHigh);
  return text;
}

}  // namespace kpx::bench
