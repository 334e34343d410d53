// Numbers to and from text.
// What must be refused matters most: a misread number is a wrong part.
#include "Support/Numbers.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Support;

TEST(Numbers, ReadsWholeFiniteNumbersOnly)
{
    // Blanks around the number, a plus sign and the carriage return of a Windows line end are
    // accepted.
    EXPECT_EQ(parseDouble(" +1.5e1\r"), 15.0);
    EXPECT_EQ(parseInt("-12 "), -12);
    // 1e999 is too large for a double and must be refused, not read as infinity.
    for (const char* text : {"", "1,5", "1.5mm", "nan", "inf", "1e999", "+-1"})
        EXPECT_FALSE(parseDouble(text)) << text;
    // 99999999999 is beyond the 2147483647 that an int holds, and a fraction is refused even when
    // it is zero.
    for (const char* text : {"", "1.0", "99999999999"})
        EXPECT_FALSE(parseInt(text)) << text;
}

TEST(Numbers, WritesLikePrintf)
{
    // The sign stays although the digits round to zero, as printf does it.
    EXPECT_EQ(formatFixed(-1e-9, 5), "-0.00000");
    // 309 digits, the point and 6 decimals make 316 characters, so a short fixed buffer would not
    // do.
    EXPECT_EQ(formatFixed(1e308, 6).size(), 316U);
    EXPECT_EQ(formatGeneral(1234567.0), "1.23457e+06");
}

TEST(Numbers, ReadsWhatPeopleTypeWithAPointOrAComma)
{
    struct Case {
        const char* typed;
        std::optional<double> number;
    };
    // A comma with exactly three digits behind it could separate thousands, so "1,250" is refused.
    // "1,2345" and "0,150" cannot be meant that way and are read, and a point is taken as decimal
    // even in "1.250".
    for (const Case& c :
         {Case{"0,15", 0.15},  Case{"0.15", 0.15},  Case{" 10,5 ", 10.5},   Case{"-0,5", -0.5},
          Case{"+2,25", 2.25}, Case{",5", 0.5},     Case{"1,5e-3", 0.0015}, Case{"1,2345", 1.2345},
          Case{"0,150", 0.15}, Case{"1.250", 1.25}, Case{"1e3", 1000.0},    Case{"7", 7.0},
          Case{"1,234.5", {}}, Case{"1.234,5", {}}, Case{"1,2,3", {}},      Case{"1,250", {}},
          Case{"-12,500", {}}, Case{"1 000", {}},   Case{"", {}},           Case{"  ", {}},
          Case{",", {}},       Case{"abc", {}},     Case{"0,15mm", {}},     Case{"nan", {}},
          Case{"inf", {}},     Case{"1e999", {}},   Case{"--1", {}},        Case{"0x10", {}}})
        EXPECT_EQ(parseTypedNumber(c.typed), c.number) << '"' << c.typed << '"';

    struct Count {
        const char* typed;
        std::optional<int> count;
    };
    // Counts are stricter: "1.000" is refused as well, since it could mean 1 or 1000. Zeros behind
    // the separator are fine otherwise, so "3,0" is 3.
    for (const Count& c :
         {Count{"3", 3}, Count{" +3 ", 3}, Count{"3,0", 3}, Count{"3.00", 3}, Count{"0,000", 0},
          Count{"2,5", {}}, Count{"2.5", {}}, Count{"1,000", {}}, Count{"1.000", {}}, Count{"3e0", {}},
          Count{",0", {}}, Count{"", {}}, Count{"three", {}}, Count{"99999999999", {}}})
        EXPECT_EQ(parseTypedCount(c.typed), c.count) << '"' << c.typed << '"';

    // The refusals that a separator between thousands explains, and only those.
    for (const char* grouping : {"3,175", "1.000", " -12,500 ", "999,999e2"})
        EXPECT_TRUE(mayGroupThousands(grouping)) << '"' << grouping << '"';
    // A group needs one to three digits in front, not starting with zero, and exactly three
    // behind. "0,175" and "1234,567" fail in front, "3,17" and "3,1750" behind.
    for (const char* other : {"0,175", "3,17", "3,1750", "1,234.5", "1,2,3", "abc", "", "1234,567"})
        EXPECT_FALSE(mayGroupThousands(other)) << '"' << other << '"';
}
