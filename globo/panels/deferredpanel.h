#pragma once
// A panel whose widgets are made just before it is first shown. The panels of docks
// hidden at start (the roster, the spots, the GPS) then cost start-up nothing: until
// built, a panel keeps what it shows in members, and builds its widgets from them.

#include <QWidget>

class DeferredPanel : public QWidget {
public:
    using QWidget::QWidget;

    bool built() const { return built_; }
    // For a caller that needs the widgets before the panel is shown.
    void ensureBuilt();

protected:
    virtual void build() = 0;
    void showEvent(QShowEvent* event) override;

private:
    bool built_ = false;
};
