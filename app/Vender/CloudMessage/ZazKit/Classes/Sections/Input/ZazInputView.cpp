/*
 * Keeps the input bar's mode, its height and the recording phase in step with touches, the
 * keyboard and the typed text. Button taps and focus changes set the mode, and
 * updateAllButtonImages then derives from it what the bar shows. Two paths change the frame:
 * willShowBottomHeight for the space under the bar, and inputTextViewToHeight for the bar itself;
 * both report to the input delegate. Text edits, emoticon picks and record touches end in calls to
 * the action delegate. Create the view through initWithFrame, as the constructor alone connects no
 * touches, delegates or keyboard notices.
 */
#include "ZazInputView.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/CloudMessage/ZazKit/ZazUIConfig.h"

#include "dispatch/MainQueue.h"
#include "media/AudioSession.h"
#include "ui/Animations.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/Utf16.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvr {
namespace {

constexpr double kInputPanelAnimationSeconds = 0.25;
constexpr const char* kDefaultEmoticonCatalog = "default";

/// A keyboard frame [x, y, width, height] of a notice; zero when it is missing or malformed.
ui::Rect keyboardNoticeFrame(const nlohmann::json& userInfo, const char* key)
{
    const auto found = userInfo.find(key);
    if (found == userInfo.end() || !found->is_array() || found->size() != 4)
        return {};
    // One part that is not a number rejects the whole frame, so the conversions below never meet a
    // wrong type.
    for (const auto& part : *found) {
        if (!part.is_number())
            return {};
    }
    return {(*found)[0].get<double>(), (*found)[1].get<double>(), (*found)[2].get<double>(), (*found)[3].get<double>()};
}

// Reads a number from the notice; a missing key or a value of another type gives the fallback.
template <class T>
T keyboardNoticeNumber(const nlohmann::json& userInfo, const char* key, T fallback)
{
    const auto found = userInfo.find(key);
    return found != userInfo.end() && found->is_number() ? found->get<T>() : fallback;
}

} // namespace

// Wiring is a second step because it needs shared_from_this, which does not work until a shared
// pointer owns the object, and so not inside the constructor.
std::shared_ptr<ZazInputView> ZazInputView::initWithFrame(ui::Rect frame)
{
    auto view = std::make_shared<ZazInputView>(frame);
    view->wireTargets();
    return view;
}

// The remembered height starts at the bar's initial height, so the first growth is measured from
// there.
ZazInputView::ZazInputView(ui::Rect frame) : ui::View(frame), inputTextViewOlderHeight_(ZazUIConfig::topInputViewHeight())
{
    initUIComponents();
}

// The tool bar and the emoticon container are handed out as shared pointers and may outlive this
// view, so both are detached from it here.
ZazInputView::~ZazInputView()
{
    keyboardObservation_.remove();
    emoticonContainer_->setDelegate({});
    textView().setDelegate({});
}

void ZazInputView::initUIComponents()
{
    setBackgroundColor(ui::Color::whiteColor());
    toolBar_ = std::make_shared<ZazInputToolBar>();
    toolBar_->setFrame({{0, 0}, toolBar_->sizeThatFits({bounds().width(), std::numeric_limits<double>::infinity()})});
    toolBar_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    const auto& record = toolBar_->recordButton();
    record->setTitle(localizedString("message.toolBar.record.touch"), ui::ControlState::Normal);
    record->setTitle(localizedString("message.toolBar.record.send"), ui::ControlState::Highlighted);
    addSubview(toolBar_);
    // Matches the initial text mode; updateAllButtonImages shows the button once the mode becomes
    // voice.
    record->setHidden(true);

    // Both panels share this one frame directly below the bar. Only one is meant to be seen at a
    // time, which onTouchPanelBtn arranges by hiding the other.
    const ui::Rect panel{0, ZazUIConfig::topInputViewHeight(), bounds().width(), ZazUIConfig::bottomInputViewHeight()};
    moreContainer_ = std::make_shared<ZazInputMoreContainerView>(panel);
    moreContainer_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    moreContainer_->setBackgroundColor(ui::Color::white(0.973));
    moreContainer_->setHidden(true);
    addSubview(moreContainer_);

    emoticonContainer_ = std::make_shared<ZazInputEmoticonContainerView>(panel);
    emoticonContainer_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth);
    emoticonContainer_->setHidden(true);
    addSubview(emoticonContainer_);
}

