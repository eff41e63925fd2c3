#include "platform/os/printers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/os/cups_library.h"

namespace platform::os {
namespace {

constexpr int kOk = 0x0000;
constexpr int kForbidden = 0x0401;
constexpr int kNotFound = 0x0406;            // a server without printers
constexpr int kServiceUnavailable = 0x0502;  // no server: what this machine's CUPS says

TEST(PrintersTest, ProblemSaysWhyThereAreNoPrinters) {
  struct Case {
    std::size_t printers;
    int status;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {0, kOk, "No printers are installed."},
      {0, kNotFound, "No printers are installed."},
      {0, kServiceUnavailable, "The print service cannot be reached."},
      {0, kForbidden, "The print service refused to list the printers."},
      {2, kServiceUnavailable, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.printers) + " printers, status " + std::to_string(c.status));
    EXPECT_EQ(PrinterProblem(c.printers, c.status), c.problem);
  }
}

// The client library is looked up when the printers are first asked for:
// a library that is not there, or one without the functions, gives
// nothing; the installed one (the build needs its development files) gives
// every function.
TEST(PrintersTest, TheClientLibraryLoadsOnlyWithAllItsFunctions) {
  struct Case {
    const char* library;
    bool loads;
  };
  const std::vector<Case> cases = {
      {kCupsLibrary, true},
      {"libtarnivelle-no-such-library.so.0", false},
      {"libm.so.6", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    const std::optional<CupsFunctions> functions = LoadCupsFunctions(c.library);
    ASSERT_EQ(functions.has_value(), c.loads);
    if (!functions) continue;
    EXPECT_NE(functions->getDests2, nullptr);
    EXPECT_NE(functions->lastError, nullptr);
    EXPECT_NE(functions->freeDests, nullptr);
  }
  EXPECT_NE(CupsClient(), nullptr) << kCupsLibrary << " is installed but was not loaded";
}

TEST(PrintersTest, WithoutTheClientLibraryTheProblemSaysSo) {
  const PrinterList list = ReadPrinters(nullptr);
  EXPECT_TRUE(list.names.empty());
  EXPECT_EQ(list.defaultIndex, -1);
  EXPECT_EQ(list.problem, kNoClientLibrary);
  EXPECT_NE(list.problem.find(kCupsLibrary), std::string::npos)
      << "the sentence does not name the library: " << list.problem;
}

class PrinterSourceTest : public ::testing::Test {
 protected:
  ~PrinterSourceTest() override { UsePrinterSource({}); }
};

TEST_F(PrinterSourceTest, ListsFromASourceKeepTheirPromises) {
  struct Case {
    const char* what;
    PrinterList given;
    PrinterList expected;
  };
  const std::vector<Case> cases = {
      {"printers with a default", {{"Office", "Lab"}, 1, ""}, {{"Office", "Lab"}, 1, ""}},
      {"a default past the end", {{"Office"}, 3, ""}, {{"Office"}, -1, ""}},
      {"printers and a stray problem", {{"Office"}, 0, "stale"}, {{"Office"}, 0, ""}},
      {"nothing at all", {{}, -1, ""}, {{}, -1, "No printers are installed."}},
      {"a problem of its own",
       {{}, 0, "The print service cannot be reached."},
       {{}, -1, "The print service cannot be reached."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UsePrinterSource([&c] { return c.given; });
    const PrinterList list = ListPrinters();
    EXPECT_EQ(list.names, c.expected.names);
    EXPECT_EQ(list.defaultIndex, c.expected.defaultIndex);
    EXPECT_EQ(list.problem, c.expected.problem);
  }
}

// Without a source the list comes from the print service of this machine,
// whatever it has: either printers, or a sentence why there are none.
TEST_F(PrinterSourceTest, AnEmptySourceBringsThePrintServiceBack) {
  UsePrinterSource([] { return PrinterList{{"Fake"}, 0, ""}; });
  UsePrinterSource({});
  const PrinterList list = ListPrinters();
  EXPECT_NE(list.names, std::vector<std::string>{"Fake"}) << "the source is still in use";
  EXPECT_EQ(list.names.empty(), !list.problem.empty())
      << "problem \"" << list.problem << "\" with " << list.names.size() << " printers";
  EXPECT_GE(list.defaultIndex, -1);
  EXPECT_LT(list.defaultIndex, static_cast<int>(list.names.size()));
}

}  // namespace
}  // namespace platform::os
