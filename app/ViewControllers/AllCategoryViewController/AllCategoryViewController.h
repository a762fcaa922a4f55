#pragma once
// Every category of the displayed city as it was cached last, one section per category headed by
// its icon and name: an item for the whole category, then one per sub-category, four to a row. An
// item opens the category's god pager. No request: a pull reads the cache again.
#include "Models/CategoryModels.h"

#include "ui/CollectionView.h"
#include "ui/CollectionViewDataSource.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

#include <memory>
#include <vector>

namespace kvr {

class AllCategoryCollectionViewCell : public ui::CollectionViewCell {
public:
    explicit AllCategoryCollectionViewCell(std::string reuseIdentifier = {});
    void configWithSubCityCategory(const SubCityCategory& category);
    /// The item of the whole category: the localized "All".
    void configToAllItem();
    void layoutSubviews() override;
    const ui::LabelPtr& titleLabel() const { return titleLabel_; }

private:
    ui::LabelPtr titleLabel_;
};

class CategoryHeaderReusableView : public ui::CollectionReusableView {
public:
    explicit CategoryHeaderReusableView(std::string reuseIdentifier = {});
    void configWithCityCategory(const CityCategory& category);
    void layoutSubviews() override;
    const std::shared_ptr<ui::ImageView>& categoryImageView() const { return categoryImageView_; }
    const ui::LabelPtr& categoryNameLabel() const { return categoryNameLabel_; }

private:
    std::shared_ptr<ui::ImageView> categoryImageView_;
    ui::LabelPtr categoryNameLabel_;
};

class AllCategoryViewController : public ui::ViewController,
                                  public ui::CollectionViewDataSource,
                                  public ui::CollectionViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "AllCategoryViewControllerCollectionViewCellID";
    static constexpr const char* kHeaderIdentifier = "AllCategoryViewControllerCollectionHeaderID";

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void tableViewHeaderRefresh();

    const std::vector<std::shared_ptr<CityCategory>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

    long numberOfSections(ui::CollectionView&) override { return static_cast<long>(dataSource_.size()); }
    long numberOfItems(ui::CollectionView&, long section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, ui::IndexPath path) override;
    std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElement(ui::CollectionView& view, const std::string& kind,
                                                                            ui::IndexPath path) override;
    void didSelectItem(ui::CollectionView&, ui::IndexPath path) override;

private:
    void readCache();

    std::vector<std::shared_ptr<CityCategory>> dataSource_;
    std::shared_ptr<ui::CollectionView> collectionView_;
};

} // namespace kvr
