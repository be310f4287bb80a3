/*
 * Turns button clicks and keys into rotator commands and shows what the client reports back. Two
 * states are kept apart: feed_ says how the connection stands, state_ how the last command went,
 * and the second is shown only while the first is Connected. point() sets a target and the Turning
 * state; a position close to the target, or a finished stop, brings Idle back, and an error on a
 * live connection brings Refused. The reported heading is forgotten when the connection goes.
 */
#include "rotatorpanel.h"

#include "rotator_client.h"
#include "rotatordialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

RotatorPanel::RotatorPanel(QWidget* parent) : QWidget(parent), client_(new RotatorClient(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    stateLabel_ = new QLabel(this);
    stateLabel_->setObjectName(QStringLiteral("rotatorState"));
    column->addWidget(stateLabel_);
    // Makes a button together with its plain key, and names the key in the tooltip. The key clicks
    // the button instead of calling the action, and Qt ignores click() on a disabled button, so
    // the pointing keys do nothing until both stations are known.
    auto button = [&](const char* name, const QString& text, const QString& tip, const QKeySequence& key,
                      bool onlyConnected = false) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip + QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText)));
        b->setFocusPolicy(Qt::TabFocus);
        column->addWidget(b);
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, b, [this, b, onlyConnected] {
            if (!onlyConnected || client_->isConnected())
                b->click();
        });
        return b;
    };
    // Each button has a mnemonic (Alt+letter) that works from anywhere in the
    // window, and a plain key that works where no text field takes it.
    shortButton_ = button("pointShortButton", tr("A&pontar (curto)"),
                          tr("Gira a antena para o azimute do caminho curto até o DX"), QKeySequence(Qt::Key_P));
    longButton_ = button("pointLongButton", tr("Apontar (&longo)"),
                         tr("Gira a antena para o azimute do caminho longo até o DX"),
                         QKeySequence(Qt::SHIFT | Qt::Key_P));
    // Esc is the window's key for much else: it stops only a rotator that is connected.
    stopButton_ = button("stopButton", tr("Pa&rar"), tr("Para o rotor"), QKeySequence(Qt::Key_Escape), true);
    auto* settingsButton = new QPushButton(tr("Rotor…"), this);
    settingsButton->setObjectName(QStringLiteral("rotatorSettingsButton"));
    settingsButton->setToolTip(tr("Servidor e porta do rotctld do Hamlib"));
    settingsButton->setFocusPolicy(Qt::TabFocus);
    column->addWidget(settingsButton);
    column->addStretch(1);

    // This label is put in no layout here; statusLabel() hands it out to be placed elsewhere in
    // the window.
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("rotatorStatus"));
    statusLabel_->setTextFormat(Qt::PlainText);  // it quotes the daemon

    connect(shortButton_, &QPushButton::clicked, this, &RotatorPanel::pointShort);
    connect(longButton_, &QPushButton::clicked, this, &RotatorPanel::pointLong);
    connect(stopButton_, &QPushButton::clicked, this, &RotatorPanel::stop);
    connect(settingsButton, &QPushButton::clicked, this, &RotatorPanel::editSettings);
    connect(client_, &RotatorClient::positionChanged, this, [this](double azimuth) { showPosition(azimuth); });
    connect(client_, &RotatorClient::failed, this, [this](const QString& message) {
        // Read once, before the label and state change, as it decides both whether the heading is
        // dropped and which state follows.
        const bool connected = client_->isConnected();
        if (!connected)
            forget();  // a daemon's error keeps the connection and the position
        statusLabel_->setText(message);
        setState(connected ? State::Refused : State::Idle);
    });
    connect(client_, &RotatorClient::commandDone, this, [this](const QString& command) {
        // A command that succeeds ends a refusal: a turn goes on, a stop or park ends it.
        setState(command.startsWith(u'P') && target_ ? State::Turning : State::Idle);
    });
    connect(client_, &RotatorClient::connectedChanged, this, [this](bool connected) {
        if (!connected)
            forget();
    });
    connect(client_, &RotatorClient::stateChanged, this, [this](const FeedState& feed) {
        feed_ = feed.kind;
        showState();
    });
    // With no stations yet, this disables both pointing buttons until setStations() brings a QTH
    // and a DX.
    setStations({}, {});
    showState();
}

