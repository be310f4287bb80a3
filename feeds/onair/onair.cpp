/*
 * Turns WSJT-X messages and cluster spots into lists of heard stations and placed spots, and tells
 * the interface by signals when to repaint. Decodes fill heard_, which onSpot then uses with the
 * country file to place each spot. Status messages record each instance's band in bands_, which
 * later supplies the band of decodes, and of logged contacts that carry none. Logged contacts go
 * to squares_, either the log given from outside or the built-in live_. Answers go back through
 * the listener to the instance that decoded the CQ.
 */
#include "onair.h"

#include "adifreader.h"
#include "ascii.h"
#include "countrytable.h"
#include "decodetext.h"
#include "valuerules.h"

#include <QDateTime>
#include <QTimeZone>
#include <QRegularExpression>
#include <sstream>

namespace {
QString text(const wsjtx::Text& t, int limit = 32) { return QString::fromUtf8(t.value.data(), qsizetype(t.value.size())).left(limit); }

// A locator WSJT-X sends (4 or 6 characters) as the window takes it, or empty.
QString locatorOf(const wsjtx::Text& t)
{
    // Eight characters are read though six is the longest form, so an overlong text such as
    // IO91wmxx fails the match instead of being cut to a valid one.
    static const QRegularExpression form(QStringLiteral("^[A-Ra-r]{2}[0-9]{2}([A-Xa-x]{2})?$"));
    const QString s = text(t, 8).trimmed();
    return form.match(s).hasMatch() ? s : QString();
}

// The fields of a contact WSJT-X logged as ADIF, each its first 16 bytes.
struct AdifContact {
    std::string grid, band, call, mode, date, time;
};
AdifContact adifContact(const std::string& record)
{
    constexpr std::size_t kMaxValue = 16;
    AdifContact contact;
    std::istringstream in(record);
    adif::Reader reader(in);
    adif::Item item;
    // Each ADIF name is paired with a pointer to the member it fills, so one loop serves all
    // fields. The first non-empty value wins; later repeats are ignored.
    const std::pair<const char*, std::string AdifContact::*> fields[] = {
        {"GRIDSQUARE", &AdifContact::grid}, {"BAND", &AdifContact::band}, {"CALL", &AdifContact::call},
        {"MODE", &AdifContact::mode},       {"QSO_DATE", &AdifContact::date}, {"TIME_ON", &AdifContact::time}};
    while (reader.next(item)) {
        if (item.kind != adif::Kind::Field)
            continue;
        for (const auto& [name, member] : fields)
            if (adif::SameName(item.name, name) && (contact.*member).empty())
                contact.*member = item.value.substr(0, kMaxValue);
    }
    return contact;
}

// A time WSJT-X sent as "YYYYMMDDHHMM" UTC, or empty when it is none.
std::string whenOf(const wsjtx::DateTime& t)
{
    const QDate date = t.julianDay == INT64_MIN ? QDate() : QDate::fromJulianDay(t.julianDay);
    // The remainder keeps the value within one day and so within int: 86400000 becomes 0,
    // midnight.
    const QTime time = t.time.IsNull() ? QTime() : QTime::fromMSecsSinceStartOfDay(int(t.time.msecs % 86400000));
    if (!date.isValid() || !time.isValid())
        return {};
    QDateTime at;
    // The codes are those QDataStream writes for a QDateTime: 1 UTC, 2 a fixed offset, 3 a time
    // zone. A zone this system does not know, like any other code, is read as local time.
    if (t.timeSpec == 1)
        at = QDateTime(date, time, Qt::UTC);
    else if (t.timeSpec == 2 || (t.timeSpec == 3 && t.fixedOffset))
        at = QDateTime(date, time, Qt::OffsetFromUTC, t.offsetSeconds);
    else if (t.timeSpec == 3 && QTimeZone(QByteArray::fromStdString(t.zone)).isValid())
        at = QDateTime(date, time, QTimeZone(QByteArray::fromStdString(t.zone)));
    else
        at = QDateTime(date, time);
    const QDateTime utc = at.toUTC();
    return utc.isValid() && utc.date().year() > 1900 && utc.date().year() < 10000
               ? utc.toString(QStringLiteral("yyyyMMddHHmm")).toStdString()
               : std::string();
}
} // namespace