void ZazInputView::wireTargets()
{
    const auto self = std::static_pointer_cast<ZazInputView>(shared_from_this());
    textView().setDelegate(self);
    emoticonContainer_->setDelegate(self);
    toolBar_->emoticonBtn()->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ZazInputView::onTouchEmoticonBtn));
    toolBar_->moreMediaBtn()->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ZazInputView::onTouchMoreBtn));
    toolBar_->voiceBtn()->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &ZazInputView::onTouchVoiceBtn));
    // Release inside and release outside are listed separately, yet both handlers end the
    // recording; the phase reached before the release decides between stopping and cancelling.
    const std::pair<uint32_t, void (ZazInputView::*)()> recordTouches[] = {
        {ui::ControlEvent::TouchDown, &ZazInputView::onTouchRecordBtnDown},
        {ui::ControlEvent::TouchDragInside, &ZazInputView::onTouchRecordBtnDragInside},
        {ui::ControlEvent::TouchDragOutside, &ZazInputView::onTouchRecordBtnDragOutside},
        {ui::ControlEvent::TouchUpInside, &ZazInputView::onTouchRecordBtnUpInside},
        {ui::ControlEvent::TouchUpOutside, &ZazInputView::onTouchRecordBtnUpOutside},
    };
    for (const auto& touch : recordTouches)
        toolBar_->recordButton()->addAction(touch.first, ui::weakAction(this, touch.second));
    keyboardObservation_ = ns::NotificationCenter::defaultCenter().addObserver(
        ui::Keyboard::WillChangeFrameNotification, ui::weakCall(this, &ZazInputView::keyboardWillChangeFrame));
}

// ---- Configuration ----

void ZazInputView::setInputConfig(std::weak_ptr<ZazSessionConfig> config)
{
    inputConfig_ = config;
    const auto current = config.lock();
    maxTextLength_ = sessionconfig::maxInputLength(current.get());
    // A configuration that gives no placeholder, or no item list below, leaves the bar's present
    // one in place.
    if (const auto placeHolder = sessionconfig::inputViewPlaceholder(current.get()))
        textView().setPlaceHolder(*placeHolder);
    if (auto types = sessionconfig::inputBarItemTypes(current.get()))
        toolBar_->setInputBarItemTypes(std::move(*types));
    moreContainer_->setConfig(config);
    emoticonContainer_->setConfig(config);
}

void ZazInputView::setInputActionDelegate(std::weak_ptr<ZazInputActionDelegate> delegate)
{
    // The more panel reports its taps to the action delegate directly, so it needs the delegate
    // too; emoticon picks come through this view instead.
    actionDelegate_ = delegate;
    moreContainer_->setActionDelegate(std::move(delegate));
}

void ZazInputView::setInputTextPlaceHolder(std::string placeHolder) { textView().setPlaceHolder(std::move(placeHolder)); }

// ---- Modes ----

void ZazInputView::updateAllButtonImages()
{
    struct ModeLook {
        long mode;
        const char* voice;
        const char* emoticon;
        const char* more;
        bool recordShown;
    };
    // The button of the active mode shows the keyboard picture, because a second tap on it returns
    // to text. In voice mode the record button takes the place of the text view and its
    // background.
    static constexpr ModeLook kInputModeLooks[] = {
        {kInputTypeText, "msg_chat_yuyin", "chatBar_face", "chatBar_more", false},
        {kInputTypeEmot, "msg_chat_yuyin", "chatBar_keyboard", "chatBar_more", false},
        {kInputTypeAudio, "chatBar_keyboard", "chatBar_face", "chatBar_more", true},
        {kInputTypeMedia, "msg_chat_yuyin", "chatBar_face", "chatBar_keyboard", false},
    };
    const auto look = std::find_if(std::begin(kInputModeLooks), std::end(kInputModeLooks),
                                   [this](const ModeLook& candidate) { return candidate.mode == inputType_; });
    // A mode without a row leaves the bar as it is.
    if (look == std::end(kInputModeLooks))
        return;
    const std::pair<const ui::ButtonPtr&, const char*> pictures[] = {
        {toolBar_->voiceBtn(), look->voice}, {toolBar_->emoticonBtn(), look->emoticon}, {toolBar_->moreMediaBtn(), look->more}};
    for (const auto& [button, name] : pictures) {
        const auto image = ui::Image::named(name);
        // The same picture is set for both states, which also replaces the keyboard picture the
        // tool bar gave the voice button for its highlighted state.
        button->setImage(image, ui::ControlState::Normal);
        button->setImage(image, ui::ControlState::Highlighted);
    }
    toolBar_->recordButton()->setHidden(!look->recordShown);
    textView().setHidden(look->recordShown);
    toolBar_->inputTextBkgImage()->setHidden(look->recordShown);
}

