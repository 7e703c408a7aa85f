// How the benches judge a target so that a verdict holds from one run to the
// next.  Work done in the program is judged by its instructions, which
// repeat; work in system calls and the wait a user sees are judged by the
// ratios of paired runs (ours and the baseline's run back to back, round
// after round), whose spread says how far the clock can be trusted.  A
// ratio whose median could lie on either side of the target (its 95%
// confidence interval straddles it) is said to be within the noise rather
// than met on one run and missed on the next.
#pragma once

#include <string>
#include <vector>

namespace kpx::bench {

// The median of paired ratios with their quartiles and the 95% confidence
// interval of the median (by the ranks of the ratios, no distribution
// assumed; it narrows as rounds are added, the quartiles do not).
struct PairedRatio {
  double median = 0;
  double low = 0;   // 25th percentile
  double high = 0;  // 75th percentile
  double medianLow = 0;
  double medianHigh = 0;
};

// ours[i] / theirs[i] for every round i; the vectors are of one length, at
// least one.
PairedRatio PairRatios(const std::vector<double>& ours, const std::vector<double>& theirs);

// The median of `values` (the upper one of an even count).
double Median(std::vector<double> values);

enum class Verdict {
  Met,
  Missed,
  WithinNoise,  // the quartiles lie on both sides of the target
};

// A ratio that repeats (instructions, bytes) against its target.
Verdict Judge(double ratio, double target);

// Paired clock ratios: met when the median's confidence interval lies
// within the target, missed when it lies beyond it.
Verdict Judge(const PairedRatio& ratio, double target);

// "met", "MISSED", "within the noise".
const char* VerdictText(Verdict verdict);

// "1.04x (1.01-1.07, median 1.03-1.05)": a paired ratio with its quartiles
// and the confidence interval of its median.
std::string RatioText(const PairedRatio& ratio);

}  // namespace kpx::bench
