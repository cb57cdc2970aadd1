// The day flows and the form, run whole from the menu: what is written, when, and what the
// screen shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "franlog/log_scenario.hpp"
#include "platform/directory.hpp"

namespace qdn::franlog {
namespace {

using testing::LogScenario;
using testing::todayLog;

std::string fiftyLines(const std::vector<std::pair<int, std::string>>& lines) {
  std::string joined;
  for (int i = 1; i <= 50; ++i) {
    std::string value = "0";
    for (const auto& [line, text] : lines)
      if (line == i) value = text;
    joined += (i == 1 ? "" : "|") + value;
  }
  return joined;
}

TEST(LogForm, ANewDayIsWrittenOnlyWhenAValueWasTyped) {
  struct Case {
    const char* what;
    std::string keys;
    bool written;
  };
  const std::vector<Case> cases = {
      {"Esc at once", "1\r\x1b", false},
      {"a value, Enter, Esc", "1\r100\r\x1b", true},
      {"a value without Enter, then Esc", "1\r100\x1b", false},
      {"Enter on an unchanged value, Esc", "1\r\r\x1b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogScenario s;
    s.type(c.keys.substr(0, 2)).type("s").type(c.keys.substr(2));
    EXPECT_EQ(s.run(), "waiting");
    EXPECT_EQ(platform::fileExists(s.data.file(todayLog)), c.written);
    if (!c.written) continue;
    EXPECT_EQ(s.logOnDisk(todayLog),
              fiftyLines({{1, "100"}, {10, "100"}, {12, "100"}, {22, "-100"}}));
  }
}

TEST(LogForm, TotalsFollowTheTypedValues) {
  LogScenario s;
  s.type("1\rs").type("100\r").type(std::string(8, '\r')).type("150\r");  // lines 1 and 11
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.row(11).substr(29, 9), "   100.00");  // total sales
  EXPECT_EQ(s.row(13).substr(29, 9), "   250.00");  // cash to account for
  EXPECT_EQ(s.row(23).substr(29, 9), "  -250.00");
  EXPECT_EQ(s.row(23).substr(17, 10), "OVER/SHORT");
  EXPECT_EQ(s.pairs(23, 18, 10), "1111155555");
  EXPECT_EQ(s.pairs(11, 30, 9), "111111111");
  EXPECT_EQ(s.pairs(2, 30, 9), "222222222");
}

TEST(LogForm, APositiveOverShortLightsOver) {
  LogScenario s;
  s.context.state.companyText[38] = "0";
  s.type("1\rs").type(std::string(15, '\r')).type("5\r");  // line 19, the bank deposit
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.row(20).substr(29, 9), "     5.00");
  EXPECT_EQ(s.row(23).substr(29, 9), "     5.00");
  EXPECT_EQ(s.pairs(23, 18, 10), "5555111111");
}

// Where the cursor lands after a key on a line: its row and column.
TEST(LogForm, TheCursorPassesOverTheTotalsInItsDirection) {
  struct Case {
    const char* what;
    std::string keys;  // after the form is open on line 1
    std::string at;    // the field's row and column
  };
  const std::vector<Case> cases = {
      {"forward from 9 to 11", std::string(9, '\r'), "row 12 column 30"},
      {"back from 11 to 9", std::string(9, '\r') + "\x01", "row 10 column 30"},
      {"forward from 17 to 19", std::string(15, '\r'), "row 20 column 30"},
      {"back from 19 to 17", std::string(15, '\r') + "\x01", "row 18 column 30"},
      {"forward from 20 to 23", std::string(17, '\r'), "row 2 column 70"},
      {"back from 23 to 20", std::string(17, '\r') + "\x01", "row 21 column 30"},
      {"F1 on 1 to 40", "\x01", "row 19 column 70"},
      {"Enter on 40 to 1", "\x01\r", "row 2 column 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogScenario s;
    s.type("1\rs");
    for (char k : c.keys) {
      if (k == '\x01') {
        s.f(1);
      } else {
        s.type(std::string(1, k));
      }
    }
    EXPECT_EQ(s.run(), "waiting");
    EXPECT_EQ(s.cursor(), c.at);
  }
}

}  // namespace
}  // namespace qdn::franlog