void ZazInputView::onTouchVoiceBtn()
{
    if (inputType_ == kInputTypeAudio) {
        if (!textView().superview())
            return;
        inputType_ = kInputTypeText;
        // Voice mode shrank the bar to its minimum, so a text of several lines kept from before
        // needs its height back.
        inputTextViewToHeight(getTextViewContentH());
        textView().becomeFirstResponder();
        updateAllButtonImages();
        return;
    }
    // The answer may arrive after the view is gone, so the callback holds it weakly and locks it
    // only on the main queue.
    const std::weak_ptr<ZazInputView> weakSelf = std::static_pointer_cast<ZazInputView>(shared_from_this());
    media::AudioSession::sharedInstance().requestRecordPermission([weakSelf](bool granted) {
        // The answer may come on any thread; views are touched on the main queue only.
        gcd::async([weakSelf, granted] {
            if (const auto self = weakSelf.lock())
                self->recordPermissionAnswered(granted);
        });
    });
}

void ZazInputView::recordPermissionAnswered(bool granted)
{
    if (!granted) {
        KvrNestUtility::showSimpleAlertViewWithMessage("没有麦克风权限");
        return;
    }
    inputType_ = kInputTypeAudio;
    // There are two ways down. With the keyboard up, giving up the focus makes the keyboard leave,
    // and its notice collapses the view; the panel height is zeroed first because
    // willShowKeyboardFromFrame subtracts it when it tests for a hidden keyboard. With a panel
    // open no such notice comes, so the view is collapsed directly.
    if (textView().isFirstResponder()) {
        inputBottomViewHeight_ = 0;
        textView().resignFirstResponder();
    } else if (inputBottomViewHeight_ > 0) {
        inputBottomViewHeight_ = 0;
        willShowBottomHeight(0);
    }
    inputTextViewToHeight(ZazUIConfig::topInputViewHeight());
    updateAllButtonImages();
}

void ZazInputView::onTouchEmoticonBtn() { onTouchPanelBtn(kInputTypeEmot, *emoticonContainer_, *moreContainer_); }

void ZazInputView::onTouchMoreBtn() { onTouchPanelBtn(kInputTypeMedia, *moreContainer_, *emoticonContainer_); }

// Shared by the emoticon and more buttons. A tap in the button's own mode goes back to the
// keyboard; a tap in another mode opens its panel. For example, more tapped in emoticon mode swaps
// the panels and keeps the space below at 216 points.
void ZazInputView::onTouchPanelBtn(long mode, ui::View& shown, ui::View& hidden)
{
    if (inputType_ == mode) {
        inputBottomViewHeight_ = 0;
        inputType_ = kInputTypeText;
        textView().becomeFirstResponder();
    } else {
        inputType_ = mode;
        // Set before the focus is given up, so a keyboard notice caused by that already finds the
        // panel's height here.
        inputBottomViewHeight_ = ZazUIConfig::bottomInputViewHeight();
        bringSubviewToFront(&shown);
        shown.setHidden(false);
        hidden.setHidden(true);
        if (textView().isFirstResponder())
            textView().resignFirstResponder();
        // Comes after the focus is given up, so the panel's height is the last one this method
        // applies.
        ui::Animations::animate(kInputPanelAnimationSeconds, [this] { willShowBottomHeight(inputBottomViewHeight_); });
    }
    updateAllButtonImages();
}

// Focus can also come from a tap straight into the text, not just from the buttons, so the mode is
// set here as well.
void ZazInputView::textViewDidBeginEditing(ui::TextView&)
{
    inputType_ = kInputTypeText;
    updateAllButtonImages();
}

