#pragma once
// The chat's input bar: the tool bar (text, voice, emoticon and more buttons), the emoticon
// keyboard and the more panel hanging below it, and the voice record indicator. Modes: 1 text
// (the keyboard or nothing below), 2 emoticon keyboard, 3 voice (the hold-to-talk button in place
// of the text), 4 more panel. The view keeps its bottom edge put whenever its height changes: it
// grows upward with the typed text (46 to 216 points for the bar) and with the keyboard or a panel
// below the bar, and tells the input delegate each new height. The record button's touches make
// the recording phases (0 start, 1 recording, 2 cancelling, 3 end) and tell the action delegate
// when recording starts, stops or is cancelled.
//
// Editing: the Send key sends the text and empties the bar; "@" asks for a group member and is
// typed; the text never passes `maxTextLength` UTF-16 units (counted after the edit); the
// emoticon keyboard's delete key removes the selection, else a whole known tag of at most five
// characters right before the cursor, else the one character before it.
#include "Vender/CloudMessage/ZazKit/ZazSessionConfig.h"
#include "ZazInputAudioRecordIndicatorView.h"
#include "ZazInputEmoticonContainerView.h"
#include "ZazInputMoreContainerView.h"
#include "ZazInputProtocol.h"
#include "ZazInputToolBar.h"

#include "foundation/NotificationCenter.h"
#include "ui/TextView.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class ZazInputView : public ui::View, public ui::TextViewDelegate, public ZazInputEmoticonProtocol {
public:
    enum InputType : long { kInputTypeText = 1, kInputTypeEmot = 2, kInputTypeAudio = 3, kInputTypeMedia = 4 };
    enum RecordPhase : long { kRecordPhaseStart = 0, kRecordPhaseRecording = 1, kRecordPhaseCancelling = 2, kRecordPhaseEnd = 3 };

    static std::shared_ptr<ZazInputView> initWithFrame(ui::Rect frame);
    explicit ZazInputView(ui::Rect frame);
    ~ZazInputView() override;

    void setInputConfig(std::weak_ptr<ZazSessionConfig> config);
    void setInputActionDelegate(std::weak_ptr<ZazInputActionDelegate> delegate);
    void setInputDelegate(std::weak_ptr<ZazInputDelegate> delegate) { inputDelegate_ = std::move(delegate); }
    void setInputTextPlaceHolder(std::string placeHolder);
    void setRecording(bool recording);
    void updateAudioRecordTime(double seconds);
    /// Ends editing; unless the text view keeps the focus, the panels close and the view collapses
    /// to the bar (voice mode stays voice).
    bool endEditing(bool force);

    const std::shared_ptr<ZazInputToolBar>& toolBar() const { return toolBar_; }
    const std::shared_ptr<ZazInputMoreContainerView>& moreContainer() const { return moreContainer_; }
    const std::shared_ptr<ZazInputEmoticonContainerView>& emoticonContainer() const { return emoticonContainer_; }
    const std::shared_ptr<ZazInputAudioRecordIndicatorView>& audioRecordIndicator();
    long inputType() const { return inputType_; }
    long recordPhase() const { return recordPhase_; }
    long maxTextLength() const { return maxTextLength_; }
    double inputBottomViewHeight() const { return inputBottomViewHeight_; }
    bool isRecording() const { return recording_; }
    std::shared_ptr<ZazSessionConfig> inputConfig() const { return inputConfig_.lock(); }
    std::shared_ptr<ZazInputDelegate> inputDelegate() const { return inputDelegate_.lock(); }
    std::shared_ptr<ZazInputActionDelegate> actionDelegate() const { return actionDelegate_.lock(); }

    // The text view.
    void textViewDidBeginEditing(ui::TextView& textView) override;
    void textViewDidEndEditing(ui::TextView& textView) override;
    bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const std::string& replacement) override;
    void textViewDidChange(ui::TextView& textView) override;

    // The emoticon keyboard.
    void selectedEmoticon(const std::optional<std::string>& emoticonID, const std::optional<std::string>& catalog,
                          const std::optional<std::string>& description) override;
    void didPressSend() override;

    /// The range the delete key removes; nothing when there is nothing before the cursor.
    std::optional<ui::TextRange> rangeForEmoticon() const;

private:
    void initUIComponents();
    void wireTargets();
    void updateAllButtonImages();
    void onTouchVoiceBtn();
    void onTouchEmoticonBtn();
    void onTouchMoreBtn();
    void onTouchPanelBtn(long mode, ui::View& shown, ui::View& hidden);
    void recordPermissionAnswered(bool granted);
    void keyboardWillChangeFrame(const ns::Notification& notification);
    void willShowKeyboardFromFrame(ui::Rect beginFrame, ui::Rect endFrame);
    void willShowBottomHeight(double bottomHeight);
    void inputTextViewToHeight(double height);
    void updateInputTopViewFrame(double delta);
    double getTextViewContentH() const;
    /// Hands the text to the action delegate and empties the bar; false when nothing was sent.
    bool sendTypedText();
    void deleteTextRange(std::optional<ui::TextRange> range);
    void onTouchRecordBtnDown();
    void onTouchRecordBtnDragInside();
    void onTouchRecordBtnDragOutside();
    void onTouchRecordBtnUpInside();
    void onTouchRecordBtnUpOutside();
    void setRecordPhase(long phase);
    ZazInputTextView& textView() const { return *toolBar_->inputTextView(); }

    long inputType_ = kInputTypeText;
    double inputTextViewOlderHeight_;
    bool recording_ = false;
    long maxTextLength_ = 1000;
    double inputBottomViewHeight_ = 0;
    std::shared_ptr<ZazInputToolBar> toolBar_;
    std::shared_ptr<ZazInputMoreContainerView> moreContainer_;
    std::shared_ptr<ZazInputEmoticonContainerView> emoticonContainer_;
    std::shared_ptr<ZazInputAudioRecordIndicatorView> audioRecordIndicator_;
    long recordPhase_ = kRecordPhaseEnd;
    std::weak_ptr<ZazSessionConfig> inputConfig_;
    std::weak_ptr<ZazInputDelegate> inputDelegate_;
    std::weak_ptr<ZazInputActionDelegate> actionDelegate_;
    ns::ObserverToken keyboardObservation_;
};

} // namespace kvr
