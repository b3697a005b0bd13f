/*
 * Pins how a characteristic's number becomes a 16-bit integer, and what the catalogue says of each
 * characteristic. A field is read to a float by read_real_field and then scaled by
 * scale_characteristic_value; enters_statistics and distance_allows_value are tested apart, as the
 * rules on which values count.
 */
#include "store/catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "fields/input_fields.h"

namespace ionomonth {
namespace {

// Starts at 1 because the catalogue is indexed from 1; the order has to match that of
// CHARACTERISTIC_CATALOGUE.
enum Index { FOF2 = 1, FOF1, M3000F2, MUF3000F2, FMIN, FOES, FMNF, FMNE, FOE, FXI, HF, HF2, HE, HES };

TEST(CatalogueTest, ConversionsOfValuesReadAsTheReaderReadsThem) {
  struct Case {
    int k;
    const char* field;  // an F8.3 field of the record's values group
    std::int16_t expected;
  };
  // Scaling cuts off and does not round: 5.380 gives 53. The negative rows come out one nearer
  // zero, -5.300 as -52, as if a small amount were added before the cut. A number at its
  // characteristic's ceiling becomes 999 or 9999, and one that does not fit 16 bits becomes
  // NO_VALUE.
  const Case CASES[] = {
      {FOF2, "   5.300", 53},
      {FOF1, "   2.350", 235},
      {FOF1, "  99.000", 9999},
      {FOF1, "  50.000", 5000},
      {M3000F2, "   3.120", 312},
      {M3000F2, "  50.000", 9999},
      {M3000F2, "  49.999", 4999},
      {MUF3000F2, "9999.000", 999},
      {MUF3000F2, "9990.000", NO_VALUE},
      {FMNE, "  60.000", 999},
      {FOE, "  60.000", 9999},
      {HES, " 105.000", 105},
      {FMIN, "   0.099", 0},
      {HF, "   4.990", 4},
      {FOF2, "  -5.300", -52},
      {FOF2, "5000.000", NO_VALUE},
      {HF2, "32767.00", 32767},
      {HF2, "-32768.0", -32767},
      {HE, "-32769.0", -32768},
      {HE, "-32770.0", NO_VALUE},
      // One offset below a step: the single-precision form decides (14.3990002 reaches 144, 1.99899995 stays at 19).
      {MUF3000F2, "  14.399", 144},
      {FMNF, "   1.999", 19},
      {FOF2, "   5.380", 53},
  };
  for (const Case& c : CASES) {
    float x = 0;
    ASSERT_EQ(read_real_field(c.field, 3, x), FieldStatus::OK) << c.field;
    EXPECT_EQ(scale_characteristic_value(c.k, x), c.expected) << "k " << c.k << " from \"" << c.field << '"';
  }
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) EXPECT_EQ(scale_characteristic_value(k, 0.0f), 0) << "k " << k;
}

TEST(CatalogueTest, CodesNamesAndLabelsAreExact) {
  std::string codes;
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    const Characteristic& c = CHARACTERISTIC_CATALOGUE[k];
    codes += c.code;
    EXPECT_EQ(c.name.size(), 10u) << k;
    EXPECT_EQ(c.unit_label.size(), 10u) << k;
  }
  // One comparison pins the codes and their order together.
  EXPECT_EQ(codes, "0010030742308081205116042434");
  EXPECT_EQ(CHARACTERISTIC_CATALOGUE[M3000F2].name, "   M3000F2");
  EXPECT_EQ(CHARACTERISTIC_CATALOGUE[M3000F2].unit_label, "      0.01");
  EXPECT_EQ(CHARACTERISTIC_CATALOGUE[HF].name, "       h'F");
  EXPECT_EQ(CHARACTERISTIC_CATALOGUE[FOE].unit_label, "  0.01 MHz");
}

TEST(CatalogueTest, ValuesBelowTheLimitOtherThanZeroEnterTheStatistics) {
  struct Case {
    std::int16_t value;
    bool expected;
  };
  // The limit of 900 is itself excluded, which also keeps out the 999 and 9999 that the conversion
  // gives.
  const Case CASES[] = {
      {899, true}, {900, false}, {901, false}, {NO_VALUE, false}, {32767, false},
      {0, false},  {1, true},    {-1, true},   {-32768, true},
  };
  for (const Case& c : CASES) EXPECT_EQ(enters_statistics(c.value), c.expected) << c.value;
}

TEST(CatalogueTest, OnlyTheM3000FactorsNeedTheStandardDistance) {
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    const bool factor = k == M3000F2 || k == MUF3000F2;
    EXPECT_TRUE(distance_allows_value(k, 3000.0f)) << "k " << k;
    EXPECT_EQ(distance_allows_value(k, 2999.999f), !factor) << "k " << k;
    EXPECT_EQ(distance_allows_value(k, 0.0f), !factor) << "k " << k;
  }
}

}  // namespace
}  // namespace ionomonth
