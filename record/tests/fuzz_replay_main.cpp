// Deterministic driver for the fuzz target where libFuzzer is not at hand:
// a fixed series of pseudo-random inputs, lengths 0 to 5000, with the
// lengths around one record always among them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main() {
  std::mt19937 random(20261221);
  std::vector<std::size_t> lengths = {0, 1, 3227, 3228, 3229, 5000};
  std::uniform_int_distribution<std::size_t> length(0, 5000);
  for (int i = 0; i < 400; ++i) lengths.push_back(length(random));
  std::vector<std::uint8_t> data;
  for (std::size_t n : lengths) {
    data.resize(n);
    // Mostly NUL-heavy bytes, so texts of every length turn up.
    for (auto& b : data) b = (random() % 3 == 0) ? 0 : static_cast<std::uint8_t>(random());
    LLVMFuzzerTestOneInput(data.data(), data.size());
  }
  std::printf("%zu inputs replayed\n", lengths.size());
  return 0;
}
