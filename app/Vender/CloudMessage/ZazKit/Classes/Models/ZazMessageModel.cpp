/*
 * Fills a message model's layout cache by asking its layout configuration first and the default
 * one for whatever that leaves unanswered. calculateContent() refreshes flags and margins and then
 * the content size, while the two insets are fetched on first use by their getters.
 */
#include "ZazMessageModel.h"

#include "Vender/CloudMessage/ZazKit/ZazDefaultValueMaker.h"

namespace kvr {
namespace {

template <class Value, class Member>
Value zazLayoutAnswer(ZazCellLayoutConfig& layout, Member member, const ZazMessageModel& model)
{
    // An empty answer passes the question on to the default, whose own answer is dereferenced
    // unchecked: the default configuration must answer everything asked here.
    if (auto answer = (layout.*member)(model))
        return *answer;
    return *(ZazDefaultValueMaker::sharedMaker().cellLayoutDefaultConfig().get()->*member)(model);
}

bool zazIsZero(const ui::EdgeInsets& insets) { return insets == ui::EdgeInsets{}; }

} // namespace

ZazCellLayoutConfig& ZazMessageModel::layout() const
{
    return layoutConfig_ ? *layoutConfig_ : *ZazDefaultValueMaker::sharedMaker().cellLayoutDefaultConfig();
}

void ZazMessageModel::calculateContent(double width, bool force)
{
    // A new width alone does not replace a cached size; the caller must force it or call
    // cleanCache() first.
    if (!force && contentSize_ != ui::Size{})
        return;
    // Runs before the size is asked for, because contentSize() receives this model and may read
    // its flags and margins.
    updateLayoutConfig();
    const auto size = layout().contentSize(*this, width);
    contentSize_ = size ? *size : *ZazDefaultValueMaker::sharedMaker().cellLayoutDefaultConfig()->contentSize(*this, width);
}

void ZazMessageModel::updateLayoutConfig()
{
    auto& config = layout();
    shouldShowAvatar_ = zazLayoutAnswer<bool>(config, &ZazCellLayoutConfig::shouldShowAvatar, *this);
    shouldShowNickName_ = zazLayoutAnswer<bool>(config, &ZazCellLayoutConfig::shouldShowNickName, *this);
    shouldShowLeft_ = zazLayoutAnswer<bool>(config, &ZazCellLayoutConfig::shouldShowLeft, *this);
    avatarMargin_ = zazLayoutAnswer<double>(config, &ZazCellLayoutConfig::avatarMargin, *this);
    nickNameMargin_ = zazLayoutAnswer<double>(config, &ZazCellLayoutConfig::nickNameMargin, *this);
}

void ZazMessageModel::cleanCache()
{
    contentSize_ = {};
    contentViewInsets_ = {};
    bubbleViewInsets_ = {};
}

ui::EdgeInsets ZazMessageModel::contentViewInsets()
{
    // Insets that really are zero look the same as unset ones, so they are asked for again at each
    // call.
    if (zazIsZero(contentViewInsets_))
        contentViewInsets_ = zazLayoutAnswer<ui::EdgeInsets>(layout(), &ZazCellLayoutConfig::contentViewInsets, *this);
    return contentViewInsets_;
}

ui::EdgeInsets ZazMessageModel::bubbleViewInsets()
{
    if (zazIsZero(bubbleViewInsets_))
        bubbleViewInsets_ = zazLayoutAnswer<ui::EdgeInsets>(layout(), &ZazCellLayoutConfig::cellInsets, *this);
    return bubbleViewInsets_;
}

bool ZazMessageModel::isEqual(const ZazMessageModel& other) const
{
    // A model without a message equals nothing, not even another model without one.
    return message_ && other.message_ && message_->messageId == other.message_->messageId;
}

} // namespace kvr