// Both sources are children of this object, which deletes them. The clock starts as the system's
// UTC seconds and can be replaced; heard times and expiry must come from the same one. The timer
// fades stations every 30 seconds even when nothing is received.
OnAir::OnAir(QObject* parent)
    : QObject(parent), listener_(new WsjtxListener(this)), cluster_(new ClusterClient(this)),
      clock_([] { return QDateTime::currentSecsSinceEpoch(); })
{
    connect(listener_, &WsjtxListener::statusReceived, this, &OnAir::onStatus);
    connect(listener_, &WsjtxListener::decodeReceived, this, &OnAir::onDecode);
    connect(listener_, &WsjtxListener::qsoLogged, this, &OnAir::onLogged);
    connect(listener_, &WsjtxListener::adifLogged, this, &OnAir::onAdif);
    connect(listener_, &WsjtxListener::failed, this, &OnAir::statusMessage);
    connect(listener_, &WsjtxListener::cleared, this, [this] {
        // The decodes are gone from WSJT-X's window: they can no longer be answered,
        // but the stations stay on the map until they fade.
        heard_.ForgetDecodes();
    });
    connect(cluster_, &ClusterClient::spotReceived, this, &OnAir::onSpot);
    connect(cluster_, &ClusterClient::statusMessage, this, &OnAir::statusMessage);
    connect(cluster_, &ClusterClient::failed, this, &OnAir::statusMessage);
    // The country file places the spots that come without a locator: read (330 kB
    // parsed) when a cluster is first reached, not at start.
    connect(cluster_, &ClusterClient::connectedChanged, this, [this](bool connected) {
        if (connected)
            readCountryFile();
    });
    fadeTimer_.setInterval(30000);
    connect(&fadeTimer_, &QTimer::timeout, this, &OnAir::fade);
    fadeTimer_.start();
}

OnAir::~OnAir() = default;

void OnAir::setSquareStates(onair::SquareStates* states)
{
    // A null argument returns to live_, so squares_ always points at something. The given object
    // is not owned and must outlive its use here.
    squares_ = states ? states : &live_;
    emit changed();
}

void OnAir::setFadeMinutes(int minutes)
{
    fadeSeconds_ = std::clamp(minutes, textrules::kMinFadeMinutes, textrules::kMaxFadeMinutes) * 60;
    fade();
}

void OnAir::setSpotsBand(const QString& band)
{
    if (band == band_)
        return;
    band_ = band;
    emit changed();
}

void OnAir::setHoveredSpot(const QString& call) { pointAt(hoveredSpot_, call); }
void OnAir::setPanelSpot(const QString& call) { pointAt(panelSpot_, call); }

// The resulting path spot is compared before and after, since a hovered spot hides the panel's:
// changing the panel spot while one is hovered emits nothing.
void OnAir::pointAt(QString& pointer, const QString& call)
{
    const QString before = pathSpot();
    pointer = call;
    if (pathSpot() != before)
        emit pathSpotChanged();
}

// The first match is the newest spot of that call; if it has no place, older ones are not tried.
// The pointer leads into the spot list, so it must not be kept once a spot is added.
const onair::PlacedSpot* OnAir::pathSpotPlace() const
{
    const QString call = pathSpot();
    if (call.isEmpty())
        return nullptr;
    const std::string wanted = call.toStdString();
    for (const onair::PlacedSpot* s : shownSpots())
        if (s->spot.call == wanted)
            return s->source == onair::PlaceSource::Unknown ? nullptr : s;
    return nullptr;
}

QString OnAir::bandOf(const QString& id) const { return bands_.value(id); }

void OnAir::onStatus(const QString& id, const wsjtx::Status& status)
{
    // At most 16 instances are remembered, so new ids cannot grow the table without end, while
    // known ones keep updating. WSJT-X gives hertz and BandOf takes kilohertz: 14074000 becomes
    // 14074.
    if (bands_.size() < 16 || bands_.contains(id))
        bands_.insert(id, QString::fromStdString(cluster::BandOf(status.dialFrequency / 1000.0)));
    const QString own = locatorOf(status.deGrid);
    if (!own.isEmpty())
        emit qthReported(own);
    const QString dx = locatorOf(status.dxGrid);
    // Status messages repeat the same DX grid, so only a change is passed on; otherwise each one
    // would overwrite a DX chosen by hand since.
    if (follow_ && !dx.isEmpty() && dx != lastDx_) {
        lastDx_ = dx;
        emit dxChosen(dx);
    }
}

void OnAir::readCountryFile()
{
    if (countriesAsked_)
        return;
    // Set before loading, so a file that fails is neither tried nor reported again.
    countriesAsked_ = true;
    QString problem;
    countries_ = loadCountryFile(&problem);
    if (!problem.isEmpty())
        emit countryFileProblem(problem);
}

