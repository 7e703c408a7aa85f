// Standard input as kpx reads it: a stream straight over descriptor 0 whose
// failed read makes the stream bad(), with errno set to the cause.  std::cin
// takes a read error of the C stream under it for the end of the input, so
// `kpx show - < /` would show an all-zero record.
#pragma once

#include <streambuf>

namespace kpx::tool {

class DescriptorInput : public std::streambuf {
 public:
  explicit DescriptorInput(int fd) : fd_(fd) {}

 protected:
  // Throws std::system_error on a failed read, which the reading stream
  // catches and turns into its badbit.
  int_type underflow() override;

 private:
  int fd_;
  char buffer_[65536];
};

}  // namespace kpx::tool
