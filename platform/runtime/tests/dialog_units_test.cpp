/*
 * Checks the conversions between dialog units and pixels: a horizontal unit is a quarter of
 * base.x, a vertical one an eighth of base.y.
 */
#include "platform/runtime/dialog_units.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DialogUnitsTest, RoundsHalvesAwayFromZero) {
  const DialogBaseUnits base{7, 15};
  // 155 * 15 / 8 = 290.625, which rounds to 291.
  EXPECT_EQ(UnitsToPixelsY(155, base), 291) << "290.625";
  EXPECT_EQ(UnitsToPixelsX(308, base), 539);
  EXPECT_EQ(UnitsToPixelsX(2, base), 4) << "3.5";
  EXPECT_EQ(UnitsToPixelsX(-2, base), -4);
  EXPECT_EQ(PixelsToUnitsY(374, base), 199) << "199.47";
}

TEST(DialogUnitsTest, APositionSurvivesTheWayToPixelsAndBack) {
  for (const DialogBaseUnits base : {DialogBaseUnits{7, 15}, DialogBaseUnits{8, 16},
                                     DialogBaseUnits{6, 13}, DialogBaseUnits{9, 19}}) {
    // The smallest step is 6 / 4 = 1.5 pixels per unit, so a rounding error of half a pixel stays
    // below half a unit.
    for (int units = -500; units <= 2000; ++units) {
      ASSERT_EQ(PixelsToUnitsX(UnitsToPixelsX(units, base), base), units) << base.x << " " << units;
      ASSERT_EQ(PixelsToUnitsY(UnitsToPixelsY(units, base), base), units) << base.y << " " << units;
    }
  }
}

}  // namespace
}  // namespace platform
