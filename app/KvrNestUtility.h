#pragma once
// The client's utility class: class operations only, grouped by topic. Each topic's code lives in
// its own KvrNestUtility<Topic>.cpp.
#include "net/Form.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace media {
class Asset;
}

namespace ui {
class BarButtonItem;
class Button;
class Image;
class ImageView;
class Label;
class TableViewCell;
class View;
class ViewController;
} // namespace ui

namespace kvr {

class KvrNestUtility {
public:
    KvrNestUtility() = delete;

    // ---- Request envelope and signature (KvrNestUtilityEnvelope.cpp) ----

    /// The signed form envelope of one remote method: "method", "request" (Base64 of the body as
    /// pretty-printed JSON, with "v_num" set to the version on a copy), "timespan", "platform",
    /// "sys_version", "soft_version", "device_model", "screen" and "signature", in that order.
    /// Throws std::invalid_argument when the body is not a JSON object or holds a value that cannot
    /// be written as JSON text (text that is not UTF-8, a number that is not finite, binary data).
    static net::Form requestArgumentWithBody(const nlohmann::json& body, const std::string& methodName);
    /// Lower-case hex SHA-1 of the signature secret and every value of `envelope`, sorted by
    /// character code and joined without separator.
    static std::string generateRequestSignature(const net::Form& envelope);
    /// SHA-1 of the text's bytes as 40 lower-case hex digits.
    static std::string sha1(std::string_view text);
    /// The model name of this device's machine identifier; "Simulator" for any unknown one.
    static std::string getDeviceName();

    // ---- HUDs, alerts and sheets (KvrNestUtilityHud.cpp) ----
    // A HUD covers the given view and takes its touches. Without a view nothing is shown (one log
    // line); a view outside any window still gets its HUD, which hides on time as usual.

    /// A spinner HUD with `text` as its label; it stays until hideHudInView.
    static void showHudWithTextInView(ui::View* view, bool animate, const std::string& text);
    /// Hides the first HUD among the view's direct subviews, if any.
    static void hideHudInView(ui::View* view);
    /// A text-only HUD (one-line label) that hides after `duration` seconds and leaves the view.
    static void showTextHudInView(ui::View* view, bool animate, const std::string& text, double duration);
    /// The same with the label in the system font of `font` points.
    static void showTextHudInView(ui::View* view, bool animate, const std::string& text, double font, double duration);
    /// The same with the text in the multi-line detail label, for long messages.
    static void showDetailTextHudInView(ui::View* view, bool animate, const std::string& text, double duration);
    /// A text HUD that calls `completion` once it has hidden (an empty callback is skipped).
    static void showTextHudInView(ui::View* view, bool animate, const std::string& text, double duration,
                                  std::function<void()> completion);
    /// An alert without title whose message is `message`, with one button "确定".
    static void showSimpleAlertViewWithMessage(const std::string& message);
    /// Adds `sheet` to the frontmost window of normal level; nothing when there is none.
    static void showKvrActionSheet(const std::shared_ptr<ui::View>& sheet);

    // ---- Photos (KvrNestUtilityPhoto.cpp) ----

    /// Opens the photo browser over `fromViewController` on the photo at `currentIndex` of
    /// `photoURLArray` (URL objects or URL texts), grown from `fromImageView`: no controls, no swipe
    /// to close, a spring for the open transition.
    static void showPhotoBrowserWithPhotoURLArray(const std::vector<std::any>& photoURLArray, size_t currentIndex,
                                                  ui::ViewController& fromViewController,
                                                  const std::shared_ptr<ui::ImageView>& fromImageView);
    /// JPEG (quality 1.0) of the asset's full-screen picture; empty when it has none.
    static std::string getUploadAlbumOrPostCreateImageData(const media::Asset& asset);
    /// The asset's whole stored file, read from offset 0; nothing (and the log line "eror bytes")
    /// when the read fails.
    static std::optional<std::string> getOriginalImageDataByAsset(const media::Asset& asset);
    /// The asset's whole picture made ready to send (`kvrCompressImage`); nothing when the asset
    /// cannot be read or decoded.
    static ui::ImagePtr getCompressedOriginalImageByAsset(const media::Asset& asset);

