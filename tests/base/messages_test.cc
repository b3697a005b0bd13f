/*
 * Pins the exact wording of message and warning lines, the exit status that goes with a failure or
 * a usage error, and the escaping that printable gives to bytes outside plain text.
 */
#include "base/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "base/printable.h"
#include "base/status.h"

namespace ionomonth {
namespace {

TEST(MessagesTest, EveryLineBeginsWithTheProgramsName) {
  EXPECT_EQ(message_line("cannot open report file r"), "ionomonth: cannot open report file r");
  // The warning carries its own newline, while message_line and Status::message return text
  // without one.
  EXPECT_EQ(warning_line("unused argument: 'x'"), "ionomonth: warning: unused argument: 'x'\n");
  const Status failure = Status::failure("the input ends", 1);
  EXPECT_FALSE(failure.ok());
  EXPECT_EQ(failure.text(), "the input ends");
  EXPECT_EQ(failure.message(), "ionomonth: the input ends");
  EXPECT_EQ(failure.exit_status(), 1);
  const Status usage = usage_failure("unknown option '--x'");
  EXPECT_EQ(usage.message(), "ionomonth: unknown option '--x'\nTry 'ionomonth --help' for more information.");
  EXPECT_EQ(usage.exit_status(), 2);
  EXPECT_TRUE(Status().ok());
  EXPECT_EQ(Status().exit_status(), 0);
}

TEST(PrintableTest, ShowsEveryByteThatIsNotPrintableAsciiAsItsCode) {
  // The NUL case passes its length, since a string made from the literal alone would end after
  // "a". A backslash becomes \x5c, so typed text cannot pass for an escape.
  const struct {
    std::string text, shown;
  } CASES[] = {
      {"plain text, 1-2 (ok)", "plain text, 1-2 (ok)"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"line\r\nend\t", "line\\x0d\\x0aend\\x09"},
      {"back\\slash", "back\\x5cslash"},
      {"\x1b[2J", "\\x1b[2J"},
      {"Troms\xc3\xb8", "Troms\\xc3\\xb8"},
      {"\x7f~", "\\x7f~"},
  };
  for (const auto& c : CASES) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace ionomonth
