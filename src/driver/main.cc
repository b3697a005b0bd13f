#include <cstdio>

int main() {
  std::puts("ionomonth " IONOMONTH_VERSION);
  return 0;
}
