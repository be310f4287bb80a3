#include "locatorfield.h"

#include "maidenhead.h"

#include <QLineEdit>
#include <QVariant>

namespace {
const char* const kPlainToolTip = "plainToolTip";
const char* const kMarked = "locatorMarked";
} // namespace

QString LocatorField::problem(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // One byte per character: a character outside Latin-1 reads as '?', wrong in any place.
    const geodesy::LocatorFault f = geodesy::FindLocatorFault(trimmed.toLatin1().toStdString());
    switch (f.kind) {
    case geodesy::LocatorFault::Kind::Length:
        return tr("“%1”: um locator tem 2, 4, 6, 8 ou 10 caracteres, não %2").arg(trimmed).arg(trimmed.size());
    case geodesy::LocatorFault::Kind::Character: {
        const QChar found = trimmed.at(f.position - 1);
        const QString shown = found.isSpace() ? tr("um espaço") : QStringLiteral("“%1”").arg(found);
        const QString wanted = f.first == '0' ? tr("um algarismo de 0 a 9")
                                              : tr("uma letra de %1 a %2").arg(QChar(f.first)).arg(QChar(f.last));
        return tr("“%1”: o caractere %2 é %3, deveria ser %4").arg(trimmed).arg(f.position).arg(shown, wanted);
    }
    default:
        return {};
    }
}

void LocatorField::mark(QLineEdit* edit, const QString& reason)
{
    if (!edit->property(kPlainToolTip).isValid())
        edit->setProperty(kPlainToolTip, edit->toolTip());
    const bool on = !reason.isEmpty();
    edit->setProperty(kMarked, on);
    edit->setStyleSheet(on ? QStringLiteral("QLineEdit { border: 2px solid #d02020; border-radius: 2px; }") : QString());
    edit->setToolTip(on ? reason : edit->property(kPlainToolTip).toString());
}

bool LocatorField::marked(const QLineEdit* edit) { return edit->property(kMarked).toBool(); }
