#pragma once
// TMaskEdit: a one-line field with fixed places (see MaskPlaces). Text()
// reads empty places as spaces; the field shows them as the mask's blank.
// A field the user changed refuses to be left while a required place is
// empty; Escape restores the text it had when the user came into it.

#include "maskplaces.h"

#include <QLineEdit>

class TMaskEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString EditMask READ EditMask WRITE setEditMask)
    Q_PROPERTY(QString Text READ Text WRITE setMaskedText)

public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    QString EditMask() const { return mask_; }
    void setEditMask(const QString& mask);

    QString Text() const;
    // The program's writing; the field then counts as unchanged.
    void setMaskedText(const QString& text);

    bool Modified() const { return modified_; }
    // True when the user changed the field and left a required place empty.
    bool mustRefuseExit() const;
    // Beeps, puts the cursor on the first empty required place and reports.
    void refuseExit();

    static QString refusalText();

signals:
    // The user changed the text with a character, Backspace, cut or paste.
    void KeyPress();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void apply(const MaskPlaces::Edit& edit, const MaskPlaces& before, bool counts);
    void show();
    void copyToClipboard();
    void cutSelection();
    void pasteClipboard();
    void typeText(const QString& text);
    void backspaceKey();
    void deleteKey();
    MaskPlaces::Edit eraseSelection();

    QString mask_;
    MaskPlaces places_;
    MaskPlaces beforeChange_;
    bool modified_ = false;
};

// Installed on the application: a click that would move focus away from a
// TMaskEdit that must refuse it is swallowed before Qt moves the focus.
class TMaskEditExitGuard : public QObject {
    Q_OBJECT
public:
    explicit TMaskEditExitGuard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};