QString RotatorPanel::stateName() const
{
    // The connection comes first: a turn under way when the feed starts reconnecting is reported
    // as "connecting", not "turning".
    switch (feed_) {
    case FeedState::Kind::Connected: break;
    case FeedState::Kind::Off: return QStringLiteral("off");
    case FeedState::Kind::Reconnecting: return QStringLiteral("connecting");
    default: return QStringLiteral("unreachable");
    }
    switch (state_) {
    case State::Turning: return QStringLiteral("turning");
    case State::Refused: return QStringLiteral("refused");
    case State::Idle: break;
    }
    return QStringLiteral("idle");
}

void RotatorPanel::setState(State state)
{
    const bool changed = state != state_;
    state_ = state;
    // Idle drops the target even when the state was Idle already, so a late position cannot be
    // compared with the heading of an old turn.
    if (state == State::Idle)
        target_.reset();
    if (changed)
        showState();
}

// A rotator not connected is neither stopped nor turning: the feed's own words say why.
void RotatorPanel::showState()
{
    const QString before = stateLabel_->text();
    const bool connected = feed_ == FeedState::Kind::Connected;
    // Two different refusals raise the alarm colour: that of a command while connected, and that
    // of the connection itself otherwise.
    const bool alarm = connected ? state_ == State::Refused : feed_ == FeedState::Kind::Refused;
    if (connected)
        stateLabel_->setText(state_ == State::Turning ? tr("girando") : state_ == State::Refused ? tr("recusou") : tr("parado"));
    else
        stateLabel_->setText(feedStateText({feed_, {}, 0}, 0));
    stateLabel_->setStyleSheet(alarm ? QStringLiteral("color: #c00000; font-weight: bold") : QString());
    if (stateLabel_->text() != before)
        emit stateChanged();
}

void RotatorPanel::setStations(std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx)
{
    // Cleared first, so that losing either station also loses the old azimuths. A turn already
    // sent keeps its own target_ and is not redirected.
    figures_.reset();
    if (qth && dx)
        figures_ = globo::PathBetween(*qth, *dx);
    shortButton_->setEnabled(figures_.has_value());
    longButton_->setEnabled(figures_.has_value());
}

void RotatorPanel::pointShort() { point(false); }
void RotatorPanel::pointLong() { point(true); }

void RotatorPanel::point(bool longPath)
{
    // pointShort() and pointLong() are public and can be called while their buttons are disabled.
    if (!figures_)
        return;
    const int azimuth = longPath ? figures_->longAzimuth : figures_->shortAzimuth;
    statusLabel_->setText(tr("Rotor: apontando para %1°").arg(azimuth));
    if (state_ != State::Refused)  // a refusal is marked until a command succeeds
        setState(State::Turning);
    // Stored before the command goes out, because the commandDone handler needs a target to show
    // Turning; after a refusal that handler is what leaves the Refused state.
    target_ = azimuth;
    client_->point(azimuth);
}

void RotatorPanel::stop()
{
    // The state is left alone here: it becomes Idle when the client reports the command done, so a
    // stop that fails does not look like a stopped rotator.
    client_->stop();
    statusLabel_->setText(tr("Rotor: parando"));
}

void RotatorPanel::editSettings()
{
    // The dialog is modal and starts from the client's present endpoint; cancelling it leaves the
    // connection untouched.
    RotatorDialog dialog(client_->host(), client_->port(), window());
    if (dialog.exec() == QDialog::Accepted)
        client_->setEndpoint(dialog.host(), dialog.port());
}

// Takes each reported position, rounded to a whole degree and wrapped: -90.4 becomes 270, 450
// becomes 90, and 359.6 rounds to 360 and becomes 0.
void RotatorPanel::showPosition(double azimuth)
{
    // Rotators may report -180..450; the line and the text go by the heading 0..359.
    const int heading = ((static_cast<int>(std::lrint(azimuth)) % 360) + 360) % 360;
    // A refusal stays in view until a command succeeds; the line still follows.
    if (state_ != State::Refused)
        statusLabel_->setText(tr("Rotor: %1°").arg(heading));
    // The turn is over within one degree of the target, measured the short way round the circle.
    // For heading 359 and target 0 the sum is 899, its remainder 179, and less 180 it gives -1,
    // which counts as arrived; a plain subtraction would give 359.
    if (state_ == State::Turning && target_ && std::abs(((heading - *target_) % 360 + 540) % 360 - 180) <= 1)
        setState(State::Idle);
    // Polls that repeat the same whole degree are not announced again.
    if (reported_ == heading)
        return;
    reported_ = heading;
    emit reportedAzimuthChanged(reported_);
}

void RotatorPanel::forget()
{
    // Both a failure and a lost connection may call this; the empty heading is announced once.
    if (!reported_)
        return;
    reported_.reset();
    emit reportedAzimuthChanged(reported_);
}
