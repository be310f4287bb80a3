/*
 * Edits the WSJT-X, DX cluster and marker fade settings in a modal-style form. The state passed in
 * is turned into form values for the widgets; on Ok, form() collects the widgets and
 * readOnAirForm() turns them back into a state or names a problem. state_ holds the state given at
 * first and is replaced once a reading succeeds, so cancelling leaves it as it was.
 */
#include "onairdialog.h"

#include "onairform.h"
#include "valuerules.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The object name is more than a label: accept() finds the field to focus by it, so it must match
// the name that readOnAirForm() reports. The length limits typing; whether the text is valid is
// judged on Ok.
QLineEdit* field(QWidget* parent, const char* name, const QString& text, int maxLength)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}
} // namespace

OnAirDialog::OnAirDialog(const OnAirState& shown, QWidget* parent) : QDialog(parent), state_(shown)
{
    setWindowTitle(tr("No ar"));
    // The widgets are filled from the form, not from the state, so that the same type goes in and
    // comes out.
    const OnAirForm f = formOf(shown);

    auto* wsjtx = new QGroupBox(tr("WSJT-X"), this);
    wsjtxOn_ = new QCheckBox(tr("&Receber as mensagens do WSJT-X"), wsjtx);
    wsjtxOn_->setObjectName(QStringLiteral("wsjtxOn"));
    wsjtxOn_->setChecked(f.wsjtxOn);
    wsjtxPort_ = field(wsjtx, "wsjtxPort", f.wsjtxPort, 5);
    wsjtxGroup_ = field(wsjtx, "wsjtxGroup", f.wsjtxGroup, 45);
    wsjtxGroup_->setPlaceholderText(tr("vazio: só 127.0.0.1"));
    wsjtxGroup_->setToolTip(tr("O grupo multicast que o WSJT-X usa, ex.: 239.255.0.1"));
    follow_ = new QCheckBox(tr("seguir o WSJT-X"), wsjtx);
    follow_->setObjectName(QStringLiteral("followWsjtx"));
    follow_->setToolTip(tr("O DX do WSJT-X passa a ser o DX do mapa"));
    follow_->setChecked(f.followWsjtx);
    auto* wsjtxForm = new QFormLayout(wsjtx);
    wsjtxForm->addRow(wsjtxOn_);
    wsjtxForm->addRow(tr("&Porta UDP:"), wsjtxPort_);
    wsjtxForm->addRow(tr("&Grupo multicast:"), wsjtxGroup_);
    wsjtxForm->addRow(follow_);

    auto* cluster = new QGroupBox(tr("Cluster de DX"), this);
    clusterOn_ = new QCheckBox(tr("&Ligar ao cluster de DX"), cluster);
    clusterOn_->setObjectName(QStringLiteral("clusterOn"));
    clusterOn_->setChecked(f.clusterOn);
    clusterHost_ = field(cluster, "clusterHost", f.clusterHost, 253);
    clusterHost_->setPlaceholderText(tr("ex.: dxc.exemplo.org"));
    clusterPort_ = field(cluster, "clusterPort", f.clusterPort, 5);
    callsign_ = field(cluster, "callsign", f.callsign, 16);
    callsign_->setPlaceholderText(tr("ex.: PY2XYZ"));
    auto* clusterForm = new QFormLayout(cluster);
    clusterForm->addRow(clusterOn_);
    clusterForm->addRow(tr("&Servidor:"), clusterHost_);
    clusterForm->addRow(tr("P&orta:"), clusterPort_);
    clusterForm->addRow(tr("&Indicativo:"), callsign_);

    fade_ = new QSpinBox(this);
    fade_->setObjectName(QStringLiteral("fadeMinutes"));
    fade_->setRange(textrules::kMinFadeMinutes, textrules::kMaxFadeMinutes);
    fade_->setValue(f.fadeMinutes);
    fade_->setSuffix(tr(" min"));
    auto* fadeForm = new QFormLayout;
    fadeForm->addRow(tr("&Marcadores somem após:"), fade_);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setTextFormat(Qt::PlainText);  // it may quote what was typed
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    // Hidden until accept() has a problem to show, and so takes no room in the layout.
    problem_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Ok goes to this class's accept(), which may refuse to close; Cancel goes straight to
    // QDialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &OnAirDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(wsjtx);
    column->addWidget(cluster);
    column->addLayout(fadeForm);
    column->addWidget(problem_);
    column->addWidget(buttons);
    setMinimumWidth(380);
}

// Takes the texts just as typed, neither trimmed nor converted, so ports are still strings here.
OnAirForm OnAirDialog::form() const
{
    OnAirForm f;
    f.wsjtxOn = wsjtxOn_->isChecked();
    f.wsjtxPort = wsjtxPort_->text();
    f.wsjtxGroup = wsjtxGroup_->text();
    f.followWsjtx = follow_->isChecked();
    f.clusterOn = clusterOn_->isChecked();
    f.clusterHost = clusterHost_->text();
    f.clusterPort = clusterPort_->text();
    f.callsign = callsign_->text();
    f.fadeMinutes = fade_->value();
    return f;
}

// Closes the dialog only when the form reads without a problem. Otherwise it shows the problem,
// moves the focus to the field at fault and stays open with the typed values kept, so the user can
// correct them and press Ok again.
void OnAirDialog::accept()
{
    // The current state goes in along with the form; state_ itself is not touched until the
    // problem has been ruled out.
    const OnAirFormReading reading = readOnAirForm(form(), state_);
    if (!reading.problem.isEmpty()) {
        problem_->setText(reading.problem);
        problem_->show();
        // The search goes down into the group boxes, where most fields live. If no widget has the
        // reported name, the message is still shown and the focus stays put.
        if (auto* bad = findChild<QWidget*>(reading.field))
            bad->setFocus();
        return;
    }
    // Stored before QDialog::accept(), which emits accepted(), so a receiver of that signal finds
    // the new state.
    state_ = reading.state;
    QDialog::accept();
}