    // ---- Text measuring, fonts and layout (KvrNestUtilityLayout.cpp) ----

    /// The text's bounding box wrapped at `maxWidth`, unbounded in height; not rounded.
    static ui::Size sizeForString(const std::string& text, double maxWidth, const ui::Font& font);
    static ui::Size sizeForString(const std::string& text, double maxWidth, double fontSize);
    /// The width of the text on one line.
    static double widthForString(const std::string& text, const ui::Font& font);
    /// The body font size of the main screen's size class: 16 (4.7 inch), 17 (5.5 inch), else 15.
    static int getFontOfSizeNumber();
    static ui::Font getFontForDeviceSize();
    /// The side and the gap of the square photo slots of the upload forms, by the main screen's
    /// size class: (80, 11) on 4.7 inch, (86, 14) on 5.5 inch, else (70, 8).
    static ui::Size uploadSlotSideAndGap();
    /// The unread dot: red, white 11-point centred text, corner radius 4, clipped, zero frame.
    static std::shared_ptr<ui::Label> getRedPointRedPoint();
    /// The unread count badge: as the dot with corner radius 9.
    static std::shared_ptr<ui::Label> getUIRedCountLabel();
    /// Five picture names, "star_f" for each whole point of the score and "" for the rest; empty
    /// for a negative score.
    static std::vector<std::string> rateStarArrayWithCustomerRateScore(double score);
    /// Replaces the view's subviews with the score's stars, 20 x 18 points each, in a row.
    static void addRateViewWithCustomerRateScore(double score, ui::View& view);
    /// The cell's 0.5-point bottom line (tag 9001), or with `forHead` its full-width top line.
    static void addCellSepLine(ui::TableViewCell& cell, double height, double marginLeft, bool forHead);
    /// The cell's 0.5-point top line from the margin (tag 9002).
    static void addCellHeadSepLine(ui::TableViewCell& cell, double height, double marginLeft);
    /// A grey band of `viewHeight` at the cell's bottom (tag 9001).
    static void addCellSepView(ui::TableViewCell& cell, double height, double marginLeft, double viewHeight);

    struct GridFit {
        int count = 0;
        double itemWidth = 0;
    };
    /// How many items of `itemWidth` with `spacing` fit in `totalWidth`, and the item width that
    /// fills the row exactly. A row that fits no item gives a count of 0 and an item width of 0.
    static GridFit suitableCountFitRect(double totalWidth, double itemWidth, double spacing);

    // ---- Feed looks: relative times, rounded pictures, the repeated like (KvrNestUtilityFeeds.cpp) ----

    /// How long ago a Unix time (seconds) was, for feeds: "" for 0 or less; since the start of
    /// today "刚刚" under a minute (a future time too), "%d分钟前", then "%d小时前"; before today the
    /// local date "MM-dd" in the current year (years compared in UTC), else "yyyy-MM-dd".
    static std::string getFormatReadTimeWithLong(std::int64_t seconds);
    /// The picture at scale 1 on a transparent canvas of its size, clipped to corners of radius 4;
    /// nothing for a missing or empty picture.
    static ui::ImagePtr imageWithRoundedCornersSizeUsingImage(const ui::ImagePtr& image);
    /// One burst of the repeated like: a heart ("FeedLoveEffectImage0" to "2") rises from the
    /// button's picture over the screen's root view, fading and swaying ("positionAnimation",
    /// "alphaAnimation", "positionXAnimation"), and leaves once it has risen.
    static void addInfinityLoveEffectInViewController(ui::ViewController& screen, const ui::Button& button);

    // ---- List merging (templates, below) ----

    /// An item's identifier; nothing for an item that has none (it never matches).
    template <class T>
    using IdentifierOf = std::function<std::optional<std::string>(const T&)>;
    /// Compares an item already held with a new one; equivalent means the same item.
    template <class T>
    using ItemComparator = std::function<std::weak_ordering(const T& held, const T& added)>;

