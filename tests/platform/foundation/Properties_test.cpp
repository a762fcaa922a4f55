/*
 * Two structs are described with KVR_DESCRIBE_STRUCT, one deriving from the other, and
 * ns::forEachProperty then walks an object of the derived one. The walk hands over a name and a
 * reference to the value for the inherited field first and then for the struct's own fields in the
 * order they are listed.
 */
#include "foundation/Properties.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace properties_test {

struct Base {
    int first = 0;
};
// The first list names the described bases, here none, and the second the struct's own fields.
KVR_DESCRIBE_STRUCT(Base, (), (first))

struct Wide : Base {
    int p01 = 0, p02 = 0, p03 = 0, p04 = 0, p05 = 0, p06 = 0, p07 = 0, p08 = 0, p09 = 0, p10 = 0;
    int p11 = 0, p12 = 0, p13 = 0, p14 = 0, p15 = 0, p16 = 0, p17 = 0, p18 = 0, p19 = 0, p20 = 0;
    int p21 = 0, p22 = 0, p23 = 0, p24 = 0, p25 = 0, p26 = 0, p27 = 0, p28 = 0, p29 = 0, p30 = 0;
    int p31 = 0, p32 = 0, p33 = 0, p34 = 0, p35 = 0, p36 = 0, p37 = 0, p38 = 0, p39 = 0, p40 = 0;
    int p41 = 0, p42 = 0, p43 = 0, p44 = 0, p45 = 0, p46 = 0, p47 = 0, p48 = 0, p49 = 0, p50 = 0;
    int p51 = 0, p52 = 0, p53 = 0, p54 = 0, p55 = 0, p56 = 0, p57 = 0, p58 = 0, p59 = 0, p60 = 0;
};
// A field has to be listed here to be walked, and the order of this list is the order the test
// expects.
KVR_DESCRIBE_STRUCT(Wide, (Base),
                    (p01, p02, p03, p04, p05, p06, p07, p08, p09, p10, p11, p12, p13, p14, p15,
                     p16, p17, p18, p19, p20, p21, p22, p23, p24, p25, p26, p27, p28, p29, p30,
                     p31, p32, p33, p34, p35, p36, p37, p38, p39, p40, p41, p42, p43, p44, p45,
                     p46, p47, p48, p49, p50, p51, p52, p53, p54, p55, p56, p57, p58, p59, p60))

} // namespace properties_test

namespace {

TEST(PropertiesTest, WalksBasePropertiesFirstThenOwnInOrderBeyondFiftyTwo)
{
    properties_test::Wide wide;
    // The last field alone differs from zero, so the value seen at the end proves that names and
    // values stay paired.
    wide.p60 = 60;
    std::vector<std::string> names;
    int last = 0;
    ns::forEachProperty(std::as_const(wide), [&](std::string_view name, const int& value) {
        names.emplace_back(name);
        last = value;
    });
    // One inherited field and sixty own ones make 61.
    ASSERT_EQ(names.size(), 61u);
    EXPECT_EQ(names.front(), "first");
    EXPECT_EQ(names[1], "p01");
    EXPECT_EQ(names.back(), "p60");
    EXPECT_EQ(last, 60);
}

} // namespace
