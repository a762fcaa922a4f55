#pragma once
// Everything a detail form of one of the god's categories shows: the row titles, the current
// values (price and unit, the category's property with its offered values, the introduction, the
// qualification pictures, the work switch) and each row's height. The price options and property
// values come from the first sub-category of the cached city categories with the same "cat_id".
// No screen presents it yet.
#include "Models/CategoryModels.h"
#include "Models/GodModels.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class MyselfGodCategoryDetailViewModel {
public:
    /// The qualification pictures row's hint, shown as it is.
    static constexpr char kImagesHint[] = "资质证明必须上传哦，多图可以增加订单~";

    MyselfGodCategoryDetailViewModel(std::shared_ptr<GodCategory> godCategory, bool isMyGodCategory);

    void changeMyselfGodCategoryCurrentPrice(std::shared_ptr<Price> price) { myselfGodCategoryCurrentPrice_ = std::move(price); }
    /// Replaces the value; the index stays.
    void changeMyselfGodCategoryCurrentPropertyValue(std::string value) { myselfGodCategoryCurrentPropertyValue_ = std::move(value); }
    void changeMyselfGodCategoryCurrentPropertyIndex(size_t index, std::string value);
    /// Replaces the introduction and measures its row again.
    void changeMyselfGodCategoryCurrentDescription(std::string description);

    const std::shared_ptr<GodCategory>& godCategory() const { return godCategory_; }

    const std::string& myselfGodCategoryPriceCellStaticLabelText() const { return priceTitle_; }
    const std::string& myselfGodCategoryDescriptionCellStaticLabelText() const { return descriptionTitle_; }
    const std::string& myselfGodCategoryGameNameCellStaticLabelText() const { return gameNameTitle_; }
    const std::string& myselfGodCategoryGameServerCellStaticLabelText() const { return gameServerTitle_; }
    const std::string& myselfGodCategoryGameGradeCellStaticLabelText() const { return gameGradeTitle_; }
    const std::string& myselfGodCategoryGameCharacterNicheCellStaticLabelText() const { return gameCharacterNicheTitle_; }
    const std::string& myselfGodCategoryImagesCellStaticLabelText() const { return imagesTitle_; }
    const std::string& myselfGodCategoryIsWorkingCellStaticLabelText() const { return isWorkingTitle_; }

    const std::shared_ptr<Price>& myselfGodCategoryCurrentPrice() const { return myselfGodCategoryCurrentPrice_; }
    const std::string& myselfGodCategoryCurrentPriceUnit() const { return myselfGodCategoryCurrentPriceUnit_; }
    const std::string& myselfGodCategoryCurrentPropertyName() const { return myselfGodCategoryCurrentPropertyName_; }
    size_t myselfGodCategoryCurrentPropertyIndex() const { return myselfGodCategoryCurrentPropertyIndex_; }
    const std::string& myselfGodCategoryCurrentPropertyValue() const { return myselfGodCategoryCurrentPropertyValue_; }
    const std::string& myselfGodCategoryCurrentDescription() const { return myselfGodCategoryCurrentDescription_; }
    /// The qualification pictures' addresses; a text that makes no address is left out.
    std::vector<std::string>& myselfGodCategoryCurrentImageURLs() { return myselfGodCategoryCurrentImageURLs_; }
    void setMyselfGodCategoryCurrentImageURLs(std::vector<std::string> urls) { myselfGodCategoryCurrentImageURLs_ = std::move(urls); }
    bool myselfGodCategoryCurrentIsWorking() const { return myselfGodCategoryCurrentIsWorking_; }
    /// The matched sub-category's price options; empty when none matched.
    const std::vector<std::shared_ptr<Price>>& subCityCategoryPriceList() const { return subCityCategoryPriceList_; }
    const std::vector<std::string>& godCategoryPropertyList() const { return godCategoryPropertyList_; }
    double uploadButtonGap() const { return uploadButtonGap_; }
    double uploadButtonWidth() const { return uploadButtonWidth_; }
    double selectTagListHeight() const { return selectTagListHeight_; }

    double myselfGodCategoryPropertyCellHeight() const { return propertyCellHeight_; }
    double myselfGodCategoryDescriptionCellHeight() const { return descriptionCellHeight_; }
    double myselfGodCategoryGameNameCellHeight() const { return 0; }
    double myselfGodCategoryGameServerCellHeight() const { return 0; }
    double myselfGodCategoryGameGradeCellHeight() const { return 0; }
    double myselfGodCategoryGameCharacterNicheCellHeight() const { return 0; }
    double myselfGodCategoryImagesCellHeight() const { return imagesCellHeight_; }
    double myselfGodCategoryIsWorkingCellHeight() const { return isWorkingCellHeight_; }

private:
    void findSubCityCategory();
    void measureImagesRow();
    void readProperty();
    /// The tags' height in an equal-width list, three a row, as wide as the screen less 30.
    static double measuredTagListHeight(const std::vector<std::string>& values);

    std::shared_ptr<GodCategory> godCategory_;
    std::shared_ptr<SubCityCategory> subCityCategory_;
    std::string priceTitle_;
    std::string descriptionTitle_;
    std::string gameNameTitle_;
    std::string gameServerTitle_;
    std::string gameGradeTitle_;
    std::string gameCharacterNicheTitle_;
    std::string imagesTitle_;
    std::string isWorkingTitle_;
    std::shared_ptr<Price> myselfGodCategoryCurrentPrice_;
    std::string myselfGodCategoryCurrentPriceUnit_;
    std::string myselfGodCategoryCurrentPropertyName_;
    size_t myselfGodCategoryCurrentPropertyIndex_ = 0;
    std::string myselfGodCategoryCurrentPropertyValue_;
    std::string myselfGodCategoryCurrentDescription_;
    std::vector<std::string> myselfGodCategoryCurrentImageURLs_;
    bool myselfGodCategoryCurrentIsWorking_ = false;
    std::vector<std::shared_ptr<Price>> subCityCategoryPriceList_;
    std::vector<std::string> godCategoryPropertyList_;
    double uploadButtonGap_ = 0;
    double uploadButtonWidth_ = 0;
    double selectTagListHeight_ = 0;
    double propertyCellHeight_ = 0;
    double descriptionCellHeight_ = 0;
    double imagesCellHeight_ = 0;
    double isWorkingCellHeight_ = 0;
};

} // namespace kvr