void OnAir::onDecode(const QString& id, const wsjtx::Decode& decode)
{
    if (!heard_.Add(decode, id.toStdString(), bandOf(id).toStdString(), now()))
        return;
    readCountryFile();  // the roster names the callers' entities
    // A CQ without a square is placed at its caller's entity until its square comes.
    if (const auto station = wsjtx::StationFromText(decode.message.value); station && station->grid.empty()) {
        const onair::HeardStation* heard = heard_.Find(station->call);
        // Asked of heard_ as well, because an earlier message may already have given this caller's
        // square, which an approximate place must not replace.
        if (heard && heard->grid.empty()) {
            if (countries_)
                if (const auto match = countries_->Locate(station->call))
                    heard_.PlaceApproximately(station->call, match->latitude, match->longitude);
        }
    }
    emit changed();
}

void OnAir::onLogged(const QString& id, const wsjtx::QsoLogged& qso)
{
    const QString grid = locatorOf(qso.dxGrid);
    if (grid.isEmpty())
        return;
    QString band = QString::fromStdString(cluster::BandOf(qso.txFrequency / 1000.0));
    if (band.isEmpty())
        band = bandOf(id);
    // Only the four-character square counts, in upper case: io91wm is stored as IO91. The end time
    // serves when there is no start time.
    squares_->AddLogged({grid.left(4).toUpper().toStdString(), band.toStdString(), textrules::AsciiUppered(text(qso.dxCall, 16).toStdString()),
                         textrules::AsciiUppered(text(qso.mode, 16).toStdString()), whenOf(qso.timeOn ? *qso.timeOn : qso.timeOff)});
    emit statusMessage(tr("WSJT-X: contacto com %1 em %2 registado").arg(text(qso.dxCall, 16), grid.left(4).toUpper()));
    emit changed();
}

void OnAir::onAdif(const QString& id, const QString& adif)
{
    // The same contact as QSO Logged, for those who send only this one.
    const AdifContact contact = adifContact(adif.left(4096).toStdString());
    const QString grid = locatorOf({contact.grid});
    if (grid.isEmpty())
        return;
    // Lower case so that ADIF's 20M matches the 20m used elsewhere.
    QString band = QString::fromStdString(contact.band).toLower();
    if (band.isEmpty())
        band = bandOf(id);
    const std::string when = contact.date.size() == 8 ? contact.date + contact.time.substr(0, 4) : std::string();
    squares_->AddLogged({grid.left(4).toUpper().toStdString(), band.toStdString(), textrules::AsciiUppered(contact.call),
                         textrules::AsciiUppered(contact.mode), when});
    emit changed();
}

void OnAir::onSpot(const cluster::Spot& spot)
{
    spots_.Add(spot, now(), heard_, countries_.get());
    emit spotsChanged();
    emit changed();
}

void OnAir::fade()
{
    // Only heard stations are expired here; spots leave their list by replacement or the size
    // limit.
    heard_.Expire(now(), fadeSeconds_);
    emit changed();
}

void OnAir::chooseDx(const QString& locator)
{
    if (!locator.isEmpty())
        emit dxChosen(locator);
}

void OnAir::chooseSpot(const QString& call)
{
    const std::string wanted = call.toStdString();
    for (const onair::PlacedSpot* s : shownSpots())
        if (s->spot.call == wanted) {
            // An unplaced spot has an empty locator: chooseDx then stays silent, but the frequency
            // is still offered.
            chooseDx(QString::fromStdString(s->locator));
            emit spotChosen(s->spot.frequencyKHz, QString::fromStdString(s->spot.comment));
            return;
        }
}

// Returns true only once the listener has accepted the reply. A call that is not heard or not
// calling CQ fails without a message; the other failures tell the user why.
bool OnAir::answer(const QString& call)
{
    const onair::HeardStation* station = heard_.Find(call.toStdString());
    if (!station || !station->cq)
        return false;
    if (!station->answerable) {
        emit statusMessage(tr("WSJT-X: o CQ de %1 foi apagado da janela do WSJT-X; espere pelo próximo").arg(call.left(16)));
        return false;
    }
    if (!listener_->reply(QString::fromStdString(station->instance), station->decode)) {
        emit statusMessage(tr("WSJT-X: não foi possível responder a %1").arg(call.left(16)));
        return false;
    }
    emit statusMessage(tr("WSJT-X: a responder a %1").arg(call.left(16)));
    return true;
}
