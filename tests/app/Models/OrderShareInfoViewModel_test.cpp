/*
 * Checks that a share card fills each missing or empty field with a default and keeps the fields
 * that are set.
 */
#include "Models/OrderShareInfoViewModel.h"

#include "app/AppTest.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class OrderShareInfoViewModelTest : public AppTest {};

TEST_F(OrderShareInfoViewModelTest, EveryMissingOrEmptyFieldTakesItsDefault)
{
    const OrderShareInfoViewModel defaults{OrderShareInfo{}};
    EXPECT_EQ(defaults.share_url, "https://content.test/activity/one-yuan");
    EXPECT_EQ(defaults.share_image, "http://127.0.0.1:1/files/upload/assets/yiyuanchoujiang11.jpg");
    EXPECT_EQ(defaults.share_describe, "Kestrova送红包");
    EXPECT_EQ(defaults.title, "Kestrova送红包");

    // The title is empty and the picture is unset, and both take the default. The defaults work
    // field by field, so the given text and link stay untouched.
    OrderShareInfo partial;
    partial.title = "";
    partial.share_describe = "下单得红包";
    partial.share_url = "https://content.test/envelope/9";
    const OrderShareInfoViewModel filled{partial};
    EXPECT_EQ(filled.title, "Kestrova送红包");
    EXPECT_EQ(filled.share_describe, "下单得红包");
    EXPECT_EQ(filled.share_url, "https://content.test/envelope/9");
    EXPECT_EQ(filled.share_image, defaults.share_image);
}

} // namespace
} // namespace kvr::test
