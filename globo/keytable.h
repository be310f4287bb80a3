#pragma once
// The globo window's own keys, one table of key and action, pressed on the globe or
// the beam-heading map. The keys that move the view belong to GlobeNavigator.

#include <QObject>
#include <functional>
#include <vector>

class KeyTable : public QObject {
public:
    struct Binding {
        int key;
        std::function<void()> action;
    };
    KeyTable(std::vector<Binding> bindings, QObject* parent = nullptr);
    void add(const std::vector<Binding>& bindings) { bindings_.insert(bindings_.end(), bindings.begin(), bindings.end()); }
    // The keys pressed on this widget (and on each widget watched) run their action.
    void watch(QObject* widget) { widget->installEventFilter(this); }
    // Runs the key's action; false when the key is bound to none.
    bool press(int key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<Binding> bindings_;
};
