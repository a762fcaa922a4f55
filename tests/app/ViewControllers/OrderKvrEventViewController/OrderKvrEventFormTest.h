#pragma once
// The event order form of one item on a stack of its own in the main window, against scripted
// replies: an item of 20 yuan with a count row (maximum 99), an option row and a plain text row.
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewController.h"

#include "AppDelegate.h"
#include "MySelfSingleton.h"
#include "app/TabBar/MainTabBarTest.h"

#include "services/social/MessengerAppClient.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {

inline std::shared_ptr<KvrEventCellInfo> eventFormField(const char* section, const char* row, const char* inputType,
                                                        const char* valueType, const char* value)
{
    auto field = std::make_shared<KvrEventCellInfo>();
    field->name = inputType;
    field->section = section;
    field->row_index = row;
    field->input_type = inputType;
    field->value_type = valueType;
    field->value = value;
    field->unit = "局";
    return field;
}

/// An item of 20 yuan; without `fields`, a count row of group "0" (maximum `maxCount`), then in
/// group "1" an option row (`options`) and a plain text.
inline std::shared_ptr<KvrEvent> eventFormItem(const char* maxCount = "99", const char* options = R"(["黄金","白银"])")
{
    auto item = std::make_shared<KvrEvent>();
    item->huodong_id = "31";
    item->id = "7";
    item->huodong_name = "周末开黑";
    item->huodong_price = "20";
    item->huodong_logo = "http://127.0.0.1:8035/files/event-7.png";
    item->huodong_ext = {eventFormField("0", "0", "input", "count", maxCount),
                         eventFormField("1", "0", "select", "array_string", options),
                         eventFormField("1", "1", "show", "string", "周六晚")};
    return item;
}

/// The key of `keypad` with `tag` (the keypad itself has tag 0 too).
inline std::shared_ptr<NumberButton> eventFormKey(ui::View& keypad, long tag)
{
    for (const auto& child : keypad.subviews())
        if (auto key = std::dynamic_pointer_cast<NumberButton>(child); key && key->tag() == tag)
            return key;
    return nullptr;
}

class OrderKvrEventFormTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        logIn();
        // The messenger is there, so its pay row asks the service.
        svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).setInstalled(true);
        for (const char* route : {"GetKvrToVurnaRate", "GetActiveOrderInfo"})
            transport->reply(route, FakeTransport::failure());
        transport->reply("CreateActiveToOrder", FakeTransport::json({{"code", "8001"}, {"msg", "名额已满"}}));
        MySelfSingleton::sharedInstance().setKvr_balance("1000");
    }

    OrderKvrEventViewController& open(std::shared_ptr<KvrEvent> item = eventFormItem())
    {
        form = std::make_shared<OrderKvrEventViewController>(std::move(item));
        stack = std::make_shared<ui::NavigationController>(form);
        window = show(stack);
        AppDelegate::shared().setWindow(window);
        runUntilIdle();
        return *form;
    }

    void tapRow(long section, long row)
    {
        ui::Driver().selectRow(*form->tableView(), {section, row});
        runUntilIdle();
    }

    void pressKey(long tag)
    {
        const auto key = eventFormKey(*form->overlays()->keypad(), tag);
        ASSERT_TRUE(key) << tag;
        ui::Driver().tap(*key);
        runUntilIdle();
    }

    /// Opens the count row and presses `keys` ("0"-"9", "ok", "hide").
    void typeCount(const std::vector<std::string>& keys)
    {
        tapRow(1, 0);
        for (const auto& key : keys)
            pressKey(key == "ok" ? NumberKeypadKeys::kConfirmTag : key == "hide" ? NumberKeypadKeys::kHideTag : std::stol(key));
    }

    std::string fieldText() const { return form->overlays()->inviteTimesView()->textField()->text(); }
    std::string rowValue(long group, long row) const
    {
        return form->orderKvrEventViewModel().dataSource()[static_cast<std::size_t>(group)][static_cast<std::size_t>(row)]
            ->detailText.value_or("<none>");
    }

    /// "报名", then pay row `row` of the sheet.
    void enrollAndPay(long row)
    {
        ui::Driver().tap(*form->enrollButton());
        runUntilIdle();
        ASSERT_TRUE(form->customerConfirmResponseView());
        form->customerConfirmResponseView()->selectedIndex = row;
        form->customerConfirmResponseView()->clickConfirmButton();
        runUntilIdle();
    }

    nlohmann::json sent()
    {
        auto body = transport->receivedFor("CreateActiveToOrder").back().body;
        body.erase("v_num");
        return body;
    }

    std::shared_ptr<OrderKvrEventViewController> form;
    std::shared_ptr<ui::NavigationController> stack;
};

} // namespace kvr::test
