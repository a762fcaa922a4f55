// The chat kit's text setter of the rich-text label: emoticon tags become inline pictures.
#include "ZazAttributedLabel.h"

#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputEmoticonManager.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputEmoticonParser.h"
#include "Vender/CloudMessage/ZazKit/Category/UIImage+Zaz.h"

namespace kvr {
namespace {

constexpr ui::Size kZazEmoticonSize{18, 18};

} // namespace

// Replaces the label's whole content. Pieces are appended in the order of the tokens, so text and
// pictures keep their places.
void ZazAttributedLabel::zaz_setText(const std::string& text)
{
    // Goes through cleanAll, which also drops the old attachments, links and subviews. If the text
    // is empty or yields no tokens, the label simply stays empty.
    setText("");
    if (text.empty())
        return;
    const auto tokens = ZazInputEmoticonParser::currentParser().tokens(text);
    if (!tokens)
        return;
    for (const auto& token : *tokens) {
        if (token.type != ZazInputTextToken::Emoticon) {
            appendText(token.text);
            continue;
        }
        const auto emoticon = ZazInputEmoticonManager::sharedManager().emoticonByTag(token.text);
        // A tag without a known emoticon or a loadable picture adds nothing, not even the tag's
        // own text.
        if (const auto picture = emoticon ? zazimage::zaz_fetchImage(emoticon->filename) : nullptr)
            appendImage(picture, kZazEmoticonSize);
    }
}

std::shared_ptr<ZazAttributedLabel> ZazAttributedLabel::zaz_wrappingLabel(const ui::Font& font)
{
    auto label = std::make_shared<ZazAttributedLabel>();
    // Zero means no line limit: sizeThatFits and numberOfDisplayedLines apply a limit only above
    // 0.
    label->numberOfLines = 0;
    label->lineBreakMode = ui::LineBreakMode::WordWrap;
    label->setFont(font);
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}

} // namespace kvr
