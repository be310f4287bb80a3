#include "rigdialog.h"

#include "rig_client.h"
#include "rigpanel.h"
#include "valuerules.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

RigDialog::RigDialog(const QString& host, int port, int beamWidth, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Rádio"));
    hostEdit_ = new QLineEdit(host, this);
    hostEdit_->setObjectName(QStringLiteral("hostEdit"));
    hostEdit_->setPlaceholderText(QString::fromLatin1(rig::kDefaultHost));
    portSpin_ = new QSpinBox(this);
    portSpin_->setObjectName(QStringLiteral("portSpin"));
    portSpin_->setRange(textrules::kLowestPort, textrules::kHighestPort);
    portSpin_->setValue(port);
    beamSpin_ = new QSpinBox(this);
    beamSpin_->setObjectName(QStringLiteral("beamSpin"));
    beamSpin_->setRange(textrules::kMinBeamWidth, textrules::kMaxBeamWidth);
    beamSpin_->setSuffix(QStringLiteral("°"));
    beamSpin_->setValue(beamWidth);
    testButton_ = new QPushButton(tr("Testar"), this);
    testButton_->setObjectName(QStringLiteral("testButton"));
    testButton_->setAutoDefault(false);
    answerLabel_ = new QLabel(tr("O rigctld do Hamlib atende na porta %1 por padrão.").arg(rig::kDefaultPort), this);
    answerLabel_->setObjectName(QStringLiteral("answerLabel"));
    answerLabel_->setWordWrap(true);
    answerLabel_->setTextFormat(Qt::PlainText);  // it quotes the daemon
    answerLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    answerLabel_->setMinimumWidth(320);

    auto* form = new QFormLayout;
    form->addRow(tr("&Servidor:"), hostEdit_);
    form->addRow(tr("&Porta:"), portSpin_);
    form->addRow(tr("&Feixe da antena:"), beamSpin_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(testButton_, QDialogButtonBox::ActionRole);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(answerLabel_);
    column->addWidget(buttons);

    connect(testButton_, &QPushButton::clicked, this, &RigDialog::test);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString RigDialog::host() const
{
    const QString text = hostEdit_->text().trimmed();
    return text.isEmpty() ? QString::fromLatin1(rig::kDefaultHost) : text;
}

int RigDialog::port() const { return portSpin_->value(); }
int RigDialog::beamWidth() const { return beamSpin_->value(); }

void RigDialog::test()
{
    delete probe_;
    probe_ = new RigClient(this);
    probe_->setRetryInterval(0);
    probe_->setEndpoint(host(), port());
    testButton_->setEnabled(false);
    answerLabel_->setText(tr("Perguntando a %1:%2…").arg(host()).arg(port()));
    auto finish = [this, probe = probe_](const QString& text) {
        if (probe != probe_)
            return;
        constexpr int kMaxShown = 200;
        answerLabel_->setText(text.size() <= kMaxShown ? text : text.left(kMaxShown - 1) + u'…');
        testButton_->setEnabled(true);
        probe->disconnect(this);
        probe->deleteLater();
        probe_ = nullptr;
    };
    connect(probe_, &RigClient::frequencyChanged, this, [finish](qint64 hertz) {
        finish(tr("O rádio responde: %1").arg(RigPanel::frequencyText(hertz)));
    });
    connect(probe_, &RigClient::failed, this, finish);
    probe_->ask();
}
