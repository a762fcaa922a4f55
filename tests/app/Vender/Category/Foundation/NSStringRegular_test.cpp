/*
 * Checks three whole-string format tests, each with texts that match and texts that miss by a
 * length, a character or a prefix.
 */
#include "Vender/Category/Foundation/NSString/NSString+Regular.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvr::regular {
namespace {

struct Case {
    std::string text;
    bool matches;
};

TEST(RegularTest, IsAlphabetTakesOneUpperCaseLetter) {
    for (const Case& c : std::vector<Case>{{"A", true}, {"Z", true}, {"a", false}, {"AB", false}, {"", false}, {"Á", false}}) {
        EXPECT_EQ(isAlphabet(c.text), c.matches) << c.text;
    }
}

TEST(RegularTest, IsPasswordTakesSixToTwentyLettersAndDigits) {
    // The accepted long text has exactly 20 characters and the rejected one 21, while abc12 falls
    // short with 5. The last text has 8 characters, but two of them are not Latin letters.
    const std::vector<Case> cases = {
        {"abc123", true}, {"ABCdef0123456789wxyz", true}, {"abc12", false}, {"ABCdef0123456789wxyz1", false},
        {"abc 123", false}, {"abc_123", false}, {"密码abcdef", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPassword(c.text), c.matches) << c.text;
    }
}

TEST(RegularTest, IsMobileNumberTakesElevenDigitsOfKnownPrefixes) {
    // Length alone does not decide: the numbers on 144, 154, 160 and 190 have eleven digits but no
    // accepted prefix. The comma stands where the third digit belongs, so eleven characters are
    // not enough either.
    const std::vector<Case> cases = {
        {"13812345678", true},  {"14712345678", true}, {"14412345678", false}, {"15012345678", true},
        {"15412345678", false}, {"17012345678", true}, {"18912345678", true},  {"16012345678", false},
        {"19012345678", false}, {"1381234567", false}, {"138123456789", false}, {"1381234567a", false},
        {"14,12345678", false}, {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isMobileNumber(c.text), c.matches) << c.text;
    }
}

} // namespace
} // namespace kvr::regular