void ZazInputView::textViewDidEndEditing(ui::TextView& textView) { textView.resignFirstResponder(); }

bool ZazInputView::endEditing(bool force)
{
    const bool ended = ui::View::endEditing(force);
    // If the text view refused to give up the focus, the keyboard is still up and the layout must
    // stay.
    if (textView().isFirstResponder())
        return ended;
    inputBottomViewHeight_ = 0;
    if (inputType_ != kInputTypeAudio)
        inputType_ = kInputTypeText;
    // Two zero frames stand for no keyboard: the end frame's height is 0, so the space under the
    // bar becomes 0 and the view collapses.
    ui::Animations::animate(kInputPanelAnimationSeconds, 0, ui::AnimationOption::BeginFromCurrentState,
                            [this] { willShowKeyboardFromFrame({}, {}); });
    return ended;
}

// ---- Heights ----

void ZazInputView::keyboardWillChangeFrame(const ns::Notification& notification)
{
    // Keyboard notices reach this observer even while the view is off screen; its frame is left
    // alone then.
    if (!window())
        return;
    const auto& info = notification.userInfo;
    const ui::Rect begin = keyboardNoticeFrame(info, "frameBegin");
    const ui::Rect end = keyboardNoticeFrame(info, "frameEnd");
    const double duration = keyboardNoticeNumber(info, "duration", 0.0);
    // The curve is cut to its low four bits and moved to bit 16, where the animation options carry
    // it: a curve of 7 becomes 0x70000.
    const unsigned curve = keyboardNoticeNumber(info, "curve", 0U) & 0xFU;
    ui::Animations::animate(duration, 0, (curve << 16) | ui::AnimationOption::BeginFromCurrentState,
                            [this, begin, end] { willShowKeyboardFromFrame(begin, end); });
}

// A keyboard whose top edge is at the screen's bottom counts as hidden. On a screen 812 high with
// no panel open, an end frame at y 521 and 291 high gives 291 points under the bar, while one at y
// 812 gives 0. The begin frame is not used.
void ZazInputView::willShowKeyboardFromFrame(ui::Rect, ui::Rect endFrame)
{
    const double top = endFrame.y() - inputBottomViewHeight_;
    const double bottomHeight = top == ui::Screen::main().bounds().height() ? 0 : endFrame.height();
    willShowBottomHeight(bottomHeight);
    updateAllButtonImages();
}

void ZazInputView::willShowBottomHeight(double bottomHeight)
{
    const double barHeight = toolBar_->frame().height();
    // Already collapsed: neither the frame nor the delegate needs another call, so repeated hide
    // requests stay silent.
    if (bottomHeight == 0 && frame().height() == barHeight)
        return;
    const ui::Rect old = frame();
    const double height = barHeight + bottomHeight;
    // The top moves so that the bottom edge stays. A view at y 700 and 46 high that gets 216
    // points below becomes 262 high at y 484; its bottom is 746 before and after.
    setFrame({old.x(), old.y() + old.height() - height, old.width(), height});
    const auto delegate = inputDelegate_.lock();
    if (!delegate)
        return;
    if (bottomHeight != 0)
        delegate->showInputView();
    else
        delegate->hideInputView();
    delegate->inputViewSizeToHeight(height, bottomHeight != 0);
}

// Rounded up so that the last line is not cut by a fraction of a point.
double ZazInputView::getTextViewContentH() const { return std::ceil(textView().contentSize().height); }

// Resizes the bar to the wanted height, held between its minimum and the panel height, and moves
// everything by the difference. Going from 46 to 80 gives a delta of 34: the view's top rises by
// 34 and its height grows by 34. Shrinking works the same way with a negative delta.
void ZazInputView::inputTextViewToHeight(double height)
{
    height = std::clamp(height, ZazUIConfig::topInputViewHeight(), ZazUIConfig::bottomInputViewHeight());
    if (height == inputTextViewOlderHeight_)
        return;
    const double delta = height - inputTextViewOlderHeight_;
    const ui::Rect old = frame();
    setFrame({old.x(), old.y() - delta, old.width(), old.height() + delta});
    updateInputTopViewFrame(delta);
    auto& text = textView();
    // Scrolls to the end of the text so the line being typed stays visible once the bar has
    // reached its limit. It reads the text view's bounds, so it must follow
    // updateInputTopViewFrame.
    if (!text.text().empty())
        text.setContentOffset({0, text.contentSize().height - text.bounds().height()}, true);
    // Stored only after the delta has been used; the next call measures from this value.
    inputTextViewOlderHeight_ = height;
    if (const auto delegate = inputDelegate_.lock())
        delegate->inputViewSizeToHeight(frame().height(), true);
}

