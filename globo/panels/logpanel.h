#pragma once
// The side panel of the log: the "Log…" button, the file's name and state,
// the band, mode, confirmation and award choices, and the counts for the chosen band.

#include <QVariant>
#include <QWidget>

class LogFollower;
class QComboBox;
class QLabel;
class QPushButton;

class LogPanel : public QWidget {
    Q_OBJECT
public:
    LogPanel(LogFollower* log, QWidget* parent = nullptr);

public slots:
    // The file dialog, then the log it names.
    void chooseLog();
    // Opens a log; an error goes to the user. False when it could not be read.
    bool openLog(const QString& fileName);
    // Chooses a band by its ADIF name ("20m"), as the rig's band; empty: every band.
    void setBand(const QString& name);

signals:
    // A log was opened by the user (for the settings to remember).
    void logOpened(const QString& fileName);

private:
    void fillChoices();
    void applyChoices();
    void showCounts();

    LogFollower* log_;
    QPushButton* openButton_;
    QLabel* fileLabel_;
    QComboBox* band_;
    QComboBox* mode_;
    QComboBox* confirmations_;
    QComboBox* award_;
    QLabel* counts_;
    QVariant chosenBand_;  // the band box's choice, kept while FFMA holds the box at its own band
    bool filling_ = false;
};
