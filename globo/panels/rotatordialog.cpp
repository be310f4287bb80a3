#include "rotatordialog.h"

#include "rotator_client.h"
#include "valuerules.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

RotatorDialog::RotatorDialog(const QString& host, int port, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Rotor"));
    hostEdit_ = new QLineEdit(host, this);
    hostEdit_->setObjectName(QStringLiteral("hostEdit"));
    hostEdit_->setPlaceholderText(QString::fromLatin1(rotator::kDefaultHost));
    portSpin_ = new QSpinBox(this);
    portSpin_->setObjectName(QStringLiteral("portSpin"));
    portSpin_->setRange(textrules::kLowestPort, textrules::kHighestPort);
    portSpin_->setValue(port);
    testButton_ = new QPushButton(tr("Testar"), this);
    testButton_->setObjectName(QStringLiteral("testButton"));
    testButton_->setAutoDefault(false);
    answerLabel_ = new QLabel(tr("O rotctld do Hamlib atende na porta %1 por padrão.").arg(rotator::kDefaultPort), this);
    answerLabel_->setObjectName(QStringLiteral("answerLabel"));
    answerLabel_->setWordWrap(true);
    answerLabel_->setTextFormat(Qt::PlainText);  // it quotes the daemon
    answerLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    answerLabel_->setMinimumWidth(320);

    auto* form = new QFormLayout;
    form->addRow(tr("&Servidor:"), hostEdit_);
    form->addRow(tr("&Porta:"), portSpin_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(testButton_, QDialogButtonBox::ActionRole);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(answerLabel_);
    column->addWidget(buttons);

    connect(testButton_, &QPushButton::clicked, this, &RotatorDialog::test);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString RotatorDialog::host() const
{
    const QString text = hostEdit_->text().trimmed();
    return text.isEmpty() ? QString::fromLatin1(rotator::kDefaultHost) : text;
}

int RotatorDialog::port() const { return portSpin_->value(); }

void RotatorDialog::test()
{
    delete probe_;
    probe_ = new RotatorClient(this);
    probe_->setPollInterval(0);
    probe_->setEndpoint(host(), port());
    testButton_->setEnabled(false);
    answerLabel_->setText(tr("Perguntando a %1:%2…").arg(host()).arg(port()));
    auto finish = [this, probe = probe_](const QString& text) {
        if (probe != probe_)
            return;
        // A sane length whatever the daemon or the network says, so the layout holds.
        constexpr int kMaxShown = 200;
        answerLabel_->setText(text.size() <= kMaxShown ? text : text.left(kMaxShown - 1) + u'…');
        testButton_->setEnabled(true);
        probe->disconnect(this);
        probe->deleteLater();
        probe_ = nullptr;
    };
    connect(probe_, &RotatorClient::positionChanged, this, [finish](double azimuth, double elevation) {
        finish(tr("O rotor responde: azimute %1°, elevação %2°")
                   .arg(QString::number(azimuth, 'f', 1), QString::number(elevation, 'f', 1)));
    });
    connect(probe_, &RotatorClient::failed, this, finish);
    probe_->askPosition();
}
