#include "tedit.h"

#include <QKeyEvent>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!deleting_)
            emit KeyPress();
    });
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    deleting_ = event->key() == Qt::Key_Delete || event == QKeySequence::DeleteEndOfWord
                || event == QKeySequence::DeleteEndOfLine;
    QLineEdit::keyPressEvent(event);
    deleting_ = false;
}