    /// Appends to `*target` each item of `*source` whose identifier none of the items held before
    /// the call has (identifiers compared by value), and returns the merged list. Without an
    /// identifier every item is appended; items appended by the call are not compared, so
    /// duplicates inside the source all arrive. No source: the target as it is; no target: a new
    /// empty list.
    template <class T>
    static std::vector<T> appendAndMerge(const std::vector<T>* source, std::vector<T>* target,
                                         const std::type_identity_t<IdentifierOf<T>>& identifier)
    {
        return mergeInto(source, target, [&identifier](const T& held, const T& added) {
            if (!identifier)
                return false;
            const auto heldId = identifier(held);
            return heldId && heldId == identifier(added);
        });
    }
    /// The same with the comparator deciding which items are the same.
    template <class T>
    static std::vector<T> appendAndMerge(const std::vector<T>* source, std::vector<T>* target,
                                         const std::type_identity_t<ItemComparator<T>>& comparator)
    {
        return mergeInto(source, target, [&comparator](const T& held, const T& added) {
            return comparator && comparator(held, added) == 0;
        });
    }

    // ---- Device identity and text tests (KvrNestUtilityDevice.cpp) ----

    /// This device's id: an upper-case UUID made once and kept in the keychain. When it cannot be
    /// stored the id made is still returned, and the next call makes another.
    static std::string deviceIdFromKeyChain();
    /// MD5 of the text's UTF-8 bytes as 32 lower-case hex digits.
    static std::string generateMd5_32Bit_String(std::string_view text);
    /// True for nothing or an empty text.
    static bool checkConvertNull(const std::optional<std::string>& text);
    /// Whether a composed character of the text is an emoji by the keyboard's rule.
    static bool isContainsEmoji(std::string_view text);

    // ---- Remark names and distances (KvrNestUtilityRemark.cpp) ----
    // The owner of the remarks is the session's user.

    /// The session user's remark for the user when one is set, else `nickname`.
    static std::optional<std::string> getAliasNameWithUserToken(const std::string& userToken,
                                                                const std::optional<std::string>& nickname);
    /// The session user's non-empty remark for the user, or nothing.
    static std::optional<std::string> getAliasNameByUserToken(const std::string& userToken);
    /// The non-empty remark, else the nickname.
    static std::string showAliasNameByUserToken(const std::string& userToken, const std::string& userNickName);
    /// The distance in metres over the earth's surface as shortest decimal text ("0" for one point).
    static std::string distanceFromA(double latitudeA, double longitudeA, double latitudeB, double longitudeB);
    /// The distance-and-last-seen line of a user or feed at `latitude`, `longitude` (texts read as
    /// 32-bit floats; not a number reads as 0). With location access and a fix: "1.2km|<time>", the
    /// localized "Invisible" standing for a hidden distance or time, or alone when both are hidden.
    /// Without access, or before the first fix (the device still at 0, 0): the time, or "Invisible"
    /// when the time is hidden.
    static std::string distanceAndTimeText(const std::optional<std::string>& latitude,
                                           const std::optional<std::string>& longitude, bool distanceHidden,
                                           bool timeHidden, const std::string& timeText);

    // ---- Caches and files (KvrNestUtilityCache.cpp) ----

    /// A file name made from a token or a server id: letters, digits, "_" and "-" stay, every other
    /// byte becomes "%XX", so the name can never leave its folder. Ordinary tokens come back as
    /// they are.
    static std::string safeFileName(std::string_view name);
    /// Whether `name` is not empty and holds only letters, digits, "_" and "-": the characters
    /// `safeFileName` keeps as they are.
    static bool isPlainName(std::string_view name);
    /// Removes the per-user cache files of the documents folder (the notice cache named after the
    /// session token among them); with `withSession` also what a logout takes away (see below).
    static void cleanUserCache(bool withSession);
    /// The same for the user of `userToken`, whose files are named after it. With `withSession`
    /// the user's session goes too: the session archives, the upload tokens and the chats' drafts;
    /// the pending likes are held for the account's next sign-in (feedloves::holdPendingLoves).
    static void cleanUserCache(bool withSession, const std::string& userToken);
    /// Removes every entry of the temporary folder.
    static void cleanTempDirectory();
    /// Whether this build runs for the first time; with `saving` the build number is then stored.
    static bool judgeIsNewVersionAndSavingOption(bool saving);