namespace qdn::franlog {
namespace {

// Today's day of the demo store, as the form proposes it.
TEST(LogForm, TodaysDemoDayAsProposed) {
  LogScenario s;
  std::string command = std::string(QDN_BINARY_DIR) + "/bin/mkdemo " + s.data.prefix() +
                        " --today 06-15-1990 > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  s.context.state.companyText[38] = "150";
  s.type("1\r");
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(s.cursor(), "row 2 column 30");
  EXPECT_TRUE(testing::matchesLogScreen("new_day", s.screen()));
  EXPECT_FALSE(platform::fileExists(s.data.file(todayLog)));
}

}  // namespace
}  // namespace qdn::franlog

namespace qdn::franlog {
namespace {

// The form's keys are on only in its edit loop: the form left by Esc, F10 or Ctrl-C (a restart
// at the menu) leaves them off.
TEST(LogForm, TheFormKeysAreOffOnceTheFormIsLeft) {
  struct Case {
    const char* what;
    std::string leave;
    int row;            // where the screen after it shows
    std::string shown;  // this
  };
  const std::vector<Case> cases = {
      {"Esc", "\x1b", 3, "ENTER DATE YOU WISH TO ADD:"},
      {"F10", "F10", 3, "ENTER DATE YOU WISH TO ADD:"},
      {"Ctrl-C, then a key: the menu afresh", "\x03 ", 1, "FRANCHISE REPORTS MENU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogScenario s;
    s.type("1\rs");
    if (c.leave == "F10") {
      s.f(10);
    } else {
      s.type(c.leave);
    }
    EXPECT_EQ(s.run(), "waiting");
    for (int k : {1, 2, 10})
      EXPECT_EQ(s.context.state.functionKeyAction[static_cast<std::size_t>(k)], 0) << "F" << k;
    EXPECT_NE(s.row(c.row).find(c.shown), std::string::npos);
  }
}

}  // namespace
}  // namespace qdn::franlog

namespace qdn::franlog {
namespace {

// The command screen's Esc is the form's way back to the menu: the day stays as it is on disk,
// whatever was typed, unlike the form's own Esc, which saves it.
TEST(LogForm, CtrlDThenEscLeavesForTheMenuWithoutSaving) {
  struct Case {
    const char* what;
    std::string leave;
    std::string lineOne;  // on disk after it
    int row;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"the form's Esc saves", "\x1b", "555", 3, "ENTER DATE YOU WISH TO EDIT:"},
      {"Ctrl-D, then Esc: the menu afresh", "\x04\x1b", "1", 1, "FRANCHISE REPORTS MENU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogScenario s;
    std::string log = "1\r\n";
    for (int i = 2; i <= 50; ++i) log += "0\r\n";
    s.data.write(todayLog, log);
    s.type("2\r").type("555\r").type(c.leave);
    EXPECT_EQ(s.run(), "waiting");
    EXPECT_EQ(s.logOnDisk(todayLog).substr(0, c.lineOne.size() + 1), c.lineOne + "|");
    EXPECT_NE(s.row(c.row).find(c.shown), std::string::npos) << s.row(c.row);
    EXPECT_TRUE(s.headless.processes.commands.empty());
    EXPECT_EQ(s.headless.processes.shells, 0);
    for (int k : {1, 2, 10})
      EXPECT_EQ(s.context.state.functionKeyAction[static_cast<std::size_t>(k)], 0) << "F" << k;
  }
}

// A figure past 99999 is refused as it is typed, with the message on row 21 by the form's
// lower border; the figure keeps the digits typed before it.
TEST(LogForm, TooLargeShowsOnRow21AndKeepsTheDigitsBefore) {
  LogScenario s;
  std::string shown, pairs;
  s.context.keyboard().setBeforeWait([&] {
    if (shown.empty() && s.text(21, 68, 10) == "TOO LARGE!") {
      shown = s.text(21, 68, 10);
      pairs = s.pairs(21, 68, 10);
    }
  });
  s.type("1\rs").type("123456").type("\r\x1b");
  EXPECT_EQ(s.run(), "waiting");
  EXPECT_EQ(shown, "TOO LARGE!");
  EXPECT_EQ(pairs, std::string(10, '5'));
  EXPECT_EQ(s.text(21, 68, 10), std::string(10, ' '));
  EXPECT_EQ(s.logOnDisk(todayLog),
            fiftyLines({{1, "12345"}, {10, "12345"}, {12, "12345"}, {22, "-12345"}}));
}

}  // namespace
}  // namespace qdn::franlog
