// Small helpers for tests that compare written text line by line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ionomonth {

// The lines of `text`, each without its '\n'; fails the test when the text does not end with one.
inline std::vector<std::string> lines_of(const std::string& text) {
  EXPECT_TRUE(text.empty() || text.back() == '\n') << "last line not ended";
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// `text` written `times` times side by side.
inline std::string repeated(const std::string& text, int times) {
  std::string line;
  for (int i = 0; i < times; ++i) line += text;
  return line;
}

}  // namespace ionomonth
