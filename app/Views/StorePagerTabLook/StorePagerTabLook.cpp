/*
 * Computes the font size and colour of a pager tab for a given scroll progress and installs them
 * as the pager's restyling callback. apply() sets up the bar once; from then on the pager calls
 * the block with two cells, which get the leaving and the entering look.
 */
#include "Views/StorePagerTabLook/StorePagerTabLook.h"

namespace kvr {
namespace {

void styleStorePagerTab(ZpButtonBarViewCell* cell, const StorePagerTabLook& look)
{
    // A missing cell is skipped, so the other one is still styled.
    if (!cell)
        return;
    cell->label()->setFont(ui::Font::boldSystemFont(look.fontSize));
    cell->label()->setTextColor(look.color);
}

} // namespace

StorePagerTabLook StorePagerTabLook::leaving(double p)
{
    // Runs from 16 pt in (0, 185, 239) at p = 0 to 13 pt in (170, 170, 170) at p = 1.
    return {16 - 3 * p, ui::Color{170 * p / 255, (185 - 15 * p) / 255, (239 - 69 * p) / 255, 1}};
}

StorePagerTabLook StorePagerTabLook::entering(double p)
{
    // The mirror image of leaving: entering(p) equals leaving(1 - p), so a change to one formula
    // needs the same change in the other.
    return {13 + 3 * p, ui::Color{170 * (1 - p) / 255, (170 + 15 * p) / 255, (170 + 69 * p) / 255, 1}};
}

void StorePagerTabLook::apply(ZpButtonBarPagerTabStripViewController& pager)
{
    const auto& bar = pager.buttonBarView();
    bar->setBackgroundColor(ui::Color::whiteColor());
    bar->separatorLineView()->setBackgroundColor(ui::Color::clearColor());
    bar->selectedBar()->setBackgroundColor(ui::Color::rgb(0, 185, 239));
    // A height of 0 keeps the selection bar out of sight whatever its colour.
    bar->setSelectedBarHeight(0);
    pager.isProgressiveIndicator = true;
    pager.changeCurrentIndexProgressiveBlock = [](ZpButtonBarViewCell* oldCell, ZpButtonBarViewCell* newCell, double progress, bool,
                                                  bool) {
        // The cell at the current index is the one being left until half-way, the one entered after.
        styleStorePagerTab(progress < 0.5 ? newCell : oldCell, leaving(progress));
        styleStorePagerTab(progress < 0.5 ? oldCell : newCell, entering(progress));
    };
}

} // namespace kvr
