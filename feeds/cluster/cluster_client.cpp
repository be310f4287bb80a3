#include "cluster_client.h"

#include "valuerules.h"

#include <QDateTime>
#include <algorithm>

ClusterClient::ClusterClient(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<cluster::Spot>();
    reconnectTimer_.setSingleShot(true);
    loginTimer_.setSingleShot(true);
    connect(&reconnectTimer_, &QTimer::timeout, this, &ClusterClient::connectToNode);
    connect(&loginTimer_, &QTimer::timeout, this, &ClusterClient::sendLogin);
}

ClusterClient::~ClusterClient() = default;

bool ClusterClient::haveSocket()
{
    QString error;
    if (!socket_)
        socket_ = transport::OpenStream({[this] { onConnected(); }, [this] { onReadyRead(); }, [this] { onLost(); },
                                         [this](transport::StreamError) {
                                             // A refused or failed connection never reaches "disconnected".
                                             if (!socket_->isConnected())
                                                 onLost();
                                         }},
                                        &error);
    if (!socket_)
        refuse(tr("Cluster: sem acesso à rede (%1)").arg(error));
    return socket_ != nullptr;
}

bool ClusterClient::isConnected() const { return connected_; }

QString ClusterClient::where() const { return QStringLiteral("%1:%2").arg(host_.left(64)).arg(port_); }

void ClusterClient::setReconnectDelays(int firstMs, int longestMs)
{
    firstDelayMs_ = std::max(1, firstMs);
    longestDelayMs_ = std::max(firstDelayMs_, longestMs);
    delayMs_ = firstDelayMs_;
}

bool ClusterClient::start(const QString& host, int port, const QString& callsign)
{
    stop();
    host_ = host.trimmed();
    port_ = port;
    callsign_ = callsign.trimmed().toUpper();
    if (host_.isEmpty() || !textrules::IsPort(port))
        return refuse(tr("Cluster: endereço inválido (%1)").arg(where()));
    if (!textrules::IsCallsign(callsign_.toStdString()))
        return refuse(tr("Cluster: indicativo inválido (%1)").arg(callsign_.left(20)));
    if (!haveSocket())
        return false;
    running_ = true;
    delayMs_ = firstDelayMs_;
    connectToNode();
    return true;
}

void ClusterClient::stop()
{
    running_ = false;
    reconnectTimer_.stop();
    loginTimer_.stop();
    if (socket_)
        socket_->abort();
    lines_.Reset();
    setConnected(false);
    setState({});
}

bool ClusterClient::refuse(const QString& message)
{
    setState({FeedState::Kind::Refused, message});
    emit failed(message);
    return false;
}

void ClusterClient::setState(const FeedState& state)
{
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged(state_);
}

void ClusterClient::setConnected(bool connected)
{
    if (connected == connected_)
        return;
    connected_ = connected;
    emit connectedChanged(connected);
}

void ClusterClient::connectToNode()
{
    if (!running_)
        return;
    lines_.Reset();
    loginSent_ = false;
    setState({FeedState::Kind::Reconnecting, where(), QDateTime::currentSecsSinceEpoch()});
    emit statusMessage(tr("Cluster: a ligar a %1…").arg(where()));
    socket_->connectTo(host_, static_cast<quint16>(port_));
}

void ClusterClient::onConnected()
{
    setConnected(true);
    setState({FeedState::Kind::Connected, where()});
    loginTimer_.start(loginWaitMs_);
}

void ClusterClient::sendLogin()
{
    if (loginSent_ || !isConnected())
        return;
    loginSent_ = true;
    loginTimer_.stop();
    socket_->write((callsign_ + QStringLiteral("\r\n")).toLatin1());
    emit loggedIn();
    emit statusMessage(tr("Cluster: ligado a %1 como %2").arg(where(), callsign_));
}

void ClusterClient::onReadyRead()
{
    const QByteArray bytes = socket_->readAll();
    for (const std::string& line : lines_.Feed(std::string_view(bytes.constData(), bytes.size()))) {
        if (!loginSent_ && cluster::IsLoginPrompt(line)) {
            sendLogin();
            continue;
        }
        if (auto spot = cluster::ParseSpot(line)) {
            delayMs_ = firstDelayMs_;
            emit spotReceived(*spot);
        }
    }
    if (!loginSent_ && cluster::IsLoginPrompt(lines_.Pending())) {
        lines_.DropPending();
        sendLogin();
    }
}

void ClusterClient::onLost()
{
    loginTimer_.stop();
    if (!running_ || reconnectTimer_.isActive())
        return;
    const QString reason = socket_->errorString();
    socket_->abort();
    setConnected(false);
    const int seconds = (delayMs_ + 999) / 1000;
    setState({FeedState::Kind::Reconnecting, QStringLiteral("%1: %2").arg(where(), reason.left(80)),
              QDateTime::currentSecsSinceEpoch() + seconds});
    emit statusMessage(tr("Cluster: ligação a %1 perdida (%2); nova tentativa em %3 s").arg(where(), reason.left(80)).arg(seconds));
    reconnectTimer_.start(delayMs_);
    delayMs_ = std::min(longestDelayMs_, delayMs_ * 2);
}
