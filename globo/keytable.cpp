#include "keytable.h"

#include "messages.h"

#include <QKeyEvent>
#include <exception>

KeyTable::KeyTable(std::vector<Binding> bindings, QObject* parent) : QObject(parent), bindings_(std::move(bindings)) {}

bool KeyTable::press(int key) const
{
    for (const Binding& b : bindings_)
        if (b.key == key) {
            b.action();
            return true;
        }
    return false;
}

bool KeyTable::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    try {
        if (press(static_cast<QKeyEvent*>(event)->key()))
            return true;
    } catch (const std::exception& e) {
        messages::unexpected(e);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
