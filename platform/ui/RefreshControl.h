#pragma once
// The pull-to-refresh header and the load-more footer of a scroll view. A header that is pulled
// down past its own height while the finger is on it turns to "pulling", and on release starts
// refreshing: it stays in view (the content inset grows by its height) and its refreshing block
// runs. A footer starts refreshing when a drag brings the end of the content into view. The list
// ends a refresh with endRefreshing (or, for a footer, endRefreshingWithNoMoreData). Subclasses
// give the control its look by overriding prepare, placeSubviews and setState.
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ui {

class ScrollView;

class RefreshControl : public View {
public:
    enum class Kind { Header, Footer };
    enum class State { Idle, Pulling, Refreshing, WillRefresh, NoMoreData };

    static std::shared_ptr<RefreshControl> header(std::function<void()> refreshingBlock);
    static std::shared_ptr<RefreshControl> footer(std::function<void()> refreshingBlock);
    RefreshControl(Kind kind, std::function<void()> refreshingBlock);

    Kind kind() const { return kind_; }
    State state() const { return state_; }
    /// Subclasses call this first and then change their look.
    virtual void setState(State state);
    bool isRefreshing() const { return state_ == State::Refreshing || state_ == State::WillRefresh; }
    void beginRefreshing();
    void endRefreshing();
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();
    double pullingPercent() const { return pullingPercent_; }

    std::function<void()> refreshingBlock;
    /// The text a footer shows per state; a hidden refreshing text shows nothing while it loads.
    void setTitle(std::string title, State state);
    bool refreshingTitleHidden = false;
    const LabelPtr& stateLabel() const { return stateLabel_; }

    /// Called when the control is set on a scroll view, once.
    virtual void prepare();
    /// Called on every layout of the control.
    virtual void placeSubviews();

    // Called by the scroll view.
    void attach(ScrollView* scrollView);
    void scrollViewContentOffsetDidChange();
    void scrollViewDidEndDragging();
    void scrollViewContentSizeDidChange();

    void layoutSubviews() override;
    std::string visibleText() const override;

protected:
    ScrollView* scrollView() const { return scrollView_; }

private:
    void place();
    void showStateTitle();

    Kind kind_;
    State state_ = State::Idle;
    ScrollView* scrollView_ = nullptr;
    double pullingPercent_ = 0;
    double insetAdded_ = 0;
    std::map<State, std::string> titles_;
    LabelPtr stateLabel_;
};

using RefreshControlPtr = std::shared_ptr<RefreshControl>;

} // namespace ui
