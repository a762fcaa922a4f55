#pragma once
// The category editor: which sub-categories of the browsed city are subscribed, and in which
// order. Section 0 holds the subscribed ones between two fixed items ("Near" first, "NewBie" last);
// sections 1 to n hold each cached category's sub-categories that are not subscribed, a category
// left empty keeping its section. A tap moves an item to the other side: a subscribed one back to
// the end of its category at once, an unsubscribed one in a 0.25 s flight to just before "NewBie"
// (one flight at a time; taps on either side wait for it). A long press on a subscribed item starts
// edit mode, in which the subscribed items are dragged into order; "Finish" ends it. "Save" sends the
// subscribed ids with "SetSubscribe" and, once the server accepts them, stores them in the category
// cache, hands a copy to `completeBlock` and leaves. Leaving after a tap asks whether to save first.
#include "Models/Caches/CityCategoryCache.h"
#include "ViewControllers/CustomCategoryViewController/CustomCategoryAnimatingView.h"
#include "ViewControllers/CustomCategoryViewController/CustomCategoryCollectionReusableView.h"
#include "ViewControllers/CustomCategoryViewController/CustomCategoryCollectionViewCell.h"
#include "Views/DashedBorderView/DashedBorderView.h"

#include "ui/CollectionView.h"
#include "ui/CollectionViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class CustomCategoryViewController : public ui::ViewController, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "CustomCategoryCollectionViewCellId";
    static constexpr const char* kHeaderIdentifier = "CustomCategoryCollectionReusableViewCellId";
    /// How long a tapped sub-category flies into the subscribed section.
    static constexpr double kFlightSeconds = 0.25;
    using CompleteBlock = std::function<void(const SubCityCategoryList& saved)>;

    CustomCategoryViewController() = default;
    /// `initWithCompleteBlock:`
    explicit CustomCategoryViewController(CompleteBlock block) : completeBlock(std::move(block)) {}

    SubCityCategoryList subscribedSubCityCategoryList;
    std::vector<std::shared_ptr<UnsubscribedCityCategory>> unsubscribedSubCityCategoryList;
    std::vector<ui::CollectionViewLayoutAttributes> cellAttributesArray;
    ui::IndexPath panIndexPath;
    bool usePanIndexPath = false;
    bool isEditMode = false;
    bool isAnimating = false;
    bool categoryIsChanged = false;
    std::vector<std::string> subscribedCategoryIdList;
    CompleteBlock completeBlock;

    const std::shared_ptr<ui::CollectionView>& collectionView();
    const std::shared_ptr<ui::Label>& animationLabel();
    const std::shared_ptr<CustomCategoryAnimatingView>& customCategoryAnimatingView();
    const std::shared_ptr<DashedBorderView>& dashedBorderView();
    /// The subscribed sub-categories between the two fixed items, in display order.
    SubCityCategoryList subscribedEntries() const;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void saveButtonAction();
    void setSubscribeRequest();
    void backBarButtonItemAction();
    /// One event of a subscribed item's pan in edit mode.
    void sortCell(ui::PanGestureRecognizer& pan);

    long numberOfSections(ui::CollectionView&) override { return static_cast<long>(unsubscribedSubCityCategoryList.size()) + 1; }
    long numberOfItems(ui::CollectionView&, long section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, ui::IndexPath path) override;
    std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElement(ui::CollectionView& view, const std::string& kind,
                                                                            ui::IndexPath path) override;
    void didSelectItem(ui::CollectionView&, ui::IndexPath path) override;

    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView&, long) override { return ui::EdgeInsets{5, 5, 5, 5}; }
    std::optional<double> minimumInteritemSpacingForSection(ui::CollectionView&, long) override { return 5; }
    std::optional<double> minimumLineSpacingForSection(ui::CollectionView&, long section) override;
    std::optional<ui::Size> referenceSizeForHeader(ui::CollectionView&, long section) override;
    std::optional<ui::Size> referenceSizeForFooter(ui::CollectionView&, long) override;

private:
    bool isFixedRow(long row) const { return row == 0 || row == static_cast<long>(subscribedSubCityCategoryList.size()) - 1; }
    UnsubscribedCityCategory* categorySection(long section) const;
    void configSubscribedCell(CustomCategoryCollectionViewCell& cell, ui::IndexPath path);
    void configSubscribedHeader(CustomCategoryCollectionReusableView& header);
    void unsubscribeItem(long row);
    void subscribeItem(ui::IndexPath path);
    void flightLanded(ui::IndexPath path, const std::shared_ptr<SubCityCategory>& subCategory);
    void enterEditMode(ui::View& pressed);
    /// The subscribed items and their header take the looks of the current mode where they are.
    void refreshSubscribedLooks();
    void beginDrag(ui::CollectionViewCell& cell, const SubCityCategory& entry);
    void endDrag(ui::CollectionViewCell& cell);
    void subscribeArrived(const std::shared_ptr<net::Request>& request, const SubCityCategoryList& saved);
    void leave();

    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<ui::Label> animationLabel_;
    std::shared_ptr<CustomCategoryAnimatingView> customCategoryAnimatingView_;
    std::shared_ptr<DashedBorderView> dashedBorderView_;
    std::weak_ptr<CustomCategoryCollectionReusableView> subscribedHeader_;
};

} // namespace kvr
