#pragma once
// The content configurations of the kit's own message kinds: how large a message's content is for
// a row width, its insets inside the bubble (outgoing and incoming differ) and the view that shows
// it. Each lookup gets a configuration of its own, so measuring on another thread shares nothing.
#include "Vender/CloudMessage/ZazKit/ZazSessionContentConfig.h"

#include "services/im/Message.h"

#include <memory>

namespace kvr {

class ZazAttributedLabel;

class ZazBaseSessionContentConfig : public ZazSessionContentConfig {
public:
    const svc::im::MessagePtr& message() const { return message_; }
    void setMessage(svc::im::MessagePtr message) { message_ = std::move(message); }

protected:
    bool outgoing() const { return message_ && message_->isOutgoingMsg; }
    /// `outgoing` for an outgoing message, else `incoming`.
    ui::EdgeInsets byDirection(ui::EdgeInsets outgoing, ui::EdgeInsets incoming) const;

private:
    svc::im::MessagePtr message_;
};

class ZazTextContentConfig final : public ZazBaseSessionContentConfig {
public:
    ui::Size contentSize(double cellWidth) override;
    std::optional<std::string> cellContent() override { return "ZazSessionTextContentView"; }
    ui::EdgeInsets contentViewInsets() override;
    /// The label that measures, made on first use.
    ZazAttributedLabel& label();

private:
    std::shared_ptr<ZazAttributedLabel> label_;
};

class ZazImageContentConfig final : public ZazBaseSessionContentConfig {
public:
    ui::Size contentSize(double cellWidth) override;
    std::optional<std::string> cellContent() override { return "ZazSessionImageContentView"; }
    ui::EdgeInsets contentViewInsets() override;
};

class ZazAudioContentConfig final : public ZazBaseSessionContentConfig {
public:
    ui::Size contentSize(double cellWidth) override;
    std::optional<std::string> cellContent() override { return "ZazSessionAudioContentView"; }
    ui::EdgeInsets contentViewInsets() override;
};

class ZazVideoContentConfig final : public ZazBaseSessionContentConfig {
public:
    ui::Size contentSize(double cellWidth) override;
    std::optional<std::string> cellContent() override { return "ZazSessionVideoContentView"; }
    ui::EdgeInsets contentViewInsets() override;
};

class ZazFileContentConfig final : public ZazBaseSessionContentConfig {
public:
    ui::Size contentSize(double /*cellWidth*/) override { return {220, 110}; }
    std::optional<std::string> cellContent() override { return "ZazSessionFileTransContentView"; }
    ui::EdgeInsets contentViewInsets() override;
};

class ZazLocationContentConfig final : public ZazBaseSessionContentConfig {
public:
    ui::Size contentSize(double /*cellWidth*/) override { return {231, 90}; }
    std::optional<std::string> cellContent() override { return "ZazSessionLocationContentView"; }
    ui::EdgeInsets contentViewInsets() override;
};

class ZazTipContentConfig final : public ZazBaseSessionContentConfig {
public:
    ui::Size contentSize(double cellWidth) override;
    std::optional<std::string> cellContent() override { return "ZazSessionNotificationContentView"; }
    ui::EdgeInsets contentViewInsets() override { return {}; }
};

class ZazNotificationContentConfig final : public ZazBaseSessionContentConfig {
public:
    ui::Size contentSize(double cellWidth) override;
    std::optional<std::string> cellContent() override;
    ui::EdgeInsets contentViewInsets() override;
};

/// Every other kind, the app's custom messages included.
class ZazUnsupportContentConfig final : public ZazBaseSessionContentConfig {
public:
    /// A configuration for unknown kinds, about no message yet (a new one each time, like every
    /// lookup of the factory).
    static std::shared_ptr<ZazUnsupportContentConfig> sharedConfig();
    ui::Size contentSize(double /*cellWidth*/) override { return {100, 40}; }
    std::optional<std::string> cellContent() override { return "ZazSessionUnknowContentView"; }
    ui::EdgeInsets contentViewInsets() override;
};

namespace zazcontent {
/// The insets of text bubbles, by direction.
ui::EdgeInsets textInsets(bool outgoing);
/// A tip's size: its text in bold 10 pt measured for the width less the tip padding, plus 22 in
/// height, across the whole width.
ui::Size tipSize(const svc::im::Message& message, double cellWidth);
/// A text's size: set in a 16-pt rich-text label through the emoticon setter and measured for the
/// width less 158.
ui::Size labelTextSize(ZazAttributedLabel& label, const std::string& text, double cellWidth);
} // namespace zazcontent

} // namespace kvr