void ZazInputView::updateInputTopViewFrame(double delta)
{
    auto bar = toolBar_->frame();
    bar.size.height += delta;
    toolBar_->setFrame(bar);
    // Lays the bar out at once instead of on the next pass, because the caller goes on to read the
    // text view's new height.
    toolBar_->layoutIfNeeded();
    for (ui::View* panel : {static_cast<ui::View*>(moreContainer_.get()), static_cast<ui::View*>(emoticonContainer_.get())}) {
        auto placed = panel->frame();
        // Keeps both panels, the hidden one included, attached to the bar's lower edge, so either
        // can be shown later without being placed again.
        placed.origin.y = bar.maxY();
        panel->setFrame(placed);
    }
}

// ---- Text ----

bool ZazInputView::sendTypedText()
{
    const auto delegate = actionDelegate_.lock();
    auto& text = textView();
    // With no delegate alive the text stays in the bar rather than being lost.
    if (!delegate || text.text().empty())
        return false;
    // The delegate gets its own copy, which stays valid whatever it does to the text view during
    // the call.
    const std::string typed = text.text();
    delegate->onSendText(typed);
    text.setText("");
    return true;
}

bool ZazInputView::shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const std::string& replacement)
{
    // The Send key arrives as a lone line break. It is refused in every case, so it never enters
    // the text, even when there was nothing to send. Pasted text that merely contains line breaks
    // goes on to the length check.
    if (replacement == "\n") {
        if (sendTypedText()) {
            textView.layoutIfNeeded();
            inputTextViewToHeight(getTextViewContentH());
        }
        return false;
    }
    if (replacement == "@") {
        if (const auto delegate = actionDelegate_.lock())
            delegate->chooseGroupMember();
        return true;
    }
    const size_t current = ui::utf16::length(textView.text());
    // Limits the replaced part to the present length, so the unsigned subtraction below cannot
    // wrap.
    const size_t replaced = std::min(range.length, current);
    // With a limit of 1000 and 998 units typed, replacing 3 selected units by 5 gives 1000 and is
    // allowed; by 6 it is refused. A negative limit counts as 0.
    return current - replaced + ui::utf16::length(replacement) <= static_cast<size_t>(std::max(0L, maxTextLength_));
}

void ZazInputView::textViewDidChange(ui::TextView&)
{
    if (const auto delegate = actionDelegate_.lock())
        delegate->onTextChanged(*this);
    inputTextViewToHeight(getTextViewContentH());
}

void ZazInputView::didPressSend()
{
    if (sendTypedText())
        inputTextViewToHeight(getTextViewContentH());
}

// The catalog decides what a pick means: none is the delete key, the default catalog inserts the
// description into the text, and any other hands the pick to the action delegate, with an empty
// string for a missing id.
void ZazInputView::selectedEmoticon(const std::optional<std::string>& emoticonID, const std::optional<std::string>& catalog,
                                    const std::optional<std::string>& description)
{
    if (!catalog) {
        deleteTextRange(rangeForEmoticon());
    } else if (*catalog == kDefaultEmoticonCatalog) {
        if (description)
            textView().insertText(*description);
    } else if (const auto delegate = actionDelegate_.lock()) {
        delegate->onSelectChartlet(emoticonID.value_or(""), *catalog);
    }
}

