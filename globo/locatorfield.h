#pragma once
// A station field that refused its text: a red frame, and the reason (which
// character, what it should be) as its tooltip, until a locator is taken.

#include <QCoreApplication>
#include <QString>

class QLineEdit;

class LocatorField {
    Q_DECLARE_TR_FUNCTIONS(LocatorField)
public:
    // Why the text is no locator, in the window's language; empty for a locator
    // (of 2 to 10 characters) or an empty text.
    static QString problem(const QString& text);
    // Marks the field with the reason; an empty reason takes the mark away.
    static void mark(QLineEdit* edit, const QString& reason);
    static bool marked(const QLineEdit* edit);
};
