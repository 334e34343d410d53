// Numbers to and from text.
// What must be refused matters most: a misread number is a wrong part.
#include "Support/Numbers.h"

#include <gtest/gtest.h>

using namespace Support;

TEST(Numbers, ReadsWholeFiniteNumbersOnly)
{
    EXPECT_EQ(parseDouble(" +1.5e1\r"), 15.0);
    EXPECT_EQ(parseInt("-12 "), -12);
    for (const char* text : {"", "1,5", "1.5mm", "nan", "inf", "1e999", "+-1"})
        EXPECT_FALSE(parseDouble(text)) << text;
    for (const char* text : {"", "1.0", "99999999999"})
        EXPECT_FALSE(parseInt(text)) << text;
}

TEST(Numbers, WritesLikePrintf)
{
    EXPECT_EQ(formatFixed(-1e-9, 5), "-0.00000");
    EXPECT_EQ(formatFixed(1e308, 6).size(), 316U);
    EXPECT_EQ(formatGeneral(1234567.0), "1.23457e+06");
}
