#pragma once
// Where a Hamlib daemon listens (rotctld for "Rotor", rigctld for "Rádio"): its
// server and port, and a "Testar" button that asks the daemon once and shows its
// answer or why there is none. A device's dialog adds its own rows and its question.

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class DaemonDialog : public QDialog {
    Q_OBJECT
public:
    QString host() const;  // the default host when the field is empty
    int port() const;
    void test();

protected:
    // hint: what the answer line says before a test (the daemon's default port).
    DaemonDialog(const QString& title, const QString& host, int port, const char* defaultHost, const QString& hint,
                 QWidget* parent);

    QFormLayout* form() const { return form_; }
    // Makes a client of host() and port(), hands it to track() and asks it once;
    // its answer or failure goes to answered().
    virtual void ask() = 0;
    void track(QObject* client) { probe_ = client; }
    // The answer of the client tracked (a later test's client replaces it).
    void answered(QObject* client, const QString& text);

private:
    QString defaultHost_;
    QLineEdit* hostEdit_;
    QSpinBox* portSpin_;
    QPushButton* testButton_;
    QLabel* answerLabel_;
    QFormLayout* form_;
    QObject* probe_ = nullptr;
};
