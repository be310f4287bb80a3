/*
 * Builds the form for a daemon's address and runs its test, one client at a time. test() drops the
 * previous client, disables the button and calls ask(), in which a subclass makes a client and
 * hands it to track(). The result comes back through answered(), which shows it, frees the client
 * and enables the button. A client must be tracked before it answers, or its answer is ignored and
 * the button stays disabled.
 */
#include "daemondialog.h"

#include "valuerules.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// A sane length whatever the daemon or the network says, so the layout holds.
constexpr int kMaxShown = 200;
} // namespace

DaemonDialog::DaemonDialog(const QString& title, const QString& host, int port, const char* defaultHost,
                           const QString& hint, QWidget* parent)
    : QDialog(parent), defaultHost_(QString::fromLatin1(defaultHost))
{
    setWindowTitle(title);
    hostEdit_ = new QLineEdit(host, this);
    hostEdit_->setObjectName(QStringLiteral("hostEdit"));
    hostEdit_->setPlaceholderText(defaultHost_);
    portSpin_ = new QSpinBox(this);
    portSpin_->setObjectName(QStringLiteral("portSpin"));
    // The range goes before the value: a new spin box ends at 99 and would cut a port such as 4532
    // down to that.
    portSpin_->setRange(textrules::kLowestPort, textrules::kHighestPort);
    portSpin_->setValue(port);
    testButton_ = new QPushButton(tr("Testar"), this);
    testButton_->setObjectName(QStringLiteral("testButton"));
    // Buttons in a dialog are auto-default, so Enter in a field could otherwise start a test
    // instead of accepting.
    testButton_->setAutoDefault(false);
    answerLabel_ = new QLabel(hint, this);
    answerLabel_->setObjectName(QStringLiteral("answerLabel"));
    answerLabel_->setWordWrap(true);
    answerLabel_->setTextFormat(Qt::PlainText);  // it quotes the daemon
    answerLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    answerLabel_->setMinimumWidth(320);

    form_ = new QFormLayout;
    form_->addRow(tr("&Servidor:"), hostEdit_);
    form_->addRow(tr("&Porta:"), portSpin_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(testButton_, QDialogButtonBox::ActionRole);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form_);
    column->addWidget(answerLabel_);
    column->addWidget(buttons);

    connect(testButton_, &QPushButton::clicked, this, &DaemonDialog::test);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString DaemonDialog::host() const
{
    const QString text = hostEdit_->text().trimmed();
    return text.isEmpty() ? defaultHost_ : text;
}

int DaemonDialog::port() const { return portSpin_->value(); }

void DaemonDialog::test()
{
    // Deleted at once, so that a client left from an earlier test cannot answer for this one.
    delete probe_;
    probe_ = nullptr;
    testButton_->setEnabled(false);
    answerLabel_->setText(tr("Perguntando a %1:%2…").arg(host()).arg(port()));
    ask();
}

void DaemonDialog::answered(QObject* client, const QString& text)
{
    if (client != probe_)
        return;
    // 200 characters stay whole; 201 or more become the first 199 and the ellipsis, 200 again.
    answerLabel_->setText(text.size() <= kMaxShown ? text : text.left(kMaxShown - 1) + u'…');
    testButton_->setEnabled(true);
    client->disconnect(this);
    // The call may come from one of the client's own signals, so its deletion waits for the event
    // loop; it is disconnected first, so that nothing more arrives meanwhile.
    client->deleteLater();
    probe_ = nullptr;
}
