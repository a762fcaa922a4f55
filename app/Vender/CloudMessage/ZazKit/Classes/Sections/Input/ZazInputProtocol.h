#pragma once
// What the chat's input bar tells the screen that owns it. Every member is optional (does nothing
// here). The input delegate hears how high the bar is, so the screen can move its message list;
// the action delegate hears what the user wants sent or done.
#include "ZazMediaItem.h"

#include <string>

namespace kvr {

class ZazInputView;

class ZazInputDelegate {
public:
    virtual ~ZazInputDelegate() = default;
    virtual void showInputView() {}
    virtual void hideInputView() {}
    virtual void inputViewSizeToHeight(double /*toHeight*/, bool /*showInputView*/) {}
};

class ZazInputActionDelegate {
public:
    virtual ~ZazInputActionDelegate() = default;
    virtual void onTapMediaItem(const ZazMediaItem& /*item*/) {}
    virtual void onTextChanged(ZazInputView& /*sender*/) {}
    virtual void onSendText(const std::string& /*text*/) {}
    virtual void chooseGroupMember() {}
    virtual void onSelectChartlet(const std::string& /*chartletId*/, const std::string& /*catalogId*/) {}
    virtual void onCancelRecording() {}
    virtual void onStopRecording() {}
    virtual void onStartRecording() {}
};

} // namespace kvr