std::optional<ui::TextRange> ZazInputView::rangeForEmoticon() const
{
    const auto& text = textView().text();
    const auto selected = textView().selectedRange();
    if (selected.length > 0)
        return selected;
    const size_t location = selected.location;
    if (location == 0)
        return std::nullopt;
    // Cursor positions count UTF-16 units while the string holds bytes, so the text is cut by a
    // helper and not by substr with the raw location.
    const std::string before = ui::utf16::prefix(text, location);
    const auto lastCharacter = ui::utf16::lastCharacter(before);
    if (before.empty() || before.back() != ']')
        return lastCharacter;
    constexpr size_t kLongestTag = 5;
    // Walks back from the cursor to the nearest opening bracket. In "hi[ok]" with the cursor at 6,
    // the candidates are "]", "k]", "ok]" and "[ok]"; if the last is a known tag, the range is
    // location 2, length 4. An unknown tag ends the search, and only the closing bracket goes.
    for (size_t distance = 1; distance <= kLongestTag && distance <= location; ++distance) {
        const size_t start = location - distance;
        const auto candidate = before.substr(ui::utf16::prefix(before, start).size());
        if (candidate.empty() || candidate.front() != '[')
            continue;
        if (ZazInputEmoticonManager::sharedManager().emoticonByTag(candidate))
            return ui::TextRange{start, distance};
        return lastCharacter;
    }
    return lastCharacter;
}

void ZazInputView::deleteTextRange(std::optional<ui::TextRange> range)
{
    auto& text = textView();
    // A range that is missing, empty or reaches past the end changes nothing.
    if (!range || range->length == 0 || range->location + range->length > ui::utf16::length(text.text()))
        return;
    const auto removed = ui::utf16::replace(text.text(), *range, "");
    if (!removed)
        return;
    text.setText(*removed);
    // The whole text was replaced, so the cursor is put back where the removed piece began.
    text.setSelectedRange({range->location, 0});
}

// ---- Recording ----

const std::shared_ptr<ZazInputAudioRecordIndicatorView>& ZazInputView::audioRecordIndicator()
{
    // Created on first use, so every access has to go through this method; the member itself may
    // still be null.
    if (!audioRecordIndicator_)
        audioRecordIndicator_ = std::make_shared<ZazInputAudioRecordIndicatorView>();
    return audioRecordIndicator_;
}

void ZazInputView::onTouchRecordBtnDown() { setRecordPhase(kRecordPhaseStart); }
void ZazInputView::onTouchRecordBtnDragInside() { setRecordPhase(kRecordPhaseRecording); }
void ZazInputView::onTouchRecordBtnDragOutside() { setRecordPhase(kRecordPhaseCancelling); }
void ZazInputView::onTouchRecordBtnUpInside() { setRecordPhase(kRecordPhaseEnd); }
void ZazInputView::onTouchRecordBtnUpOutside() { setRecordPhase(kRecordPhaseEnd); }

// Compares the old phase with the new one to find what to report. Down, drag outside, release runs
// 3, 0, 2, 3 and reports a start and then a cancel; dragging back inside before the release makes
// it 3, 0, 2, 1, 3 and ends in a stop. Repeating the end phase reports nothing.
void ZazInputView::setRecordPhase(long phase)
{
    const long previous = recordPhase_;
    recordPhase_ = phase;
    audioRecordIndicator()->setPhase(phase);
    const auto delegate = actionDelegate_.lock();
    // The phase and the indicator are already updated here, so they stay right without a delegate.
    if (!delegate)
        return;
    if (previous == kRecordPhaseEnd && phase == kRecordPhaseStart)
        delegate->onStartRecording();
    else if ((previous == kRecordPhaseStart || previous == kRecordPhaseRecording) && phase == kRecordPhaseEnd)
        delegate->onStopRecording();
    else if (previous == kRecordPhaseCancelling && phase == kRecordPhaseEnd)
        delegate->onCancelRecording();
}

// Called from outside to show or remove the indicator. Starting moves the phase to recording
// without reporting a start; ending while the phase is still start or recording reports a stop
// through setRecordPhase, but after the finger was lifted it reports nothing.
void ZazInputView::setRecording(bool recording)
{
    const auto& indicator = audioRecordIndicator();
    if (recording) {
        // Without a superview there is nowhere to show the indicator, yet the phase and the flag
        // still change.
        if (auto* host = superview()) {
            indicator->setCenter(host->center());
            host->addSubview(indicator);
        }
        setRecordPhase(kRecordPhaseRecording);
    } else {
        indicator->removeFromSuperview();
        setRecordPhase(kRecordPhaseEnd);
    }
    recording_ = recording;
}

void ZazInputView::updateAudioRecordTime(double seconds) { audioRecordIndicator()->setRecordTime(seconds); }

} // namespace kvr
