// A program that does nothing: built with and without the C++ runtime
// loaded, it shows what loading the runtime alone costs (kpx_diff_bench).
int main() {
  return 0;
}
