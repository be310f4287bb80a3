#include "firstframe.h"

#include "tsphaerix.h"

#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {
// Sees the globe's paint events; the first one that shows a composed picture ends
// the process once that paint is flushed (the next turn of the event loop).
class FirstPictureWatch : public QObject {
public:
    explicit FirstPictureWatch(TSphaerix* globe) : QObject(globe), globe_(globe) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_ && globe_->Active() && !globe_->PaintBusy()
            && globe_->Compositions() > 0 && !globe_->NeedsRender()) {
            done_ = true;
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                _exit(0);
            });
        }
        return false;
    }

private:
    TSphaerix* globe_;
    bool done_ = false;
};
} // namespace

void exitAfterFirstPicture(TSphaerix* globe) { globe->installEventFilter(new FirstPictureWatch(globe)); }
