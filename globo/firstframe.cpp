#include "firstframe.h"

#include "tsphaerix.h"

#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {
// A window that is not painted (minimized, or showing the beam-heading map) waits no longer.
constexpr int kLongestWaitMs = 2000;

// Sees the globe's paint events; the first one that shows a composed picture runs
// the actions once that paint is flushed (the next turn of the event loop).
class FirstPictureWatch : public QObject {
public:
    explicit FirstPictureWatch(TSphaerix* globe) : QObject(globe), globe_(globe)
    {
        setObjectName(QStringLiteral("firstPictureWatch"));
        globe->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, [this] { fire(); });
    }

    void add(std::function<void()> action) { actions_.push_back(std::move(action)); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && globe_->Active() && !globe_->PaintBusy()
            && globe_->Compositions() > 0 && !globe_->NeedsRender())
            fire();
        return false;
    }

private:
    void fire()
    {
        if (objectName().isEmpty())
            return;
        globe_->removeEventFilter(this);
        setObjectName(QString());  // an action given from now on waits for no picture
        QTimer::singleShot(0, globe_, [actions = std::move(actions_)] {
            for (const auto& action : actions)
                action();
        });
        deleteLater();
    }

    TSphaerix* globe_;
    std::vector<std::function<void()>> actions_;
};
} // namespace

void afterFirstPicture(TSphaerix* globe, std::function<void()> action)
{
    auto* watch = dynamic_cast<FirstPictureWatch*>(
        globe->findChild<QObject*>(QStringLiteral("firstPictureWatch"), Qt::FindDirectChildrenOnly));
    if (!watch)
        watch = new FirstPictureWatch(globe);
    watch->add(std::move(action));
}

void exitAfterFirstPicture(TSphaerix* globe)
{
    afterFirstPicture(globe, [] {
        std::fflush(nullptr);
        _exit(0);
    });
}
