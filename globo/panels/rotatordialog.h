#pragma once
// "Rotor": where the rotator daemon listens, with a "Testar" button that asks
// it for its position and shows the answer.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class RotatorClient;

class RotatorDialog : public QDialog {
    Q_OBJECT
public:
    RotatorDialog(const QString& host, int port, QWidget* parent = nullptr);

    QString host() const;
    int port() const;
    void test();

private:
    QLineEdit* hostEdit_;
    QSpinBox* portSpin_;
    QPushButton* testButton_;
    QLabel* answerLabel_;
    RotatorClient* probe_ = nullptr;
};