    // ---- Reports to the service (KvrNestUtilityReports.cpp) ----

    /// Sends the pending repeated likes in one batch. Once the service accepts them the sent counts
    /// are taken off the pending ones; likes added meanwhile stay for the next batch. A reply that
    /// comes after a logout takes them off what is held for that account.
    static void sendInfinityLoveRequest();
    /// The same batch sent with `userToken`; `whenAnswered` runs once it is answered or failed (at
    /// once when there is nothing to send).
    static void sendInfinityLoveRequest(const std::string& userToken, std::function<void()> whenAnswered);
    /// The daily-active report of the session, at most once per local calendar day; the day is
    /// noted when the report is sent, not when it is answered.
    static void sendDAU();

    // ---- Bar button items (KvrNestUtilityBarButtonItem.cpp) ----
    // Plain buttons whose touch-up-inside runs `action`, wrapped in items with a custom view. Image
    // buttons are 50 pt wide and as high as the image; text buttons are 40 high and as wide as the
    // text plus 20 (12 for the order item), cut to whole points, in the device-size font, white.
    using BarAction = std::function<void()>;
    static std::shared_ptr<ui::BarButtonItem> getRightUIBarBtnItemWithImage(const std::shared_ptr<ui::Image>& image, BarAction action);
    static std::shared_ptr<ui::BarButtonItem> getNavBtn(const std::string& imageName, BarAction action);
    static std::shared_ptr<ui::BarButtonItem> getNavBtnWithImage(const std::shared_ptr<ui::Image>& image, BarAction action);
    static std::shared_ptr<ui::BarButtonItem> getNavBtnNormal(const std::shared_ptr<ui::Image>& normal,
                                                              const std::shared_ptr<ui::Image>& hightlighit, BarAction action);
    /// The left image button itself (hint "UIBarButtonItem_Left"), its image 22 pt left of centre.
    static std::shared_ptr<ui::Button> getNavButtonWithNormalImage(const std::shared_ptr<ui::Image>& normal,
                                                                   const std::shared_ptr<ui::Image>& withHighLightImage, BarAction action);
    /// The app's back item: "navBarBack.png".
    static std::shared_ptr<ui::BarButtonItem> getLeftUIBarBtnItemWithTarget(BarAction action);
    /// The forms' back item: a 30 x 30 button with "navi_back.png", its image 33 pt to the left.
    static std::shared_ptr<ui::BarButtonItem> getNaviBackBarButtonItem(BarAction action);
    static std::shared_ptr<ui::BarButtonItem> getConfirmBtnItemWithTarget(BarAction action);
    static std::shared_ptr<ui::BarButtonItem> getTextItemWithTarget(const std::string& text, BarAction action);
    static std::shared_ptr<ui::BarButtonItem> getLeftTextItemWithTarget(const std::string& text, BarAction action);
    static std::shared_ptr<ui::BarButtonItem> getOrderVCLeftBarButtonItemWithTitle(const std::string& title, BarAction action);

private:
    template <class T, class Same>
    static std::vector<T> mergeInto(const std::vector<T>* source, std::vector<T>* target, const Same& same)
    {
        if (!target)
            return {};
        if (!source)
            return *target;
        const std::vector<T> added = *source; // the source may be the target itself
        const auto held = static_cast<std::ptrdiff_t>(target->size());
        for (const T& item : added) {
            const auto heldEnd = target->begin() + held;
            if (std::none_of(target->begin(), heldEnd, [&](const T& kept) { return same(kept, item); }))
                target->push_back(item);
        }
        return *target;
    }
};

} // namespace kvr
