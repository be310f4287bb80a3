#pragma once
// Writes what globo remembers while it runs, not only at the end: a run ended
// by a signal or a crash keeps a QTH typed in it. Every stored value changes
// through the user's keys, clicks, wheel or the window's moves and resizes;
// half a second after the last of these the state is captured and written
// when it differs from what was last written.

#include "settings.h"

#include <QObject>
#include <QTimer>
#include <functional>

class SettingsWriter : public QObject {
    Q_OBJECT
public:
    static constexpr int DelayMs = 500;

    // `written` is what the file holds now; `capture` gives the state to store.
    SettingsWriter(GloboSettings& settings, std::function<GloboState()> capture, GloboState written,
                   QObject* parent = nullptr);

    // Writes at once when the state changed since the last write, or in any
    // case with `always` (the end of the run rewrites the file as before).
    // False, with the reason in `error`, when the file cannot be written.
    bool writeNow(QString* error = nullptr, bool always = false);
    bool pending() const { return timer_.isActive(); }

signals:
    void writeFailed(const QString& error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GloboSettings& settings_;
    std::function<GloboState()> capture_;
    GloboState written_;
    QTimer timer_;
};
