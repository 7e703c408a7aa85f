// Deterministic driver for the fuzz target where libFuzzer is not at hand:
// every file of the folders named on the command line (the regression
// inputs), then a fixed series of pseudo-random inputs, lengths 0 to 5000,
// with the lengths around one record always among them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  std::size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
      std::ifstream file(entry.path(), std::ios::binary);
      const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(file),
                                            std::istreambuf_iterator<char>()};
      LLVMFuzzerTestOneInput(input.data(), input.size());
      ++replayed;
    }
  }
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
  std::printf("%zu inputs replayed\n", replayed + lengths.size());
  return 0;
}
