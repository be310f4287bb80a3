#pragma once
// TEdit: a plain one-line field that tells when the user changed its text
// by typing a character, Backspace, cut or paste (not Delete, and not
// copying, selecting or moving the cursor).

#include <QLineEdit>

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

signals:
    void KeyPress();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool deleting_ = false;
};
