/*
 * Checks the settings store against INI files in a temporary Windows directory, mostly byte for
 * byte. A typical test writes a file, calls Init, runs one operation and compares the file or the
 * window with what is expected. Init comes before the other operations, since it sets the file
 * name and loads the bookkeeping list that Kill later writes back. The tests with tables build a
 * new directory and store for each case, so no case sees what another left behind.
 */
#include "platform/classlib/settings_store.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/property_numbers.h"
#include "test_support/temp_windows_directory.h"

namespace platform {
namespace {

constexpr std::string_view kFile = "Tarnivelle.INI";

// A window of the program's size at a given position.
struct WindowSetUp {
  bool resizable = false;
  bool maximized = false;
  bool minimized = false;
  // The starting position differs from the positions stored in the restore cases, so a coordinate
  // that was not applied shows up as 100 or 200.
  int x = 100;
  int y = 200;
};

// Sets the state through the same properties the store reads. An empty text counts as not set,
// because the store takes the leading number of the text and finds 0.
void Prepare(Window& window, const WindowSetUp& setUp) {
  window.SetProperty(kPropXpos, std::to_string(setUp.x));
  window.SetProperty(kPropYpos, std::to_string(setUp.y));
  window.SetProperty(kPropMaximize, setUp.maximized ? "1" : "");
  window.SetProperty(kPropIconize, setUp.minimized ? "1" : "");
}

// The size is fixed at 308 by 155, which is why these numbers return in the expected files and
// placements wherever no stored size is applied.
WindowAttributes Attributes(bool resizable) {
  WindowAttributes attributes;
  attributes.width = 308;
  attributes.height = 155;
  attributes.resizable = resizable;
  return attributes;
}

// There is no file at first, so the order of the sections shows the order of the writes. The
// window is not resizable, so Width and Height are deletions of keys that do not exist and leave
// no trace. Init found no count, so Kill writes an empty list as Sectors=0.
TEST(SettingsStoreTest, FirstRunWritesTheWindowSectionThenTheBookkeeping) {
  test_support::TempWindowsDirectory windir;
  Window window("Main", Attributes(false));
  Prepare(window, {.x = 20, .y = -30});
  SettingsStore store;
  store.Init(kFile, 0, 0);
  store.SaveWindow("Main", window);
  const std::string mainSection = "[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=20\r\nYPos=-30\r\n";
  EXPECT_EQ(windir.ReadFile(kFile), mainSection) << "the save wrote other bytes";
  store.Kill();
  EXPECT_EQ(windir.ReadFile(kFile), mainSection + "[__Dont_Touch_Me__]\r\nSectors=0\r\n")
      << "Kill did not append the bookkeeping section after the window's";
}

TEST(SettingsStoreTest, SaveWritesOrDeletesEachKeyByTheWindowState) {
  // All six keys are present beforehand, so a key that the store should delete, but merely skips,
  // would still be in the file with its old value.
  const std::string handWritten =
      "[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=1\r\nYPos=2\r\nWidth=50\r\nHeight=60\r\n";
  struct Case {
    const char* what;
    WindowSetUp setUp;
    std::string expected;
  };
  // The position is written only when the window is neither maximized nor minimized, and the size
  // only if it is also resizable. In the other cases the store passes no value for those keys,
  // which removes them.
  const std::vector<Case> cases = {
      {"fixed frame: size keys deleted",
       {.x = 20, .y = 30},
       "[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=20\r\nYPos=30\r\n"},
      {"resizable frame: size written",
       {.resizable = true, .x = 20, .y = 30},
       "[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=20\r\nYPos=30\r\nWidth=308\r\nHeight=155\r\n"},
      {"minimized: no position or size",
       {.resizable = true, .minimized = true},
       "[Main]\r\nMaximize=No\r\nMinimize=Yes\r\n"},
      {"maximized: no position or size",
       {.resizable = true, .maximized = true},
       "[Main]\r\nMaximize=Yes\r\nMinimize=No\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempWindowsDirectory windir;
    windir.WriteFile(kFile, handWritten);
    Window window("Main", Attributes(c.setUp.resizable));
    Prepare(window, c.setUp);
    SettingsStore store;
    store.Init(kFile, 0, 0);
    store.SaveWindow("Main", window);
    EXPECT_EQ(windir.ReadFile(kFile), c.expected) << "the saved section is wrong";
  }
}

// Maximize decides whether anything is restored: it must read as Yes or No once trailing blanks
// are gone. Otherwise RestoreWindow returns before it touches the window, even if the other keys
// are good.
TEST(SettingsStoreTest, RestoreAppliesWhatTheSectionHolds) {
  struct Case {
    const char* what;
    std::string section;
    WindowSetUp setUp;
    // The whole placement after the restore, including the values that must stay as Prepare and
    // Attributes set them.
    WindowPlacement expected;
  };
  // A missing number is read as the "unchanged" value and leaves the property alone, so with only
  // XPos=10 stored the window goes to 10, 200. A key that is present but holds no number is
  // different: XPos=abc becomes 0 and does move the window. Fractions and units are dropped, so
  // 12.9 gives 12 and -7px gives -7. A missing Minimize counts as No.
  const std::vector<Case> cases = {
      {"Yes maximizes and places",
       "Maximize=Yes\r\nXPos=10\r\nYPos=20\r\n",
       {},
       {.x = 10, .y = 20, .width = 308, .height = 155, .maximized = true}},
      {"No restores a maximized window",
       "Maximize=No\r\nXPos=10\r\nYPos=20\r\n",
       {.maximized = true},
       {.x = 10, .y = 20, .width = 308, .height = 155}},
      {"trailing blanks do not count",
       "Maximize=\"No  \"\r\nXPos=10\r\nYPos=20\r\n",
       {},
       {.x = 10, .y = 20, .width = 308, .height = 155}},
      {"other text restores nothing",
       "Maximize=Maybe\r\nMinimize=Yes\r\nXPos=10\r\nYPos=20\r\n",
       {.maximized = true},
       {.x = 100, .y = 200, .width = 308, .height = 155, .maximized = true}},
      {"empty text restores nothing",
       "Maximize=\r\nMinimize=Yes\r\nXPos=10\r\n",
       {},
       {.x = 100, .y = 200, .width = 308, .height = 155}},
      {"missing key restores nothing",
       "Minimize=Yes\r\nXPos=10\r\n",
       {},
       {.x = 100, .y = 200, .width = 308, .height = 155}},
      {"Minimize Yes minimizes",
       "Maximize=No\r\nMinimize=Yes\r\n",
       {},
       {.x = 100, .y = 200, .width = 308, .height = 155, .minimized = true}},
      {"missing Minimize un-minimizes",
       "Maximize=No\r\n",
       {.minimized = true},
       {.x = 100, .y = 200, .width = 308, .height = 155}},
      {"only XPos stored",
       "Maximize=No\r\nXPos=10\r\n",
       {},
       {.x = 10, .y = 200, .width = 308, .height = 155}},
      {"a line without '=' is no key",
       "Maximize=No\r\nXPos\r\nYPos=20\r\n",
       {},
       {.x = 100, .y = 20, .width = 308, .height = 155}},
      {"numbers by their leading part",
       "Maximize=No\r\nXPos=abc\r\nYPos=12.9\r\n",
       {},
       {.x = 0, .y = 12, .width = 308, .height = 155}},
      {"negative numbers",
       "Maximize=No\r\nXPos=-5\r\nYPos=-7px\r\n",
       {},
       {.x = -5, .y = -7, .width = 308, .height = 155}},
      {"size ignored for a fixed frame",
       "Maximize=No\r\nWidth=400\r\nHeight=300\r\n",
       {},
       {.x = 100, .y = 200, .width = 308, .height = 155}},
      {"size applied for a resizable frame",
       "Maximize=No\r\nWidth=400\r\nHeight=300\r\n",
       {.resizable = true},
       {.x = 100, .y = 200, .width = 400, .height = 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempWindowsDirectory windir;
    windir.WriteFile(kFile, "[Main]\r\n" + c.section);
    Window window("Main", Attributes(c.setUp.resizable));
    Prepare(window, c.setUp);
    SettingsStore store;
    store.Init(kFile, 0, 0);
    store.RestoreWindow("Main", window);
    const WindowPlacement& got = window.placement();
    EXPECT_EQ(got.x, c.expected.x) << "wrong horizontal position";
    EXPECT_EQ(got.y, c.expected.y) << "wrong vertical position";
    EXPECT_EQ(got.width, c.expected.width) << "wrong width";
    EXPECT_EQ(got.height, c.expected.height) << "wrong height";
    EXPECT_EQ(got.maximized, c.expected.maximized) << "wrong maximized state";
    EXPECT_EQ(got.minimized, c.expected.minimized) << "wrong minimized state";
  }
}

// Covers the round trip through Init and Kill. The second record has a 120-character first field
// and a fourth field; the first is cut to 99 characters and the fourth is gone after Kill.
// Sectors_5 lies above the count of 2, so it is neither loaded nor written.
TEST(SettingsStoreTest, BookkeepingRecordsSurviveARunInOrder) {
  test_support::TempWindowsDirectory windir;
  const std::string longField(120, 'f');
  windir.WriteFile(kFile,
                   "[__Dont_Touch_Me__]\r\nSectors=2\r\nSectors_1=Fam,Item,Type\r\n"
                   "Sectors_2=" +
                       longField + ",I,T,extra\r\nSectors_5=above the count\r\n");
  SettingsStore store;
  store.Init(kFile, 0, 0);
  // Fatal, because the lines below look into the list.
  ASSERT_TRUE(store.SECTORS.has_value()) << "Init loaded no list";
  ASSERT_EQ(store.SECTORS->size(), 2u) << "Init did not load one record per count";
  EXPECT_EQ((*store.SECTORS)[0].ITEM, "Item") << "records out of order";
  EXPECT_EQ((*store.SECTORS)[1].FAMILY, std::string(99, 'f')) << "field not cut to 99";
  store.Kill();
  EXPECT_EQ(windir.ReadFile(kFile),
            "[__Dont_Touch_Me__]\r\nSectors=2\r\nSectors_1=Fam,Item,Type\r\n"
            "Sectors_2=" +
                std::string(99, 'f') + ",I,T\r\nSectors_5=above the count\r\n")
      << "the records were not written back in order, or a key above the count was touched";
  EXPECT_FALSE(store.SECTORS.has_value()) << "Kill kept the list";
}

// The count says 3 but only two records exist. The third reads as the default text, which has no
// comma and therefore fills all three fields, and Kill then writes it out as a real key.
TEST(SettingsStoreTest, MissingRecordsComeBackAsUnknown) {
  test_support::TempWindowsDirectory windir;
  windir.WriteFile(kFile,
                   "[__Dont_Touch_Me__]\r\nSectors=3\r\nSectors_1=a,b,c\r\nSectors_2=d,e,f\r\n");
  SettingsStore store;
  store.Init(kFile, 0, 0);
  store.Kill();
  EXPECT_EQ(windir.ReadFile(kFile),
            "[__Dont_Touch_Me__]\r\nSectors=3\r\nSectors_1=a,b,c\r\nSectors_2=d,e,f\r\n"
            "Sectors_3=---Unknown---,---Unknown---,---Unknown---\r\n")
      << "the missing third record was not written back as unknown";
}

// A bare "Sectors_1" is no key: the record reads as unknown and is written
// as a key of its own, the bare line staying as it was.
TEST(SettingsStoreTest, ARecordLineWithoutEqualsIsUnknown) {
  test_support::TempWindowsDirectory windir;
  windir.WriteFile(kFile, "[__Dont_Touch_Me__]\r\nSectors=1\r\nSectors_1\r\n");
  SettingsStore store;
  store.Init(kFile, 0, 0);
  store.Kill();
  EXPECT_EQ(windir.ReadFile(kFile),
            "[__Dont_Touch_Me__]\r\nSectors=1\r\nSectors_1\r\n"
            "Sectors_1=---Unknown---,---Unknown---,---Unknown---\r\n");
}

TEST(SettingsStoreTest, RecordValuesSplitAtTheirCommas) {
  struct Case {
    const char* what;
    std::string stored;
    SectorRecord expected;
  };
  // Only the first three commas matter: two separate the fields and a third ends TYPE. Without a
  // comma the whole text goes into every field, while a single comma leaves TYPE empty. The cut to
  // 99 applies to each field after the split, so a long FAMILY does not take room from ITEM.
  const std::vector<Case> cases = {
      {"three fields", "F,I,T", {"F", "I", "T"}},
      {"a fourth field is dropped", "F,I,T,X", {"F", "I", "T"}},
      {"no comma fills every field", "whole", {"whole", "whole", "whole"}},
      {"one comma leaves the type empty", "F,I", {"F", "I", ""}},
      {"empty fields stay empty", ",,", {"", "", ""}},
      {"every field cut to 99",
       std::string(150, 'a') + "," + std::string(100, 'b') + ",c",
       {std::string(99, 'a'), std::string(99, 'b'), "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempWindowsDirectory windir;
    windir.WriteFile(kFile, "[__Dont_Touch_Me__]\r\nSectors=1\r\nSectors_1=" + c.stored + "\r\n");
    SettingsStore store;
    store.Init(kFile, 0, 0);
    ASSERT_TRUE(store.SECTORS && store.SECTORS->size() == 1) << "one record expected";
    const SectorRecord& got = store.SECTORS->front();
    EXPECT_EQ(got.FAMILY, c.expected.FAMILY) << "wrong FAMILY";
    EXPECT_EQ(got.ITEM, c.expected.ITEM) << "wrong ITEM";
    EXPECT_EQ(got.TYPE, c.expected.TYPE) << "wrong TYPE";
  }
}

// The texts "abc" and "" have no leading number and give 0. The count "-3" does parse as -3, but
// the loading loop then never runs. In all four cases the list exists and is empty, so Kill writes
// Sectors=0 and leaves Sectors_1 as an unused key.
TEST(SettingsStoreTest, CountsThatAreNoNumberLoadNothing) {
  for (const char* count : {"abc", "-3", "0", ""}) {
    SCOPED_TRACE(count);
    test_support::TempWindowsDirectory windir;
    windir.WriteFile(
        kFile, std::string("[__Dont_Touch_Me__]\r\nSectors=") + count + "\r\nSectors_1=a,b,c\r\n");
    SettingsStore store;
    store.Init(kFile, 0, 0);
    store.Kill();
    EXPECT_EQ(windir.ReadFile(kFile), "[__Dont_Touch_Me__]\r\nSectors=0\r\nSectors_1=a,b,c\r\n")
        << "the count was not read as 0, or a record key was touched";
  }
}

TEST(SettingsStoreTest, AHugeCountIsCappedInsteadOfExhaustingMemory) {
  test_support::TempWindowsDirectory windir;
  // Too large for 32 bits: the number first stops at 2147483647 and is then capped at 10000. No
  // record is in the file, yet each one counted still becomes an unknown record, hence the full
  // 10000 entries.
  windir.WriteFile(kFile, "[__Dont_Touch_Me__]\r\nSectors=99999999999\r\n");
  SettingsStore store;
  store.Init(kFile, 0, 0);
  ASSERT_TRUE(store.SECTORS.has_value());
  EXPECT_EQ(store.SECTORS->size(), 10000u) << "the count was not capped";
}

// The first Kill discards the list, and a store without a list returns before it writes. The file
// is replaced in between so that a second write would show up as an added bookkeeping section.
TEST(SettingsStoreTest, ASecondKillWritesNothing) {
  test_support::TempWindowsDirectory windir;
  SettingsStore store;
  store.Init(kFile, 0, 0);
  store.Kill();
  windir.WriteFile(kFile, "[Other]\r\nKey=1\r\n");
  store.Kill();
  EXPECT_EQ(windir.ReadFile(kFile), "[Other]\r\nKey=1\r\n") << "the second Kill wrote";
}

TEST(SettingsStoreTest, OtherStorageKindsLeaveTheFileAlone) {
  test_support::TempWindowsDirectory windir;
  windir.WriteFile(kFile, "[Main]\r\nMaximize=Yes\r\n[__Dont_Touch_Me__]\r\nSectors=1\r\n");
  Window window("Main", Attributes(false));
  SettingsStore store;
  // Kind 1 is not the INI kind, so Init keeps the name but loads no list. Save and restore return
  // on the kind, and Kill returns because there is no list.
  store.Init(kFile, 1, 0);
  EXPECT_EQ(store.FILENAME, kFile) << "the name was not remembered";
  EXPECT_FALSE(store.SECTORS.has_value()) << "a list was loaded";
  store.RestoreWindow("Main", window);
  store.SaveWindow("Main", window);
  store.Kill();
  EXPECT_FALSE(window.placement().maximized) << "a placement was restored";
  EXPECT_EQ(windir.ReadFile(kFile),
            "[Main]\r\nMaximize=Yes\r\n[__Dont_Touch_Me__]\r\nSectors=1\r\n")
      << "the file was written";
}

// Goes through a whole run, from Init to Kill, with a directory that can be neither read nor
// created. Each step must carry on quietly.
TEST(SettingsStoreTest, AnUnwritableWindowsDirectoryLosesOnlyThatRun) {
  test_support::TempWindowsDirectory windir;
  const std::filesystem::path blocker = windir.WriteFile("blocker", "not a folder");
  // The folder cannot be created: its parent is a regular file (which holds
  // also for root, unlike missing permissions).
  setenv("TARNIVELLE_WINDIR", (blocker / "windows").c_str(), 1);
  // The store is used only after the variable has been changed, so its reads and writes go to the
  // blocked path, while windir still gives access to the temporary folder itself.
  Window window("Main", Attributes(false));
  Prepare(window, {.x = 20, .y = 30});
  SettingsStore store;
  testing::internal::CaptureStderr();
  store.Init(kFile, 0, 0);
  store.RestoreWindow("Main", window);
  store.SaveWindow("Main", window);
  store.Kill();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a failed write was reported";
  // Nothing can be read, so Maximize comes back empty and RestoreWindow leaves the position from
  // Prepare.
  EXPECT_EQ(window.placement().x, 20) << "the window was moved";
  EXPECT_EQ(windir.ReadFile("blocker"), "not a folder") << "the file in the way was changed";
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(windir.path())) {
    left.push_back(entry.path().filename());
  }
  // The blocker must be the only entry; a temporary file or a folder left by a failed write would
  // be a second one.
  EXPECT_EQ(left, std::vector<std::filesystem::path>{"blocker"}) << "something was half-written";
}

}  // namespace
}  // namespace platform
